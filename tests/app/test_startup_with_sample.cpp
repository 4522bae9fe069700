// The main window's start-up on a generated program tree: the checks pass,
// the tables open, and the first initialisation loads the item list, the mesh
// names and the stored view; without the data folder the failure message
// follows instead.
#include "app/main_window.h"
#include "app/map_controller.h"
#include "app/map_image_widget.h"
#include "app/map_option_panel.h"
#include "app/viewer_state.h"
#include "core/program_paths.h"
#include "rank/rank_window.h"
#include "sample/sample_generator.h"
#include "sample_tree_fixture.h"
#include "test_support.h"
#include "views/data_label_window.h"
#include "views/info_panel_widget.h"
#include "views/section_detail_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace m27;

namespace {

class StartupWithSample : public test::SampleTreeTest {};

} // namespace

TEST_F(StartupWithSample, TablesOpenAndTheFirstTickLoadsItemsNamesAndView) {
    test::RecordedMessages messages;
    ViewerState state;
    MainWindow window(state);
    window.show();
    ASSERT_TRUE(window.start()) << messages.lastText().toStdString();
    EXPECT_EQ(messages.count(), 0);
    EXPECT_TRUE(window.filesPresent);
    EXPECT_TRUE(window.tablesOpen);
    ASSERT_TRUE(state.store());

    int named = 0;
    state.store()->walkFrom(QStringLiteral("DRM_11"), {}, {}, [&](const TableRow& row) {
        named += state.meshNames.meshName(row.text(QStringLiteral("M2_CODE"))).isEmpty() ? 0 : 1;
        return true;
    });
    EXPECT_GT(named, 0);

    window.firstTick();
    EXPECT_GT(state.parameters.count(), 10);
    EXPECT_EQ(state.viewport.scaleDenominator(), state.settings.mainWindow.scaleDenominator);
    EXPECT_EQ(state.viewport.originX(), state.settings.mainWindow.originX);

    // The first draw ran on the stored view and recorded the roads it drew.
    EXPECT_FALSE(window.drawRunning());
    EXPECT_GT(window.map().frame().linkBuffer.count(), 0);
    EXPECT_EQ(window.statusText(3),
              QStringLiteral("縮尺 1/%1").arg(state.viewport.scaleDenominator()));

    // F6 halves the scale about the centre and draws again.
    const qint64 before = state.viewport.scaleDenominator();
    window.zoomIn();
    EXPECT_EQ(state.viewport.scaleDenominator(), before / 2);
    EXPECT_EQ(window.statusText(3), QStringLiteral("縮尺 1/%1").arg(before / 2));
    EXPECT_TRUE(window.close());

    // Closing kept the view and the side-panel boxes.
    EXPECT_EQ(state.settings.mainWindow.scaleDenominator, before / 2);
    EXPECT_EQ(state.settings.checkBoxes.expressways, window.map().boxes().roadGroups[0]);
}

TEST_F(StartupWithSample, TheRankMapAndTheDataLabelsReachTheNextDraw) {
    test::RecordedMessages messages;
    ViewerState state;
    MainWindow window(state);
    window.resize(1024, 768);
    window.show();
    ASSERT_TRUE(window.start());
    window.firstTick();
    const int plainSegments = window.map().frame().linkBuffer.count();

    // The sample keeps classes of the daytime volume, the first item.
    RankWindow& rank = window.rankWindow();
    rank.itemChoice()->setCurrentIndex(0);
    rank.show();
    rank.showMapBox()->click();
    ASSERT_TRUE(rank.showMapBox()->isChecked()) << messages.lastText().toStdString();
    window.redraw();
    const RenderSnapshot& ranked = window.map().lastSnapshot();
    EXPECT_TRUE(ranked.rank.showMap);
    EXPECT_EQ(ranked.rankSet.item, rank.itemChoice()->itemText(0));
    EXPECT_EQ(ranked.rankSet.classes.size(), 5u);
    // Roads without a census value are not drawn while the classes leave
    // them out, and the legend stands in its corner over the map.
    const int rankedSegments = window.map().frame().linkBuffer.count();
    EXPECT_GT(rankedSegments, 0);
    EXPECT_LT(rankedSegments, plainSegments);
    const QImage& image = window.map().frame().image;
    // (the box is nearly opaque white over the cream background)
    EXPECT_GT(image.pixelColor(12, image.height() - 12).blue(), 245);

    // A traffic item on the upper row while travel speeds are shown: the
    // draw falls back to basic sections.
    window.map().boxes().chooseShownSection(MapOptionBoxes::TravelSpeed);
    DataLabelWindow& labels = window.dataLabelWindow();
    labels.setItemIndexes(0, 0);
    labels.upperBox()->click();
    window.redraw();
    EXPECT_EQ(window.map().boxes().shownSectionKind, MapOptionBoxes::BasicSection);
    EXPECT_TRUE(window.map().lastSnapshot().labels.upperShown);
    EXPECT_EQ(window.map().lastSnapshot().shownSectionKind, 0);

    // Switching the rank map off draws every road again.
    rank.showMapBox()->click();
    window.redraw();
    EXPECT_FALSE(window.map().lastSnapshot().rank.showMap);
    EXPECT_GT(window.map().frame().linkBuffer.count(), rankedSegments);
}

TEST_F(StartupWithSample, ThePanelsDetailBoxShowsAndClosesTheDetailWindowOnceStarted) {
    ViewerState state;
    MainWindow window(state);
    window.show();
    ASSERT_TRUE(window.start());
    QCheckBox* box = window.optionPanel().sectionDetail;
    SectionDetailWindow& detail = window.sectionDetailWindow();

    // Before the start-up is complete a click changes nothing.
    box->click();
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(detail.isVisible());

    window.firstTick();
    box->click();
    EXPECT_TRUE(detail.isVisible());
    EXPECT_TRUE(state.settings.checkBoxes.sectionDetailShown);
    box->click();
    EXPECT_FALSE(detail.isVisible());

    // Closed by its own button, the window unticks the box.
    box->click();
    ASSERT_TRUE(detail.isVisible());
    detail.close();
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(state.settings.checkBoxes.sectionDetailShown);

    window.optionPanel().sectionDetailInFront->click();
    EXPECT_TRUE(detail.isVisible());
    EXPECT_TRUE(state.settings.checkBoxes.sectionDetailInFront);
}

TEST_F(StartupWithSample, StopCommandEndsADrawAndLeavesAConsistentBuffer) {
    ViewerState state;
    MainWindow window(state);
    ASSERT_TRUE(window.start());
    window.firstTick();
    // Stop at the first mesh: the draw ends early and unlocks the window.
    int cells = 0;
    QObject::connect(&window.map(), &MapController::progressChanged, &window, [&](int value, int) {
        if (value > 0 && ++cells == 1)
            window.stopDrawing();
    });
    window.redraw();
    EXPECT_TRUE(window.map().lastOutcome().stopped);
    EXPECT_FALSE(window.drawRunning());
    const LinkBuffer& buffer = window.map().frame().linkBuffer;
    for (const LinkRecord& r : buffer)
        ASSERT_EQ(r.meshCode.length(), 6);
}

TEST_F(StartupWithSample, MissingDataFolderEndsWithTheFolderMessage) {
    const QString data = treePath("H27Data");
    ASSERT_TRUE(QDir().rename(data, data + ".away"));
    test::RecordedMessages messages;
    ViewerState state;
    MainWindow window(state);
    const bool started = window.start();
    QDir().rename(data + ".away", data);
    EXPECT_FALSE(started);
    EXPECT_TRUE(window.filesPresent);
    EXPECT_FALSE(window.tablesOpen);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.lastText().endsWith(QDir::cleanPath(data)));
}

TEST_F(StartupWithSample, MissingUserTableFileIsListedAndNothingOpens) {
    const QString userDb = treePath("Bin/TBData/TBData.sqlite");
    ASSERT_TRUE(QFile::rename(userDb, userDb + ".away"));
    test::RecordedMessages messages;
    ViewerState state;
    MainWindow window(state);
    const bool started = window.start();
    QFile::rename(userDb + ".away", userDb);
    EXPECT_FALSE(started);
    EXPECT_FALSE(window.filesPresent);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.lastText().startsWith(
        QStringLiteral("パラメータファイル、またはデータがありません。")));
    EXPECT_TRUE(messages.lastText().contains(userDb));
}

TEST_F(StartupWithSample, ClickOnACensusRoadShowsItsSectionAndAFarClickChangesNothing) {
    ViewerState state;
    MainWindow window(state);
    window.show();
    ASSERT_TRUE(window.start());
    window.firstTick();

    // A recorded census segment of the first draw, long enough to aim at.
    const LinkBuffer& buffer = window.map().frame().linkBuffer;
    int target = -1;
    for (int i = 0; i < buffer.count() && target < 0; ++i)
        if (!buffer[i].sectionNo.isEmpty() && std::abs(buffer[i].endX - buffer[i].startX) +
                                                      std::abs(buffer[i].endY - buffer[i].startY) >
                                                  6)
            target = i;
    ASSERT_GE(target, 0);
    const QPoint at((buffer[target].startX + buffer[target].endX) / 2,
                    (buffer[target].startY + buffer[target].endY) / 2);
    const QImage before = window.map().frame().image.copy();

    window.pointerPressed(at, Qt::LeftButton, Qt::NoModifier);
    window.pointerReleased(at);
    EXPECT_TRUE(window.selection().sectionHighlighted);
    const QString shown = window.infoPanel().shownSection();
    EXPECT_EQ(shown.size(), 11);
    // The section shown is one of those recorded on the segments at the click.
    bool recorded = false;
    for (const LinkRecord& r : buffer)
        recorded = recorded || r.sectionNo.toString() == shown;
    EXPECT_TRUE(recorded);
    EXPECT_NE(window.map().frame().image, before); // the highlight is drawn

    // Without any road on the map a click finds nothing and changes nothing.
    window.map().boxes().roadGroups.fill(false);
    window.redraw();
    ASSERT_EQ(window.map().frame().linkBuffer.count(), 0);
    const QImage empty = window.map().frame().image.copy();
    window.pointerPressed(at, Qt::LeftButton, Qt::NoModifier);
    window.pointerReleased(at);
    EXPECT_FALSE(window.selection().sectionHighlighted);
    EXPECT_EQ(window.map().frame().image, empty);
    EXPECT_EQ(window.infoPanel().shownSection(), shown); // the panel keeps the last pick
}

namespace {

// Of the pixels where the mesh grid was drawn over the saved image, the share
// that still shows it in `image`.
double shareOfGridKept(const QImage& drawn, const QImage& saved, const QImage& image) {
    int grid = 0;
    int kept = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixel(x, y) != saved.pixel(x, y)) {
                ++grid;
                kept += image.pixel(x, y) == drawn.pixel(x, y) ? 1 : 0;
            }
    return grid == 0 ? 0.0 : double(kept) / grid;
}

} // namespace

TEST_F(StartupWithSample, MeshGridStaysAfterASecondPickAndComesBackWhenHighlightsAreUndone) {
    ViewerState state;
    MainWindow window(state);
    window.show();
    ASSERT_TRUE(window.start());
    window.firstTick();
    state.settings.display.showOthers = true;
    state.settings.display.showMeshEdges = true;
    window.redraw();
    const RenderFrame& frame = window.map().frame();
    const QImage drawn = frame.image.copy();
    ASSERT_NE(drawn, frame.savedImage); // the grid is drawn over the saved image

    // Two picks on two census segments far apart: each undoes the last.
    const LinkBuffer& buffer = frame.linkBuffer;
    std::vector<QPoint> targets;
    for (int i = 0; i < buffer.count() && targets.size() < 2; ++i) {
        const LinkRecord& r = buffer[i];
        const QPoint mid((r.startX + r.endX) / 2, (r.startY + r.endY) / 2);
        if (!r.sectionNo.isEmpty() &&
            std::abs(r.endX - r.startX) + std::abs(r.endY - r.startY) > 6 &&
            (targets.empty() || (mid - targets.front()).manhattanLength() > 200))
            targets.push_back(mid);
    }
    ASSERT_EQ(targets.size(), 2u);
    for (const QPoint at : targets) {
        window.pointerPressed(at, Qt::LeftButton, Qt::NoModifier);
        window.pointerReleased(at);
        ASSERT_TRUE(window.selection().sectionHighlighted);
        // The highlighted roads may cover a few grid pixels, no more.
        EXPECT_GT(shareOfGridKept(drawn, frame.savedImage, frame.image), 0.9);
    }
    EXPECT_NE(frame.image, drawn);

    // Another pick mode undoes the highlight: the drawn image, grid and all.
    window.chooseMode(PickButton::RoadCondition);
    EXPECT_FALSE(window.selection().sectionHighlighted);
    EXPECT_EQ(frame.image, drawn);
}

TEST_F(StartupWithSample, UnreachableTileServerShowsTheFailureTextAndTheRoadsStillDraw) {
    const QString ini = treePath("Bin/MIRELO27.ini");
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray original = file.readAll();
    file.close();
    ASSERT_TRUE(file.open(QIODevice::Append));
    // Port 9 on the loopback answers nobody.
    file.write("[TILE]\r\nURL=http://127.0.0.1:9/\r\nTIMEOUT=500\r\nCACHE=0\r\n");
    file.close();

    ViewerState state;
    MainWindow window(state);
    window.show();
    const bool started = window.start();
    window.firstTick();
    state.settings.display.showWebTiles = true;
    window.redraw();
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(original);
    file.close();

    ASSERT_TRUE(started);
    EXPECT_EQ(window.statusText(4), QStringLiteral("地理院タイルが表示できませんでした。"));
    EXPECT_GT(window.map().frame().linkBuffer.count(), 0);
}

TEST_F(StartupWithSample, WheelZoomsOncePerBurstAndAgainAfterAPause) {
    ViewerState state;
    MainWindow window(state);
    window.show();
    ASSERT_TRUE(window.start());
    window.firstTick();
    const qint64 start = state.viewport.scaleDenominator();

    const auto pause = [] {
        QEventLoop loop;
        QTimer::singleShot(50, &loop, &QEventLoop::quit);
        loop.exec();
    };
    // A burst: the first step zooms, the steps that follow at once do not.
    emit window.mapImage().wheelStep(true);
    emit window.mapImage().wheelStep(true);
    emit window.mapImage().wheelStep(true);
    EXPECT_EQ(state.viewport.scaleDenominator(), start / 2);
    pause();

    // Single notches with pauses between them each zoom.
    emit window.mapImage().wheelStep(false);
    EXPECT_EQ(state.viewport.scaleDenominator(), start);
    pause();
    emit window.mapImage().wheelStep(false);
    EXPECT_EQ(state.viewport.scaleDenominator(), start * 2);
}
