// The node and link search: how the typed text is read, where a found node
// or link lies, what is said when nothing is found, and that the dialog
// closes only on a find.
#include "search/node_search.h"
#include "search/node_search_window.h"
#include "test_databases.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace m27;
using namespace m27::test;

namespace {

const QString kMesh = QStringLiteral("533946");
// World origin of mesh 533946: X = 39 * 80000 + 6 * 10000, Y = 53 * 80000 + 4 * 10000.
constexpr qint64 kOriginX = 3180000;
constexpr qint64 kOriginY = 4280000;

const TableStore& nodeStore() {
    static const auto fixture = filledDatabases([](TableStore& w) {
        const struct {
            const char* node;
            int x, y;
        } nodes[] = {{"0012", 120, 340}, {"0123", 5000, 6000}, {"4567", 7000, 8000}};
        for (const auto& n : nodes)
            appendRow(w, "DRM_21",
                      {{"M2_CODE", kMesh}, {"ND", n.node}, {"ND_X", n.x}, {"ND_Y", n.y}});
        // The same node number in the next mesh, elsewhere.
        appendRow(w, "DRM_21", {{"M2_CODE", "533947"}, {"ND", "0012"}, {"ND_X", 1}, {"ND_Y", 1}});
        appendRow(w, "DRM_22", {{"M2_CODE", kMesh}, {"ND_1", "0123"}, {"ND_2", "4567"}});
        // A link whose first node the node table lacks.
        appendRow(w, "DRM_22", {{"M2_CODE", kMesh}, {"ND_1", "0999"}, {"ND_2", "0012"}});
    });
    return fixture->store;
}

TEST(NodeSearch, ReadsTheTextAndFindsTheNodeOrTheLinksFirstNode) {
    const QString noNode = QStringLiteral("該当するノードが存在しません。");
    const QString noLink = QStringLiteral("該当するリンクが存在しません。");
    const struct {
        const char* mesh;
        const char* typed;
        const char* searched;
        bool isLink;
        bool found;
        QString message;
        qint64 x, y; // mesh-local point of the node centred on
    } cases[] = {
        {"533946", "12", "0012", false, true, {}, 120, 340},
        {"533946", "0012", "0012", false, true, {}, 120, 340},
        {"533946", "4567", "4567", false, true, {}, 7000, 8000},
        // Characters after the fourth make it a link search.
        {"533946", "1234567", "01234567", true, true, {}, 5000, 6000},
        {"533946", "01234567", "01234567", true, true, {}, 5000, 6000},
        {"533946", "", "0000", false, false, noNode, 0, 0},
        {"533946", "0013", "0013", false, false, noNode, 0, 0},
        {"533946", "45670123", "45670123", true, false, noLink, 0, 0},
        {"533945", "12", "0012", false, false, noNode, 0, 0},
        {"533945", "01234567", "01234567", true, false, noLink, 0, 0},
        // The link is there, its first node is not: nothing to say.
        {"533946", "09990012", "09990012", true, false, {}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.mesh, c.typed).toStdString());
        const NodeSearchResult result = searchNode(nodeStore(), c.mesh, c.typed);
        EXPECT_EQ(result.searchedText, QString(c.searched));
        EXPECT_EQ(result.isLink, c.isLink);
        EXPECT_EQ(result.found, c.found);
        EXPECT_EQ(result.message, c.message);
        if (c.found) {
            EXPECT_EQ(result.meshCode, QString(c.mesh));
            EXPECT_EQ(result.world.x, kOriginX + c.x);
            EXPECT_EQ(result.world.y, kOriginY + c.y);
        }
    }
}

TEST(NodeSearchWindow, StaysOpenUntilFoundAndKeepsTheSearchedText) {
    NodeSearchWindow window;
    window.setStore(&nodeStore());
    window.setMesh(kMesh);
    EXPECT_EQ(window.nodeField().text(), QStringLiteral("00000000"));
    window.open();

    window.nodeField().setText("13");
    {
        RecordedMessages messages;
        window.okButton().click();
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.entries()[0].kind, MessageKind::Information);
        EXPECT_EQ(messages.lastText(), QStringLiteral("該当するノードが存在しません。"));
    }
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.nodeField().text(), QStringLiteral("0013"));

    {
        // A link without its first node: no message, still open.
        RecordedMessages messages;
        window.nodeField().setText("9990012");
        window.okButton().click();
        EXPECT_EQ(messages.count(), 0);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.nodeField().text(), QStringLiteral("09990012"));
    }

    // Enter in the node field searches as OK does.
    RecordedMessages messages;
    window.nodeField().setText("1234567");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(&window.nodeField(), &enter);
    EXPECT_EQ(messages.count(), 0);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_TRUE(window.isLink());
    EXPECT_EQ(window.nodeText(), QStringLiteral("01234567"));
    EXPECT_EQ(window.meshCode(), kMesh);
    EXPECT_EQ(window.worldPoint().x, kOriginX + 5000);
    EXPECT_EQ(window.worldPoint().y, kOriginY + 6000);
    EXPECT_EQ(window.nodeField().text(), QStringLiteral("01234567"));
}

} // namespace
