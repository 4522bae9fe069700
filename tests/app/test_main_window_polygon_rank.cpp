/*
 * Follows polygon rank classes from the cells of their window into the snapshot a draw works from.
 * The draw signals are emitted by hand in place of a real draw: drawStarted hands the settings
 * over and locks the rank windows, drawFinished unlocks them. The snapshot is read once with the
 * polygon box off and once with it on.
 */
#include "app/main_window.h"
#include "app/map_controller.h"
#include "app/viewer_state.h"
#include "core/program_paths.h"
#include "rank/link_rank_window.h"
#include "rank/polygon_rank_window.h"
#include "test_databases.h"

#include <QAction>
#include <QCheckBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace m27;

TEST(MainWindowPolygonRank, TheDrawTakesThePolygonClassesOnlyWhileTheirMapIsOn) {
    QTemporaryDir programFolder;
    ASSERT_TRUE(programFolder.isValid());
    setProgramFolder(programFolder.path());
    test::TestDatabases databases;
    // Declared outside the block below, so that it outlives the windows that hold its address.
    TableStore store;
    ASSERT_TRUE(databases.openWritable(store).ok);
    {
        ViewerState state;
        MainWindow window(state);
        PolygonRankWindow& polygons = window.polygonRankWindow();
        polygons.setStore(&store);
        LinkRankWindow& links = window.linkRankWindow();
        links.setStore(&store);

        QAction* entry = nullptr;
        // The entry is found by its full text, so a changed caption or shortcut letter ends the
        // test at the ASSERT.
        for (QAction* action : window.findChildren<QAction*>())
            if (action->text() == QStringLiteral("ポリゴンデータランク設定(&U)"))
                entry = action;
        ASSERT_NE(entry, nullptr);
        entry->trigger();
        EXPECT_TRUE(polygons.isVisible());

        // The link rank window takes no clicks while a draw runs: tick it first.
        links.showMapBox()->click();
        polygons.editor().setCell(0, PolygonRankEditor::LowerColumn, "0");
        polygons.editor().setCell(0, PolygonRankEditor::UpperColumn, "5");
        emit window.map().drawStarted();
        // The cells are filled in already, but the box is still off.
        EXPECT_FALSE(window.map().snapshot().polygonRankShown);
        // Like the link rank window, it takes no edits until the draw ends.
        EXPECT_FALSE(polygons.isEnabled());
        // Without this the window would stay disabled and the click below would do nothing.
        emit window.map().drawFinished(RenderOutcome{});
        EXPECT_TRUE(polygons.isEnabled());

        // Ticking the polygon rank map leaves the link rank map on.
        polygons.showMapBox()->click();
        EXPECT_TRUE(links.showMapBox()->isChecked());
        emit window.map().drawStarted();
        const RenderSnapshot snapshot = window.map().snapshot();
        EXPECT_TRUE(snapshot.polygonRankShown);
        EXPECT_TRUE(snapshot.linkRank.showMap);
        ASSERT_EQ(snapshot.polygonRankSet.classes.size(), 1u);
        EXPECT_EQ(snapshot.polygonRankSet.classes[0].upper, 5);
    }
    // Process-wide, so it is cleared before the temporary folder goes.
    setProgramFolder(QString());
}
