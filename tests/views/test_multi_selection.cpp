// The multiple selection: its entries, its two orders and their selected
// entries, and the CSV text of the whole selection in each layout.
#include "data/table_row.h"
#include "export/section_csv.h"
#include "multi_selection_fixture.h"
#include "views/multi_selection.h"

#include <gtest/gtest.h>

using namespace m27;
using namespace m27::test;

namespace {

// Gives each test a fresh selection over the shared store, with its own parameter table to change.
class MultiSelectionTest : public testing::Test {
protected:
    void SetUp() override {
        selection.setStore(&multiSelectionStore());
        selection.setParameters(&parameters);
    }
    // The selection is given a pointer to this table, and tests edit the table afterwards and
    // expect the change to show. It is declared before the selection so that it is destroyed after
    // it.
    ParameterTable parameters = multiSelectionParameters();
    MultiSelection selection;
};

const QString kSeparator = QStringLiteral(",");

// The expected line comes from the writer of a single section, so the tests below check order,
// header and skipping and not the columns themselves. The result of find is dereferenced at once:
// pass only sections the store has, never kPickedMissing.
QString basicLine(const QString& section) {
    CsvCounters counters;
    return basicSectionCsvLine(multiSelectionParameters(),
                               *multiSelectionStore().find(QStringLiteral("CMH27KAS"), {section}),
                               kSeparator, counters);
}

// Same idea for the history, where one section may give several lines; they come joined, each with
// its line end.
QString historyLines(const QString& section) {
    CsvCounters counters;
    return historyCsvLines(multiSelectionStore(),
                           *multiSelectionStore().find(QStringLiteral("CMH27KAS"), {section}),
                           kSeparator, counters);
}

// The units compared here share the first key part and differ only in the second.
QString unitLines(qint32 unit) {
    CsvCounters counters;
    return hourlyTrafficCsvLines(multiSelectionStore(), kPickedUnitFirst, unit,
                                 HoursChoice::AsObserved, kSeparator, counters);
}

// The header function returns no line end, so it is added here to match the start of a whole CSV
// text.
QString header(SectionCsvLayout layout) {
    return sectionCsvHeader(layout, multiSelectionParameters(), kSeparator) +
           QStringLiteral("\r\n");
}

} // namespace

// After the section number come a ten-wide name and a seven-wide volume, each behind one blank.
// 1234 therefore gets three blanks of padding, and a missing value leaves its full width blank so
// that the columns stay aligned.
TEST_F(MultiSelectionTest, EntriesPadTextItemsOnTheRightAndNumbersOnTheLeft) {
    EXPECT_EQ(selection.entryText(kPickedFirst),
              QStringLiteral("13100010010 国道            1234"));
    EXPECT_EQ(selection.entryText(kPickedThird),
              QStringLiteral("13100010005 環状線               "));
    // Not in the census table: blanks of the same widths.
    EXPECT_EQ(selection.entryText(kPickedMissing), kPickedMissing + QString(1 + 10 + 1 + 7, u' '));
    EXPECT_EQ(selection.heading(), QStringLiteral("基本区間,名称,交通量"));

    // Column 0 means not shown. With both items off, the entry is the bare section number, without
    // a trailing blank. No rebuild is needed here, because the entry text and the heading follow
    // the table on each call.
    parameters.rows[1].multiSelectionColumn = 0;
    parameters.rows[2].multiSelectionColumn = 0;
    EXPECT_EQ(selection.entryText(kPickedFirst), kPickedFirst);
    EXPECT_EQ(selection.heading(), QStringLiteral("基本区間"));
}

// One selection is held in two orders, and each order has its own selected index. Adding, removing
// and clearing must keep both in step.
TEST_F(MultiSelectionTest, TogglingKeepsSectionOrderAndPickOrder) {
    // The numbers end in 020, 005 and 010 in this pick order, so sorting by section really changes
    // the sequence.
    for (const QString& section : {kPickedSecond, kPickedThird, kPickedFirst})
        EXPECT_TRUE(selection.toggle(section).added);
    EXPECT_EQ(selection.sections(SelectionOrder::BySection),
              QStringList({kPickedThird, kPickedFirst, kPickedSecond}));
    EXPECT_EQ(selection.sections(SelectionOrder::ByPick),
              QStringList({kPickedSecond, kPickedThird, kPickedFirst}));
    EXPECT_EQ(selection.entries(SelectionOrder::BySection)[1], selection.entryText(kPickedFirst));
    // The section added last is selected in both lists.
    EXPECT_EQ(selection.current(SelectionOrder::BySection), 1);
    EXPECT_EQ(selection.current(SelectionOrder::ByPick), 2);
    EXPECT_EQ(selection.countText(), QStringLiteral("3 区間選択"));

    // Picked again: removed; each list selects the entry now at its place,
    // or the one before it when the removed entry was the last.
    const MultiSelection::Toggled removed = selection.toggle(kPickedFirst);
    EXPECT_FALSE(removed.added);
    EXPECT_TRUE(removed.highlightAll);
    EXPECT_FALSE(selection.contains(kPickedFirst));
    EXPECT_EQ(selection.sections(SelectionOrder::BySection),
              QStringList({kPickedThird, kPickedSecond}));
    // By section, 020 moves up into the freed index 1. By pick, the removed entry was the last of
    // three, so the index falls back from 2 to 1.
    EXPECT_EQ(selection.current(SelectionOrder::BySection), 1);
    EXPECT_EQ(selection.current(SelectionOrder::ByPick), 1);
    EXPECT_EQ(selection.countText(), QStringLiteral("2 区間選択"));

    // A double-click in the pick-order list removes from both lists.
    EXPECT_EQ(selection.removeAt(SelectionOrder::ByPick, 0), kPickedSecond);
    EXPECT_EQ(selection.sections(SelectionOrder::BySection), QStringList({kPickedThird}));
    EXPECT_EQ(selection.current(SelectionOrder::BySection), 0);
    EXPECT_EQ(selection.current(SelectionOrder::ByPick), 0);
    // Only index 0 is left, so index 1 is out of range: an empty string comes back and nothing is
    // removed.
    EXPECT_TRUE(selection.removeAt(SelectionOrder::ByPick, 1).isEmpty());

    // Several at once: each toggled in turn.
    selection.toggleAll({kPickedFirst, kPickedThird, kPickedSecond, kPickedFirst});
    EXPECT_EQ(selection.sections(SelectionOrder::ByPick), QStringList({kPickedSecond}));

    // With no entries left there is no valid index, so the selected one is -1.
    selection.clear();
    EXPECT_TRUE(selection.isEmpty());
    EXPECT_EQ(selection.current(SelectionOrder::BySection), -1);
    EXPECT_EQ(selection.countText(), QStringLiteral("0 区間選択"));
}

// Normally an addition needs only its own section highlighted. After a search the map shows other
// sections, so the next addition has to ask for all, and that uses up the flag.
TEST_F(MultiSelectionTest, AfterASearchHighlightTheNextAdditionHighlightsAll) {
    EXPECT_FALSE(selection.toggle(kPickedFirst).highlightAll);
    selection.setSearchHighlighted(true);
    const MultiSelection::Toggled added = selection.toggle(kPickedSecond);
    EXPECT_TRUE(added.added);
    EXPECT_TRUE(added.highlightAll);
    EXPECT_FALSE(selection.searchHighlighted());
    // The flag was cleared by the addition before, so this one is back to highlighting itself
    // alone.
    EXPECT_FALSE(selection.toggle(kPickedThird).highlightAll);
    // A removal always highlights all again and ends the search highlight.
    selection.setSearchHighlighted(true);
    EXPECT_TRUE(selection.toggle(kPickedThird).highlightAll);
    EXPECT_FALSE(selection.searchHighlighted());
}

// Changing the shown items alters the entry texts but must not lose the pick order, which cannot
// be worked out again from the section numbers.
TEST_F(MultiSelectionTest, RebuildShowsTheNewItemsAndKeepsPickOrder) {
    for (const QString& section : {kPickedSecond, kPickedThird, kPickedFirst})
        selection.toggle(section);
    // Only the volume now, in column 1.
    parameters.rows[1].multiSelectionColumn = 1;
    parameters.rows[2].multiSelectionColumn = 0;
    // Nothing tells the selection that the table has changed, so the caller has to ask for the
    // entries to be built again.
    selection.rebuild();
    // Each entry is now the section, one blank and the seven-wide volume: 77 gets five blanks of
    // padding, and the section without a volume gets seven blanks.
    EXPECT_EQ(
        selection.entries(SelectionOrder::ByPick),
        QStringList({QStringLiteral("13100010020      77"), QStringLiteral("13100010005        "),
                     QStringLiteral("13100010010    1234")}));
    EXPECT_EQ(selection.sections(SelectionOrder::BySection),
              QStringList({kPickedThird, kPickedFirst, kPickedSecond}));
}

TEST(MultiSelectionCsv, SectionLayoutsFollowTheGivenOrderAndSkipUnknownSections) {
    const ParameterTable parameters = multiSelectionParameters();
    // The order is the reverse of the section order, with an unknown section in the middle, so
    // both sorting and stopping at the gap would show.
    const QStringList order{kPickedSecond, kPickedMissing, kPickedFirst};
    for (const SectionCsvLayout layout :
         {SectionCsvLayout::BasicSections, SectionCsvLayout::History}) {
        SCOPED_TRACE(int(layout));
        const SelectionCsvText csv =
            selectionCsvText(multiSelectionStore(), parameters, layout, false, order);
        // Both helpers have the same signature, so the choice gives a plain function pointer.
        const auto lines = layout == SectionCsvLayout::History ? historyLines : basicLine;
        EXPECT_EQ(csv.text, header(layout) + lines(kPickedSecond) + lines(kPickedFirst));
        // Only the sections found are counted: two of the three given.
        EXPECT_EQ(csv.counters.sections, 2);
    }
}

TEST(MultiSelectionCsv, UserItemsOnlyWithTheBasicSectionLayout) {
    const ParameterTable parameters = multiSelectionParameters();
    const QStringList order{kPickedFirst, kPickedSecond};
    const SelectionCsvText csv = selectionCsvText(multiSelectionStore(), parameters,
                                                  SectionCsvLayout::BasicSections, true, order);
    QString first = basicLine(kPickedFirst);
    QString second = basicLine(kPickedSecond);
    // The two characters cut off are the line end, so that the user field can be put before it.
    first.chop(2);
    second.chop(2);
    // The second section has no memo but still gets its comma; every line keeps the same number of
    // fields as the header.
    EXPECT_EQ(csv.text, header(SectionCsvLayout::BasicSections).chopped(2) +
                            QStringLiteral(",メモ\r\n") + first + QStringLiteral(",abc\r\n") +
                            second + QStringLiteral(",\r\n"));
    // One line for each section; the header is not counted.
    EXPECT_EQ(csv.counters, (CsvCounters{2, 2}));

    // The history ignores the option.
    EXPECT_EQ(
        selectionCsvText(multiSelectionStore(), parameters, SectionCsvLayout::History, true, order)
            .text,
        header(SectionCsvLayout::History) + historyLines(kPickedFirst) +
            historyLines(kPickedSecond));
}

// Hourly data belongs to a unit that several sections can share, so this layout follows the units
// and not the pick order, and must not repeat a unit.
TEST(MultiSelectionCsv, HourlyTrafficGivesEachUnitOnceInUnitOrder) {
    const ParameterTable parameters = multiSelectionParameters();
    const QString expected = header(SectionCsvLayout::HourlyTraffic) +
                             unitLines(kPickedTwelveHourUnit) + unitLines(kPickedAllDayUnit);
    // Guards the comparison below: if the helper gave nothing, the expected text would hold no
    // data for this unit and prove little.
    ASSERT_FALSE(unitLines(kPickedTwelveHourUnit).isEmpty());
    // Two sections of one unit, picked after the other unit's section.
    const SelectionCsvText csv =
        selectionCsvText(multiSelectionStore(), parameters, SectionCsvLayout::HourlyTraffic, false,
                         {kPickedThird, kPickedSecond, kPickedFirst});
    EXPECT_EQ(csv.text, expected);
    // In this layout the counter counts units: three sections were picked, but two of them share
    // one.
    EXPECT_EQ(csv.counters.sections, 2);
    EXPECT_EQ(csv.counters.lines, 13 + 27);

    // A selection larger than one statement takes: the units still once.
    QStringList many;
    // Fills the list with made-up numbers of the usual eleven digits: 47 and nine digits, from
    // 47000000000 to 47000001199.
    for (int i = 0; i < 1200; ++i)
        many.append(QStringLiteral("47%1").arg(i, 9, 10, QChar(u'0')));
    // After the two calls below, the known sections stand at index 0, 701 and 1202 of 1203. The
    // first and the last share a unit, so duplicates must be dropped over the whole list and not
    // just within one statement.
    many.insert(700, kPickedThird);
    many.append(kPickedFirst);
    many.prepend(kPickedSecond);
    EXPECT_EQ(selectionCsvText(multiSelectionStore(), parameters, SectionCsvLayout::HourlyTraffic,
                               false, many)
                  .text,
              expected);
}

// No layout may fail or add an empty line when there is nothing to write.
TEST(MultiSelectionCsv, AnEmptySelectionGivesTheHeaderAlone) {
    const ParameterTable parameters = multiSelectionParameters();
    for (const SectionCsvLayout layout :
         {SectionCsvLayout::BasicSections, SectionCsvLayout::HourlyTraffic,
          SectionCsvLayout::History}) {
        SCOPED_TRACE(int(layout));
        const SelectionCsvText csv =
            selectionCsvText(multiSelectionStore(), parameters, layout, false, {});
        EXPECT_EQ(csv.text, header(layout));
        EXPECT_EQ(csv.counters, CsvCounters{});
    }
}
