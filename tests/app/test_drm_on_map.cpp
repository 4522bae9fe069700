// The DRM windows driven through the main window on a generated program
// tree: a link picked on the map, the node and link search, a correspondence
// row double-clicked and the unplaced-position pick mode.
#include "app/main_window.h"
#include "app/map_controller.h"
#include "app/map_option_panel.h"
#include "app/viewer_state.h"
#include "data/section_location.h"
#include "map/pointer_tool.h"
#include "sample_tree_fixture.h"
#include "search/node_search_window.h"
#include "test_support.h"
#include "views/correspondence_table.h"
#include "views/correspondence_window.h"
#include "views/link_information_window.h"
#include "views/unplaced_positions_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

using namespace m27;

namespace {

// Gives each test its own state and main window, already drawn once, on the suite's shared tree in
// in-house mode.
class DrmOnMap : public test::SampleTreeTest {
protected:
    void SetUp() override {
        test::SampleTreeTest::SetUp();
        // Written before the window exists, so what reads the settings at start-up finds in-house
        // mode.
        storeInHouseMode();
        window_ = std::make_unique<MainWindow>(state_);
        window_->show();
        ASSERT_TRUE(window_->start());
        window_->firstTick();
        // A fatal failure in SetUp makes gtest skip the test body, so each test can count on an
        // idle window.
        ASSERT_EQ(window_->phase(), MainWindow::Phase::Idle);
    }
    void TearDown() override {
        // Destroyed before the base class clears the program folder; left to the fixture's
        // destructor, the window would outlive that setting.
        window_.reset();
        test::SampleTreeTest::TearDown();
    }

    // A drawn census segment long enough to aim at, with its middle.
    std::optional<std::pair<LinkRecord, QPoint>> censusSegment() const {
        // Takes the first link with a section number whose horizontal and vertical extents add up
        // to more than 10. From 100, 50 to 107, 54 that is 7 + 4 = 11, with the middle at 103, 52.
        // The record is returned by value, so it stays usable after a redraw refills the buffer.
        const LinkBuffer& buffer = window_->map().frame().linkBuffer;
        for (int i = 0; i < buffer.count(); ++i) {
            const LinkRecord& r = buffer[i];
            if (!r.sectionNo.isEmpty() &&
                std::abs(r.endX - r.startX) + std::abs(r.endY - r.startY) > 10)
                return std::make_pair(r, QPoint((r.startX + r.endX) / 2, (r.startY + r.endY) / 2));
        }
        return std::nullopt;
    }
    // The world point in the middle of the map image.
    QPointF viewCentre() const {
        // Half the image size in pixels, divided by pixels per unit, is the distance from the
        // origin: at 600 px and 0.02 px per unit, 300 / 0.02 = 15000 units. Dividing by 2.0 keeps
        // the half pixel of an odd size.
        const ViewGeometry g = state_.viewport.geometry();
        return {g.originX + g.imageWidth / 2.0 / g.pixelsPerUnitX,
                g.originY + g.imageHeight / 2.0 / g.pixelsPerUnitY};
    }
    QString infoCell(int row) const {
        // QTableWidget returns null for a cell that was never filled; it counts as empty text.
        const QTableWidgetItem* item = window_->linkInformationWindow().grid()->item(row, 1);
        return item ? item->text() : QString();
    }
    static QString linkCell(const LinkRecord& link) {
        // The link number is its two node numbers joined, four digits first: 12345678 is shown as
        // 1234-5678 after the mesh code.
        const QString number = link.linkNumber.toString();
        return QStringLiteral(" %1  %2-%3")
            .arg(link.meshCode.toString(), number.left(4), number.mid(4));
    }

    // Declared before window_, which is built on it, so that it is destroyed after it.
    ViewerState state_;
    std::unique_ptr<MainWindow> window_;
};

} // namespace

TEST_F(DrmOnMap, ALinkPickShowsItsInformationAndItsSectionsCorrespondenceTable) {
    // Opened before the pick, so the later check on its section label shows that the pick reached
    // an open table.
    window_->optionPanel().correspondenceTable->click();
    EXPECT_TRUE(window_->correspondenceWindow().isVisible());
    window_->chooseMode(PickButton::Link);
    const auto segment = censusSegment();
    ASSERT_TRUE(segment);
    // Press and release at the same point make a click, not a drag.
    window_->pointerPressed(segment->second, Qt::LeftButton, Qt::NoModifier);
    window_->pointerReleased(segment->second);

    const LinkRecord& picked = window_->selection().pickedLink;
    ASSERT_FALSE(picked.linkNumber.isEmpty());
    EXPECT_TRUE(window_->linkInformationWindow().isVisible());
    EXPECT_EQ(infoCell(0), linkCell(picked));
    // The section number is expected in the last row, found by the row count rather than a fixed
    // index.
    const int lastRow = window_->linkInformationWindow().grid()->rowCount() - 1;
    EXPECT_EQ(infoCell(lastRow), QStringLiteral(" ") + picked.sectionNo.toString());
    EXPECT_EQ(window_->correspondenceWindow().sectionLabel()->text().trimmed(),
              picked.sectionNo.toString());

    // A census mode closes the link information again.
    window_->chooseMode(PickButton::Section);
    EXPECT_FALSE(window_->linkInformationWindow().isVisible());
    // Unticking the box closes the table.
    window_->optionPanel().correspondenceTable->click();
    EXPECT_FALSE(window_->correspondenceWindow().isVisible());
}

TEST_F(DrmOnMap, TheNodeSearchCentresOnTheNodeAndMarksAFoundLink) {
    const auto segment = censusSegment();
    ASSERT_TRUE(segment);
    const LinkRecord link = segment->first;
    const QString mesh = link.meshCode.toString();
    const QString number = link.linkNumber.toString();
    // The first four digits of the link number name one of its end nodes. Given alone they search
    // for that node; the whole number searches for the link.
    const std::optional<WorldPoint> node = nodeWorldPoint(*state_.store(), mesh, number.left(4));
    ASSERT_TRUE(node);

    test::RecordedMessages messages;
    NodeSearchWindow& dialog = window_->nodeSearchWindow();
    const auto search = [&](const QString& meshText, const QString& nodeText) {
        // Queued first because searchNode blocks while the dialog is open. The texts are captured
        // by value for the later call, and a dialog still visible after OK is rejected, or
        // searchNode would not return.
        QTimer::singleShot(0, &dialog, [&dialog, meshText, nodeText] {
            dialog.meshField().setText(meshText);
            dialog.nodeField().setText(nodeText);
            dialog.okButton().click();
            if (dialog.isVisible())
                dialog.reject(); // not found: the dialog stayed open
        });
        window_->searchNode();
    };
    // Moved away first, so that the view must move to the node.
    state_.viewport.setOrigin(state_.viewport.originX() + 500000, state_.viewport.originY());
    window_->redraw();

    search(mesh, number.left(4));
    // One pixel in world units. The centre may miss the node by this and one unit of rounding: at
    // 0.02 px per unit, 50 + 1 = 51 units.
    const double unit = 1.0 / state_.viewport.geometry().pixelsPerUnitX;
    EXPECT_NEAR(viewCentre().x(), double(node->x), unit + 1);
    EXPECT_NEAR(viewCentre().y(), double(node->y), unit + 1);
    EXPECT_FALSE(window_->linkInformationWindow().isVisible()) << "a node marks no link";

    search(mesh, number);
    EXPECT_EQ(window_->selection().pickedLink.linkNumber.toString(), number);
    EXPECT_TRUE(window_->selection().sectionHighlighted);
    EXPECT_TRUE(window_->linkInformationWindow().isVisible());
    EXPECT_EQ(infoCell(0), linkCell(link));
    EXPECT_EQ(messages.count(), 0);

    // Not found: the message, and the map stays where it is.
    const QPointF before = viewCentre();
    // Four digits again, so this is a node search, for a number expected to be absent from the
    // mesh.
    search(mesh, QStringLiteral("9999"));
    EXPECT_EQ(messages.lastText(), QStringLiteral("該当するノードが存在しません。"));
    // No pixel of tolerance here: a failed search must leave the viewport untouched.
    EXPECT_EQ(viewCentre(), before);
}

TEST_F(DrmOnMap, ACorrespondenceRowDoubleClickedLocatesItsLink) {
    const auto segment = censusSegment();
    ASSERT_TRUE(segment);
    const QString section = segment->first.sectionNo.toString();
    // Built from the same store as the window's table, so the test knows the expected link before
    // it chooses a cell.
    const CorrespondenceGrid grid = correspondenceGrid(*state_.store(), section);
    ASSERT_GT(grid.rows.size(), std::size_t(kCorrespondenceHeadingRows));
    // The first link row with an up link.
    int row = kCorrespondenceHeadingRows;
    // The up link's columns can be empty in a row, so the search passes over such rows; the
    // assertion after it catches a grid without any up link.
    while (row < int(grid.rows.size()) &&
           grid.rows[std::size_t(row)][kCorrespondenceUpColumn].isEmpty())
        ++row;
    ASSERT_LT(row, int(grid.rows.size()));
    const CorrespondenceRow& cells = grid.rows[std::size_t(row)];
    const QString mesh = cells[kCorrespondenceUpColumn];
    // Mesh, start node and end node stand in three neighbouring columns. Joining the two nodes
    // gives the link number, whose part from the fifth digit on is the end node looked up below.
    const QString link = cells[kCorrespondenceUpColumn + 1] + cells[kCorrespondenceUpColumn + 2];

    state_.viewport.setOrigin(state_.viewport.originX() + 500000, state_.viewport.originY());
    window_->redraw();
    // The table must hold this section before a cell is chosen, since `row` was found in that
    // section's grid.
    window_->correspondenceWindow().showSection(section);
    // The end node's column locates the link at its end node.
    window_->correspondenceWindow().chooseCell(row, kCorrespondenceUpColumn + 2);

    const std::optional<WorldPoint> end = nodeWorldPoint(*state_.store(), mesh, link.mid(4));
    ASSERT_TRUE(end);
    const double unit = 1.0 / state_.viewport.geometry().pixelsPerUnitX;
    EXPECT_NEAR(viewCentre().x(), double(end->x), unit + 1);
    EXPECT_NEAR(viewCentre().y(), double(end->y), unit + 1);
    EXPECT_EQ(window_->selection().pickedLink.linkNumber.toString(), link);
    EXPECT_EQ(window_->selection().pickedLink.sectionNo.toString(), section);
    EXPECT_TRUE(window_->linkInformationWindow().isVisible());
    // Only the end of the cell is compared here, the two node numbers with their hyphen.
    EXPECT_TRUE(infoCell(0).endsWith(link.left(4) + QLatin1Char('-') + link.mid(4)));
}

TEST_F(DrmOnMap, TheUnplacedModeWritesTheClickedMeshPoint) {
    window_->chooseMode(PickButton::Unplaced);
    UnplacedPositionsWindow& unplaced = window_->unplacedPositionsWindow();
    EXPECT_TRUE(unplaced.isVisible());
    const QPoint at(120, 90);
    // Worked out before the click from the geometry then in force, by the same conversion from
    // pixel to mesh position.
    const MeshPosition expected = meshPositionOf(state_.viewport.geometry(), at);
    // An empty mesh would let the comparison below pass against a field that was never filled.
    ASSERT_FALSE(expected.mesh.isEmpty());
    window_->pointerPressed(at, Qt::LeftButton, Qt::NoModifier);
    window_->pointerReleased(at);
    EXPECT_EQ(unplaced.meshField().text(), expected.mesh);
    EXPECT_EQ(unplaced.xField().text(), QString::number(expected.x));
    EXPECT_EQ(unplaced.yField().text(), QString::number(expected.y));
    // The multiple selection closes it.
    window_->chooseMode(PickButton::MultipleSections);
    // The window was visible at the start of the test, so this shows that the change of mode hid
    // it.
    EXPECT_FALSE(unplaced.isVisible());
}
