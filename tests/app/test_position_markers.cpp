// Position markers through the main window on a generated program tree: the
// mode button's captions, picking the nearest drawn marker, and showing a
// marker from the list.
#include "app/main_window.h"
#include "app/map_controller.h"
#include "app/viewer_state.h"
#include "data/position_markers.h"
#include "map/pick.h"
#include "overlay/position_marker_window.h"
#include "sample_tree_fixture.h"

#include <QAction>
#include <QLineEdit>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace m27;

namespace {

class PositionMarkersOnTheMap : public test::SampleTreeTest {};

QAction* positionButton(MainWindow& window) {
    for (QToolBar* bar : window.findChildren<QToolBar*>())
        for (QAction* action : bar->actions())
            if (action->text().startsWith(QStringLiteral("位置")))
                return action;
    return nullptr;
}

} // namespace

TEST_F(PositionMarkersOnTheMap, TheNearestDrawnMarkerIsPickedAndShown) {
    ViewerState state;
    MainWindow window(state);
    window.show();
    ASSERT_TRUE(window.start());
    window.firstTick();
    window.settings().display.showPositionMarkers = true;
    window.settings().display.showPositionNames = true;
    window.redraw(); // reads the markers: none yet

    // Two markers left and right of the image centre.
    const ViewGeometry& view = window.map().lastSnapshot().geometry;
    const QPoint centre(view.imageWidth / 2, view.imageHeight / 2);
    std::vector<PositionMarkerKey> keys;
    for (const auto& [dx, name] : {std::pair{-60, "左"}, std::pair{60, "右"}}) {
        const MeshPosition p = meshPositionOf(view, centre + QPoint(dx, 0));
        PositionMarker m;
        m.key = {p.mesh, int(p.x), int(p.y), QString::fromUtf8(name)};
        ASSERT_TRUE(savePositionMarker(*state.store(), m.key, m));
        keys.push_back(m.key);
    }
    window.redraw(); // still the markers read before they were saved
    EXPECT_EQ(window.map().frame().markerBuffer.count(), 0);

    QAction* button = positionButton(window);
    ASSERT_TRUE(button);
    window.chooseMode(PickButton::PositionData);
    EXPECT_EQ(button->text(), kPositionRegisterCaption);
    window.chooseMode(PickButton::PositionData);
    EXPECT_EQ(button->text(), kPositionSelectCaption);

    window.markerWindow().setMode(MarkerWindowMode::ShowPicked);
    emit window.markerWindow().markerSaved(keys[0]); // what a save from the window sends
    ASSERT_EQ(window.map().frame().markerBuffer.count(), 2);

    // Far to the right of both: the right one is the nearest.
    const QPoint far = centre + QPoint(400, 300);
    window.pointerPressed(far, Qt::LeftButton, Qt::NoModifier);
    window.pointerReleased(far);
    EXPECT_TRUE(window.markerWindow().isVisible());
    EXPECT_EQ(window.markerWindow().loadedKey(), keys[1]);
    EXPECT_EQ(window.markerWindow().nameEdit()->text(), "右");
    EXPECT_TRUE(window.selection().markerHighlighted);

    window.chooseMode(PickButton::Section);
    EXPECT_EQ(button->text(), kPositionDataCaption);
}
