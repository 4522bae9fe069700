// The polygon style window: its checks, the transparency box and slider,
// the defaults of an import and the style it gives back.
#include "overlay/polygon_style_checks.h"
#include "overlay/polygon_style_window.h"
#include "test_support.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSlider>
#include <gtest/gtest.h>

using namespace m27;

namespace {

// Compared as a whole, so the fixed heading, the blank line and the one fault must match down to
// each CR LF. The bare check and the window's message box are both held to this same text.
const QString kWidthRefusal =
    "以下のエラーにより保存できませんでした。\r\n修正後、再度実行してください。\r\n"
    "\r\n枠線の太さはサイズ1以上10以下で入力してください。";

// An empty fault list lets the width through. Text that is no number, such as "" or "abc", gets
// the same range fault as 0 or 11 rather than one of its own, and the leading blank in " 5" does
// no harm.
TEST(PolygonStyleChecks, TheOutlineWidthMustLieWithinOneToTen) {
    for (const char* refused : {"0", "11", "-1", "", "abc"})
        EXPECT_EQ(polygonStyleRefusal(polygonStyleFaults(refused)), kWidthRefusal) << refused;
    for (const char* accepted : {"1", "10", " 5"})
        EXPECT_TRUE(polygonStyleFaults(accepted).isEmpty()) << accepted;
}

// The result has to tell "no value" from a real 0: "101" gives nothing, while "0" gives 0.
TEST(PolygonStyleChecks, TheTransparencyIsAWholePercentage) {
    for (const char* refused : {"101", "", "-1", "abc", "50.5"})
        EXPECT_FALSE(transparencyOfText(refused)) << refused;
    EXPECT_EQ(transparencyOfText("0"), 0);
    EXPECT_EQ(transparencyOfText("100"), 100);
    EXPECT_EQ(transparencyOfText("37"), 37);
}

TEST(PolygonStyleWindow, TheTransparencyBoxAndSliderFollowEachOther) {
    PolygonStyleWindow window;
    window.transparencySlider()->setValue(40);
    EXPECT_EQ(window.transparencyEdit()->text(), "40");
    window.transparencyEdit()->setText("70");
    EXPECT_EQ(window.transparencySlider()->value(), 70);
    EXPECT_EQ(window.style().transparency, 70);

    for (const char* typed : {"101", ""}) {
        // A new recorder for each pass, so the count belongs to this text alone. It must be
        // exactly 1: putting the box back to 0 after the refusal may not raise a second message.
        test::RecordedMessages messages;
        window.transparencyEdit()->setText(typed);
        ASSERT_EQ(messages.count(), 1) << typed;
        EXPECT_EQ(messages.lastText(), "透明度は0～100の間の数字を入力してください。");
        EXPECT_EQ(window.transparencyEdit()->text(), "0");
        EXPECT_EQ(window.transparencySlider()->value(), 0);
    }
}

TEST(PolygonStyleWindow, RegisterStaysOpenOnABadWidthAndAcceptsAGoodOne) {
    // One window serves the whole test. The refused widths come first, because an Accepted result
    // left by a good width would spoil their check.
    PolygonStyleWindow window;
    for (const char* refused : {"0", "11", "-1"}) {
        test::RecordedMessages messages;
        window.outlineWidthEdit()->setText(refused);
        window.confirm();
        EXPECT_EQ(messages.lastText(), kWidthRefusal) << refused;
        EXPECT_NE(window.result(), QDialog::Accepted) << refused;
    }
    test::RecordedMessages messages;
    window.outlineWidthEdit()->setText("10");
    window.confirm();
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(window.style().outlineWidth, 10);
}

TEST(PolygonStyleWindow, ClearFormGivesTheImportDefaultsAndLoadStyleRoundTrips) {
    PolygonStyleWindow window;
    PolygonStyle edited{
        14, storedColor(0, 0, 255),    "ＭＳ 明朝",          "1000", storedColor(0, 255, 0),
        25, int(PolygonOutline::None), storedColor(1, 2, 3), 4};
    window.loadStyle(edited);
    EXPECT_EQ(window.style(), edited);
    window.setWorldDatum(true);
    window.setNameFields({"NAME", "CODE"}, true);
    // Entry 0 is "選択なし", so index 2 is CODE, and nameField() gives its place in the list handed
    // over, 1. With nothing chosen it gives -1.
    window.nameFieldChoice()->setCurrentIndex(2);
    EXPECT_EQ(window.nameField(), 1);
    EXPECT_TRUE(window.worldDatum());

    // Clearing also resets the datum and cuts the field list back to its "選択なし" entry.
    window.clearForm();
    PolygonStyle defaults;
    defaults.fontName = "ＭＳ 明朝"; // the face stays
    EXPECT_EQ(window.style(), defaults);
    EXPECT_EQ(window.transparencyEdit()->text(), "0");
    EXPECT_EQ(window.outlineWidthEdit()->text(), "1");
    EXPECT_FALSE(window.worldDatum());
    EXPECT_EQ(window.nameField(), -1);
    EXPECT_EQ(window.nameFieldChoice()->count(), 1);
    EXPECT_EQ(window.nameFieldChoice()->itemText(0), "選択なし");

    window.setNameFields({}, false);
    EXPECT_FALSE(window.nameFieldChoice()->isEnabled());

    // The edit shows the style only.
    window.setMode(PolygonStyleMode::Edit);
    // isHidden() and not isVisible(): the window is never shown here, and a child of an unshown
    // window is not visible in either mode.
    EXPECT_TRUE(window.datumBox()->isHidden());
    EXPECT_TRUE(window.nameFieldBox()->isHidden());
    window.setMode(PolygonStyleMode::Import);
    EXPECT_FALSE(window.datumBox()->isHidden());
    EXPECT_EQ(window.windowTitle(), "ポリゴンデータ取込");
}

} // namespace
