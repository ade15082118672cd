/*
 * Tests conversion between Unicode and numbered code pages, that each listed code page is
 * supported, and which code page a locale maps to.
 */
#include "platform/CodePage.h"

#include <gtest/gtest.h>

TEST(CodePage, ConvertsThroughTheNamedCodePageWithASubstitute) {
    EXPECT_EQ(TCodePage::FromUnicode(u"Aé€", 1252), QByteArray("A\xE9\x80"));
    EXPECT_EQ(TCodePage::FromUnicode(u"中文", 936), QByteArray("\xD6\xD0\xCE\xC4"));
    // A character the code page lacks becomes a question mark.
    EXPECT_EQ(TCodePage::FromUnicode(u"A中", 1252), QByteArray("A?"));
    EXPECT_EQ(TCodePage::ToUnicode(QByteArray("\xD6\xD0\xCE\xC4"), 936), QStringLiteral("中文"));
    EXPECT_EQ(TCodePage::ToUnicode(QByteArray("\x80"), 1252), QStringLiteral("€"));
}

TEST(CodePage, EveryListedCodePageOpens) {
    for (int cp : {437, 850, 866, 874, 932, 936, 949, 950, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258,
                   28591, 65001})
        EXPECT_TRUE(TCodePage::IsSupported(cp)) << cp;
    // A number that is not a known code page is reported as unsupported.
    EXPECT_FALSE(TCodePage::IsSupported(12345));
}

TEST(CodePage, TheDefaultFollowsTheLocale) {
    // Chinese maps by territory, so China and Taiwan get different code pages.
    EXPECT_EQ(TCodePage::CodePageForLocale(QLocale(QLocale::Chinese, QLocale::China)), 936);
    EXPECT_EQ(TCodePage::CodePageForLocale(QLocale(QLocale::Chinese, QLocale::Taiwan)), 950);
    EXPECT_EQ(TCodePage::CodePageForLocale(QLocale(QLocale::Korean, QLocale::SouthKorea)), 949);
    EXPECT_EQ(TCodePage::CodePageForLocale(QLocale(QLocale::German, QLocale::Germany)), 1252);
}
