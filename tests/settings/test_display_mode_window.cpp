// The display-mode windows driven through their controls, on a settings file
// in a temporary folder.
#include "display_settings_file.h"
#include "settings/caption_group_box.h"
#include "settings/clickable_label.h"
#include "settings/display_detail_window.h"
#include "settings/display_mode_window.h"
#include "settings/in_house_display_window.h"
#include "test_pointer.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace m27;

namespace {

// Stored colours have red in the lowest byte: 255 is red, 65280 green and 16711680 (255 * 65536)
// blue. RAIL, CHICHK6 and SSTCHK1 are on so that the railway checks start with all three boxes
// ticked, and CRIN12=0 is a tile kind that opening the window corrects.
const QByteArray kStoredFile = "[DSP_SET]\r\nBGC=255\r\nDR3=65280\r\nLINWID=50\r\nWAT1=16711680\r\n"
                               "[DSP_MOD]\r\nRSNCCHK=0\r\nCRIN=0\r\nCRIN12=0\r\nRAIL=1\r\n"
                               "CHICHK6=1\r\nSSTCHK1=1\r\n"
                               // CHI3NAME, "ＭＳ 明朝" in code page 932
                               "[FNT_SET]\r\nCHI3NAME=\x82\x6c\x82\x72\x20\x96\xbe\x92\xa9\r\n";

// Reads the pixel where a swatch shows its own colour, be it a line or a filled area.
QColor middleOf(const QLabel* swatch) {
    return swatch->pixmap().toImage().pixelColor(55, 8);
}
// The same column six pixels higher: on a line swatch this is beside the line, where the
// background shows.
QColor cornerOf(const QLabel* swatch) {
    return swatch->pixmap().toImage().pixelColor(55, 2);
}

class DisplayModeWindowTest : public test::DisplaySettingsFile {
protected:
    // findChild() searches the whole tree below the window, so controls of the detail window are
    // reached by the same call. A missing control is reported by name with EXPECT, because gtest's
    // ASSERT macros cannot be used in a function that returns a value.
    template <typename T> T* child(DisplayModeWindow& window, const QString& name) {
        T* found = window.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
};

} // namespace

TEST_F(DisplayModeWindowTest, DefaultsReachRecordAndFileOnlyThroughApplyOrSave) {
    enum class Close { Cancel, Apply, Save };
    // Each way of closing starts over from the stored file, since Apply and Save change the record
    // and Save changes the file too.
    for (Close close : {Close::Cancel, Close::Apply, Close::Save}) {
        SCOPED_TRACE(int(close));
        load(kStoredFile);
        // Taken before reload(), so tileKindZoom12 is still the stored 0; the expected record
        // below has to set it to 1.
        const DisplaySettings stored = settings_.display;
        const QByteArray file = fileBytes();
        DisplayModeWindow window(settings_);
        window.reload();
        window.show();
        // Swatch numbers run one below the class index: swatch 2 shows roadClassColors[3].
        auto* swatch = child<ClickableLabel>(window, "roadColorSwatches_2"); // 一般国道(直轄)
        EXPECT_EQ(middleOf(swatch), QColor(0, 255, 0));
        // LINWID=50 is entry 50 / 25 - 1 = 1, the second in the list.
        EXPECT_EQ(child<QComboBox>(window, "roadWidthList_")->currentText(),
                  QStringLiteral("2 pt"));

        child<QPushButton>(window, "defaultsButton_")->click();
        const DisplaySettings& defaults = settings_.displayDefaults;
        EXPECT_EQ(middleOf(swatch), QColor(255, 0, 0)); // the default of class 3
        EXPECT_EQ(settings_.display.roadClassColors[3], storedColor(0, 255, 0));

        const char* button = close == Close::Cancel  ? "cancelButton_"
                             : close == Close::Apply ? "applyButton_"
                                                     : "saveButton_";
        child<QPushButton>(window, button)->click();
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(window.result(), close == Close::Cancel ? QDialog::Rejected : QDialog::Accepted);
        DisplaySettings expectedRecord = stored;
        expectedRecord.tileKindZoom12 = 1; // corrected when the window opened
        // The correction made on opening survives Cancel, so the record then differs from `stored`
        // in that one field.
        EXPECT_EQ(settings_.display, close == Close::Cancel ? expectedRecord : defaults);
        // Save is the only one of the three that may touch the file; after the others it must be
        // the same byte for byte.
        if (close == Close::Save)
            EXPECT_EQ(reread().display, defaults);
        else
            EXPECT_EQ(fileBytes(), file);
    }
    EXPECT_EQ(messages_.count(), 0);
}

TEST_F(DisplayModeWindowTest, ChosenColoursAndWidthAreShownAndApplied) {
    load(kStoredFile);
    DisplayModeWindow window(settings_);
    window.reload();
    window.show();
    StoredColor next = 0;
    // Takes the place of a colour dialog, which would wait for a user. It reads `next` by
    // reference, so each step sets the colour before it clicks.
    window.controls().chooseColor = [&next](StoredColor, QWidget*) { return next; };

    next = storedColor(10, 20, 30);
    test::leftClick(child<ClickableLabel>(window, "roadColorSwatches_2"));
    EXPECT_EQ(middleOf(child<ClickableLabel>(window, "roadColorSwatches_2")), QColor(10, 20, 30));

    // A new background shows under every line swatch of both windows; the
    // area swatches keep their colours.
    next = storedColor(0, 0, 77);
    test::leftClick(child<ClickableLabel>(window, "backgroundSwatch_"));
    int lineSwatches = 0;
    // Two road swatches stand for their row. The corner pixel is read because the line itself
    // covers the middle.
    for (const char* name : {"roadColorSwatches_0", "roadColorSwatches_8", "pickedSwatch_",
                             "routeSwatch_", "lineWaterSwatch_", "prefectureBoundarySwatch_",
                             "municipalBoundarySwatch_", "railwaySwatch_", "meshEdgeSwatch_"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(cornerOf(child<ClickableLabel>(window, name)), QColor(0, 0, 77));
        ++lineSwatches;
    }
    EXPECT_EQ(lineSwatches, 9);
    // WAT1 is blue in the stored file. An area swatch is filled in its middle, so the new
    // background must not show there.
    EXPECT_EQ(middleOf(child<ClickableLabel>(window, "areaWaterSwatch_")), QColor(0, 0, 255));
    EXPECT_EQ(middleOf(child<ClickableLabel>(window, "facilitySwatch_")), QColor(255, 255, 0));

    // The third width entry, "3 pt".
    auto* widths = child<QComboBox>(window, "roadWidthList_");
    widths->setCurrentIndex(2);
    // Qt emits activated() only for a choice made by the user, not for setCurrentIndex(), so the
    // test sends it by hand. Entry 2 stands for (2 + 1) * 25 = 75.
    emit widths->activated(2);

    // Nothing chosen so far has reached the record: class 3 still has the green from the file.
    EXPECT_EQ(settings_.display.roadClassColors[3], storedColor(0, 255, 0));
    child<QPushButton>(window, "applyButton_")->click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(settings_.display.roadClassColors[3], storedColor(10, 20, 30));
    EXPECT_EQ(settings_.display.backgroundColor, storedColor(0, 0, 77));
    EXPECT_EQ(settings_.display.roadLineWidth, 75);
}

TEST_F(DisplayModeWindowTest, ControlsFollowTheirRules) {
    load(kStoredFile);
    DisplayModeWindow window(settings_);
    window.reload();
    // isVisible() is true only when the parents are shown as well, so the visibility checks below
    // need the window open.
    window.show();

    // The tile kind of zoom 12-14 stored as 0 opens as the standard map.
    EXPECT_TRUE(child<QRadioButton>(window, "tileKind_2_1")->isChecked());
    EXPECT_EQ(settings_.display.tileKindZoom12, 1);
    auto* tiles = child<QCheckBox>(window, "webTilesBox_");
    auto* tilePanel = child<QWidget>(window, "tileKindPanel_");
    EXPECT_FALSE(tilePanel->isVisible());
    // click() acts like the user and emits clicked(), which setChecked() would not.
    tiles->click();
    EXPECT_TRUE(tilePanel->isVisible());
    // The first number picks the zoom band and the second the kind: band 0 is zoom 18, so this
    // stores 3 in tileKindZoom18, while band 2 above is zoom 12.
    child<QRadioButton>(window, "tileKind_0_3")->click();
    EXPECT_EQ(window.editor().working().tileKindZoom18, 3);

    // A highlight row's colour is only offered while its class colour is off.
    auto* routeSwatch = child<ClickableLabel>(window, "routeSwatch_");
    EXPECT_TRUE(routeSwatch->isVisible());
    child<QCheckBox>(window, "routeInClassColorBox_")->click();
    EXPECT_FALSE(routeSwatch->isVisible());

    // Railways, railway names and stations in the detail window.
    auto* railways = child<QCheckBox>(window, "railwayBox_");
    auto* names = child<QCheckBox>(window, "placeNameBoxes_5");
    auto* stations = child<QCheckBox>(window, "facilityNameBoxes_0");
    // An ASSERT, because the steps below prove nothing unless all three boxes start ticked.
    ASSERT_TRUE(railways->isChecked() && names->isChecked() && stations->isChecked());
    railways->click();
    EXPECT_FALSE(names->isChecked());
    EXPECT_FALSE(stations->isChecked());
    // Ticking the stations brings the railways back but not the names that went off with them; the
    // earlier state is not remembered.
    stations->click();
    EXPECT_TRUE(railways->isChecked());
    EXPECT_FALSE(names->isChecked());

    // The place-name caption: all kinds off, then all on.
    auto* group = child<CaptionGroupBox>(window, "placeNameGroup_");
    // Ticks the first kind, which decides what the caption does: it is on at the first caption
    // click, which clears the group, and off at the second, which fills it.
    child<QCheckBox>(window, "placeNameBoxes_0")->click();
    emit group->captionClicked();
    for (int kind = 0; kind < kPlaceNameKinds; ++kind)
        EXPECT_FALSE(
            child<QCheckBox>(window, QStringLiteral("placeNameBoxes_%1").arg(kind))->isChecked());
    emit group->captionClicked();
    for (int kind = 0; kind < kPlaceNameKinds; ++kind)
        EXPECT_TRUE(
            child<QCheckBox>(window, QStringLiteral("placeNameBoxes_%1").arg(kind))->isChecked());

    // The in-house button only in in-house mode; the route numbers never editable.
    EXPECT_FALSE(child<QPushButton>(window, "inHouseButton_")->isVisible());
    EXPECT_FALSE(child<QCheckBox>(window, "routeNumbersBox_")->isEnabled());
    // Written straight into the settings; the button follows once reload() has run.
    settings_.start.userId = 1;
    window.reload();
    EXPECT_TRUE(child<QPushButton>(window, "inHouseButton_")->isVisible());
    // Reloading dropped the edits.
    EXPECT_FALSE(tilePanel->isVisible());
    EXPECT_TRUE(routeSwatch->isVisible());
}

TEST_F(DisplayModeWindowTest, CancellingTheDetailWindowRestoresColourAndFontOnScreen) {
    for (bool accept : {false, true}) {
        SCOPED_TRACE(accept);
        load(kStoredFile);
        DisplayModeWindow window(settings_);
        window.reload();
        window.show();
        window.controls().chooseColor = [](StoredColor, QWidget*) { return storedColor(1, 2, 3); };
        // Takes the entry by value and changes just face and size, so its other properties come
        // back as they were.
        window.controls().chooseFont = [](FontEntry font, QWidget*) {
            font.face = QStringLiteral("ＭＳ ゴシック");
            font.size = 17;
            return std::optional<FontEntry>(font);
        };
        auto* water = child<ClickableLabel>(window, "areaWaterSwatch_");
        auto* fontName = child<ClickableLabel>(window, "placeNameFonts_2_Name");
        auto* fontSize = child<ClickableLabel>(window, "placeNameFonts_2_Size");
        EXPECT_EQ(middleOf(water), QColor(0, 0, 255));
        EXPECT_EQ(fontName->text(), QStringLiteral("ＭＳ 明朝"));

        QColor editedWater;
        QString editedFace, editedSize;
        // Queued before the detail button is clicked, because that click returns only when the
        // detail window has closed. The callback runs while the window is open, makes the edits
        // and presses its button; without it nothing would close the window.
        QTimer::singleShot(0, &window, [&] {
            test::leftClick(water);
            test::leftClick(fontSize); // the size label opens the font choice as well
            editedWater = middleOf(water);
            editedFace = fontName->text();
            editedSize = fontSize->text();
            // The detail window's own buttons (the display-mode window has a
            // "cancelButton_" as well).
            window.detailWindow()
                .findChild<QPushButton*>(accept ? "okButton_" : "cancelButton_")
                ->click();
        });
        child<QPushButton>(window, "detailButton_")->click();
        // Shows that the edits were on screen while the window was open; otherwise the cancelled
        // case could pass with no edit made.
        EXPECT_EQ(editedWater, QColor(1, 2, 3));
        EXPECT_EQ(editedFace, QStringLiteral("ＭＳ ゴシック"));
        EXPECT_EQ(editedSize, QStringLiteral("17"));

        const DisplaySettings& w = window.editor().working();
        EXPECT_EQ(middleOf(water), accept ? QColor(1, 2, 3) : QColor(0, 0, 255));
        EXPECT_EQ(w.areaWaterColor, accept ? storedColor(1, 2, 3) : storedColor(0, 0, 255));
        EXPECT_EQ(fontName->text(), accept ? editedFace : QStringLiteral("ＭＳ 明朝"));
        // The stored file names a face for this font but no size, so 10 is the size it has without
        // an entry.
        EXPECT_EQ(w.placeNameFonts[2].size, accept ? 17 : 10);
        EXPECT_EQ(settings_.display.areaWaterColor, storedColor(0, 0, 255)); // until applied
    }
}

TEST_F(DisplayModeWindowTest, EveryWindowFitsA1366By768Screen) {
    // In-house mode and CRIN=1 bring out the in-house button and the tile panel, so the main
    // window is measured with these optional parts showing.
    load("[DEBUG]\r\nUSERID=1\r\n[DSP_MOD]\r\nCRIN=1\r\n");
    DisplayModeWindow window(settings_);
    window.reload();
    window.show();
    // The screen less a task bar and the window's title bar and frame.
    const QSize room(1366 - 16, 768 - 40 - 40);
    // The element type is spelled out because the three pointers may differ in type and a bare
    // braced list needs one common type.
    for (QWidget* shown : std::initializer_list<QWidget*>{&window, &window.detailWindow(),
                                                          &window.inHouseWindow()}) {
        SCOPED_TRACE(shown->windowTitle().toStdString());
        // Takes the larger hint in each direction, as a minimum can exceed the preferred size. The
        // two inner windows are measured without being opened.
        const QSize size = shown->sizeHint().expandedTo(shown->minimumSizeHint());
        EXPECT_LE(size.width(), room.width());
        EXPECT_LE(size.height(), room.height());
    }
}
