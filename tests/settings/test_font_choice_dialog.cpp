/*
 * Tests that the font dialog hands back the stored entry unchanged until another family is picked,
 * and then reports the picked font along with the stored colour.
 */
#include "settings/font_choice_dialog.h"

#include <QFontDatabase>
#include <QFontDialog>
#include <gtest/gtest.h>

using namespace m27;

TEST(FontChoiceDialog, KeepsTheStoredFaceUnlessAnotherFamilyIsChosen) {
    FontEntry stored;
    stored.face = QStringLiteral("ＭＳ ゴシック"); // an alias, not a family of its own
    stored.size = 12;
    stored.color = storedColor(200, 10, 20);
    stored.bold = true;
    FontChoiceDialog dialog;
    dialog.setEntry(stored);
    EXPECT_EQ(dialog.entry(), stored);

    auto* fonts = dialog.findChild<QFontDialog*>();
    ASSERT_NE(fonts, nullptr);
    const QStringList families = QFontDatabase::families();
    ASSERT_FALSE(families.isEmpty());
    QFont other(families.last());
    other.setPointSize(20);
    other.setUnderline(true);
    fonts->setCurrentFont(other);
    const FontEntry chosen = dialog.entry();
    // Compared with the font that QFontDialog settled on, not with the name asked for.
    EXPECT_EQ(chosen.face, fonts->currentFont().family());
    EXPECT_NE(chosen.face, stored.face);
    EXPECT_EQ(chosen.size, 20);
    EXPECT_TRUE(chosen.underline);
    // A QFont carries no colour, so it has to come from the entry set before.
    EXPECT_EQ(chosen.color, stored.color);
}
