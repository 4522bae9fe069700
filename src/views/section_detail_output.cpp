/*
 * Builds the CSV text that the detail window writes out, in a layout chosen by the tab shown.
 * detailCsvText starts with the header and lets the builder for the layout append the section's
 * lines and update the counters, by which the caller can tell whether there was data.
 */
#include "views/section_detail_output.h"

#include "core/parameter_file.h"
#include "data/section_kind.h"
#include "data/table_row.h"
#include "data/table_store.h"

namespace m27 {

SectionCsvLayout detailOutputLayout(DetailTab tab) {
    switch (tab) {
    case DetailTab::HourlyTraffic:
        return SectionCsvLayout::HourlyTraffic;
    case DetailTab::History:
        return SectionCsvLayout::History;
    default:
        return SectionCsvLayout::BasicSections;
    }
}

DetailCsvText detailCsvText(const TableStore& store, const ParameterTable& parameters,
                            SectionCsvLayout layout, const QString& sectionNumber) {
    const QString separator = QStringLiteral(",");
    DetailCsvText out;
    out.text = sectionCsvHeader(layout, parameters, separator) + QStringLiteral("\r\n");
    if (sectionNumber.isEmpty())
        return out;
    const std::optional<TableRow> census = store.find(QStringLiteral("CMH27KAS"), {sectionNumber});
    // An unknown section, like an empty number, gives the header alone with untouched counters.
    if (!census)
        return out;
    switch (layout) {
    case SectionCsvLayout::BasicSections:
        out.text += basicSectionCsvLine(parameters, *census, separator, out.counters);
        break;
    case SectionCsvLayout::HourlyTraffic: {
        // Hourly lines are stored by traffic-volume unit, so the section's census row is used to
        // find that unit.
        const UnitNumber unit = unitOfRow(*census, kTrafficVolumeUnit);
        out.text += hourlyTrafficCsvLines(store, unit.first, unit.second, HoursChoice::AsObserved,
                                          separator, out.counters);
        break;
    }
    case SectionCsvLayout::History:
        out.text += historyCsvLines(store, *census, separator, out.counters);
        break;
    }
    return out;
}

} // namespace m27
