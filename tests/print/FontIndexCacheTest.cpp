// The program's glyph look-up in front of FreeType's: every answer is the one
// FreeType gives, for every character of the plane, in every character map of
// real fonts, before and after a face's table is built, and faces another
// library has claimed are left to FreeType.
#include "print/FontIndexCache.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <QFileInfo>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

using TCharIndex = FT_UInt (*)(FT_Face, FT_ULong);

// FreeType's own look-up, past the program's.
TCharIndex Freetype() {
    return reinterpret_cast<TCharIndex>(dlsym(RTLD_NEXT, "FT_Get_Char_Index"));
}

class FontIndexCacheTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(FT_Init_FreeType(&Library), 0); }
    void TearDown() override { FT_Done_FreeType(Library); }

    // A font the test packages install; skips without it.
    FT_Face Open(const char* file) {
        FT_Face face = nullptr;
        if (!QFileInfo::exists(QString::fromLatin1(file)) || FT_New_Face(Library, file, 0, &face) != 0)
            return nullptr;
        return face;
    }

    // The characters of the plane and a few beyond whose answers differ
    // from FreeType's in the face's current map.
    static int Mismatches(FT_Face face, TCharIndex freetype) {
        int wrong = 0;
        for (FT_ULong code = 0; code < 0x10000; ++code)
            wrong += FT_Get_Char_Index(face, code) != freetype(face, code);
        for (const FT_ULong code : {0x10000ul, 0x1F600ul, 0x20000ul, 0x10FFFFul, 0xFFFFFFFFul})
            wrong += FT_Get_Char_Index(face, code) != freetype(face, code);
        return wrong;
    }

    FT_Library Library = nullptr;
};

TEST_F(FontIndexCacheTest, TheLibrariesOfTheProgramAskIt) {
    EXPECT_TRUE(TFontIndexCache::Active());
    ASSERT_NE(Freetype(), nullptr);
    EXPECT_NE(Freetype(), &FT_Get_Char_Index);
}

TEST_F(FontIndexCacheTest, EveryAnswerIsFreetypesInEveryMapOfRealFonts) {
    const TCharIndex freetype = Freetype();
    ASSERT_NE(freetype, nullptr);
    for (const char* file : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                             "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"}) {
        FT_Face face = Open(file);
        if (!face)
            GTEST_SKIP() << file << " is not installed";
        ASSERT_GE(face->num_charmaps, 1) << file;
        // Twice through every map: the first time builds the tables, the
        // second answers from them, also after the face changed maps.
        for (int round = 0; round < 2; ++round)
            for (int map = 0; map < face->num_charmaps; ++map) {
                ASSERT_EQ(FT_Set_Charmap(face, face->charmaps[map]), 0);
                EXPECT_EQ(Mismatches(face, freetype), 0) << file << " map " << map << " round " << round;
            }
        // A code the font has, asked as Qt asks, is a real glyph.
        ASSERT_EQ(FT_Select_Charmap(face, FT_ENCODING_UNICODE), 0);
        EXPECT_NE(FT_Get_Char_Index(face, u'A'), 0u) << file;
        EXPECT_EQ(FT_Done_Face(face), 0);
    }
}

TEST_F(FontIndexCacheTest, AFaceWhoseClientSlotIsTakenIsLeftToFreetype) {
    FT_Face face = Open("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    if (!face)
        GTEST_SKIP() << "DejaVu Sans is not installed";
    static int finalized = 0;
    int owner = 0;
    face->generic.data = &owner;
    face->generic.finalizer = [](void* object) {
        ++finalized;
        EXPECT_NE(static_cast<FT_Face>(object)->generic.data, nullptr);
    };
    EXPECT_EQ(Mismatches(face, Freetype()), 0);
    EXPECT_EQ(Mismatches(face, Freetype()), 0);
    EXPECT_EQ(face->generic.data, &owner);
    EXPECT_EQ(FT_Done_Face(face), 0);
    EXPECT_EQ(finalized, 1);
}

} // namespace
