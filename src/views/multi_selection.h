#pragma once

#include "export/section_csv.h"

#include <QString>
#include <QStringList>
#include <QVector>

// The multiple selection of basic sections, without the window: the sections
// picked on the map or in the section list, each shown as one entry with the
// chosen census items, kept in two orders (section order and pick order), and
// the CSV text of the whole selection.
namespace m27 {

class TableStore;
struct ParameterTable;

// An item shown in the entries, in its column order.
struct ShownItem {
    bool isText = false; // text items are padded on the right, numbers on the left
    QString fieldName;   // field of "CMH27KAS"
    int width = 0;       // [characters]
    QString shortName;
};

// The rows with a multiSelectionColumn above 0, in column order, at most 20.
QVector<ShownItem> shownItems(const ParameterTable& parameters);

// "%d 区間選択".
QString selectionCountText(int count);

// Which list shows the selection.
enum class SelectionOrder { BySection = 0, ByPick = 1 };

class MultiSelection {
public:
    void setStore(const TableStore* store) { store_ = store; }
    void setParameters(const ParameterTable* parameters) { parameters_ = parameters; }

    // The entry of a section: its number, then for each shown item a blank
    // and the section's value padded to the item's width. A section missing
    // from the census table shows blanks.
    QString entryText(const QString& sectionNumber) const;
    // "基本区間" and the shown items' short names, comma separated.
    QString heading() const;

    int count() const { return int(byPick_.size()); }
    bool isEmpty() const { return byPick_.isEmpty(); }
    bool contains(const QString& sectionNumber) const;
    QStringList entries(SelectionOrder order) const;
    QStringList sections(SelectionOrder order = SelectionOrder::BySection) const;
    // The selected entry of each list, -1 for none.
    int current(SelectionOrder order) const;
    void setCurrent(SelectionOrder order, int index);
    QString countText() const { return selectionCountText(count()); }

    // After a section-number search highlighted one section alone on the
    // map, the next added section has every selected section highlighted
    // again instead of only itself.
    void setSearchHighlighted(bool on) { searchHighlighted_ = on; }
    bool searchHighlighted() const { return searchHighlighted_; }

    struct Toggled {
        bool added = false;        // otherwise removed
        bool highlightAll = false; // otherwise highlight the added section alone
    };
    // Adds the section (selected in both lists) or removes it when it is
    // already there (each list then selects the entry now at its place, the
    // one before when it was the last).
    Toggled toggle(const QString& sectionNumber);
    // Toggles each section in turn.
    void toggleAll(const QStringList& sectionNumbers);
    // Removes the entry at `index` of the list in `order` and the same
    // section from the other list. Returns the removed section, empty when
    // there is no such entry.
    QString removeAt(SelectionOrder order, int index);
    void clear();
    // Builds every entry again, in pick order, after the shown items changed.
    void rebuild();

private:
    struct Entry {
        QString section;
        QString text;
    };
    void add(const QString& sectionNumber);
    void remove(const QString& sectionNumber);

    const TableStore* store_ = nullptr;
    const ParameterTable* parameters_ = nullptr;
    QVector<Entry> bySection_;
    QVector<Entry> byPick_;
    int currentBySection_ = -1;
    int currentByPick_ = -1;
    bool searchHighlighted_ = false;
};

// The whole CSV text of a selection (header line first) and what the
// builders counted.
struct SelectionCsvText {
    QString text;
    CsvCounters counters;
};

// The selection's file in `layout`: the sections in the order given.
// Basic-section data and the history give each section's lines in that order
// (with the user items appended to the basic-section lines when asked);
// hourly traffic gives every traffic-volume unit of the sections once, in
// unit order, with the hours as observed. Sections missing from the census
// table are left out.
SelectionCsvText selectionCsvText(const TableStore& store, const ParameterTable& parameters,
                                  SectionCsvLayout layout, bool withUserItems,
                                  const QStringList& sectionNumbers);

} // namespace m27
