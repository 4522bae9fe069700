#pragma once

#include "views/census_history_table.h"
#include "views/detail_value.h"
#include "views/hourly_traffic_table.h"
#include "views/section_link_table.h"

#include <QHash>
#include <QLocale>
#include <QString>
#include <vector>

// Everything the section detail window shows for the section or survey unit
// last picked, worked out from the tables alone: the header and the value
// labels of the tabs, the hourly traffic, the census history and the links.
namespace m27 {

class TableStore;

class SectionDetailModel {
public:
    // Fills the model for `sectionNumber` while sections of `sectionKind`
    // are picked. Kind 1 fills every tab from the basic section; kinds 2, 3
    // and 4 fill the unit's number, its route and connections and the tabs of
    // that kind, and leave the rest empty. A section or unit the tables lack,
    // or another kind, leaves the model empty.
    static SectionDetailModel lookUp(const TableStore& store, const QString& sectionNumber,
                                     int sectionKind, const QLocale& locale = QLocale());

    // The section or unit was found.
    bool found() const { return found_; }

    // The value shown for a field: the census field's name for the fields
    // shown as stored or as a code text ("A06", "C_A3_11", "D05_1_1"), and
    // for the composed values "A01" (the section number with its suffix),
    // "B01", "C01", "D01" (the unit numbers), "A10_1_4" and "A10_2_4" (route
    // name with its note), "B39_1", "C39_1", "D39_1" (the FY2010 units) and
    // "C12" (the observation date). Empty for a field not shown.
    DetailValue value(const QString& field) const { return values_.value(field); }
    QString text(const QString& field) const { return values_.value(field).text; }
    const QHash<QString, DetailValue>& values() const { return values_; }

    const HourlyTrafficTable& hourlyTraffic() const { return hourly_; }
    const CensusHistoryTable& history() const { return history_; }
    const std::vector<SectionLinkRow>& links() const { return links_; }

    void set(const QString& field, const QString& text, bool italic = false) {
        values_.insert(field, DetailValue{text, italic && !text.isEmpty()});
    }

private:
    bool found_ = false;
    QHash<QString, DetailValue> values_;
    HourlyTrafficTable hourly_;
    CensusHistoryTable history_;
    std::vector<SectionLinkRow> links_;

    friend struct SectionDetailFill;
};

// The observation date of the traffic count (`C12`, "yyyymmdd" with its
// leading zeros possibly dropped): "平成%d年%d月%d日(%s)" with the locale's
// short weekday name for a valid date, otherwise "平成%d年%d月"; empty for
// an empty field.
QString observationDateText(const QString& field, const QLocale& locale = QLocale());

} // namespace m27
