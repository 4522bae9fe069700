// The correspondence table puts each link of a section in the row of its
// order, up and down side by side; a double-click locates the node of the
// clicked column; the text output writes every grid cell followed by a comma.
#include "core/cp932_codec.h"
#include "drm_link_fixture.h"
#include "test_databases.h"
#include "test_support.h"
#include "views/correspondence_table.h"
#include "views/correspondence_window.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace m27;
using namespace m27::test;

namespace {

// Builds an expected row from UTF-8 literals for comparison with grid rows. The cells are assigned
// by index into a default-constructed row, so a list must not hold more cells than a row has.
// Cells left out stay null strings, and since QString treats null and empty as equal, they still
// match a "" cell.
CorrespondenceRow row(std::initializer_list<const char*> cells) {
    CorrespondenceRow r;
    size_t i = 0;
    for (const char* cell : cells)
        r[i++] = QString::fromUtf8(cell);
    return r;
}

// The full text for a section without links: the section number alone on its line, two heading
// rows and one blank row. Only the section line lacks a trailing comma. The blank row is 13 commas
// for its 13 cells, and the first heading row also counts 1 + 6 + 6 = 13. The text test and the
// file test both compare against this constant, so a change of format shows in both.
const QString kEmptySectionText = QStringLiteral("13100010020\r\n"
                                                 ",上り,,,,,,下り,,,,,,\r\n"
                                                 "順,MESH,ND1,ND2,SND1,SND2,DIV,"
                                                 "MESH,ND1,ND2,SND1,SND2,DIV,\r\n"
                                                 ",,,,,,,,,,,,,\r\n");

} // namespace

TEST(CorrespondenceTable, PutsEachLinkInTheRowOfItsOrder) {
    const CorrespondenceGrid grid = correspondenceGrid(drmLinkStore(), kLinkedSection);
    EXPECT_EQ(grid.sectionNumber, kLinkedSection);
    ASSERT_EQ(grid.rows.size(), 5u);
    EXPECT_EQ(grid.rows[0], row({"", "上り", "", "", "", "", "", "下り", "", "", "", "", ""}));
    EXPECT_EQ(grid.rows[1], row({"順", "MESH", "ND1", "ND2", "SND1", "SND2", "DIV", "MESH", "ND1",
                                 "ND2", "SND1", "SND2", "DIV"}));
    // Order n sits at index n + 1, after the two heading rows. Cell 0 is the order, cells 1 to 6
    // the up link and cells 7 to 12 the down link. Here the down link runs 5678 to 1234, the
    // reverse of the up link.
    EXPECT_EQ(grid.rows[2], row({"1", "533945", "1234", "5678", "1000", "5679", "1", "533945",
                                 "5678", "1234", "0000", "1000", "2"}));
    // The order alone pairs the two halves, not their nodes: the up link 5678 to 9999 stands
    // beside the down link 1000 to 5678.
    EXPECT_EQ(grid.rows[3], row({"2", "533945", "5678", "9999", "1234", "0000", "0", "533945",
                                 "1000", "5678", "0000", "0000", "0"}));
    // Only the up direction has a third link; the link under another suffix
    // (order 4) is not part of the section.
    EXPECT_EQ(grid.rows[4],
              row({"3", "533945", "9999", "1000", "5678", "0000", "0", "", "", "", "", "", ""}));
}

// The highest usable order sets the number of rows, so 1, 2 and 5 give 2 headings + 5 = 7 rows.
// With index = order + 1, an order of 0 would fall on the second heading row, and 2000000000 would
// ask for about two billion rows; both must be dropped without affecting the other links.
TEST(CorrespondenceTable, AGapInTheOrderLeavesEmptyRowsAndADamagedOrderIsSkipped) {
    const QString section = QStringLiteral("13100010030");
    const auto fixture = filledDatabases([&](TableStore& w) {
        appendRow(w, "CMH27SERCH", {{"SCT_NO", section}, {"SCT_NO10", "0"}, {"SCT_NO01", "0"}});
        // ND_1 is made from the order so that a cell tells which link filled it: 5 % 10000 padded
        // to four digits gives "0005". Both damaged orders would give "0000".
        for (const qint64 order : {1LL, 2LL, 5LL, 0LL, 2000000000LL})
            appendRow(w, "SCTDRMTBL",
                      {{"SCT_NO", section},
                       {"SCT_NO10", "0"},
                       {"SCT_NO01", "0"},
                       {"M2_CODE", kLinkMesh},
                       {"UPDW", 1},
                       {"LINKJUN", order},
                       {"ND_1", QStringLiteral("%1").arg(order % 10000, 4, 10, QChar('0'))},
                       {"ND_2", "0000"}});
    });
    const CorrespondenceGrid grid = correspondenceGrid(fixture->store, section);
    ASSERT_EQ(grid.rows.size(), 7u);
    const QStringList orders = {grid.rows[2][0], grid.rows[3][0], grid.rows[4][0], grid.rows[5][0],
                                grid.rows[6][0]};
    // Rows inside the gap show no order number, so the order column is filled from the links and
    // not counted up.
    EXPECT_EQ(orders, QStringList({"1", "2", "", "", "5"}));
    // Index 4 is order 3, in the middle of the gap: the whole row must be blank, not just its
    // order cell.
    EXPECT_EQ(grid.rows[4], CorrespondenceRow{});
    // The column after the up mesh column is the up ND1. Finding "0005" there shows that the link
    // of order 5 kept its own data after the gap.
    EXPECT_EQ(grid.rows[6][kCorrespondenceUpColumn + 1], QStringLiteral("0005"));
}

TEST(CorrespondenceTable, ASectionWithoutLinksKeepsOneEmptyRow) {
    // The second number differs from the fixture's named sections; both must give the same shape,
    // two headings and one blank row, rather than a grid without data rows.
    for (const QString& section : {kUnlinkedSection, QStringLiteral("99999999999")}) {
        SCOPED_TRACE(section.toStdString());
        const CorrespondenceGrid grid = correspondenceGrid(drmLinkStore(), section);
        ASSERT_EQ(grid.rows.size(), 3u);
        EXPECT_EQ(grid.rows[2], CorrespondenceRow{});
    }
    EXPECT_EQ(correspondenceText(correspondenceGrid(drmLinkStore(), kUnlinkedSection)),
              kEmptySectionText);
}

TEST(CorrespondenceTable, TextHasALinePerGridRowAfterTheSection) {
    const QString text = correspondenceText(correspondenceGrid(drmLinkStore(), kLinkedSection));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 7); // the section, five grid rows, nothing after the last CR LF
    EXPECT_EQ(lines[0], kLinkedSection);
    EXPECT_EQ(lines[5], QStringLiteral("3,533945,9999,1000,5678,0000,0,,,,,,,"));
    EXPECT_TRUE(lines[6].isEmpty());
}

TEST(CorrespondenceTable, DoubleClickLocatesTheNodeOfTheClickedColumn) {
    const CorrespondenceGrid grid = correspondenceGrid(drmLinkStore(), kLinkedSection);
    // A node position as an offset from the origin of the link mesh. The check below adds the mesh
    // origin to get world coordinates.
    struct Target {
        const char* link;
        qint64 localX;
        qint64 localY;
    };
    const Target node1234{"", 100, 200};
    const Target node5678{"", 300, 400};
    const Target node1000{"", 50, 60};
    // Columns and rows count as in the grid, headings included, so row 2 is order 1. A case
    // without a node expects no link at all. The link number is the row's node 1 followed by its
    // node 2 in the clicked direction, and it does not change with the column: column 4 locates
    // node 1000 yet still reports "12345678".
    const struct {
        int column;
        int row;
        std::optional<Target> node;
        const char* link;
    } cases[] = {
        {1, 2, node1234, "12345678"}, // the mesh column stands for node 1
        {2, 2, node1234, "12345678"},  {3, 2, node5678, "12345678"},
        {4, 2, node1000, "12345678"},  // the inflow node
        {5, 2, std::nullopt, ""},      // outflow node 5679 is not in DRM_21
        {7, 2, node5678, "56781234"},  // down: its mesh column, node 1
        {9, 3, node5678, "10005678"},  // down node 2
        {11, 2, node1000, "56781234"}, // down outflow
        {2, 3, node5678, "56789999"},  {3, 3, std::nullopt, ""}, // node 9999 is missing
        {0, 2, std::nullopt, ""},                                // the order
        {6, 2, std::nullopt, ""},                                // DIV
        {12, 2, std::nullopt, ""},                               // DIV
        {13, 2, std::nullopt, ""},                               // outside the grid
        {8, 4, std::nullopt, ""},                                // no down link in this row
        {2, 1, std::nullopt, ""},                                // heading rows
        {1, 0, std::nullopt, ""},      {2, 5, std::nullopt, ""}, // below the last row
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("column %1 row %2").arg(c.column).arg(c.row).toStdString());
        const std::optional<CorrespondenceLink> link =
            correspondenceLinkAt(drmLinkStore(), grid, c.column, c.row);
        // Fatal on purpose: if a link came back for a case without a node, the checks below would
        // dereference an empty optional.
        ASSERT_EQ(link.has_value(), c.node.has_value());
        if (!link)
            continue;
        EXPECT_EQ(link->meshCode, kLinkMesh);
        EXPECT_EQ(link->linkNumber, QString::fromLatin1(c.link));
        EXPECT_EQ(link->world.x, kLinkMeshOriginX + c.node->localX);
        EXPECT_EQ(link->world.y, kLinkMeshOriginY + c.node->localY);
    }
}

TEST(CorrespondenceWindow, ShowsTheSectionAndLocatesADoubleClickedRow) {
    CorrespondenceWindow window;
    // The window gets a pointer to the store, so the store has to stay alive while the window
    // looks up sections and clicks.
    window.setStore(&drmLinkStore());
    window.showSection(kLinkedSection);
    EXPECT_EQ(window.sectionLabel()->text(), kLinkedSection);
    QTableWidget* grid = window.grid();
    ASSERT_EQ(grid->rowCount(), 5);
    ASSERT_EQ(grid->columnCount(), 13);
    // At least the set width, and wide enough for a mesh code in the grid's font.
    EXPECT_GE(grid->columnWidth(7), 48);
    EXPECT_GT(grid->columnWidth(7), grid->fontMetrics().horizontalAdvance(kLinkMesh));
    // The two heading rows are ordinary table items, so item rows use the same indexes as the
    // grid's rows.
    EXPECT_EQ(grid->item(0, 7)->text(), QStringLiteral("下り"));
    EXPECT_EQ(grid->item(3, 8)->text(), QStringLiteral("1000"));
    EXPECT_EQ(grid->selectionBehavior(), QAbstractItemView::SelectRows);

    std::vector<std::tuple<QString, QString, qint64, qint64>> chosen;
    QObject::connect(&window, &CorrespondenceWindow::linkChosen,
                     [&](const QString& mesh, const QString& link, qint64 x, qint64 y) {
                         chosen.emplace_back(mesh, link, x, y);
                     });
    // Emits the table's own signal instead of simulating a mouse. Its arguments are row then
    // column, the reverse of correspondenceLinkAt. Row 2, column 9 is node 2 of the down link
    // 56781234, which is node 1234 at offset 100, 200.
    emit grid->cellDoubleClicked(2, 9);
    emit grid->cellDoubleClicked(2, 0); // the order column locates nothing
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0], std::make_tuple(kLinkMesh, QStringLiteral("56781234"),
                                         kLinkMeshOriginX + 100, kLinkMeshOriginY + 200));

    // A section without links empties the rows of the previous one.
    window.showSection(kUnlinkedSection);
    ASSERT_EQ(grid->rowCount(), 3);
    // Blank cells need an item too: QTableWidget::item returns null where none was set, and this
    // line would then dereference it.
    EXPECT_TRUE(grid->item(2, 1)->text().isEmpty());
}

TEST(CorrespondenceWindow, WritesTheListInCodePage932AndOpensIt) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CorrespondenceWindow window;
    window.setStore(&drmLinkStore());
    window.showSection(kUnlinkedSection);
    QString proposed;
    // Replaces the file dialog: it records the proposed name and answers with a path in the
    // temporary folder. The openFile hook likewise only notes the path, so no other program
    // starts.
    window.chooseOutputFile = [&](const QString& name) {
        proposed = name;
        return dir.filePath(QStringLiteral("list.csv"));
    };
    QStringList opened;
    window.openFile = [&](const QString& path) { opened << path; };
    RecordedMessages messages;

    window.writeOutput();
    EXPECT_EQ(proposed, QStringLiteral("対応テーブルリスト.csv"));
    // Fatal because the next line indexes the list; it also shows that the file was opened once,
    // under the chosen path and not the proposed name.
    ASSERT_EQ(opened, QStringList{dir.filePath(QStringLiteral("list.csv"))});
    QFile file(opened[0]);
    // Opened without the Text flag, so the CR LF pairs reach the byte comparison untranslated.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), cp932::encode(kEmptySectionText).value());
    EXPECT_EQ(messages.count(), 0);

    // A cancelled dialog writes and opens nothing.
    window.chooseOutputFile = [](const QString&) { return QString(); };
    window.writeOutput();
    EXPECT_EQ(opened.size(), 1);

    // A folder that does not exist: the write fails with a message.
    const QString unwritable = dir.filePath(QStringLiteral("missing/list.csv"));
    window.chooseOutputFile = [&](const QString&) { return unwritable; };
    window.writeOutput();
    EXPECT_EQ(opened.size(), 1);
    // The recorder has been running since before the first write, so a count of one also proves
    // that the cancelled dialog gave no message.
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.entries()[0].kind, MessageKind::Error);
    EXPECT_TRUE(messages.lastText().contains(QStringLiteral("書き込めません")))
        << messages.lastText().toStdString();
}
