#pragma once

#include <QString>
#include <array>

// What the section info panel shows for the section or survey unit last
// picked: the text of each of its 29 value labels and whether the value is an
// estimate (shown in italics). Worked out from the tables alone, so the panel
// widget only puts the texts on its labels.
namespace m27 {

class TableStore;

// The value labels of the panel, in the order they appear.
enum class InfoLabel : int {
    FullSectionNumber,         // full section number with its branch suffix
    SectionNumber,             // section number; other windows read the shown section from it
    BranchSuffix,              // branch suffix
    RoadConditionUnit,         // road-condition unit
    TrafficVolumeUnit,         // traffic-volume unit
    TravelSpeedUnit,           // travel-speed unit
    RoadKind,                  // road kind
    Management,                // management
    RouteNumber,               // route number
    RouteName,                 // route name
    StartConnectionName,       // start side: route name etc.
    StartConnectedSection,     // start side: connected section
    EndConnectionName,         // end side: route name etc.
    EndConnectedSection,       // end side: connected section
    SectionLength,             // section length (tab 基本区間)
    PreviousSectionNumber,     // section number of the previous census
    CongestionDegree,          // congestion degree
    Lanes,                     // lanes (tab 道路状況)
    Roadside,                  // representative roadside
    SignalisedIntersections,   // signalised intersections per km
    UnsignalisedIntersections, // unsignalised intersections per km
    ObservationHours,          // 12-hour or 24-hour observation (tab 交通量)
    CountingPoint,             // name of the counting point
    Volume12h,                 // daytime 12-hour volume
    Volume24h,                 // 24-hour volume
    PeakSpeedUp,               // peak-time speed up (tab 旅行速度)
    PeakSpeedDown,             // peak-time speed down
    OffPeakSpeedUp,            // off-peak speed up
    OffPeakSpeedDown,          // off-peak speed down
};
inline constexpr int kInfoLabelCount = 29;

// The label's control name ("sectionNumberLabel", "volume12hLabel").
QString infoLabelName(InfoLabel label);

struct InfoPanelContent {
    std::array<QString, kInfoLabelCount> texts;
    std::array<bool, kInfoLabelCount> italics{};
    // The section or unit was found; false leaves the panel in its empty state.
    bool found = false;

    // Every label empty, the full section number showing its placeholder.
    static InfoPanelContent empty();

    const QString& text(InfoLabel label) const { return texts[size_t(label)]; }
    bool italic(InfoLabel label) const { return italics[size_t(label)]; }
    // A label's tooltip is its text; an empty label has none.
    QString toolTip(InfoLabel label) const { return text(label); }

    void set(InfoLabel label, const QString& text, bool italic = false) {
        texts[size_t(label)] = text;
        italics[size_t(label)] = italic && !text.isEmpty();
    }
};

// The panel for the section `sectionNumber` while sections of `sectionKind` are
// picked: 1 fills everything from the basic section; 2, 3 and 4 fill the
// unit of that kind the section belongs to (its number, the unit's route and
// connections and the kind's own tab) and leave the basic section's labels
// empty. A section or unit the tables lack, or any other kind, gives the
// empty panel.
InfoPanelContent lookUpSection(const TableStore& store, const QString& sectionNumber,
                               int sectionKind);

// The label texts one at a time, for the formats' own tests.
namespace info_panel_format {
QString sectionLength(qint64 tenthsOfKm);            // "%3.1f km"
QString routeNumber(qint64 number);                  // "%4d"
QString congestion(const QString& congestionDegree); // right-aligned in 6, one blank
QString intersectionDensity(const QString& field);   // "%5.1f 箇所/km "; empty unless a number
QString volume12h(const QString& field);             // "%7.0n 台/12h "; empty unless an integer
QString volume24h(const QString& field);             // "%7.0n 台/24h "
QString travelSpeed(qint64 tenthsOfKmPerHour);       // "%5.1f km/h "; empty unless above 0
} // namespace info_panel_format

} // namespace m27
