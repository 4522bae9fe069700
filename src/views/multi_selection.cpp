/*
 * Keeps a set of picked sections in two parallel lists, one sorted by section number and one in
 * pick order, and writes the selection out as CSV. Both lists hold the same sections, and add and
 * remove change them together along with each list's current index. An entry's text is composed
 * when the section is added, from the census record and the items the parameter table marks as
 * shown, so rebuild is needed once those items change. The CSV function is independent of the
 * class and works on any list of section numbers.
 */
#include "views/multi_selection.h"

#include "core/parameter_file.h"
#include "core/text_number.h"
#include "core/window_settings.h"
#include "data/table_row.h"
#include "data/table_store.h"

#include <algorithm>
#include <set>
#include <utility>

namespace m27 {

namespace {

const QString kCensusTable = QStringLiteral("CMH27KAS");
const QString kSeparator = QStringLiteral(",");
const QString kLineEnd = QStringLiteral("\r\n");

// Sections per statement when the traffic-volume units are looked up, well
// below the engine's limit of bound values.
constexpr int kUnitQueryBatch = 500;

// The traffic-volume units of the sections, each once, in unit order.
std::set<std::pair<qint64, qint64>> trafficUnitsOf(const TableStore& store,
                                                   const QStringList& sections) {
    // GROUP BY removes duplicates only within one statement, so the set merges units that turn up
    // in several batches and keeps them ordered by C01, then C02. 1200 sections make batches of
    // 500, 500 and 200; an empty list runs no query.
    std::set<std::pair<qint64, qint64>> units;
    for (qsizetype start = 0; start < sections.size(); start += kUnitQueryBatch) {
        const QStringList batch = sections.mid(start, kUnitQueryBatch);
        // One placeholder goes with each bound value, so both lists must grow together.
        QStringList marks;
        QVariantList values;
        for (const QString& section : batch) {
            marks.append(QStringLiteral("?"));
            values.append(section);
        }
        const QueryResult result =
            store.query(TableDatabase::DataFolder,
                        QStringLiteral("SELECT C01, C02 FROM CMH27SERCH WHERE SCT_NO IN (%1) "
                                       "GROUP BY C01, C02 ORDER BY C01, C02")
                            .arg(marks.join(QStringLiteral(", "))),
                        values);
        for (const TableRow& row : result.rows)
            units.insert({row.integer(0), row.integer(1)});
    }
    return units;
}

QString withoutLineEnd(QString line) {
    if (line.endsWith(kLineEnd))
        line.chop(kLineEnd.size());
    return line;
}

} // namespace

QVector<ShownItem> shownItems(const ParameterTable& parameters) {
    // The column number is kept beside each item only for sorting. Rows with columns 3, 0 and 1
    // give the items of column 1 and then 3; 0 means not shown.
    QVector<std::pair<int, ShownItem>> placed;
    for (const ParameterRow& row : parameters.rows)
        if (row.multiSelectionColumn > 0 && row.multiSelectionColumn <= kMaxListItems)
            placed.append({row.multiSelectionColumn, ShownItem{row.textKind != 0, row.fieldName,
                                                               row.numberWidth, row.shortName}});
    // A stable sort keeps rows that share a column number in table order.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QVector<ShownItem> items;
    for (const auto& [column, item] : placed)
        items.append(item);
    return items;
}

QString selectionCountText(int count) {
    return QStringLiteral("%1 区間選択").arg(count);
}

QString MultiSelection::entryText(const QString& sectionNumber) const {
    QString text = sectionNumber;
    // Without a parameter table the entry is just the section number.
    if (!parameters_)
        return text;
    std::optional<TableRow> census;
    if (store_)
        census = store_->find(kCensusTable, {sectionNumber});
    for (const ShownItem& item : shownItems(*parameters_)) {
        // A missing record gives an empty value that is still padded to the item's width, so the
        // columns of all entries stay aligned.
        const QString value = census ? census->text(item.fieldName) : QString();
        text += u' ';
        text += item.isText ? padRight(value, item.width) : padLeft(value, item.width);
    }
    return text;
}

QString MultiSelection::heading() const {
    QString text = QStringLiteral("基本区間");
    if (parameters_)
        for (const ShownItem& item : shownItems(*parameters_))
            text += kSeparator + item.shortName;
    return text;
}

bool MultiSelection::contains(const QString& sectionNumber) const {
    return std::any_of(byPick_.begin(), byPick_.end(),
                       [&](const Entry& e) { return e.section == sectionNumber; });
}

QStringList MultiSelection::entries(SelectionOrder order) const {
    QStringList texts;
    for (const Entry& e : order == SelectionOrder::BySection ? bySection_ : byPick_)
        texts.append(e.text);
    return texts;
}

QStringList MultiSelection::sections(SelectionOrder order) const {
    QStringList numbers;
    for (const Entry& e : order == SelectionOrder::BySection ? bySection_ : byPick_)
        numbers.append(e.section);
    return numbers;
}

int MultiSelection::current(SelectionOrder order) const {
    return order == SelectionOrder::BySection ? currentBySection_ : currentByPick_;
}

void MultiSelection::setCurrent(SelectionOrder order, int index) {
    // Both lists have the same length, so count() bounds the index for either order. Anything
    // outside becomes -1.
    const int valid = index >= 0 && index < count() ? index : -1;
    (order == SelectionOrder::BySection ? currentBySection_ : currentByPick_) = valid;
}

// Does not test for duplicates; toggle and toggleAll call contains first, and rebuild starts from
// emptied lists.
void MultiSelection::add(const QString& sectionNumber) {
    const Entry entry{sectionNumber, entryText(sectionNumber)};
    const auto at =
        std::upper_bound(bySection_.begin(), bySection_.end(), entry,
                         [](const Entry& a, const Entry& b) { return a.section < b.section; });
    // The index is taken before the insertion, which invalidates the iterator. Adding "200" to
    // "100" and "300" gives index 1, the place the new entry then occupies.
    currentBySection_ = int(at - bySection_.begin());
    bySection_.insert(at, entry);
    byPick_.append(entry);
    currentByPick_ = int(byPick_.size()) - 1;
}

// The section usually sits at different places in the two lists, so each is searched and its
// current index set separately. A list without the section keeps its current index.
void MultiSelection::remove(const QString& sectionNumber) {
    const auto removeFrom = [&](QVector<Entry>& list, int& current) {
        const auto at = std::find_if(list.begin(), list.end(),
                                     [&](const Entry& e) { return e.section == sectionNumber; });
        if (at == list.end())
            return;
        const int index = int(at - list.begin());
        list.erase(at);
        // The current index moves to the gap even if another entry was current. Removing index 2
        // of three entries gives min(2, 1) = 1, and emptying the list gives -1.
        current = list.isEmpty() ? -1 : std::min(index, int(list.size()) - 1);
    };
    removeFrom(bySection_, currentBySection_);
    removeFrom(byPick_, currentByPick_);
}

MultiSelection::Toggled MultiSelection::toggle(const QString& sectionNumber) {
    Toggled result;
    if (contains(sectionNumber)) {
        remove(sectionNumber);
        result.highlightAll = true;
        searchHighlighted_ = false;
        return result;
    }
    add(sectionNumber);
    result.added = true;
    // The flag is read before it is reset, because it applies to one toggle only.
    result.highlightAll = searchHighlighted_;
    searchHighlighted_ = false;
    return result;
}

// A section listed twice is added and then removed again. The search highlight flag is left as it
// is, unlike in toggle.
void MultiSelection::toggleAll(const QStringList& sectionNumbers) {
    for (const QString& section : sectionNumbers) {
        if (contains(section))
            remove(section);
        else
            add(section);
    }
}

QString MultiSelection::removeAt(SelectionOrder order, int index) {
    const QVector<Entry>& list = order == SelectionOrder::BySection ? bySection_ : byPick_;
    if (index < 0 || index >= list.size())
        return {};
    // Has to be a copy: remove erases the entry while still comparing against the number passed to
    // it.
    const QString section = list[index].section;
    remove(section);
    return section;
}

// Leaves the search highlight flag unchanged.
void MultiSelection::clear() {
    bySection_.clear();
    byPick_.clear();
    currentBySection_ = -1;
    currentByPick_ = -1;
}

void MultiSelection::rebuild() {
    // The numbers are copied out before clear() empties the lists. Adding them in pick order
    // restores both orders, and the section picked last ends up current in both lists.
    const QStringList picked = sections(SelectionOrder::ByPick);
    clear();
    for (const QString& section : picked)
        add(section);
}

SelectionCsvText selectionCsvText(const TableStore& store, const ParameterTable& parameters,
                                  SectionCsvLayout layout, bool withUserItems,
                                  const QStringList& sectionNumbers) {
    // User items go with the basic-section layout only; for the other layouts the request is
    // ignored.
    const bool userItems = withUserItems && layout == SectionCsvLayout::BasicSections;
    SelectionCsvText out;
    out.text = sectionCsvHeader(layout, parameters, kSeparator);
    if (userItems)
        out.text += kSeparator + userItemHeader(store, kSeparator);
    out.text += kLineEnd;

    // These lines belong to traffic units and not to sections, so two sections sharing a unit
    // produce its lines once. The order of the section numbers has no effect here.
    if (layout == SectionCsvLayout::HourlyTraffic) {
        for (const auto& [prefix, number] : trafficUnitsOf(store, sectionNumbers))
            out.text += hourlyTrafficCsvLines(store, qint32(prefix), qint32(number),
                                              HoursChoice::AsObserved, kSeparator, out.counters);
        return out;
    }

    // The item list is read once, ahead of the loop, and reused for each section.
    const QStringList items = userItems ? userItemList(store) : QStringList();
    for (const QString& section : sectionNumbers) {
        const std::optional<TableRow> census = store.find(kCensusTable, {section});
        if (!census)
            continue;
        if (layout == SectionCsvLayout::History) {
            out.text += historyCsvLines(store, *census, kSeparator, out.counters);
        } else if (userItems) {
            // The finished line already ends in CR LF, which must come off before the user values
            // are appended and go back on after them: "a,b\r\n" with "x" becomes "a,b,x\r\n".
            out.text +=
                withoutLineEnd(basicSectionCsvLine(parameters, *census, kSeparator, out.counters)) +
                kSeparator + userItemValues(store, section, items, kSeparator) + kLineEnd;
        } else {
            out.text += basicSectionCsvLine(parameters, *census, kSeparator, out.counters);
        }
    }
    return out;
}

} // namespace m27
