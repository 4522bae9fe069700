// The wide-area window over the hand-made regions: the picture of the chosen
// region or what keeps it from being shown, the ways of closing and their
// results, the rubber band, and the start-up box with its two labels.
#include "core/window_settings.h"
#include "map/viewport.h"
#include "test_pointer.h"
#include "test_view.h"
#include "views/wide_area_window.h"
#include "wide_area_fixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace m27;

namespace {

constexpr QSize kMainImage(800, 650);

// Origin (100, 200) and scale 777777 are values that neither a click (80000) nor the rectangle
// used here (500000) produces, so finding them again proves that the view was left alone.
Viewport mainView() {
    return test::testViewAt(100, 200, 777777, kMainImage);
}

// The event is delivered before the function returns, so its effect can be checked on the next
// line. `held` is the state after the event: it includes the button on a press and leaves it out
// on a release. A move has no button of its own, only held ones.
void sendMouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(at), widget.mapToGlobal(QPointF(at)), button, held,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

// Shows the window modally on the region of `regionIndex`, does `act` once
// it is up, and returns how it was closed.
WideAreaResult runModal(WideAreaWindow& window, int regionIndex, const std::function<void()>& act) {
    // The store and the region must be set before the modal call, which does not return until the
    // window is closed.
    window.setStore(&test::wideAreaStore());
    window.loadSettings({regionIndex, false});
    // Queued before the window is shown, and run by the event loop that showModal() starts. This
    // is the only way for the test to act while that call blocks.
    QTimer::singleShot(0, &window, [&window, act] {
        act();
        // A window left open would hold the test: a failure then shows as
        // a cancel.
        if (window.isVisible())
            window.reject();
    });
    return window.showModal();
}

} // namespace

TEST(WideAreaWindow, EachWayOfClosingGivesItsResult) {
    struct Case {
        const char* name;
        std::function<void(WideAreaWindow&)> act;
        WideAreaResult result;
        qint64 scale; // of the main view afterwards
    };
    // Only the first two ways choose a view and change its scale. "No" and "Cancel" differ in the
    // result alone, and both leave the main view as it was.
    const Case cases[] = {
        {"a left click on the picture",
         [](WideAreaWindow& w) { test::leftClick(&w.picture(), QPointF(340, 310)); },
         WideAreaResult::Yes, 80000},
        {"a rectangle dragged with the right button",
         [](WideAreaWindow& w) {
             // From (100, 500) to (270, 190) is 170 of the picture's 680 pixels across and 310 of
             // its 620 down. The larger share, one half, of the region's 1:1000000 gives the
             // expected 500000.
             sendMouse(w.picture(), QEvent::MouseButtonPress, {100, 500}, Qt::RightButton,
                       Qt::RightButton);
             sendMouse(w.picture(), QEvent::MouseMove, {270, 190}, Qt::NoButton, Qt::RightButton);
             sendMouse(w.picture(), QEvent::MouseButtonRelease, {270, 190}, Qt::RightButton,
                       Qt::NoButton);
         },
         WideAreaResult::Yes, 500000},
        {"前回終了時位置", [](WideAreaWindow& w) { w.lastPositionButton().click(); },
         WideAreaResult::No, 777777},
        {"the close button", [](WideAreaWindow& w) { w.closeButton().click(); },
         WideAreaResult::Cancel, 777777},
        {"Esc",
         [](WideAreaWindow& w) {
             // Sent to the window itself, so the outcome does not depend on which child has the
             // focus.
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QCoreApplication::sendEvent(&w, &esc);
         },
         WideAreaResult::Cancel, 777777},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new view and window for each case, so that a view chosen in one cannot hide a failure
        // in the next.
        Viewport view = mainView();
        WideAreaWindow window(view);
        // Stays false if the action never ran with the window up, which a matching result alone
        // would not reveal.
        bool wasOpen = false;
        const WideAreaResult result = runModal(window, 2, [&] {
            wasOpen = window.isVisible();
            c.act(window);
        });
        EXPECT_TRUE(wasOpen);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(view.scaleDenominator(), c.scale);
        if (c.result != WideAreaResult::Yes) {
            EXPECT_EQ(view.originX(), 100);
        }
    }
}

TEST(WideAreaWindow, ARightClickWithoutMovementLeavesTheWindowOpen) {
    Viewport view = mainView();
    WideAreaWindow window(view);
    bool stillOpen = false;
    const WideAreaResult result = runModal(window, 2, [&] {
        sendMouse(window.picture(), QEvent::MouseButtonPress, {100, 100}, Qt::RightButton,
                  Qt::RightButton);
        sendMouse(window.picture(), QEvent::MouseButtonRelease, {100, 100}, Qt::RightButton,
                  Qt::NoButton);
        // Must be read inside the action: the window is still open at this point, and runModal
        // then rejects it, which is where the Cancel below comes from.
        stillOpen = window.isVisible();
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(result, WideAreaResult::Cancel);
    EXPECT_EQ(view.scaleDenominator(), 777777);
}

TEST(WideAreaWindow, TheRubberBandIsDrawnOverThePicture) {
    Viewport view = mainView();
    WideAreaWindow window(view);
    window.setStore(&test::wideAreaStore());
    window.loadSettings({2, false});
    // Shown without blocking, so the test can go on and look at the picture in the middle of a
    // drag.
    window.show();
    ASSERT_EQ(window.shownPicture().size(), QSize(680, 620));
    // Without a release the band from (100, 100) to (200, 150) stays up. Of the pixels read below,
    // (150, 100) lies on its upper side, (150, 125) within it and (300, 300) outside.
    window.pressPicture({100, 100}, Qt::RightButton);
    window.movePicture({200, 150});
    const QImage shown = window.picture().grab().toImage();
    EXPECT_EQ(shown.pixelColor(150, 100), QColor(Qt::blue));  // the band's upper side
    EXPECT_EQ(shown.pixelColor(150, 125), QColor(Qt::green)); // its inside: the picture
    EXPECT_EQ(shown.pixelColor(300, 300), QColor(Qt::green));
    window.hide();
}

TEST(WideAreaWindow, ARegionThatCannotBeShownIsSaidInPlaceOfThePictureAndTakesNoClick) {
    Viewport view = mainView();
    WideAreaWindow window(view);
    window.setStore(&test::wideAreaStore());
    window.loadSettings({2, false});
    window.show();
    EXPECT_TRUE(window.problemText().isEmpty());

    struct Case {
        int index;
        const char* name;
    };
    // Three different causes: region index 5 has no row, 3 has bytes that are no picture, and 4
    // has a good picture but a scale of 0. Even the last must show no picture.
    for (const Case c : {Case{5, "中部地方"}, Case{3, "関東諸島部"}, Case{4, "北陸地方"}}) {
        SCOPED_TRACE(c.name);
        window.regionButton(c.index).click();
        EXPECT_EQ(window.regionIndex(), c.index);
        EXPECT_TRUE(window.problemText().contains(QString::fromUtf8(c.name)));
        EXPECT_TRUE(window.shownPicture().isNull());
        window.picture().grab(); // paints the text without a picture
        // On a usable region this same click closes the window and sets the scale to 80000, so
        // both checks after it would fail if the click were taken.
        test::leftClick(&window.picture(), QPointF(340, 310));
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(view.scaleDenominator(), 777777);
    }

    // Back on a region with a picture, and the window without tables.
    window.regionButton(1).click();
    EXPECT_TRUE(window.problemText().isEmpty());
    // The picture is given in its own size, 10 x 10, and is not stretched to the 680 x 620 of the
    // larger one.
    EXPECT_EQ(window.shownPicture().size(), QSize(10, 10));
    window.hide();
    // No store at all is an accepted state: the window must still open and say why it has no
    // picture.
    window.setStore(nullptr);
    window.show();
    EXPECT_FALSE(window.problemText().isEmpty());
    window.hide();
}

TEST(WideAreaWindow, EitherLabelTogglesTheStartUpBoxAndTheSettingsComeBack) {
    Viewport view = mainView();
    WideAreaWindow window(view);
    // No store is set in this test; the region choice and the start-up box must work without the
    // tables.
    window.loadSettings({7, false});
    EXPECT_TRUE(window.regionButton(7).isChecked());
    EXPECT_FALSE(window.hiddenAtStart());

    EXPECT_EQ(window.hideLabel(0).text(), QStringLiteral("次回起動時に"));
    EXPECT_EQ(window.hideLabel(1).text(), QStringLiteral("非表示"));
    test::leftClick(&window.hideLabel(0));
    EXPECT_TRUE(window.hiddenAtStart());
    test::leftClick(&window.hideLabel(1));
    EXPECT_FALSE(window.hiddenAtStart());
    // The third click turns the box on again (off, on, off, on), so the value stored below differs
    // from the one loaded.
    test::leftClick(&window.hideLabel(1));
    window.regionButton(10).click();

    AreaMapSettings stored;
    window.storeSettings(stored);
    EXPECT_EQ(stored.regionIndex, 10);
    EXPECT_TRUE(stored.hideAtStart);

    // A stored choice beyond the twelve regions takes the last one.
    window.loadSettings({40, false});
    // The indices run from 0 to 11, so 40 is brought down to 11 and is stored that way, not as it
    // was loaded.
    window.storeSettings(stored);
    EXPECT_EQ(stored.regionIndex, 11);
    EXPECT_TRUE(window.regionButton(11).isChecked());
}
