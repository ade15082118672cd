/*
 * Builds a fixed set of extra icon pictures as SVG drawing fragments, grouped into 22 numbered
 * categories, and returns one category at a time. Small wrapper functions give whole families of
 * icons a common look: a yellow triangle, a red ring and bar, a green square, a blue disc, a
 * rounded text frame, a numbered ring or a square digit frame. Each wrapper joins its frame to the
 * icon's own shapes in a fixed drawing order. BuildAll fills every category in one pass, and
 * MoreBodies keeps that result in a function-local static built on its first call, then returns
 * copies of single lists by index. No string has an outer svg element; the shapes are placed
 * around the centre point 32,32 of a square about 64 units wide.
 */
#include "items/IconLibraryArt.h"

#include <array>

namespace {

// Turns a UTF-8 C string into a QString. Every hand-drawn entry below goes through it, and so does
// the inner picture passed to each wrapper. A shape in these strings that sets no fill is painted
// black, because black is the SVG default. That is why outlines say fill="none" and white details
// say fill="#fff".
QString B(const char* body) {
    // The bytes are read as UTF-8. A non-ASCII character in a narrow literal, such as the degree
    // sign in the temperature icon, therefore comes through correctly only if the compiler's
    // execution character set is UTF-8. The Greek letters below depend on the same thing through
    // their own fromUtf8 call.
    return QString::fromUtf8(body);
}

// A warning: the picture inside a yellow triangle. The room inside runs from
// about y 20 to y 54 and narrows towards the top.
QString Warn(const char* inner) {
    // The triangle path runs from its apex at 32,5 to 61,57, then back along y 57 to 3,57. The
    // inner picture is appended after it, so it paints over the yellow fill. The sides close in by
    // about 0.56 units of x per unit of height. At y 40 the inside runs from about x 12.5 to x
    // 51.5, but at y 20 only from about 23.6 to 40.4. Inner pictures that need a hole, such as the
    // skull's eyes, fill it with the same #ffd200 yellow, so that colour must be changed in both
    // places together.
    return QStringLiteral("<path d=\"M32 5L61 57H3z\" fill=\"#ffd200\" stroke=\"#000\" stroke-width=\"4\" "
                          "stroke-linejoin=\"round\"/>") +
           B(inner);
}

// A prohibition: the picture under a red ring and bar, which are drawn last so
// they cross it.
QString Ban(const char* inner) {
    // The order here is the reverse of Warn: the inner picture comes first and the red ring and
    // bar follow, so they paint over it. The ring of radius 26 about 32,32 crosses the 45-degree
    // diagonal at about 13.6 and 50.4, so the bar from 14,14 to 50,50 runs from ring to ring.
    // Ban(Forklift) takes the shared forklift unscaled, covering x 14 to 52 and y 16 to 55. The
    // warning version instead wraps it in translate(8 10) scale(0.75), which maps those ranges
    // onto 18.5 to 47 and 22 to 51.25.
    return B(inner) + QStringLiteral("<circle cx=\"32\" cy=\"32\" r=\"26\" fill=\"none\" stroke=\"#d00\" "
                                     "stroke-width=\"6\"/><path d=\"M14 14l36 36\" stroke=\"#d00\" "
                                     "stroke-width=\"6\"/>");
}

// A safe condition: a white picture on a green square.
QString Safe(const char* inner) {
    // The green square covers 4 to 60 on both axes, with corners rounded by 6. The wrapper sets no
    // colour for the inner picture, so each entry must paint itself white. A cut-out, such as the
    // pupil in the eye wash icon, uses the same #080 green as the square. The red fire
    // extinguisher sign in the same category repeats this square's geometry inline instead of
    // calling this wrapper, so a change in size here does not reach it.
    return QStringLiteral("<rect x=\"4\" y=\"4\" width=\"56\" height=\"56\" rx=\"6\" fill=\"#080\"/>") +
           B(inner);
}

// Something one must wear: a white picture on a blue disc.
QString Wear(const char* inner) {
    // The disc has radius 28 about 32,32, so it covers 4 to 60, the same span as the green square.
    // As with Safe, the inner picture must set its own white fill or stroke. The safety shoe draws
    // its dividing line in the disc's #0057b8 blue, so that colour must stay in step with this
    // one.
    return QStringLiteral("<circle cx=\"32\" cy=\"32\" r=\"28\" fill=\"#0057b8\"/>") + B(inner);
}

// A short text in a rounded frame, like the units and letters.
QString Framed(const QString& text, int size, const char* family = "sans-serif", int baseline = 42) {
    // Each arg call fills the lowest-numbered placeholder still left, so the order of the calls
    // fixes the mapping: baseline to %1, family to %2, size to %3 and text to %4. The text goes in
    // last, so no later call can read anything in it, such as the percent unit, as a placeholder.
    // The text is inserted unescaped, so it must already be valid SVG text content. For
    // Framed("kWh", 20) the result is a text at x 32, y 42, in sans-serif size 20, centred by
    // text-anchor middle in a 58-unit frame.
    return QStringLiteral(
               "<rect x=\"3\" y=\"3\" width=\"58\" height=\"58\" rx=\"6\" fill=\"none\" stroke=\"#000\" "
               "stroke-width=\"2\"/><text x=\"32\" y=\"%1\" font-family=\"%2\" font-size=\"%3\" "
               "text-anchor=\"middle\">%4</text>")
        .arg(baseline)
        .arg(QString::fromUtf8(family))
        .arg(size)
        .arg(text);
}

// A number in a ring, for steps in order.
QString Circled(int n) {
    // The number fills %3, and the two earlier calls choose its size. A single digit gets font
    // size 36 on baseline 45, while two digits get size 28 on baseline 43 so that they fit inside
    // the ring of radius 27. For example, Circled(7) gives size 36 at y 45, and Circled(10), the
    // only two-digit number the loop below asks for, gives size 28 at y 43. Any n of 10 or more
    // takes the smaller font. A negative n falls into the single-digit branch.
    return QStringLiteral(
               "<circle cx=\"32\" cy=\"32\" r=\"27\" fill=\"none\" stroke=\"#000\" stroke-width=\"4\"/>"
               "<text x=\"32\" y=\"%1\" font-family=\"sans-serif\" font-size=\"%2\" font-weight=\"bold\" "
               "text-anchor=\"middle\">%3</text>")
        .arg(n < 10 ? 45 : 43)
        .arg(n < 10 ? 36 : 28)
        .arg(n);
}

// A digit drawn as strokes in a square frame, like the first digits.
QString Digit(const char* strokes) {
    // The stroke string becomes the d attribute of one unfilled path of width 6. It is drawn after
    // the square frame of width 3, which has sharp corners and spans 3 to 61. The string is
    // inserted by a single arg call without escaping, so it must be plain path data. For example,
    // "M18 12h28L28 54" draws a line from 18,12 across to 46,12 and then down to 28,54.
    return QStringLiteral(
               "<rect x=\"3\" y=\"3\" width=\"58\" height=\"58\" fill=\"none\" stroke=\"#000\" "
               "stroke-width=\"3\"/><path d=\"%1\" fill=\"none\" stroke=\"#000\" stroke-width=\"6\"/>")
        .arg(QString::fromUtf8(strokes));
}

// A small forklift, for the warehouse warning and prohibition.
const char* const Forklift =
    R"svg(<rect x="14" y="36" width="22" height="12"/>
          <path d="M18 36V22h12l4 14M40 16v34h12" fill="none" stroke="#000" stroke-width="3"/>
          <circle cx="20" cy="50" r="5"/><circle cx="32" cy="50" r="5"/>)svg";

// The index of each list in the array is the category number that a caller passes to MoreBodies.
// Within a list, entries keep the order written here, so inserting an icon moves every icon after
// it one place on. The size 22 appears here, in the local array below and in the static in
// MoreBodies. All three must change together; a mismatch fails to compile, because std::array
// types of different sizes do not convert.
std::array<QStringList, 22> BuildAll() {
    // Every slot starts as an empty list. Most slots are then replaced by assignment from a brace
    // list. Slots 16 and 17 are instead filled by appending in loops: six Greek letters in serif
    // size 40 on baseline 46, and the numbered rings 4 to 10.
    std::array<QStringList, 22> more;

    // Office.
    more[0] = {
        // A printer with a sheet coming out.
        B(R"svg(<rect x="18" y="6" width="28" height="16" fill="none" stroke="#000" stroke-width="4"/>
                <rect x="6" y="22" width="52" height="24" rx="4"/>
                <rect x="18" y="38" width="28" height="20" fill="#fff" stroke="#000" stroke-width="4"/>
                <path d="M24 46h16M24 52h12" stroke="#000" stroke-width="3"/>)svg"),
        // Scissors.
        B(R"svg(<circle cx="18" cy="48" r="8" fill="none" stroke="#000" stroke-width="4"/>
                <circle cx="46" cy="48" r="8" fill="none" stroke="#000" stroke-width="4"/>
                <path d="M23 42L44 6M41 42L20 6" stroke="#000" stroke-width="4"
                      stroke-linecap="round"/>)svg"),
        // A clipboard.
        B(R"svg(<rect x="12" y="10" width="40" height="50" rx="4" fill="none" stroke="#000" stroke-width="4"/>
                <rect x="22" y="4" width="20" height="12" rx="3"/>
                <path d="M20 30h24M20 40h24M20 50h16" stroke="#000" stroke-width="3"/>)svg"),
        // A briefcase.
        B(R"svg(<path d="M24 20v-8h16v8" fill="none" stroke="#000" stroke-width="4"/>
                <rect x="6" y="20" width="52" height="36" rx="4"/>
                <path d="M6 34h52" stroke="#fff" stroke-width="3"/>
                <rect x="28" y="30" width="8" height="8" fill="#fff"/>)svg"),
        // An open book.
        B(R"svg(<path d="M32 14c-8-6-18-6-26-4v40c8-2 18-2 26 4 8-6 18-6 26-4V10c-8-2-18-2-26 4z" fill="none"
                      stroke="#000" stroke-width="4" stroke-linejoin="round"/>
                <path d="M32 14v40" stroke="#000" stroke-width="3"/>)svg"),
        // A magnifying glass.
        B(R"svg(<circle cx="26" cy="26" r="16" fill="none" stroke="#000" stroke-width="5"/>
                <path d="M38 38l18 18" stroke="#000" stroke-width="7" stroke-linecap="round"/>)svg"),
        // A ruler.
        B(R"svg(<rect x="4" y="22" width="56" height="20" fill="none" stroke="#000" stroke-width="3"/>
                <path d="M12 22v8M20 22v12M28 22v8M36 22v12M44 22v8M52 22v12" stroke="#000"
                      stroke-width="2.5"/>)svg"),
    };

    // Units.
    more[1] = {Framed(QStringLiteral("g"), 28),  Framed(QStringLiteral("t"), 28),
               Framed(QStringLiteral("L"), 28),  Framed(QStringLiteral("cm"), 26),
               Framed(QStringLiteral("m"), 28),  Framed(QStringLiteral("°F"), 26),
               Framed(QStringLiteral("%"), 28),  Framed(QStringLiteral("pcs"), 22),
               Framed(QStringLiteral("kWh"), 20)};

    // Public information.
    more[2] = {
        // Information.
        B(R"svg(<circle cx="32" cy="32" r="28"/><circle cx="32" cy="17" r="5" fill="#fff"/>
                <path d="M32 28v22" stroke="#fff" stroke-width="8"/>)svg"),
        // Toilets: a man and a woman.
        B(R"svg(<circle cx="18" cy="10" r="5"/><path d="M11 18h14v18h-3v22h-8V36h-3z"/>
                <path d="M32 4v56" stroke="#000" stroke-width="2"/>
                <circle cx="46" cy="10" r="5"/><path d="M40 18h12l6 24h-6v16H40V42h-6z"/>)svg"),
        // A lift.
        B(R"svg(<rect x="8" y="4" width="48" height="56" rx="3" fill="none" stroke="#000" stroke-width="4"/>
                <path d="M32 12l10 14H22zM32 52l10-14H22z"/>)svg"),
        // Stairs.
        B(R"svg(<path d="M4 58v-8h14V38h14V26h14V14h14v44z"/>)svg"),
        // A restaurant: fork and knife.
        B(R"svg(<path d="M16 6v16a6 6 0 0 0 12 0V6M22 6v52" fill="none" stroke="#000" stroke-width="4"
                      stroke-linecap="round"/>
                <path d="M44 58V6c8 4 10 16 10 26H44" fill="none" stroke="#000" stroke-width="4"
                      stroke-linejoin="round" stroke-linecap="round"/>)svg"),
        // A bus.
        B(R"svg(<rect x="10" y="6" width="44" height="46" rx="6"/>
                <rect x="16" y="12" width="32" height="18" fill="#fff"/>
                <circle cx="20" cy="42" r="3" fill="#fff"/><circle cx="44" cy="42" r="3" fill="#fff"/>
                <rect x="14" y="50" width="8" height="8"/><rect x="42" y="50" width="8" height="8"/>)svg"),
        // An aeroplane seen from above.
        B(R"svg(<path d="M32 4c3 0 4 4 4 8v12l22 12v6l-22-6v12l6 5v5l-10-3-10 3v-5l6-5V36L6 42v-6l22-12V12
                         c0-4 1-8 4-8z"/>)svg"),
    };

    // Warnings.
    more[3] = {
        // Toxic: a skull and crossed bones.
        Warn(R"svg(<circle cx="32" cy="31" r="8"/><rect x="28" y="35" width="8" height="6"/>
                   <circle cx="29" cy="30" r="2" fill="#ffd200"/>
                   <circle cx="35" cy="30" r="2" fill="#ffd200"/>
                   <path d="M20 44l24 8M44 44l-24 8" stroke="#000" stroke-width="3"
                         stroke-linecap="round"/>)svg"),
        // Corrosive: drops from a tube eating into a bar.
        Warn(R"svg(<rect x="24" y="18" width="8" height="16" transform="rotate(-50 28 26)"/>
                   <path d="M36 34c-2 3-2 5 0 5s2-2 0-5zM36 41c-2 3-2 5 0 5s2-2 0-5z"/>
                   <path d="M16 52h32v-6H38l-2 3-2-3-2 3-2-3H16z"/>)svg"),
        // Hot surface.
        Warn(R"svg(<path d="M24 26c-4 5 4 9 0 14M32 26c-4 5 4 9 0 14M40 26c-4 5 4 9 0 14" fill="none"
                         stroke="#000" stroke-width="3" stroke-linecap="round"/>
                   <rect x="16" y="45" width="32" height="6"/>)svg"),
        // Slippery floor.
        Warn(R"svg(<circle cx="33" cy="26" r="3.5"/>
                   <path d="M31 32l-6 11M25 43l-8 6M25 43l12 4M30 34l-9-1M30 34l9 3" fill="none" stroke="#000"
                         stroke-width="3" stroke-linecap="round"/>
                   <path d="M14 52c4-3 8 3 12 0s8 3 12 0 8 3 12 0" fill="none" stroke="#000"
                         stroke-width="3"/>)svg"),
        // Laser beam.
        Warn(R"svg(<circle cx="26" cy="42" r="4"/>
                   <path d="M26 34v-4M26 50v4M19 42h-3M20 36l-2-2M20 48l-2 2M32 36l2-2M32 48l2 2"
                         stroke="#000"
                         stroke-width="2.5" stroke-linecap="round"/>
                   <path d="M30 42h18" stroke="#000" stroke-width="3"/>)svg"),
        // Radiation: a trefoil.
        Warn(R"svg(<circle cx="32" cy="38" r="3"/>
                   <path d="M34.5 33.7L39 25.9A14 14 0 0 0 25 25.9L29.5 33.7A5 5 0 0 1 34.5 33.7z"/>
                   <path d="M27 38H18A14 14 0 0 0 25 50.1L29.5 42.3A5 5 0 0 1 27 38z"/>
                   <path d="M34.5 42.3L39 50.1A14 14 0 0 0 46 38H37A5 5 0 0 1 34.5 42.3z"/>)svg"),
        // Biohazard: three linked rings.
        Warn(R"svg(<g fill="none" stroke="#000" stroke-width="3">
                   <circle cx="32" cy="32" r="8"/><circle cx="26" cy="42" r="8"/>
                   <circle cx="38" cy="42" r="8"/>
                   </g><circle cx="32" cy="39" r="2.5"/>)svg"),
        // Forklift trucks.
        Warn(R"svg(<g transform="translate(8 10) scale(0.75)">)svg") + B(Forklift) + QStringLiteral("</g>"),
    };

    // Prohibitions.
    more[4] = {
        // No open flame.
        Ban(R"svg(<path d="M32 12c10 10 14 18 12 28a12 12 0 0 1-24 0c0-6 3-9 6-12 0 6 3 8 5 8-3-9 0-18
                        1-24z"/>)svg"),
        // No mobile phones.
        Ban(R"svg(<rect x="22" y="12" width="20" height="40" rx="3"/>
                  <rect x="25" y="17" width="14" height="26" fill="#fff"/>)svg"),
        // No eating or drinking: a cup with a straw.
        Ban(R"svg(<path d="M20 20h24l-4 34H24z"/><path d="M34 20l6-12h6" fill="none" stroke="#000"
                  stroke-width="3"/>)svg"),
        // No pedestrians.
        Ban(R"svg(<circle cx="34" cy="12" r="5"/>
                  <path d="M32 20l-4 16M28 36l-6 16M28 36l8 8 2 10M31 24l-8 8M31 24l10 6" fill="none"
                        stroke="#000" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>)svg"),
        // No photography.
        Ban(R"svg(<path d="M12 24h10l3-6h14l3 6h10v24H12z"/><circle cx="32" cy="36" r="7" fill="#fff"/>)svg"),
        // Do not use water: a drop.
        Ban(R"svg(<path d="M32 10c8 14 14 22 14 30a14 14 0 0 1-28 0c0-8 6-16 14-30z"/>)svg"),
        // No forklift trucks.
        Ban(Forklift),
        // No parking.
        Ban(R"svg(<text x="32" y="45" font-family="sans-serif" font-size="36" font-weight="bold"
                        text-anchor="middle">P</text>)svg"),
    };

    // Electricity.
    more[5] = {
        // A light bulb.
        B(R"svg(<path d="M32 4a18 18 0 0 0-10 33c2 2 3 4 3 7h14c0-3 1-5 3-7A18 18 0 0 0 32 4z"/>
                <rect x="25" y="47" width="14" height="4"/><rect x="25" y="53" width="14" height="4"/>)svg"),
        // Power on and off.
        B(R"svg(<path d="M20 16A20 20 0 1 0 44 16" fill="none" stroke="#000" stroke-width="5"
                      stroke-linecap="round"/>
                <path d="M32 6v24" stroke="#000" stroke-width="5" stroke-linecap="round"/>)svg"),
        // A wall socket.
        B(R"svg(<circle cx="32" cy="32" r="26" fill="none" stroke="#000" stroke-width="4"/>
                <circle cx="22" cy="32" r="4"/><circle cx="42" cy="32" r="4"/>)svg"),
        // A switch, as drawn in a circuit.
        B(R"svg(<path d="M4 40h14M46 40h14M18 40l26-14" fill="none" stroke="#000" stroke-width="4"
                      stroke-linecap="round"/>
                <circle cx="18" cy="40" r="3"/><circle cx="46" cy="40" r="3"/>)svg"),
        // A solar panel.
        B(R"svg(<path d="M14 10h36l8 32H6z" fill="none" stroke="#000" stroke-width="4"
                      stroke-linejoin="round"/>
                <path d="M10 26h44M26 10l-2 32M38 10l2 32M32 42v14M20 58h24" fill="none" stroke="#000"
                      stroke-width="3"/>)svg"),
        // Alternating current.
        B(R"svg(<path d="M6 32c6-18 20-18 26 0s20 18 26 0" fill="none" stroke="#000" stroke-width="5"
                      stroke-linecap="round"/>)svg"),
        // A resistor.
        B(R"svg(<path d="M2 32h12M50 32h12" stroke="#000" stroke-width="4"/>
                <rect x="14" y="22" width="36" height="20" fill="none" stroke="#000" stroke-width="4"/>)svg"),
        // A capacitor.
        B(R"svg(<path d="M2 32h24M38 32h24M26 14v36M38 14v36" stroke="#000" stroke-width="4"/>)svg"),
    };

    // Communication.
    more[6] = {
        // A radio mast.
        B(R"svg(<path d="M32 20L20 60M32 20l12 40M24 44h16M27 32h10" fill="none" stroke="#000"
                      stroke-width="4"
                      stroke-linejoin="round"/>
                <circle cx="32" cy="16" r="4"/>
                <path d="M22 8a14 14 0 0 0 0 16M42 8a14 14 0 0 1 0 16M15 4a22 22 0 0 0 0 24M49 4a22 22 0 0
                      1 0 24"
                      fill="none" stroke="#000" stroke-width="3" stroke-linecap="round"/>)svg"),
        // A satellite dish.
        B(R"svg(<path d="M10 16A30 30 0 0 0 46 52z"/><path d="M28 34l14-14" stroke="#000" stroke-width="4"/>
                <circle cx="44" cy="18" r="4"/>
                <path d="M24 48l-6 10h20" fill="none" stroke="#000" stroke-width="4"/>)svg"),
        // The at sign.
        B(R"svg(<text x="32" y="46" font-family="sans-serif" font-size="44"
                      text-anchor="middle">@</text>)svg"),
        // A globe.
        B(R"svg(<circle cx="32" cy="32" r="26" fill="none" stroke="#000" stroke-width="4"/>
                <ellipse cx="32" cy="32" rx="11" ry="26" fill="none" stroke="#000" stroke-width="3"/>
                <path d="M6 32h52M10 19h44M10 45h44" stroke="#000" stroke-width="3"/>)svg"),
        // A speech bubble.
        B(R"svg(<path d="M8 10h48v34H28L16 56V44H8z" fill="none" stroke="#000" stroke-width="4"
                      stroke-linejoin="round"/>
                <circle cx="22" cy="27" r="3"/><circle cx="32" cy="27" r="3"/>
                <circle cx="42" cy="27" r="3"/>)svg"),
        // A link: two chain rings.
        B(R"svg(<rect x="4" y="22" width="32" height="20" rx="10" fill="none" stroke="#000" stroke-width="5"/>
                <rect x="28" y="22" width="32" height="20" rx="10" fill="none" stroke="#000"
                      stroke-width="5"/>)svg"),
        // A network of three nodes.
        B(R"svg(<path d="M32 12L12 50h40z" fill="none" stroke="#000" stroke-width="3"/>
                <circle cx="32" cy="12" r="7"/><circle cx="12" cy="50" r="7"/>
                <circle cx="52" cy="50" r="7"/>)svg"),
    };

    // Handling marks for transport packaging.
    more[7] = {
        // Keep away from heat: the sun over a covered parcel.
        B(R"svg(<circle cx="32" cy="16" r="7"/>
                <path d="M32 3v4M18 16h-4M46 16h4M22 6l3 3M42 6l-3 3M22 26l3-3M42 26l-3-3" stroke="#000"
                      stroke-width="3" stroke-linecap="round"/>
                <path d="M6 34h52" stroke="#000" stroke-width="6"/>
                <rect x="12" y="38" width="40" height="20" fill="none" stroke="#000" stroke-width="4"/>)svg"),
        // Do not stack.
        B(R"svg(<rect x="12" y="36" width="40" height="22" fill="none" stroke="#000" stroke-width="4"/>
                <rect x="20" y="8" width="24" height="18" fill="none" stroke="#000" stroke-width="3"/>
                <path d="M12 4l40 26M52 4L12 30" stroke="#000" stroke-width="4"/>)svg"),
        // Stacking limit by mass.
        B(R"svg(<path d="M24 6h16l4 16H20z"/><path d="M8 28h48" stroke="#000" stroke-width="3"/>
                <rect x="10" y="32" width="44" height="26" fill="none" stroke="#000" stroke-width="4"/>
                <text x="32" y="44" font-family="sans-serif" font-size="11" text-anchor="middle">max</text>
                <text x="32" y="53" font-family="sans-serif" font-size="11"
                      text-anchor="middle">kg</text>)svg"),
        // Centre of gravity.
        B(R"svg(<rect x="6" y="10" width="52" height="44" fill="none" stroke="#000" stroke-width="3"/>
                <circle cx="32" cy="32" r="14" fill="none" stroke="#000" stroke-width="3"/>
                <path d="M32 18a14 14 0 0 1 14 14H32zM32 46a14 14 0 0 1-14-14h14z"/>)svg"),
        // Clamp here: pressure from both sides.
        B(R"svg(<rect x="20" y="14" width="24" height="36" fill="none" stroke="#000" stroke-width="4"/>
                <path d="M2 32h8M62 32h-8" stroke="#000" stroke-width="4"/>
                <path d="M17 32l-8-8v16zM47 32l8-8v16z"/>)svg"),
        // Sling here: a chain.
        B(R"svg(<ellipse cx="32" cy="14" rx="9" ry="10" fill="none" stroke="#000" stroke-width="4"/>
                <rect x="29" y="20" width="6" height="24" rx="3"/>
                <ellipse cx="32" cy="50" rx="9" ry="10" fill="none" stroke="#000" stroke-width="4"/>)svg"),
        // Use no hand hooks.
        B(R"svg(<rect x="26" y="4" width="12" height="6"/>
                <path d="M32 8v28a10 10 0 0 1-20 0" fill="none" stroke="#000" stroke-width="5"
                      stroke-linecap="round"/>
                <path d="M8 12l48 40M56 12L8 52" stroke="#000" stroke-width="4"/>)svg"),
        // Temperature limits.
        B(R"svg(<path d="M22 10a6 6 0 0 1 12 0v28a12 12 0 1 1-12 0z" fill="none" stroke="#000"
                      stroke-width="4"/>
                <circle cx="28" cy="48" r="7"/><path d="M28 46V20" stroke="#000" stroke-width="5"/>
                <path d="M42 8h16M42 58h16" stroke="#000" stroke-width="3"/>
                <text x="50" y="38" font-family="sans-serif" font-size="13"
                      text-anchor="middle">°C</text>)svg"),
        // Recyclable: three arrows chasing round.
        B(R"svg(<path d="M32 14A20 20 0 0 1 52 34M49.3 44A20 20 0 0 1 22 51.3M14.7 44A20 20 0 0 1 22 16.7"
                      fill="none" stroke="#000" stroke-width="5"/>
                <path d="M46 34h12l-6 8zM25 46.1l-6 10.4-4-8.7zM25 21.9l-6-10.4 10 1.7z"/>)svg"),
    };

    // Daily life.
    more[8] = {
        // A shopping trolley.
        B(R"svg(<path d="M4 10h8l8 30h30l6-22H16" fill="none" stroke="#000" stroke-width="4"
                      stroke-linejoin="round"/>
                <circle cx="24" cy="50" r="5"/><circle cx="46" cy="50" r="5"/>)svg"),
        // A T-shirt.
        B(R"svg(<path d="M22 6L6 16l6 12 6-3v33h28V25l6 3 6-12-16-10c-2 5-6 8-10 8s-8-3-10-8z"/>)svg"),
        // A gift.
        B(R"svg(<rect x="8" y="24" width="48" height="12"/><rect x="12" y="36" width="40" height="22"/>
                <path d="M32 24v34" stroke="#fff" stroke-width="5"/>
                <path d="M32 24c-4-10-16-14-16-6s12 6 16 6c4 0 16 2 16-6s-12-4-16 6z" fill="none"
                      stroke="#000"
                      stroke-width="3"/>)svg"),
        // Glasses.
        B(R"svg(<circle cx="18" cy="36" r="11" fill="none" stroke="#000" stroke-width="4"/>
                <circle cx="46" cy="36" r="11" fill="none" stroke="#000" stroke-width="4"/>
                <path d="M29 34c2-3 4-3 6 0M7 34L4 22M57 34l3-12" fill="none" stroke="#000"
                      stroke-width="3"/>)svg"),
        // A clock.
        B(R"svg(<circle cx="32" cy="32" r="26" fill="none" stroke="#000" stroke-width="4"/>
                <path d="M32 14v18l12 8" fill="none" stroke="#000" stroke-width="4"
                      stroke-linecap="round"/>)svg"),
        // An umbrella.
        B(R"svg(<path d="M4 32a28 26 0 0 1 56 0c-4-4-10-4-14 0-4-4-10-4-14 0-4-4-10-4-14 0-4-4-10-4-14 0z"/>
                <path d="M32 32v20a5 5 0 0 1-10 0" fill="none" stroke="#000" stroke-width="4"/>)svg"),
    };

    // Music.
    more[9] = {
        // Headphones.
        B(R"svg(<path d="M12 40v-8a20 20 0 0 1 40 0v8" fill="none" stroke="#000" stroke-width="5"/>
                <rect x="6" y="36" width="12" height="20" rx="4"/>
                <rect x="46" y="36" width="12" height="20" rx="4"/>)svg"),
        // A microphone.
        B(R"svg(<rect x="24" y="4" width="16" height="32" rx="8"/>
                <path d="M16 28a16 16 0 0 0 32 0M32 44v12M22 58h20" fill="none" stroke="#000"
                      stroke-width="4"/>)svg"),
        // Play.
        B(R"svg(<circle cx="32" cy="32" r="27" fill="none" stroke="#000" stroke-width="4"/>
                <path d="M25 18l20 14-20 14z"/>)svg"),
        // Pause.
        B(R"svg(<circle cx="32" cy="32" r="27" fill="none" stroke="#000" stroke-width="4"/>
                <rect x="22" y="18" width="7" height="28"/><rect x="35" y="18" width="7" height="28"/>)svg"),
        // Piano keys.
        B(R"svg(<rect x="4" y="12" width="56" height="40" fill="none" stroke="#000" stroke-width="3"/>
                <path d="M18 12v40M32 12v40M46 12v40" stroke="#000" stroke-width="2"/>
                <rect x="14" y="12" width="8" height="24"/><rect x="28" y="12" width="8" height="24"/>)svg"),
        // A drum and sticks.
        B(R"svg(<ellipse cx="32" cy="28" rx="24" ry="8" fill="none" stroke="#000" stroke-width="4"/>
                <path d="M8 28v20c0 5 11 8 24 8s24-3 24-8V28" fill="none" stroke="#000" stroke-width="4"/>
                <path d="M8 34l12 20 12-18 12 18 12-20" fill="none" stroke="#000" stroke-width="2.5"/>
                <path d="M14 4l14 18M50 4L36 22" stroke="#000" stroke-width="3"
                      stroke-linecap="round"/>)svg"),
        // Sound levels.
        B(R"svg(<rect x="6" y="26" width="6" height="12"/><rect x="16" y="16" width="6" height="32"/>
                <rect x="26" y="8" width="6" height="48"/><rect x="36" y="20" width="6" height="24"/>
                <rect x="46" y="12" width="6" height="40"/><rect x="56" y="26" width="4" height="12"/>)svg"),
    };

    // Weather.
    more[10] = {
        // The moon.
        B(R"svg(<path d="M38 6A26 26 0 1 0 58 44 22 22 0 0 1 38 6z"/>)svg"),
        // A thunderstorm.
        B(R"svg(<path d="M16 38a10 10 0 0 1 2-20 14 14 0 0 1 27-4 12 12 0 0 1 3 24z"/>
                <path d="M38 36l-12 14h8l-6 12 16-16h-8l6-10z"/>)svg"),
        // Wind.
        B(R"svg(<path d="M4 24h34a8 8 0 1 0-8-8M4 36h46a8 8 0 1 1-8 8M4 48h20" fill="none" stroke="#000"
                      stroke-width="4" stroke-linecap="round"/>)svg"),
        // Fog.
        B(R"svg(<path d="M16 30a9 9 0 0 1 2-18 13 13 0 0 1 25-3 11 11 0 0 1 3 21z"/>
                <path d="M6 40h52M12 49h40M6 58h44" stroke="#000" stroke-width="4"
                      stroke-linecap="round"/>)svg"),
        // A thermometer.
        B(R"svg(<path d="M26 10a6 6 0 0 1 12 0v28a12 12 0 1 1-12 0z" fill="none" stroke="#000"
                      stroke-width="4"/>
                <circle cx="32" cy="48" r="7"/><path d="M32 46V20" stroke="#000" stroke-width="5"/>
                <path d="M44 14h8M44 22h6M44 30h8" stroke="#000" stroke-width="2.5"/>)svg"),
        // Sun behind a cloud.
        B(R"svg(<circle cx="24" cy="22" r="10"/>
                <path d="M24 4v4M8 22H4M12 10l3 3M36 10l-3 3M12 34l3-3" stroke="#000" stroke-width="3"
                      stroke-linecap="round"/>
                <path d="M22 54a9 9 0 0 1 1-18 12 12 0 0 1 23-4 10 10 0 0 1 4 22z" stroke="#fff"
                      stroke-width="3"/>)svg"),
        // Humidity: a drop.
        B(R"svg(<path d="M32 6c10 16 18 26 18 36a18 18 0 0 1-36 0c0-10 8-20 18-36z"/>
                <path d="M24 42a8 8 0 0 0 8 8" fill="none" stroke="#fff" stroke-width="3"
                      stroke-linecap="round"/>)svg"),
    };

    // Superscripts and subscripts, each over a base line like the first ones.
    more[11] = {
        // x squared.
        B(R"svg(<text x="8" y="48" font-family="serif" font-size="40" font-style="italic">x</text>
                <text x="36" y="28" font-family="sans-serif" font-size="20">2</text>
                <path d="M4 60h56" stroke="#000" stroke-width="2"/>)svg"),
        // a sub n.
        B(R"svg(<text x="8" y="44" font-family="serif" font-size="40" font-style="italic">a</text>
                <text x="36" y="54" font-family="serif" font-size="20" font-style="italic">n</text>
                <path d="M4 60h56" stroke="#000" stroke-width="2"/>)svg"),
        // Carbon dioxide.
        B(R"svg(<text x="2" y="44" font-family="sans-serif" font-size="26">CO</text>
                <text x="42" y="54" font-family="sans-serif" font-size="16">2</text>
                <path d="M4 60h56" stroke="#000" stroke-width="2"/>)svg"),
        // Ten to the minus three.
        B(R"svg(<text x="4" y="48" font-family="sans-serif" font-size="28">10</text>
                <text x="38" y="28" font-family="sans-serif" font-size="18">-3</text>
                <path d="M4 60h56" stroke="#000" stroke-width="2"/>)svg"),
        // A positive ion.
        B(R"svg(<text x="4" y="48" font-family="sans-serif" font-size="28">Na</text>
                <text x="44" y="28" font-family="sans-serif" font-size="20">+</text>
                <path d="M4 60h56" stroke="#000" stroke-width="2"/>)svg"),
        // x sub 1.
        B(R"svg(<text x="8" y="44" font-family="serif" font-size="40" font-style="italic">x</text>
                <text x="36" y="54" font-family="sans-serif" font-size="18">1</text>
                <path d="M4 60h56" stroke="#000" stroke-width="2"/>)svg"),
    };

    // Symbols.
    more[12] = {
        // An arrow to the right.
        B(R"svg(<path d="M6 24h28V10l24 22-24 22V40H6z"/>)svg"),
        // An arrow both ways.
        B(R"svg(<path d="M4 32l16-16v10h24V16l16 16-16 16V38H20v10z"/>)svg"),
        // Copyright.
        B(R"svg(<circle cx="32" cy="32" r="26" fill="none" stroke="#000" stroke-width="4"/>
                <path d="M42 24a12 12 0 1 0 0 16" fill="none" stroke="#000" stroke-width="5"/>)svg"),
        // Registered.
        B(R"svg(<circle cx="32" cy="32" r="26" fill="none" stroke="#000" stroke-width="4"/>
                <path d="M24 46V18h9a7 7 0 0 1 0 14h-9M33 32l9 14" fill="none" stroke="#000"
                      stroke-width="5"/>)svg"),
        // Plus or minus.
        B(R"svg(<path d="M32 8v28M16 22h32M16 50h32" stroke="#000" stroke-width="6"/>)svg"),
        // Infinity.
        B(R"svg(<path d="M32 32c-6-8-10-12-16-12a12 12 0 0 0 0 24c6 0 10-4 16-12s10-12 16-12a12 12 0 0 1 0 24
                         c-6 0-10-4-16-12z" fill="none" stroke="#000" stroke-width="5"/>)svg"),
        // Not equal.
        B(R"svg(<path d="M10 24h44M10 40h44M42 8L22 56" stroke="#000" stroke-width="5"/>)svg"),
    };

    // Shapes.
    more[13] = {
        // A pentagon.
        B(R"svg(<path d="M32 6l26.6 19.3-10.1 31.4h-33L5.4 25.3z"/>)svg"),
        // An ellipse.
        B(R"svg(<ellipse cx="32" cy="32" rx="28" ry="18"/>)svg"),
        // A parallelogram.
        B(R"svg(<path d="M18 14h42L46 50H4z"/>)svg"),
        // A trapezoid.
        B(R"svg(<path d="M18 14h28l14 36H4z"/>)svg"),
        // A ring.
        B(R"svg(<circle cx="32" cy="32" r="24" fill="none" stroke="#000" stroke-width="10"/>)svg"),
        // A right triangle.
        B(R"svg(<path d="M8 8v48h48z"/>)svg"),
    };

    // Safety signs.
    more[14] = {
        // Emergency exit: a person running to a door.
        Safe(R"svg(<circle cx="30" cy="14" r="5" fill="#fff"/>
                   <path d="M28 21l-5 13M23 34l-9 8-4-2M23 34l9 6 2 12M27 24l-9 4-2 6M27 24l7 5 6-3"
                         fill="none"
                         stroke="#fff" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>
                   <path d="M44 12h10v42H44z" fill="none" stroke="#fff" stroke-width="3"/>)svg"),
        // Eye wash.
        Safe(R"svg(<path d="M12 44c8-10 32-10 40 0-8 10-32 10-40 0z" fill="#fff"/>
                   <circle cx="32" cy="44" r="5" fill="#080"/>
                   <path d="M32 14v16M22 18l6 12M42 18l-6 12" stroke="#fff" stroke-width="4"
                         stroke-linecap="round"/>)svg"),
        // Assembly point: arrows gathering people.
        Safe(R"svg(<path d="M8 8l8 8M56 8l-8 8M8 56l8-8M56 56l-8-8" stroke="#fff" stroke-width="3"/>
                   <g fill="#fff"><path d="M20 20l-9-1 8-8zM44 20l9-1-8-8zM20 44l-9 1 8 8zM44 44l9 1-8 8z"/>
                   <circle cx="27" cy="29" r="4"/><circle cx="37" cy="29" r="4"/>
                   <path d="M21 44v-6a6 6 0 0 1 12 0v6zM31 44v-6a6 6 0 0 1 12 0v6z"/></g>)svg"),
        // Wear gloves.
        Wear(R"svg(<g fill="#fff"><rect x="22" y="18" width="5" height="20" rx="2.5"/>
                   <rect x="28" y="13" width="5" height="22" rx="2.5"/>
                   <rect x="34" y="13" width="5" height="22" rx="2.5"/>
                   <rect x="40" y="18" width="5" height="20" rx="2.5"/>
                   <rect x="22" y="30" width="23" height="16" rx="4"/>
                   <rect x="25" y="46" width="17" height="8"/></g>
                   <path d="M23 40l-7-9" stroke="#fff" stroke-width="5" stroke-linecap="round"/>)svg"),
        // Wear ear protection.
        Wear(R"svg(<path d="M17 36v-6a15 15 0 0 1 30 0v6" fill="none" stroke="#fff" stroke-width="4"/>
                   <rect x="11" y="32" width="11" height="18" rx="4" fill="#fff"/>
                   <rect x="42" y="32" width="11" height="18" rx="4" fill="#fff"/>)svg"),
        // Wear safety shoes.
        Wear(R"svg(<path d="M20 14h12v22l12 4c3 1 5 3 5 6v4H18V38z" fill="#fff"/>
                   <path d="M36 44v6" stroke="#0057b8" stroke-width="2"/>)svg"),
        // A fire extinguisher.
        B(R"svg(<rect x="4" y="4" width="56" height="56" rx="6" fill="#d00"/>
                <rect x="24" y="22" width="16" height="32" rx="6" fill="#fff"/>
                <path d="M28 22v-6h8v6M36 14l10 4M28 14c-6 0-10 4-12 10" fill="none" stroke="#fff"
                      stroke-width="3"/>)svg"),
    };

    // Punctuation.
    more[15] = {
        // Colon.
        B(R"svg(<circle cx="32" cy="20" r="7"/><circle cx="32" cy="46" r="7"/>)svg"),
        // Semicolon.
        B(R"svg(<circle cx="32" cy="18" r="7"/><circle cx="32" cy="42" r="7"/>
                <path d="M37 44c0 8-4 12-10 14" fill="none" stroke="#000" stroke-width="5"
                      stroke-linecap="round"/>)svg"),
        // Ellipsis.
        B(R"svg(<circle cx="12" cy="40" r="5"/><circle cx="32" cy="40" r="5"/>
                <circle cx="52" cy="40" r="5"/>)svg"),
        // Parentheses.
        B(R"svg(<path d="M24 6c-10 14-10 38 0 52M40 6c10 14 10 38 0 52" fill="none" stroke="#000"
                      stroke-width="5"
                      stroke-linecap="round"/>)svg"),
        // Book title marks.
        B(R"svg(<path d="M20 14L6 32l14 18M29 14L15 32l14 18M35 14l14 18-14 18M44 14l14 18-14 18" fill="none"
                      stroke="#000" stroke-width="4" stroke-linejoin="round"/>)svg"),
        // The enumeration comma.
        B(R"svg(<path d="M24 26c8 4 14 10 16 18" fill="none" stroke="#000" stroke-width="8"
                      stroke-linecap="round"/>)svg"),
        // Corner quotation marks.
        B(R"svg(<path d="M30 8H16v24M34 56h14V32" fill="none" stroke="#000" stroke-width="5"/>)svg"),
    };

    // Greek letters.
    for (const char* letter : {"γ", "δ", "θ", "λ", "ω", "Δ"})
        more[16] << Framed(QString::fromUtf8(letter), 40, "serif", 46);

    // Steps in order: four to ten.
    for (int n = 4; n <= 10; ++n)
        more[17] << Circled(n);

    // Food.
    more[18] = {
        // A loaf of bread.
        B(R"svg(<path d="M8 30a12 12 0 0 1 8-20h32a12 12 0 0 1 8 20v24H8z"/>
                <path d="M22 20v8M32 18v8M42 20v8" stroke="#fff" stroke-width="3"
                      stroke-linecap="round"/>)svg"),
        // An egg.
        B(R"svg(<path d="M32 4c12 0 22 20 22 34a22 22 0 0 1-44 0C10 24 20 4 32 4z"/>)svg"),
        // An ice cream cone.
        B(R"svg(<circle cx="32" cy="20" r="14"/><path d="M18 26h28L32 60z"/>
                <path d="M22 32l16 12M42 32L26 44" stroke="#fff" stroke-width="2"/>)svg"),
        // A chicken leg.
        B(R"svg(<circle cx="24" cy="24" r="16"/><path d="M34 34l14 14" stroke="#000" stroke-width="6"/>
                <circle cx="53" cy="47" r="5"/><circle cx="47" cy="53" r="5"/>)svg"),
        // Grapes.
        B(R"svg(<path d="M32 16V6M32 10c4-4 10-4 12 0" fill="none" stroke="#000" stroke-width="3"/>
                <circle cx="20" cy="22" r="6"/><circle cx="32" cy="22" r="6"/><circle cx="44" cy="22" r="6"/>
                <circle cx="26" cy="33" r="6"/><circle cx="38" cy="33" r="6"/>
                <circle cx="32" cy="44" r="6"/><circle cx="32" cy="55" r="5"/>)svg"),
        // A wedge of cheese.
        B(R"svg(<path d="M6 30l40-18 12 10v30H6z"/>
                <circle cx="20" cy="40" r="4" fill="#fff"/><circle cx="38" cy="34" r="5" fill="#fff"/>
                <circle cx="48" cy="46" r="3" fill="#fff"/>)svg"),
    };

    // Animals.
    more[19] = {
        // A dog's face.
        B(R"svg(<path d="M14 10C6 14 4 24 6 34l8-4v10a18 18 0 0 0 36 0V30l8 4c2-10 0-20-8-24-6-2-10 2-10 2H24
                         s-4-4-10-2z"/>
                <circle cx="24" cy="32" r="3" fill="#fff"/><circle cx="40" cy="32" r="3" fill="#fff"/>
                <ellipse cx="32" cy="44" rx="5" ry="3.5" fill="#fff"/>)svg"),
        // A rabbit.
        B(R"svg(<ellipse cx="24" cy="16" rx="5" ry="14"/><ellipse cx="40" cy="16" rx="5" ry="14"/>
                <circle cx="32" cy="42" r="18"/>
                <circle cx="25" cy="40" r="3" fill="#fff"/><circle cx="39" cy="40" r="3" fill="#fff"/>)svg"),
        // A butterfly.
        B(R"svg(<path d="M32 22C24 8 6 6 6 18s10 14 26 14zM32 22C40 8 58 6 58 18S48 32 32 32z
                         M32 34c-10 0-22 4-20 14s14 6 20-8zM32 34c10 0 22 4 20 14s-14 6-20-8z"/>
                <path d="M32 18v36M32 18l-6-10M32 18l6-10" stroke="#000" stroke-width="3"
                      stroke-linecap="round"/>)svg"),
        // A snail.
        B(R"svg(<path d="M4 56h46a8 8 0 0 0 8-8l-4-4v6H4z"/>
                <path d="M54 44l-2-14M58 44l4-12" stroke="#000" stroke-width="3" stroke-linecap="round"/>
                <circle cx="28" cy="34" r="18" fill="none" stroke="#000" stroke-width="4"/>
                <path d="M28 34a5 5 0 0 1 10 0 10 10 0 0 1-20 0 15 15 0 0 1 15-14" fill="none" stroke="#000"
                      stroke-width="3"/>)svg"),
        // A turtle.
        B(R"svg(<path d="M8 42a22 22 0 0 1 44 0z"/><circle cx="56" cy="36" r="5"/>
                <rect x="12" y="40" width="8" height="12" rx="3"/>
                <rect x="38" y="40" width="8" height="12" rx="3"/>
                <path d="M9 42L3 46" stroke="#000" stroke-width="3"/>
                <path d="M20 26l10 6 10-6M30 32v10" fill="none" stroke="#fff" stroke-width="2"/>)svg"),
        // A ladybird.
        B(R"svg(<path d="M24 14l-4-8M40 14l4-8" stroke="#000" stroke-width="3"/>
                <ellipse cx="32" cy="36" rx="20" ry="22"/><path d="M32 14v44" stroke="#fff" stroke-width="2"/>
                <circle cx="24" cy="32" r="4" fill="#fff"/><circle cx="40" cy="32" r="4" fill="#fff"/>
                <circle cx="24" cy="46" r="3" fill="#fff"/><circle cx="40" cy="46" r="3" fill="#fff"/>)svg"),
    };

    // Mobile phones.
    more[20] = {
        // A SIM card.
        B(R"svg(<path d="M14 4h26l12 12v44H14z" fill="none" stroke="#000" stroke-width="4"
                      stroke-linejoin="round"/>
                <rect x="22" y="26" width="22" height="24" rx="3"/>
                <path d="M33 26v24M22 38h22" stroke="#fff" stroke-width="2"/>)svg"),
        // Settings: a gear.
        B(R"svg(<rect x="28" y="4" width="8" height="56"/>
                <rect x="28" y="4" width="8" height="56" transform="rotate(45 32 32)"/>
                <rect x="28" y="4" width="8" height="56" transform="rotate(90 32 32)"/>
                <rect x="28" y="4" width="8" height="56" transform="rotate(135 32 32)"/>
                <circle cx="32" cy="32" r="20"/><circle cx="32" cy="32" r="8" fill="#fff"/>)svg"),
        // The battery's charge.
        B(R"svg(<rect x="18" y="10" width="28" height="48" rx="3" fill="none" stroke="#000" stroke-width="4"/>
                <rect x="26" y="4" width="12" height="6"/><rect x="23" y="30" width="18" height="23"/>)svg"),
        // A phone that vibrates.
        B(R"svg(<rect x="20" y="8" width="24" height="48" rx="4" fill="none" stroke="#000" stroke-width="4"/>
                <path d="M12 20v24M6 24v16M52 20v24M58 24v16" stroke="#000" stroke-width="3"
                      stroke-linecap="round"/>)svg"),
        // A message on a phone.
        B(R"svg(<rect x="16" y="4" width="32" height="56" rx="5" fill="none" stroke="#000" stroke-width="4"/>
                <path d="M22 14h20v16H30l-6 6v-6h-2z"/>)svg"),
        // Scanning a code with a phone.
        B(R"svg(<rect x="16" y="4" width="32" height="56" rx="5" fill="none" stroke="#000" stroke-width="4"/>
                <rect x="22" y="12" width="8" height="8"/><rect x="34" y="12" width="8" height="8"/>
                <rect x="22" y="24" width="8" height="8"/><rect x="35" y="25" width="3" height="3"/>
                <rect x="39" y="29" width="3" height="3"/>
                <path d="M12 40h40" stroke="#d00" stroke-width="2"/>)svg"),
    };

    // Digits five to nine and ten.
    more[21] = {
        Digit("M42 12H24l-2 16c3-2 6-3 10-3a13 13 0 1 1-12 20"),
        Digit("M40 12c-12 4-20 14-20 28a12 12 0 1 0 24 0a12 12 0 1 0-24 0"),
        Digit("M18 12h28L28 54"),
        Digit("M41 22a9 9 0 1 0-18 0a9 9 0 1 0 18 0M44 42a12 12 0 1 0-24 0a12 12 0 1 0 24 0"),
        Digit("M44 24a12 12 0 1 0-24 0a12 12 0 1 0 24 0c0 14-8 24-20 28"),
        Digit("M12 20l8-6v40M42 12a10 20 0 0 0 0 40a10 20 0 0 0 0-40"),
    };
    // By this point every slot from 0 to 21 has been filled, each with six to nine entries. An
    // empty list from MoreBodies can therefore only mean an index out of range. The array is
    // returned by value to MoreBodies, its only caller, which keeps it as a static.
    return more;
}

} // namespace

namespace TIconLibraryArt {

// Returns category k, or an empty list when k is below 0 or is 22 or more. For example, k 17 gives
// the seven numbered rings for 4 to 10, while k -1 or k 22 gives nothing. The comparison uses
// int(more.size()) so that the test stays in signed ints, which means a negative k is caught
// before the size_t cast below.
QStringList MoreBodies(int k) {
    // A function-local static is built on the first call only. C++ makes that construction happen
    // exactly once, even if several threads make the first call at the same moment. Later calls
    // reuse the array, so the icon strings are assembled once per run. The array is const, so
    // nothing handed out can change it.
    static const std::array<QStringList, 22> more = BuildAll();
    if (k < 0 || k >= int(more.size()))
        return {};
    // Here k is known to lie in 0 to 21, so the cast to size_t cannot wrap. The list is returned
    // by value. QStringList shares its data on copy, so returning it is cheap, and a caller that
    // edits its copy leaves the cached list unchanged.
    return more[size_t(k)];
}

} // namespace TIconLibraryArt
