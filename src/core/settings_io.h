#pragma once

#include "core/display_settings.h"
#include "core/window_settings.h"

#include <QSize>
#include <QString>

namespace m27 {

// The title of the application, the default of CURRENT / TTL.
inline constexpr char16_t kApplicationTitle[] = u"H27交通センサス閲覧システム";

// Sections CD, CURRENT and DEBUG: values that only an administrator edits, by
// hand. They are read at start and never written.
// The longest the start screen is kept [ms], whatever WAIT says.
inline constexpr int kLongestStartScreenMs = 10000;

struct StartSettings {
    QString dataFolder;       // data folder, used as it stands
    int startScreenMs = 3000; // [ms] the start-up screen stays this long (WAIT, 0 ... 10 s)
    QString title = QString::fromUtf16(kApplicationTitle);
    QString titleLine1 = QStringLiteral("平成27年度　全国道路・街路交通情勢調査");
    QString titleLine2 = QStringLiteral("一般交通量調査");
    QString titleLine3;
    int userId = 0;         // 1: in-house mode
    int openRouteTable = 0; // 1: the route table CEN_RSN is opened as well

    bool inHouseMode() const { return userId == 1; }

    bool operator==(const StartSettings&) const = default;
};

// Every value of the settings file, held for the whole run. The sections read
// at start fill `start` and the main window's position; the rest are read at
// the first initialisation. Windows read their records from here and write
// their current values back before a save.
struct AppSettings {
    // The settings file; empty means settingsFilePath() beside the program.
    QString path;

    StartSettings start;
    MainWindowSettings mainWindow;
    CheckBoxSettings checkBoxes;
    DisplaySettings display;         // DSP_SET, DSP_MOD, FNT_SET, ZEV
    DisplaySettings displayDefaults; // what "初期値" restores
    SectionListSettings sectionList;
    SectionDetailSettings sectionDetail;
    MultiSelectionSettings multiSelection;
    RouteListSettings routeList;
    RankSettings rank;
    LinkRankSettings linkRank;
    PolygonRankSettings polygonRank;
    DataLabelSettings dataLabels;
    AreaMapSettings areaMap;
    CorrespondenceTableSettings correspondenceTable;
    LinkInfoSettings linkInfo;

    // A failed save is reported once per run; later failures stay quiet.
    bool saveFailureReported = false;

    QString filePath() const;
};

// Reads what the main window needs while it is created: CD, CURRENT, DEBUG,
// and FM_MAP Top and Left for a 1024 x 768 window (default: centred on a
// screen of `screen`). Also reads the stored placements of the windows that
// place themselves when created (FM_KKNDTIL, FM_KKNMLTI, DRM_LINKINF).
void loadStartSettings(AppSettings& settings, QSize screen);

// Reads every other section: the main window with its view (the scale kept
// within MINS ... MAXS), the display settings with `displayDefaults` as their
// defaults, the check boxes and the list and rank windows (list windows placed
// on a screen of `screen`; MAX above 20 taken as 20).
void loadSettings(AppSettings& settings, QSize screen);

// Writes the window placements, the view and the window choices. Keys that
// are only read are left as they are in the file.
bool saveWindowSettings(AppSettings& settings);

// Writes the display settings (DSP_SET, DSP_MOD, FNT_SET; ZEV only in in-house
// mode).
bool saveDisplaySettings(AppSettings& settings);

} // namespace m27
