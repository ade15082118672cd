#include "print/FontIndexCache.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <dlfcn.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// Qt's PDF writer maps every code point of the Basic Multilingual Plane to a
// glyph, for each font of each document it writes, to build the font's text
// map: 65,536 look-ups through FreeType, each a search of the font's
// character map. For a label of a few words that is most of the time its PDF
// takes. This program's definition of FreeType's look-up stands in for the
// library's (the dynamic linker finds it first): once a face has answered
// many look-ups, its answers for the whole plane are asked of FreeType once
// and kept in a table with the face, in FreeType's slot for client data,
// which FreeType frees with the face. The table holds FreeType's own answers,
// so every look-up returns what FreeType returns. Faces whose client slot is
// taken, and code points beyond the plane, are passed to FreeType as they are.

namespace {

using TCharIndex = FT_UInt (*)(FT_Face, FT_ULong);

constexpr FT_ULong PlaneSize = 0x10000;
// Look-ups a face answers before its table is built: a face asked for a few
// characters of a caption never pays for one.
constexpr uint32_t LookupsBeforeTable = 4096;

// FreeType's own look-up.
TCharIndex FreetypeCharIndex() {
    static const auto freetype = reinterpret_cast<TCharIndex>(dlsym(RTLD_NEXT, "FT_Get_Char_Index"));
    return freetype;
}

// What a face keeps in its client slot: per character map, the look-ups so
// far and, once built, the answers for the plane; and the table of the map
// the face used last, the one answer every look-up looks at first.
struct TFaceTables {
    struct TMap {
        uint32_t Lookups = 0;
        std::unique_ptr<std::array<uint16_t, PlaneSize>> Glyphs;
    };
    std::vector<TMap> Maps;
    FT_CharMap LastMap = nullptr;
    const uint16_t* LastGlyphs = nullptr;

    static void Free(void* object) {
        const auto face = static_cast<FT_Face>(object);
        delete static_cast<TFaceTables*>(face->generic.data);
        face->generic.data = nullptr;
        face->generic.finalizer = nullptr;
    }
};

// The face's tables, attached on first use; null when another library uses
// the client slot.
TFaceTables* TablesOf(FT_Face face) {
    if (face->generic.finalizer == &TFaceTables::Free)
        return static_cast<TFaceTables*>(face->generic.data);
    if (face->generic.data || face->generic.finalizer)
        return nullptr;
    auto* tables = new TFaceTables;
    tables->Maps.resize(size_t(face->num_charmaps));
    face->generic.data = tables;
    face->generic.finalizer = &TFaceTables::Free;
    return tables;
}

int CurrentMap(FT_Face face) {
    for (int i = 0; i < face->num_charmaps; ++i)
        if (face->charmaps[i] == face->charmap)
            return i;
    return -1;
}

// A look-up whose face has no table for its current map yet.
FT_UInt SlowCharIndex(FT_Face face, FT_ULong charcode) {
    const TCharIndex freetype = FreetypeCharIndex();
    if (!freetype)
        return 0;
    // Glyph numbers above 16 bits do not fit the table.
    if (!face || !face->charmap || charcode >= PlaneSize || face->num_glyphs > 0xFFFF)
        return freetype(face, charcode);
    TFaceTables* tables = TablesOf(face);
    const int map = CurrentMap(face);
    if (!tables || map < 0 || size_t(map) >= tables->Maps.size())
        return freetype(face, charcode);
    TFaceTables::TMap& entry = tables->Maps[size_t(map)];
    if (!entry.Glyphs) {
        if (++entry.Lookups < LookupsBeforeTable)
            return freetype(face, charcode);
        auto glyphs = std::make_unique<std::array<uint16_t, PlaneSize>>();
        for (FT_ULong code = 0; code < PlaneSize; ++code)
            (*glyphs)[code] = uint16_t(freetype(face, code));
        entry.Glyphs = std::move(glyphs);
    }
    tables->LastMap = face->charmap;
    tables->LastGlyphs = entry.Glyphs->data();
    return (*entry.Glyphs)[charcode];
}

} // namespace

extern "C" __attribute__((visibility("default"))) FT_UInt FT_Get_Char_Index(FT_Face face, FT_ULong charcode) {
    if (face && charcode < PlaneSize && face->generic.finalizer == &TFaceTables::Free) {
        const auto* tables = static_cast<const TFaceTables*>(face->generic.data);
        if (tables->LastGlyphs && tables->LastMap == face->charmap)
            return tables->LastGlyphs[charcode];
    }
    return SlowCharIndex(face, charcode);
}

namespace TFontIndexCache {

bool Active() {
    // Asked through the dynamic linker, as Qt and FreeType's other users ask.
    using TLookup = FT_UInt (*)(FT_Face, FT_ULong);
    const auto found = reinterpret_cast<TLookup>(dlsym(RTLD_DEFAULT, "FT_Get_Char_Index"));
    return found == &FT_Get_Char_Index;
}

} // namespace TFontIndexCache
