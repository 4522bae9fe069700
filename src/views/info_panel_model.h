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
    A01_WK,  // full section number with its branch suffix
    A01,     // section number; other windows read the shown section from it
    A01_10,  // branch suffix
    B01,     // road-condition unit
    C01,     // traffic-volume unit
    D01,     // travel-speed unit
    A06,     // road kind
    A08,     // management
    A07,     // route number
    F11,     // route name
    A10_1_4, // start side: route name etc.
    A10_1_3, // start side: connected section
    A10_2_4, // end side: route name etc.
    A10_2_3, // end side: connected section
    A11,     // section length (tab 基本区間)
    A01_H22, // section number of the previous census
    E10,     // congestion degree
    B13,     // lanes (tab 道路状況)
    B23,     // representative roadside
    B17,     // signalised intersections per km
    B18,     // unsignalised intersections per km
    C05,     // 12-hour or 24-hour observation (tab 交通量)
    F14,     // name of the counting point
    C_A11,   // daytime 12-hour volume
    C_D11,   // 24-hour volume
    D06_1_1, // peak-time speed up (tab 旅行速度)
    D06_1_2, // peak-time speed down
    D06_2_1, // off-peak speed up
    D06_2_2, // off-peak speed down
};
inline constexpr int kInfoLabelCount = 29;

// The label's control name ("LBL_A01", "LBL_C_A11").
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

// The panel for the section `SEEK_SCTNO` while sections of `SELECT_KKN_ID` are
// picked: 1 fills everything from the basic section; 2, 3 and 4 fill the
// unit of that kind the section belongs to (its number, the unit's route and
// connections and the kind's own tab) and leave the basic section's labels
// empty. A section or unit the tables lack, or any other kind, gives the
// empty panel.
InfoPanelContent SCREEN_RIGHT_DATASHOW_CONTROL(const TableStore& store, const QString& SEEK_SCTNO,
                                               int SELECT_KKN_ID);

// The label texts one at a time, for the formats' own tests.
namespace info_panel_format {
QString sectionLength(qint64 tenthsOfKm);          // "%3.1f km"
QString routeNumber(qint64 number);                // "%4d"
QString congestion(const QString& e10);            // right-aligned in 6, one blank
QString intersectionDensity(const QString& field); // "%5.1f 箇所/km "; empty unless a number
QString volume12h(const QString& field);           // "%7.0n 台/12h "; empty unless an integer
QString volume24h(const QString& field);           // "%7.0n 台/24h "
QString travelSpeed(qint64 tenthsOfKmPerHour);     // "%5.1f km/h "; empty unless above 0
} // namespace info_panel_format

} // namespace m27
