/*
 * Drives the move tool window on its own: each test builds a fresh instance, clicks its buttons or
 * triggers its menu actions, and records the emitted signals in local variables through lambdas.
 * The window is not shown and no event loop runs, so the signals have to arrive during the click
 * or trigger itself. Captions, check marks and label texts are then read back from the same
 * widgets.
 */
#include "app/move_tool_window.h"

#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <gtest/gtest.h>
#include <vector>

namespace m27 {
namespace {

TEST(MoveToolWindow, PanButtonsEmitTheirTagsUnlessDrawing) {
    MoveToolWindow tool;
    EXPECT_EQ(tool.windowTitle(), "移動ツール");
    EXPECT_TRUE(tool.windowFlags() & Qt::WindowStaysOnTopHint);
    std::vector<int> pans;
    QObject::connect(&tool, &MoveToolWindow::panRequested,
                     [&pans](int tag) { pans.push_back(tag); });
    const std::pair<QToolButton*, int> buttons[] = {
        {tool.redrawButton, 0},    {tool.upButton, 1},       {tool.rightButton, 2},
        {tool.downButton, 3},      {tool.leftButton, 4},     {tool.upRightButton, 5},
        {tool.downRightButton, 6}, {tool.downLeftButton, 7}, {tool.upLeftButton, 8}};
    for (const auto& [button, tag] : buttons)
        button->click();
    // Stops the test on a missing or doubled signal; otherwise pans.at(i) below could throw or
    // compare shifted entries.
    ASSERT_EQ(pans.size(), 9u);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(pans.at(i), buttons[i].second);

    int stops = 0;
    int zoomIns = 0;
    QObject::connect(&tool, &MoveToolWindow::stopRequested, [&stops] { ++stops; });
    QObject::connect(&tool, &MoveToolWindow::zoomInRequested, [&zoomIns] { ++zoomIns; });
    // pans keeps its nine entries from above, so a pan that got through while drawing would show
    // as a tenth.
    tool.setDrawing(true);
    tool.upButton->click();
    tool.zoomInButton->click();
    tool.stopButton->click(); // stop works only now that it matters
    EXPECT_EQ(pans.size(), 9u);
    EXPECT_EQ(zoomIns, 0);
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(tool.scaleMenu->isEnabled());

    tool.setDrawing(false);
    tool.zoomInButton->click();
    EXPECT_EQ(zoomIns, 1);
}

TEST(MoveToolWindow, MoveDistanceMenuChecksOneEntryAndShowsItInTheCaption) {
    MoveToolWindow tool;
    const QList<QAction*> entries = tool.moveDistanceMenu->actions();
    ASSERT_EQ(entries.size(), 10);
    EXPECT_EQ(entries.first()->text(), " 10%");
    EXPECT_EQ(entries.last()->text(), "100%");
    EXPECT_TRUE(entries.at(4)->isChecked()); // " 50%" at start

    std::vector<int> chosen;
    QObject::connect(&tool, &MoveToolWindow::moveDistanceChosen,
                     [&chosen](int tag) { chosen.push_back(tag); });
    // The signal carries the entry's tag, neither its index nor its percentage: index 1 sends 2
    // and puts 20% in the caption.
    entries.at(1)->trigger();
    EXPECT_EQ(chosen, std::vector<int>{2});
    EXPECT_EQ(tool.windowTitle(), "移動( 20%)");
    int checked = 0;
    for (QAction* a : entries)
        checked += a->isChecked() ? 1 : 0;
    EXPECT_EQ(checked, 1);
    EXPECT_TRUE(entries.at(1)->isChecked());

    // Takes the percentage itself, not the tag that the menu sends.
    tool.setMoveDistance(100);
    EXPECT_EQ(tool.windowTitle(), "移動(100%)");
}

TEST(MoveToolWindow, ScaleLabelAndPresets) {
    MoveToolWindow tool;
    tool.setScale(20000);
    EXPECT_EQ(tool.scaleLabel->text(), "縮尺 1/20000");

    std::vector<qint64> presets;
    QObject::connect(&tool, &MoveToolWindow::scalePresetChosen,
                     [&presets](qint64 s) { presets.push_back(s); });
    const QList<QAction*> entries = tool.scaleMenu->actions();
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries.at(2)->text(), "1/100000");
    // Here the signal carries the scale denominator, 100000 for "1/100000", rather than a position
    // in the menu.
    entries.at(2)->trigger();
    EXPECT_EQ(presets, std::vector<qint64>{100000});
}

TEST(MoveToolWindow, IsWideEnoughForItsWholeCaption) {
    MoveToolWindow tool;
    for (const int percent : {10, 50, 100}) {
        tool.setMoveDistance(percent);
        // The window is not shown, so it has to be resized to the new caption explicitly before
        // its width is measured.
        tool.adjustSize();
        SCOPED_TRACE(tool.windowTitle().toStdString());
        // The caption in bold, as title bars often write it, with room for
        // an icon and two buttons of the bar's height.
        QFont bold = tool.font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        EXPECT_GE(tool.width(),
                  metrics.horizontalAdvance(tool.windowTitle()) + 3 * metrics.height());
    }
}

} // namespace
} // namespace m27
