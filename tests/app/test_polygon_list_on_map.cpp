// The polygon list through the main window on a generated program tree:
// "<< 位置表示" brings the polygon's anchor to the centre of the map.
#include "app/main_window.h"
#include "app/map_controller.h"
#include "app/viewer_state.h"
#include "data/polygon_data.h"
#include "map/pick.h"
#include "overlay/polygon_list_window.h"
#include "sample_tree_fixture.h"

#include <QTableWidget>
#include <gtest/gtest.h>

using namespace m27;

namespace {

class PolygonListOnTheMap : public test::SampleTreeTest {};

} // namespace

TEST_F(PolygonListOnTheMap, ShowPositionCentresTheMapOnTheAnchor) {
    ViewerState state;
    MainWindow window(state);
    window.show();
    ASSERT_TRUE(window.start());
    window.firstTick();

    // A polygon whose anchor lies away from the centre of the view.
    const ViewGeometry& view = window.map().lastSnapshot().geometry;
    const QPoint centre(view.imageWidth / 2, view.imageHeight / 2);
    const MeshPosition anchor = meshPositionOf(view, centre + QPoint(200, -120));
    PolygonRecord area;
    area.id = 4;
    area.partCount = 1;
    area.anchor = {anchor.mesh, int(anchor.x), int(anchor.y)};
    area.parts = {{area.anchor, {anchor.mesh, int(anchor.x) + 50, int(anchor.y)}}};
    ASSERT_TRUE(appendPolygons(*state.store(), {area}));
    qint64 westX = 0;
    qint64 southY = 0;
    ASSERT_TRUE(meshOrigin(anchor.mesh, westX, southY));

    const QPoint before = view.mapping().pixel(westX + area.anchor.x, southY + area.anchor.y);
    ASSERT_LE((before - centre - QPoint(200, -120)).manhattanLength(), 2);

    PolygonListWindow& list = window.polygonListWindow();
    list.setStore(state.store());
    list.refresh();
    ASSERT_EQ(list.ids(), std::vector<int>{4});
    list.showRow(0);
    const QPoint shown = window.map().lastSnapshot().geometry.mapping().pixel(
        westX + area.anchor.x, southY + area.anchor.y);
    EXPECT_LE((shown - centre).manhattanLength(), 2);
}
