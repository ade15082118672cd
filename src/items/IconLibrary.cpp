/*
 * Builds the icon library from a fixed table of categories, each a name and a list of SVG
 * fragments drawn on a 64 x 64 grid. Categories() builds that table once and hands out a reference
 * to it. CategoryNames, CategoryCount and Icons all read the table in the same order, so the
 * position of a name in CategoryNames() is the index k that Icons(k) takes. Icons(k) wraps each
 * fixed fragment into a full SVG document and then adds the further bodies
 * TIconLibraryArt::MoreBodies(k) supplies after them. ApplyIcon hands one chosen document to a
 * TLabelPic as its image data and then has the picture rebuild its bits.
 */
#include "items/IconLibrary.h"

#include "items/IconLibraryArt.h"
#include "items/LabelPic.h"

#include <array>
#include <vector>

namespace {

// Every icon is drawn on a 64 x 64 grid.
QString Svg(const QString& body) {
    // The result is the opening svg tag, then the body, then the closing tag. Width, height and
    // viewBox are all 64, so one grid unit is one nominal pixel of the icon. The body is inserted
    // as it stands, without escaping, so it must already be well-formed SVG markup. A body using
    // coordinates outside 0 to 64 is clipped by the viewBox.
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" "
                          "viewBox=\"0 0 64 64\">") +
           body + QStringLiteral("</svg>");
}

// A category pairs its display name with its raw icon fragments. Both fields point at string
// literals with static storage, so the table owns no text and copying an entry copies only
// pointers.
struct TCategory {
    // The name is held as UTF-8 bytes, which CategoryNames converts with QString::fromUtf8, so the
    // literal must stay in UTF-8.
    const char* Name;
    // Position in this vector is the icon's position in the list Icons returns for this category.
    // Reordering or inserting entries moves every later icon to a new index.
    std::vector<const char*> Bodies;
};

// The array size is written twice and must equal the number of category entries in the
// initializer, which is 22 at present. More initializers than the size do not compile. Fewer would
// leave default entries at the end, each with a null Name and no bodies.
const std::array<TCategory, 22>& Categories() {
    // A function-local static is built once, on the first call, and C++ makes that first
    // construction thread-safe. The double braces are needed because std::array is an aggregate
    // that wraps a plain C array.
    static const std::array<TCategory, 22> categories{{
        {"办公",
         {
             // A page with a folded corner and lines of text.
             R"(<path d="M14 6h26l12 12v40H14z" fill="none" stroke="#000" stroke-width="3"/>
                <path d="M40 6v12h12" fill="none" stroke="#000" stroke-width="3"/>
                <path d="M20 28h24M20 36h24M20 44h16" stroke="#000" stroke-width="3"/>)",
             // A pencil.
             R"(<path d="M12 52l4-14 30-30 10 10-30 30z" fill="none" stroke="#000" stroke-width="3"
                      stroke-linejoin="round"/>
                <path d="M16 38l10 10M40 14l10 10" stroke="#000" stroke-width="3"/>)",
             // A folder.
             R"(<path d="M6 16h18l6 6h28v30H6z" fill="none" stroke="#000" stroke-width="3"
                      stroke-linejoin="round"/>
                <path d="M6 28h52" stroke="#000" stroke-width="3"/>)",
             // A calendar sheet.
             R"(<rect x="8" y="12" width="48" height="44" rx="3" fill="none" stroke="#000" stroke-width="3"/>
                <path d="M8 24h48M20 6v12M44 6v12" stroke="#000" stroke-width="3"/>
                <rect x="16" y="32" width="8" height="8"/><rect x="28" y="32" width="8" height="8"/>
                <rect x="40" y="32" width="8" height="8"/><rect x="16" y="44" width="8" height="8"/>)",
             // A paper clip.
             R"(<path d="M40 18v26a10 10 0 0 1-20 0V14a7 7 0 0 1 14 0v28a3 3 0 0 1-6 0V20" fill="none"
                      stroke="#000" stroke-width="3" stroke-linecap="round"/>)",
         }},
        {"单位",
         {
             R"(<rect x="3" y="3" width="58" height="58" rx="6" fill="none" stroke="#000" stroke-width="2"/>
                <text x="32" y="42" font-family="sans-serif" font-size="26" text-anchor="middle">kg</text>)",
             R"(<rect x="3" y="3" width="58" height="58" rx="6" fill="none" stroke="#000" stroke-width="2"/>
                <text x="32" y="42" font-family="sans-serif" font-size="24" text-anchor="middle">mm</text>)",
             R"(<rect x="3" y="3" width="58" height="58" rx="6" fill="none" stroke="#000" stroke-width="2"/>
                <circle cx="17" cy="20" r="4" fill="none" stroke="#000" stroke-width="2.5"/>
                <path d="M50 24a12 14 0 1 0 0 18" fill="none" stroke="#000" stroke-width="4"/>)",
             R"(<rect x="3" y="3" width="58" height="58" rx="6" fill="none" stroke="#000" stroke-width="2"/>
                <text x="28" y="44" font-family="sans-serif" font-size="28" text-anchor="middle">m</text>
                <text x="48" y="28" font-family="sans-serif" font-size="14" text-anchor="middle">2</text>)",
             R"(<rect x="3" y="3" width="58" height="58" rx="6" fill="none" stroke="#000" stroke-width="2"/>
                <text x="32" y="42" font-family="sans-serif" font-size="26" text-anchor="middle">mL</text>)",
         }},
        {"公共",
         {
             // A standing person.
             R"(<circle cx="32" cy="11" r="6"/>
                <path d="M22 20h20l4 22h-6l-2 18h-12l-2-18h-6z"/>)",
             // Parking.
             R"(<rect x="4" y="4" width="56" height="56" rx="8"/>
                <path d="M22 50V14h12a10 10 0 0 1 0 20H22" fill="none" stroke="#fff" stroke-width="7"/>)",
             // A seat and a wheel.
             R"(<circle cx="24" cy="10" r="5"/>
                <path d="M22 18v18h16l6 14" fill="none" stroke="#000" stroke-width="5" stroke-linejoin="round"/>
                <path d="M16 30a14 14 0 1 0 20 18" fill="none" stroke="#000" stroke-width="4"/>)",
             // Way out: a door and an arrow.
             R"(<path d="M8 6h28v52H8z" fill="none" stroke="#000" stroke-width="3"/>
                <path d="M26 32h28M44 22l10 10-10 10" fill="none" stroke="#000" stroke-width="5"/>)",
         }},
        {"警告",
         {
             R"(<path d="M32 5L61 57H3z" fill="#ffd200" stroke="#000" stroke-width="4" stroke-linejoin="round"/>
                <path d="M32 22v18" stroke="#000" stroke-width="6"/><circle cx="32" cy="48" r="3.5"/>)",
             R"(<path d="M32 5L61 57H3z" fill="#ffd200" stroke="#000" stroke-width="4" stroke-linejoin="round"/>
                <path d="M36 20l-10 16h8l-6 14 14-19h-8l6-11z"/>)",
             R"(<path d="M32 5L61 57H3z" fill="#ffd200" stroke="#000" stroke-width="4" stroke-linejoin="round"/>
                <path d="M32 22c8 8 10 14 8 20a8 8 0 0 1-16 0c0-4 2-6 4-8 0 4 2 5 3 5-2-6 0-12 1-17z"/>)",
             R"(<path d="M32 5L61 57H3z" fill="#ffd200" stroke="#000" stroke-width="4" stroke-linejoin="round"/>
                <circle cx="32" cy="40" r="7" fill="none" stroke="#000" stroke-width="3"/>
                <path d="M32 40v-14M32 40l10 6" stroke="#000" stroke-width="3"/>)",
         }},
        {"禁止",
         {
             R"(<circle cx="32" cy="32" r="26" fill="none" stroke="#d00" stroke-width="6"/>
                <path d="M14 14l36 36" stroke="#d00" stroke-width="6"/>)",
             R"(<rect x="10" y="30" width="36" height="8"/><rect x="48" y="30" width="6" height="8"/>
                <circle cx="32" cy="32" r="26" fill="none" stroke="#d00" stroke-width="6"/>
                <path d="M14 14l36 36" stroke="#d00" stroke-width="6"/>)",
             R"(<circle cx="32" cy="32" r="28" fill="#d00"/><rect x="12" y="27" width="40" height="10" fill="#fff"/>)",
             R"(<path d="M24 54V22a4 4 0 0 1 8 0v-6a4 4 0 0 1 8 0v28" fill="none" stroke="#000" stroke-width="3"/>
                <circle cx="32" cy="32" r="26" fill="none" stroke="#d00" stroke-width="6"/>
                <path d="M14 14l36 36" stroke="#d00" stroke-width="6"/>)",
         }},
        {"电力",
         {
             R"(<path d="M38 4L12 36h16l-6 24 28-34H34z"/>)",
             // A plug.
             R"(<path d="M22 6v14M42 6v14" stroke="#000" stroke-width="5"/>
                <path d="M14 20h36v12a18 18 0 0 1-36 0z"/><path d="M32 48v12" stroke="#000" stroke-width="5"/>)",
             // A battery.
             R"(<rect x="6" y="18" width="46" height="28" rx="3" fill="none" stroke="#000" stroke-width="4"/>
                <rect x="52" y="26" width="6" height="12"/><rect x="12" y="24" width="22" height="16"/>)",
             // Earth.
             R"(<path d="M32 6v26M12 32h40M19 42h26M26 52h12" stroke="#000" stroke-width="5"/>)",
         }},
        {"通信",
         {
             // Radio waves.
             R"(<circle cx="32" cy="52" r="5"/>
                <path d="M20 40a17 17 0 0 1 24 0M12 31a28 28 0 0 1 40 0M4 22a40 40 0 0 1 56 0" fill="none"
                      stroke="#000" stroke-width="5" stroke-linecap="round"/>)",
             // A letter.
             R"(<rect x="6" y="14" width="52" height="36" fill="none" stroke="#000" stroke-width="4"/>
                <path d="M6 14l26 20 26-20" fill="none" stroke="#000" stroke-width="4"/>)",
             // A handset.
             R"(<path d="M18 6l10 12-6 6c2 8 10 16 18 18l6-6 12 10-6 10C30 58 6 34 8 12z"/>)",
             // Signal bars.
             R"(<rect x="6" y="44" width="9" height="14"/><rect x="20" y="34" width="9" height="24"/>
                <rect x="34" y="22" width="9" height="36"/><rect x="48" y="8" width="9" height="50"/>)",
         }},
        {"包装",
         {
             // Keep dry.
             R"(<path d="M6 30a26 22 0 0 1 52 0z"/><path d="M32 30v20a5 5 0 0 1-10 0" fill="none" stroke="#000"
                    stroke-width="4"/>
                <path d="M14 8v6M24 4v6M40 4v6M50 8v6" stroke="#000" stroke-width="3"/>)",
             // Fragile.
             R"(<path d="M16 6h32c0 18-6 26-16 26S16 24 16 6z"/><path d="M32 32v22M20 58h24" stroke="#000"
                    stroke-width="4"/>
                <path d="M30 6l4 10-6 6 4 8" fill="none" stroke="#fff" stroke-width="2.5"/>)",
             // This way up.
             R"(<path d="M20 8L8 24h8v30h8V24h8zM44 8L32 24h8v30h8V24h8z"/><path d="M4 60h56" stroke="#000"
                    stroke-width="4"/>)",
             // A box.
             R"(<path d="M32 6l26 12v28L32 58 6 46V18z" fill="none" stroke="#000" stroke-width="3"
                    stroke-linejoin="round"/>
                <path d="M6 18l26 12 26-12M32 30v28" fill="none" stroke="#000" stroke-width="3"/>)",
         }},
        {"生活",
         {
             R"(<path d="M32 6L4 30h8v26h16V40h8v16h16V30h8z"/>)",
             R"(<path d="M10 18h34v22a14 14 0 0 1-14 14h-6a14 14 0 0 1-14-14z"/>
                <path d="M44 24h6a7 7 0 0 1 0 14h-6" fill="none" stroke="#000" stroke-width="4"/>
                <path d="M6 58h44" stroke="#000" stroke-width="4"/>)",
             // A key.
             R"(<circle cx="18" cy="32" r="12" fill="none" stroke="#000" stroke-width="5"/>
                <path d="M30 32h28M48 32v10M56 32v8" stroke="#000" stroke-width="5"/>)",
             // A bed.
             R"(<path d="M6 14v40M6 44h52v10M6 34h52v10" stroke="#000" stroke-width="4" fill="none"/>
                <circle cx="16" cy="28" r="5"/>)",
         }},
        {"音乐",
         {
             R"(<path d="M28 8h6c2 6 8 8 14 10v6c-5-1-10-3-14-6v28a10 8 0 1 1-6-7z"/>)",
             R"(<path d="M20 14l32-8v36a8 6 0 1 1-5-5V16L25 21v25a8 6 0 1 1-5-5z"/>)",
             // A speaker.
             R"(<path d="M6 24h12l16-14v44L18 40H6z"/>
                <path d="M42 22a14 14 0 0 1 0 20M48 14a24 24 0 0 1 0 36" fill="none" stroke="#000"
                      stroke-width="4" stroke-linecap="round"/>)",
         }},
        {"天气",
         {
             R"(<circle cx="32" cy="32" r="12"/>
                <path d="M32 4v10M32 50v10M4 32h10M50 32h10M12 12l7 7M45 45l7 7M12 52l7-7M45 19l7-7"
                      stroke="#000" stroke-width="4" stroke-linecap="round"/>)",
             R"(<path d="M16 48a10 10 0 0 1 2-20 14 14 0 0 1 27-4 12 12 0 0 1 3 24z"/>)",
             R"(<path d="M16 38a10 10 0 0 1 2-20 14 14 0 0 1 27-4 12 12 0 0 1 3 24z"/>
                <path d="M20 46l-4 10M32 46l-4 10M44 46l-4 10" stroke="#000" stroke-width="4"
                      stroke-linecap="round"/>)",
             // A snowflake.
             R"(<g stroke="#000" stroke-width="4" stroke-linecap="round">
                <path d="M32 4v56M8 18l48 28M8 46l48-28"/>
                <path d="M26 8l6 6 6-6M26 56l6-6 6 6"/></g>)",
         }},
        {"上下标",
         {
             R"(<text x="8" y="50" font-family="serif" font-size="40" font-style="italic">x</text>
                <rect x="40" y="8" width="16" height="20" fill="none" stroke="#000" stroke-width="3"/>)",
             R"(<text x="8" y="40" font-family="serif" font-size="40" font-style="italic">x</text>
                <rect x="40" y="36" width="16" height="20" fill="none" stroke="#000" stroke-width="3"/>)",
             R"(<text x="4" y="44" font-family="sans-serif" font-size="30">H</text>
                <text x="26" y="54" font-family="sans-serif" font-size="16">2</text>
                <text x="36" y="44" font-family="sans-serif" font-size="30">O</text>
                <path d="M4 60h56" stroke="#000" stroke-width="2"/>)",
             R"(<text x="4" y="48" font-family="sans-serif" font-size="30">m</text>
                <text x="32" y="28" font-family="sans-serif" font-size="18">3</text>
                <path d="M4 60h56" stroke="#000" stroke-width="2"/>)",
         }},
        {"符号",
         {
             R"(<path d="M8 34l16 16 32-36" fill="none" stroke="#000" stroke-width="8" stroke-linecap="round"
                      stroke-linejoin="round"/>)",
             R"(<path d="M12 12l40 40M52 12L12 52" stroke="#000" stroke-width="8" stroke-linecap="round"/>)",
             R"(<path d="M32 4l8 18 20 2-15 13 5 20-18-11-18 11 5-20L4 24l20-2z"/>)",
             R"(<path d="M32 56L8 32a13 13 0 0 1 24-18 13 13 0 0 1 24 18z"/>)",
             R"(<path d="M32 8v48M8 32h48" stroke="#000" stroke-width="8"/>)",
         }},
        {"形状",
         {
             R"(<circle cx="32" cy="32" r="26"/>)",
             R"(<rect x="8" y="8" width="48" height="48"/>)",
             R"(<path d="M32 6l28 50H4z"/>)",
             R"(<path d="M18 8h28l14 24-14 24H18L4 32z"/>)",
             R"(<path d="M32 4l28 28-28 28L4 32z"/>)",
             R"(<rect x="6" y="16" width="52" height="32" rx="16"/>)",
         }},
        {"安全",
         {
             // A shield with a tick.
             R"(<path d="M32 4l24 8v18c0 14-10 24-24 30C18 54 8 44 8 30V12z"/>
                <path d="M20 32l8 8 16-16" fill="none" stroke="#fff" stroke-width="5"/>)",
             // First aid.
             R"(<rect x="4" y="4" width="56" height="56" rx="6" fill="#080"/>
                <path d="M26 14h12v12h12v12H38v12H26V38H14V26h12z" fill="#fff"/>)",
             // A helmet.
             R"(<path d="M10 42a22 22 0 0 1 44 0z"/><rect x="4" y="42" width="56" height="7" rx="3"/>
                <path d="M32 20v14" stroke="#fff" stroke-width="3"/>)",
             // Goggles.
             R"(<rect x="6" y="22" width="22" height="18" rx="8"/><rect x="36" y="22" width="22" height="18" rx="8"/>
                <path d="M28 30h8" stroke="#000" stroke-width="4"/>)",
         }},
        {"标点",
         {
             // Full stop.
             R"(<circle cx="32" cy="44" r="10" fill="none" stroke="#000" stroke-width="5"/>)",
             // Comma.
             R"(<circle cx="32" cy="30" r="9"/><path d="M38 32c0 12-6 20-14 24" fill="none" stroke="#000"
                    stroke-width="6" stroke-linecap="round"/>)",
             // Exclamation mark.
             R"(<path d="M26 6h12l-3 36h-6z"/><circle cx="32" cy="52" r="6"/>)",
             // Question mark.
             R"(<path d="M18 20a14 14 0 1 1 20 12c-4 2-6 4-6 10" fill="none" stroke="#000" stroke-width="7"
                      stroke-linecap="round"/>
                <circle cx="32" cy="54" r="5"/>)",
             // Quotation marks.
             R"(<path d="M10 32a10 10 0 1 1 10 10c0 6-4 12-10 14zM36 32a10 10 0 1 1 10 10c0 6-4 12-10 14z"/>)",
         }},
        {"希腊",
         {
             R"(<rect x="3" y="3" width="58" height="58" rx="6" fill="none" stroke="#000" stroke-width="2"/>
                <text x="32" y="46" font-family="serif" font-size="40" text-anchor="middle">α</text>)",
             R"(<rect x="3" y="3" width="58" height="58" rx="6" fill="none" stroke="#000" stroke-width="2"/>
                <text x="32" y="46" font-family="serif" font-size="40" text-anchor="middle">β</text>)",
             R"(<rect x="3" y="3" width="58" height="58" rx="6" fill="none" stroke="#000" stroke-width="2"/>
                <text x="32" y="46" font-family="serif" font-size="40" text-anchor="middle">π</text>)",
             R"(<rect x="3" y="3" width="58" height="58" rx="6" fill="none" stroke="#000" stroke-width="2"/>
                <text x="32" y="46" font-family="serif" font-size="40" text-anchor="middle">Σ</text>)",
             R"(<rect x="3" y="3" width="58" height="58" rx="6" fill="none" stroke="#000" stroke-width="2"/>
                <text x="32" y="46" font-family="serif" font-size="40" text-anchor="middle">Ω</text>)",
             R"(<rect x="3" y="3" width="58" height="58" rx="6" fill="none" stroke="#000" stroke-width="2"/>
                <text x="32" y="46" font-family="serif" font-size="40" text-anchor="middle">μ</text>)",
         }},
        {"次序",
         {
             R"(<circle cx="32" cy="32" r="27" fill="none" stroke="#000" stroke-width="4"/>
                <path d="M26 20l8-6v36" fill="none" stroke="#000" stroke-width="6" stroke-linejoin="round"/>)",
             R"(<circle cx="32" cy="32" r="27" fill="none" stroke="#000" stroke-width="4"/>
                <path d="M22 24a10 10 0 1 1 16 8L22 48h20" fill="none" stroke="#000" stroke-width="6"
                      stroke-linejoin="round"/>)",
             R"(<circle cx="32" cy="32" r="27" fill="none" stroke="#000" stroke-width="4"/>
                <path d="M22 16h18l-10 12a10 10 0 1 1-9 16" fill="none" stroke="#000" stroke-width="6"
                      stroke-linejoin="round"/>)",
             // First, then: a step up.
             R"(<rect x="4" y="40" width="16" height="20"/><rect x="24" y="28" width="16" height="32"/>
                <rect x="44" y="14" width="16" height="46"/>)",
         }},
        {"食物",
         {
             // An apple.
             R"(<path d="M32 20c-8-6-24-4-24 14 0 14 10 26 18 24 4-1 8-1 12 0 8 2 18-10 18-24 0-18-16-20-24-14z"/>
                <path d="M32 20c0-6 2-10 6-14" fill="none" stroke="#000" stroke-width="4"/>)",
             // A fish on a plate.
             R"(<ellipse cx="32" cy="50" rx="28" ry="6" fill="none" stroke="#000" stroke-width="3"/>
                <path d="M8 30c10-12 28-12 38 0-10 12-28 12-38 0zM46 30l12-8v16z"/>)",
             // A bowl of rice with chopsticks.
             R"(<path d="M6 30h52a26 24 0 0 1-52 0z"/><path d="M14 28a18 10 0 0 1 36 0" fill="none" stroke="#000"
                    stroke-width="4"/>
                <path d="M40 4l-8 22M50 6l-12 20" stroke="#000" stroke-width="3"/>)",
             // A carrot.
             R"(<path d="M14 52l30-30 6 6-30 30-10 2z"/><path d="M46 20l6-14M48 22l12-6M44 18l0-12" stroke="#000"
                    stroke-width="3"/>)",
         }},
        {"动物",
         {
             // A fish.
             R"(<path d="M4 32c12-16 34-16 44 0-10 16-32 16-44 0zM48 32l12-12v24z"/>
                <circle cx="16" cy="30" r="3" fill="#fff"/>)",
             // A cat's face.
             R"(<path d="M8 8l14 10h20l14-10v30a24 20 0 0 1-48 0z"/>
                <circle cx="22" cy="34" r="4" fill="#fff"/><circle cx="42" cy="34" r="4" fill="#fff"/>)",
             // A paw print.
             R"(<ellipse cx="32" cy="44" rx="14" ry="12"/><circle cx="12" cy="28" r="6"/>
                <circle cx="24" cy="16" r="6"/><circle cx="40" cy="16" r="6"/><circle cx="52" cy="28" r="6"/>)",
             // A bird.
             R"(<path d="M6 34c8 0 14-4 18-12 6-10 22-12 28-2l8 2-8 4c0 14-14 24-30 22-8-1-14-6-16-14z"/>)",
         }},
        {"手机",
         {
             R"(<rect x="16" y="4" width="32" height="56" rx="5" fill="none" stroke="#000" stroke-width="4"/>
                <path d="M28 10h8" stroke="#000" stroke-width="3"/><circle cx="32" cy="52" r="3"/>)",
             R"(<rect x="16" y="4" width="32" height="56" rx="5"/><rect x="20" y="12" width="24" height="36"
                    fill="#fff"/>
                <path d="M26 36l6-14 6 14z"/>)",
             // A phone and its signal.
             R"(<rect x="6" y="14" width="26" height="46" rx="4" fill="none" stroke="#000" stroke-width="4"/>
                <path d="M40 14a10 10 0 0 1 0 14M46 8a18 18 0 0 1 0 26M52 2a26 26 0 0 1 0 38" fill="none"
                      stroke="#000" stroke-width="3" stroke-linecap="round"/>)",
             // A camera.
             R"(<path d="M6 20h14l4-8h16l4 8h14v34H6z"/><circle cx="32" cy="36" r="10" fill="#fff"/>
                <circle cx="32" cy="36" r="5"/>)",
         }},
        {"数字",
         {
             R"(<rect x="3" y="3" width="58" height="58" fill="none" stroke="#000" stroke-width="3"/>
                <ellipse cx="32" cy="32" rx="12" ry="20" fill="none" stroke="#000" stroke-width="6"/>)",
             R"(<rect x="3" y="3" width="58" height="58" fill="none" stroke="#000" stroke-width="3"/>
                <path d="M24 20l10-8v42M24 54h20" fill="none" stroke="#000" stroke-width="6"/>)",
             R"(<rect x="3" y="3" width="58" height="58" fill="none" stroke="#000" stroke-width="3"/>
                <path d="M20 22a12 11 0 1 1 20 8L20 52h24" fill="none" stroke="#000" stroke-width="6"/>)",
             R"(<rect x="3" y="3" width="58" height="58" fill="none" stroke="#000" stroke-width="3"/>
                <path d="M20 12h22l-12 14a13 13 0 1 1-10 20" fill="none" stroke="#000" stroke-width="6"/>)",
             R"(<rect x="3" y="3" width="58" height="58" fill="none" stroke="#000" stroke-width="3"/>
                <path d="M38 54V12L16 40h30" fill="none" stroke="#000" stroke-width="6"/>)",
         }},
    }};
    // The reference stays valid for the rest of the program because the array is static. Callers
    // may keep it without copying the table.
    return categories;
}

} // namespace

namespace TIconLibrary {

// Names come back in table order, so names[i] labels the list that Icons(i) returns. Each name is
// decoded from UTF-8.
QStringList CategoryNames() {
    QStringList names;
    for (const TCategory& category : Categories())
        names << QString::fromUtf8(category.Name);
    return names;
}

// This is the size of the static table, currently 22. It is the bound Icons checks k against, so
// valid indices run from 0 to CategoryCount() - 1.
int CategoryCount() {
    return int(Categories().size());
}

// Builds a complete SVG document for every icon in category k, with the fixed table bodies first
// and then the extra bodies. For example, k = 0 gives that category's five table icons at indices
// 0 to 4, and anything MoreBodies(0) returns starts at index 5.
QStringList Icons(int k) {
    QStringList icons;
    // Checking the range before the size_t cast matters: k = -1 cast to size_t would become a huge
    // index into the array. With this check it returns an empty list, as k = 22 does.
    if (k < 0 || k >= CategoryCount())
        return icons;
    // Each body is decoded from UTF-8 because some fragments hold non-ASCII characters inside
    // their text elements, and a Latin-1 reading would garble them.
    for (const char* body : Categories()[size_t(k)].Bodies)
        icons << Svg(QString::fromUtf8(body));
    // The later icons follow the first ones, whose places stay fixed.
    for (const QString& body : TIconLibraryArt::MoreBodies(k))
        icons << Svg(body);
    // The list holds the table bodies plus whatever MoreBodies returned. It is empty only for an
    // out-of-range k.
    return icons;
}

// svg should be a complete document such as Icons returns, not a bare fragment. It is encoded back
// to UTF-8 bytes, matching the encoding it was decoded from, and tagged with the format "svg" so
// the picture knows how to read the data.
void ApplyIcon(TLabelPic& pic, const QString& svg) {
    pic.SetImageData(svg.toUtf8(), QStringLiteral("svg"));
    // The picture's bits are rebuilt after the new data is set, so the refreshed bits come from
    // this icon and not from the picture's earlier image.
    pic.UpdatePicBits();
}

} // namespace TIconLibrary
