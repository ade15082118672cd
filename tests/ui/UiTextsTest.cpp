/*
 * Checks that a widget given to TUiTexts::Follow is relabelled at once and on each language
 * change, but not after it is destroyed.
 */
#include "ui/texts/UiTexts.h"

#include <QLabel>
#include <gtest/gtest.h>

TEST(UiTextsTest, AWindowFollowsTheLanguageUntilItIsGone) {
    int relabelled = 0;
    {
        QLabel label;
        TUiTexts::Follow(&label, [&] { ++relabelled; });
        EXPECT_EQ(relabelled, 1);
        TUiTexts::Instance().NotifyLanguageChanged();
        EXPECT_EQ(relabelled, 2);
    }
    TUiTexts::Instance().NotifyLanguageChanged();
    EXPECT_EQ(relabelled, 2);
}
