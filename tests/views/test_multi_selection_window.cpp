// The multiple-selection window asks for the right highlights, writes the
// chosen layout in the shown order, and the item window writes its choice
// only on OK.
#include "core/cp932_codec.h"
#include "multi_selection_fixture.h"
#include "test_support.h"
#include "views/item_choice_window.h"
#include "views/multi_selection_window.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <utility>

using namespace m27;
using namespace m27::test;

namespace {

// What the window asked the main window to do, in order.
struct Requests {
    // The handlers capture this and have no receiver object, so they stay connected as long as the
    // window lives. Do not copy or move this object, and let the window emit nothing once it is
    // gone.
    explicit Requests(MultiSelectionWindow& window) {
        QObject::connect(&window, &MultiSelectionWindow::highlightOne,
                         [this](const QString& s) { log.append(QStringLiteral("one ") + s); });
        QObject::connect(
            &window, &MultiSelectionWindow::highlightAll,
            [this](const QStringList& s) { log.append(QStringLiteral("all ") + s.join(u' ')); });
        QObject::connect(&window, &MultiSelectionWindow::restoreMap,
                         [this] { log.append(QStringLiteral("restore")); });
        QObject::connect(&window, &MultiSelectionWindow::sectionClicked,
                         [this](const QString& s) { log.append(QStringLiteral("show ") + s); });
        QObject::connect(&window, &MultiSelectionWindow::selectionChanged,
                         [this] { log.append(QStringLiteral("mark")); });
        QObject::connect(&window, &MultiSelectionWindow::closed,
                         [this] { log.append(QStringLiteral("closed")); });
    }
    // Hands over the log and empties it in one step, so each check sees only the requests made
    // since the one before.
    QStringList take() { return std::exchange(log, {}); }
    QStringList log;
};

} // namespace

// Follows one selection from picking to clearing. The window only emits requests, so their kind
// and their order are what is checked.
TEST(MultiSelectionWindow, PicksClicksAndRemovalsAskForTheRightHighlights) {
    ParameterTable parameters = multiSelectionParameters();
    MultiSelectionWindow window;
    window.setStore(&multiSelectionStore());
    window.setParameters(&parameters);
    Requests requests(window);

    window.toggleSection(kPickedSecond);
    window.toggleSection(kPickedFirst);
    // Each plain addition asks for its own highlight first and then reports the change.
    EXPECT_EQ(requests.take(),
              QStringList({"one " + kPickedSecond, "mark", "one " + kPickedFirst, "mark"}));
    window.setSearchHighlighted(true);
    window.toggleSection(kPickedThird);
    // The search flag turns this addition into a request for all sections. They are listed in
    // section order, although they were picked as second, first, third.
    EXPECT_EQ(
        requests.take(),
        QStringList({"all " + QStringList({kPickedThird, kPickedFirst, kPickedSecond}).join(u' '),
                     "mark"}));
    EXPECT_EQ(window.countLabel()->text(), QStringLiteral("3 区間選択"));
    QListWidget* bySection = window.list(SelectionOrder::BySection);
    ASSERT_EQ(bySection->count(), 3);
    EXPECT_EQ(bySection->item(1)->text(), QStringLiteral("13100010010 国道            1234"));
    // The section just added has the lowest number, so it is selected at the top of this list.
    EXPECT_EQ(bySection->currentRow(), 0);
    EXPECT_TRUE(window.headingLabel()->isHidden());

    // A single click only asks to show the section; no mark follows, because the selection is
    // unchanged.
    emit bySection->itemClicked(bySection->item(2));
    EXPECT_EQ(requests.take(), QStringList({"show " + kPickedSecond}));

    // A double-click in the pick-order list removes the section from both.
    window.orderButton(SelectionOrder::ByPick)->click();
    QListWidget* byPick = window.list(SelectionOrder::ByPick);
    EXPECT_FALSE(byPick->isHidden());
    EXPECT_TRUE(bySection->isHidden());
    // Row 0 in pick order is the second section, which was picked first. The remaining two are
    // again requested in section order.
    emit byPick->itemDoubleClicked(byPick->item(0));
    EXPECT_EQ(requests.take(), QStringList({"all " + kPickedThird + " " + kPickedFirst, "mark"}));
    // The hidden list loses the entry too, so switching back needs no refresh.
    EXPECT_EQ(bySection->count(), 2);
    EXPECT_EQ(window.countLabel()->text(), QStringLiteral("2 区間選択"));

    // New items: every entry built again.
    window.chooseShownItemsOf = [&parameters] {
        // Stands in for the item dialog: it changes the table the window already points to,
        // leaving the volume as the only item, and returns true as if it was accepted.
        parameters.rows[2].multiSelectionColumn = 0;
        parameters.rows[1].multiSelectionColumn = 1;
        return true;
    };
    window.chooseItems();
    // After the removal the first section leads the pick order. Its text has lost the name, so the
    // window built its entries again.
    EXPECT_EQ(byPick->item(0)->text(), QStringLiteral("13100010010    1234"));

    // With nothing left to highlight, the window asks for the map to be restored instead of
    // sending an empty list of sections.
    window.clearSelection();
    EXPECT_EQ(requests.take(), QStringList({"restore", "mark"}));
    EXPECT_EQ(bySection->count(), 0);
    EXPECT_EQ(window.countLabel()->text(), QStringLiteral("0 区間選択"));
}

// The file dialog is replaced by a function that notes the proposed name and puts the file in the
// temporary directory.
TEST(MultiSelectionWindow, WritesTheChosenLayoutInTheShownOrder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ParameterTable parameters = multiSelectionParameters();
    MultiSelectionWindow window;
    window.setStore(&multiSelectionStore());
    window.setParameters(&parameters);
    QString proposed;
    window.chooseOutputFile = [&](const QString& name) {
        proposed = name;
        return dir.filePath(name);
    };
    RecordedMessages messages;

    // The user items box belongs to the basic-section layout alone.
    for (const SectionCsvLayout layout :
         {SectionCsvLayout::HourlyTraffic, SectionCsvLayout::History,
          SectionCsvLayout::BasicSections}) {
        // The basic-section layout comes last in the loop on purpose: it stays chosen for all the
        // output below.
        window.layoutButton(layout)->click();
        EXPECT_EQ(window.userItemsBox()->isHidden(), layout != SectionCsvLayout::BasicSections);
    }

    // Nothing selected: the header alone, and the message says so.
    window.writeOutput();
    EXPECT_EQ(proposed, QStringLiteral("交通調査基本区間データ.csv"));
    // The file is still written and holds the header as its one line, even though the message says
    // there is no data.
    EXPECT_EQ(cp932::readLines(dir.filePath(proposed)).lines.size(), 1);
    EXPECT_EQ(messages.lastText(), QStringLiteral("出力対象データがありません。"));

    // Picked against the section order, so that the two orders give different files.
    for (const QString& section : {kPickedSecond, kPickedFirst})
        window.toggleSection(section);
    window.userItemsBox()->setChecked(true);
    for (const SelectionOrder order : {SelectionOrder::BySection, SelectionOrder::ByPick}) {
        SCOPED_TRACE(int(order));
        // The order shown at the moment of writing decides the order of the lines. Both passes
        // propose the same name, so the second replaces the file of the first.
        window.orderButton(order)->click();
        window.writeOutput();
        const cp932::ReadResult file = cp932::readLines(dir.filePath(proposed));
        ASSERT_TRUE(file.ok);
        const QStringList sections = order == SelectionOrder::ByPick
                                         ? QStringList{kPickedSecond, kPickedFirst}
                                         : QStringList{kPickedFirst, kPickedSecond};
        // The expected lines come from the same text function, called with the order written out
        // above, so this checks that the window passes on layout, user items and order.
        EXPECT_EQ(file.lines, cp932::splitLines(selectionCsvText(multiSelectionStore(), parameters,
                                                                 SectionCsvLayout::BasicSections,
                                                                 true, sections)
                                                    .text));
        EXPECT_TRUE(file.lines[1].startsWith(sections[0]));
        EXPECT_EQ(messages.lastText(), QStringLiteral("出力が終了しました。"));
    }

    // A cancelled dialog writes nothing.
    const int shown = messages.count();
    // An empty path is what a cancelled dialog returns.
    window.chooseOutputFile = [](const QString&) { return QString(); };
    window.writeOutput();
    EXPECT_EQ(messages.count(), shown);
}

// A stored position may lie off the current screen, so it is corrected on opening while the size
// is kept.
TEST(MultiSelectionWindow, OpensWithItsStoredSizeOnTheScreenAndStoresItBack) {
    MultiSelectionWindow window;
    MultiSelectionSettings settings;
    window.storeSettings(settings);
    EXPECT_EQ(settings, MultiSelectionSettings{}); // never shown: nothing to store

    settings.width = 300;
    settings.height = 400;
    // The left edge is off the screen and the top far below it, so both directions need
    // correcting.
    settings.left = -50;
    settings.top = 100000;
    window.applySettings(settings);
    window.show();
    const QRect area = window.screen()->availableGeometry();
    EXPECT_EQ(window.size(), QSize(300, 400));
    // The whole frame has to fit, title bar and borders included. The height is printed because a
    // screen with too little room for 300 by 400 would fail here as well.
    EXPECT_TRUE(area.contains(window.frameGeometry())) << area.height();

    MultiSelectionSettings stored;
    window.storeSettings(stored);
    EXPECT_EQ(stored.width, 300);
    // The corrected position is stored, not the -50 that was applied.
    EXPECT_EQ(stored.left, window.pos().x());
    window.close();
}

// The three buttons differ in two effects: apply and save change the table, and only save writes
// the file.
TEST(ItemChoiceWindow, WritesTheChoiceOnlyOnOk) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("MIRELO27_P1.dat"));
    const ParameterTable original = multiSelectionParameters();
    // Save has to come last: all passes share one path, and a file left by an earlier pass would
    // break the check that none exists.
    for (const QString& close :
         {QStringLiteral("取消"), QStringLiteral("適用"), QStringLiteral("保存")}) {
        SCOPED_TRACE(close.toStdString());
        // Each pass starts from a fresh copy, because the window changes the table it is given.
        ParameterTable parameters = original;
        ItemChoiceWindow window(ItemChoiceTarget::MultiSelection, parameters, 10, nullptr, path);
        EXPECT_EQ(window.chosenList()->count(), 2);
        ASSERT_EQ(window.availableList()->count(), 1);
        window.button(QStringLiteral("選択 →"))->click();
        EXPECT_EQ(window.chosenList()->count(), 3);
        // The moved entry lands at the end and is selected there: index 2 of three.
        EXPECT_EQ(window.chosenList()->currentRow(), 2);
        window.button(close)->click();
        EXPECT_EQ(window.result(),
                  close == QStringLiteral("取消") ? QDialog::Rejected : QDialog::Accepted);
        // The chosen item was third in the list, so it gets column 3; after cancel it keeps its 0.
        EXPECT_EQ(parameters.rows[0].multiSelectionColumn, close == QStringLiteral("取消") ? 0 : 3);
        EXPECT_EQ(QFileInfo::exists(path), close == QStringLiteral("保存"));
    }
}
