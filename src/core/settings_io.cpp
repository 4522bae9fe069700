/*
 * Carries the settings between the ini file and the AppSettings records, largely through key
 * tables that serve both reading and writing. loadStartSettings comes first and fetches what is
 * needed before the windows are created; loadSettings then reads the rest, and each parses the
 * file anew. Both save functions pass a callback to saveSettings, which reloads the file, lets the
 * callback change its keys and writes it back. Values that need a limit, the screen size or a
 * different form in each direction are handled by hand beside the tables.
 */
#include "core/settings_io.h"

#include "core/ini_file.h"
#include "core/program_paths.h"
#include "core/setting_key.h"
#include "core/user_message.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <functional>

namespace m27 {

namespace {

const QString kMap = QStringLiteral("FM_MAP");
const QString kCheckBoxSection = QStringLiteral("Save");

IniFile loadForReading(const AppSettings& settings) {
    // A file that is missing or cannot be read is as good as an empty one:
    // every value takes its default.
    IniFile ini;
    ini.load(settings.filePath());
    return ini;
}

// FM_MAP. WinS is apart: it is read as "1 or not" but written as a flag.
using MapKey = SettingKey<MainWindowSettings>;
// The four ReadOnly rows are taken from the file but skipped by writeKeys, so a save leaves
// whatever the file holds for them. The other rows are overwritten with the values in memory.
const std::array<MapKey, 12> kMapKeys = {{
    {"Width", &MainWindowSettings::width},
    {"Height", &MainWindowSettings::height},
    {"Top", &MainWindowSettings::top},
    {"Left", &MainWindowSettings::left},
    {"PNLWID", &MainWindowSettings::panelWidth},
    {"Ori_Y", &MainWindowSettings::originY},
    {"Ori_X", &MainWindowSettings::originX},
    {"Scale", &MainWindowSettings::scaleDenominator},
    {"MINS", &MainWindowSettings::minScale, MapKey::ReadOnly},
    {"MAXS", &MainWindowSettings::maxScale, MapKey::ReadOnly},
    {"BKCOL", MapKey::Color{&MainWindowSettings::labelBackgroundColor}, MapKey::ReadOnly},
    {"FTCOL", MapKey::Color{&MainWindowSettings::labelTextColor}, MapKey::ReadOnly},
}};

// Save: the check boxes, all off by default.
const std::array<SettingKey<CheckBoxSettings>, 15> kCheckBoxKeys = {{
    {"DRA", &CheckBoxSettings::expressways},
    {"DRB", &CheckBoxSettings::nationalRoads},
    {"DRC", &CheckBoxSettings::majorLocalRoads},
    {"DRD", &CheckBoxSettings::prefecturalRoads},
    {"DRE", &CheckBoxSettings::otherRoads},
    {"SCTNO", &CheckBoxSettings::sectionNumbers},
    {"SCTTRF", &CheckBoxSettings::trafficVolumes},
    {"TRFSVY", &CheckBoxSettings::measuredOnly},
    {"H22OD", &CheckBoxSettings::sectionEnds2010},
    {"H27OD", &CheckBoxSettings::sectionEnds},
    {"RSNC", &CheckBoxSettings::sectionListShown},
    {"SCTC", &CheckBoxSettings::sectionDetailShown},
    {"TBLC", &CheckBoxSettings::correspondenceTableShown},
    {"SCRLIST", &CheckBoxSettings::sectionListInFront},
    {"SCRDTIL", &CheckBoxSettings::sectionDetailInFront},
}};

// FM_KKN after the list window's size and position (MAX is read apart).
const std::array<SettingKey<SectionListSettings>, 4> kSectionListKeys = {{
    {"PREF", &SectionListSettings::prefectureIndex},
    {"DR", &SectionListSettings::roadKindIndex},
    {"RSN", &SectionListSettings::routeNumber},
    {"CHKMSG", &SectionListSettings::confirmMoveOutsideView},
}};

// FM_RSN after the list window's size and position.
const std::array<SettingKey<RouteListSettings>, 4> kRouteListKeys = {{
    {"CHK", &RouteListSettings::narrowToFilter},
    {"PREF", &RouteListSettings::prefectureIndex},
    {"DR", &RouteListSettings::roadKindIndex},
    {"RSN", &RouteListSettings::routeNumber},
}};

// FM_KKNDTIL, FM_KKNMLTI and DRM_LINKINF: placements read at start.
const std::array<SettingKey<SectionDetailSettings>, 2> kSectionDetailKeys = {{
    {"TOP", &SectionDetailSettings::top},
    {"LEFT", &SectionDetailSettings::left},
}};
const std::array<SettingKey<MultiSelectionSettings>, 4> kMultiSelectionKeys = {{
    {"WIDTH", &MultiSelectionSettings::width},
    {"HEIGHT", &MultiSelectionSettings::height},
    {"TOP", &MultiSelectionSettings::top},
    {"LEFT", &MultiSelectionSettings::left},
}};
using LinkInfoKey = SettingKey<LinkInfoSettings>;
// The size goes one way only: it is saved, but a load leaves width and height in the record as
// they were. The position is both read and written.
const std::array<LinkInfoKey, 4> kLinkInfoKeys = {{
    {"WIDTH", &LinkInfoSettings::width, LinkInfoKey::WriteOnly},
    {"HEIGHT", &LinkInfoSettings::height, LinkInfoKey::WriteOnly},
    {"TOP", &LinkInfoSettings::top},
    {"LEFT", &LinkInfoSettings::left},
}};

// ITEM, LC, SWCHK and SWCOL: the choices shared by the census-item (FM_RANK,
// whose MAX is read apart) and the link-level (DRM_RANK) rank windows.
template <typename Record> std::array<SettingKey<Record>, 4> rankWindowKeys() {
    using Key = SettingKey<Record>;
    // Built anew on each call, because the member pointers differ per record type. Record must
    // have all four members under these names; a missing one fails to compile.
    return {{
        {"ITEM", &Record::itemIndex},
        {"LC", &Record::widthOrColor},
        {"SWCHK", &Record::colorOthers},
        {"SWCOL", typename Key::Color{&Record::othersColor}},
    }};
}

using PolygonRankKey = SettingKey<PolygonRankSettings>;
// Differs from the shared rank keys: there is no LC row, and PERMEATE is added.
const std::array<PolygonRankKey, 4> kPolygonRankKeys = {{
    {"ITEM", &PolygonRankSettings::itemIndex},
    {"SWCHK", &PolygonRankSettings::colorOthers},
    {"SWCOL", PolygonRankKey::Color{&PolygonRankSettings::othersColor}},
    {"PERMEATE", &PolygonRankSettings::transparency},
}};

const std::array<SettingKey<DataLabelSettings>, 2> kDataLabelKeys = {{
    {"ITEMUP", &DataLabelSettings::upperItemIndex},
    {"ITEMDW", &DataLabelSettings::lowerItemIndex},
}};

const std::array<SettingKey<AreaMapSettings>, 2> kAreaMapKeys = {{
    {"CSI", &AreaMapSettings::regionIndex},
    {"CHK", &AreaMapSettings::hideAtStart},
}};

// Section names used by the loading and the saving side alike. Renaming one makes the values
// already stored under the old name unreachable, and they then read as defaults.
const QString kSectionList = QStringLiteral("FM_KKN");
const QString kRouteList = QStringLiteral("FM_RSN");
const QString kSectionDetail = QStringLiteral("FM_KKNDTIL");
const QString kMultiSelection = QStringLiteral("FM_KKNMLTI");
const QString kLinkInfo = QStringLiteral("DRM_LINKINF");
const QString kRank = QStringLiteral("FM_RANK");
const QString kLinkRank = QStringLiteral("DRM_RANK");
const QString kPolygonRank = QStringLiteral("POLY_RANK");
const QString kDataLabels = QStringLiteral("FM_SWDat");
const QString kAreaMap = QStringLiteral("FM_AREA");
const QString kCorrespondenceTable = QStringLiteral("DRM_TBL");

// Reads the size and position of a list window and places it on the screen.
template <typename Record>
void readListWindow(const IniFile& ini, const QString& section, Record& record, QSize screen) {
    // On entry record.width and record.height must hold the defaults, since they serve as the
    // fallback for a missing key and are also passed to windowSizeWithin. The caller therefore
    // resets them before each call.
    record.width = windowSizeWithin(ini.readInteger(section, QStringLiteral("WIDTH"), record.width),
                                    record.width, screen.width());
    record.height =
        windowSizeWithin(ini.readInteger(section, QStringLiteral("HEIGHT"), record.height),
                         record.height, screen.height());
    // Comes after the size, which placeWindow needs in its final form. The position is passed as
    // optional values, so a missing LEFT or TOP stays distinct from a stored 0.
    const QPoint at = placeWindow(screen, QSize(record.width, record.height),
                                  readOptionalInteger(ini, section, QStringLiteral("LEFT")),
                                  readOptionalInteger(ini, section, QStringLiteral("TOP")));
    record.top = at.y();
    record.left = at.x();
}

// Stores the four values that readListWindow reads. An unknown position is not written, so a TOP
// or LEFT already in the loaded file stays there.
template <typename Record>
void writeListWindow(IniFile& ini, const QString& section, const Record& record) {
    ini.writeInteger(section, QStringLiteral("WIDTH"), record.width);
    ini.writeInteger(section, QStringLiteral("HEIGHT"), record.height);
    writeOptionalInteger(ini, section, QStringLiteral("TOP"), record.top);
    writeOptionalInteger(ini, section, QStringLiteral("LEFT"), record.left);
}

// Loads the file as it is now, lets `write` change it and saves it, so that
// keys written elsewhere or by hand stay. A failure is reported once per run;
// the file on disk and the values in memory are left as they were.
bool saveSettings(AppSettings& settings, const std::function<void(IniFile&)>& write) {
    const QString path = settings.filePath();
    IniFile ini;
    bool saved = false;
    // Writing over a file that exists but could not be read would lose the
    // keys kept only in it, such as the data folder, so that is a failure too.
    QString replaced;
    // Three cases: a file that loads is changed and saved, a file that does not exist is created
    // from an empty IniFile, and a file that exists but does not load skips `write` altogether and
    // leaves `saved` false.
    if (ini.load(path) || !QFileInfo::exists(path)) {
        write(ini);
        const cp932::WriteResult result = ini.save(path);
        saved = result.ok;
        replaced = result.unencodable;
    }
    // A save can succeed and still have replaced characters. This warning has no once-per-run
    // flag, so it appears at each save for as long as such a character is in the settings.
    if (saved && !replaced.isEmpty()) {
        showUserMessage(MessageKind::Warning,
                        QStringLiteral("設定ファイルに保存できない文字「%1」があります。\r\n"
                                       "この文字は「?」として保存しました。\r\n\r\n")
                                .arg(replaced) +
                            QDir::toNativeSeparators(path));
    }
    // The flag lives in the settings object and is set before the message is shown. A later
    // successful save does not clear it, so a second failure is signalled only by the return
    // value.
    if (!saved && !settings.saveFailureReported) {
        settings.saveFailureReported = true;
        showUserMessage(
            MessageKind::Warning,
            QStringLiteral("設定ファイルを保存できませんでした。\r\n"
                           "今回変更した設定は次回の起動時には反映されません。\r\n\r\n") +
                QDir::toNativeSeparators(path));
    }
    return saved;
}

} // namespace

// An explicit path takes precedence over the standard one. Loading and saving both ask here, so
// they work on the same file.
QString AppSettings::filePath() const {
    return path.isEmpty() ? settingsFilePath() : path;
}

void loadStartSettings(AppSettings& settings, QSize screen) {
    const IniFile ini = loadForReading(settings);
    const QString current = QStringLiteral("CURRENT");
    const QString debug = QStringLiteral("DEBUG");
    StartSettings& s = settings.start;
    const StartSettings defaults;

    s.dataFolder = ini.readString(QStringLiteral("CD"), QStringLiteral("Dir"), defaultDataFolder());
    // The start screen stays a few seconds at most, however long WAIT says.
    s.startScreenMs =
        std::clamp(ini.readInteger(current, QStringLiteral("WAIT"), defaults.startScreenMs), 0,
                   kLongestStartScreenMs);
    s.title = ini.readString(current, QStringLiteral("TTL"), defaults.title);
    s.titleLine1 = ini.readString(current, QStringLiteral("TTL1"), defaults.titleLine1);
    s.titleLine2 = ini.readString(current, QStringLiteral("TTL2"), defaults.titleLine2);
    s.titleLine3 = ini.readString(current, QStringLiteral("TTL3"), defaults.titleLine3);
    s.userId = ini.readInteger(debug, QStringLiteral("USERID"), defaults.userId);
    s.openRouteTable = ini.readInteger(debug, QStringLiteral("CHISEIID"), defaults.openRouteTable);

    MainWindowSettings& map = settings.mainWindow;
    // The stored Width and Height are not read at this point; the fallback position is worked out
    // for a 1024 x 768 window. loadSettings later repeats this with the stored size.
    map.width = 1024;
    map.height = 768;
    const QPoint centred = centredMainWindowPosition(screen, QSize(map.width, map.height));
    // Top and Left fall back separately: a file with only Top keeps that value and takes the
    // centred Left.
    map.top = ini.readInteger(kMap, QStringLiteral("Top"), centred.y());
    map.left = ini.readInteger(kMap, QStringLiteral("Left"), centred.x());

    // These windows place themselves when they are created, which is before
    // the remaining settings are read.
    readKeys(ini, kSectionDetail, kSectionDetailKeys, settings.sectionDetail);
    readKeys(ini, kMultiSelection, kMultiSelectionKeys, settings.multiSelection);
    readKeys(ini, kLinkInfo, kLinkInfoKeys, settings.linkInfo);
}

void loadSettings(AppSettings& settings, QSize screen) {
    const IniFile ini = loadForReading(settings);

    MainWindowSettings& map = settings.mainWindow;
    // Top and Left default to the centred position of the size read first.
    MainWindowSettings mapDefaults;
    // First pass, needed for width and height. Its Top and Left are provisional and are replaced
    // by the second pass.
    readKeys(ini, kMap, kMapKeys, map, mapDefaults);
    const QPoint centred = centredMainWindowPosition(screen, QSize(map.width, map.height));
    mapDefaults.top = centred.y();
    mapDefaults.left = centred.x();
    // Reads the whole table again with the centred position as the new default. The file contents
    // and the other defaults are unchanged, so the remaining rows get the same values as before;
    // only a missing or invalid Top or Left comes out differently.
    readKeys(ini, kMap, kMapKeys, map, mapDefaults);
    // Any number other than 1, such as 2 or -1, reads as not maximized, and so does a missing key.
    map.maximized = ini.readInteger(kMap, QStringLiteral("WinS"), 0) == 1;
    // Has to follow both passes and the WinS line, which would overwrite a correction made
    // earlier.
    keepMainWindowSettingsSane(map, screen);

    readDisplaySettings(ini, settings.display, settings.displayDefaults);
    readKeys(ini, kCheckBoxSection, kCheckBoxKeys, settings.checkBoxes);

    RankSettings& r = settings.rank;
    // A MAX above kMaxListItems is cut down to it in memory only. MAX is not among the saved keys,
    // so the number in the file stays as written there.
    r.maxItems = std::min(ini.readInteger(kRank, QStringLiteral("MAX"), RankSettings{}.maxItems),
                          kMaxListItems);
    readKeys(ini, kRank, rankWindowKeys<RankSettings>(), r);
    r.legendCorner = ini.readInteger(kRank, QStringLiteral("LEGEND"), RankSettings{}.legendCorner);
    // Valid corners are 0 to 4. A value outside goes back to the default and not to the nearest
    // end, so 7 does not become 4.
    if (r.legendCorner < 0 || r.legendCorner > 4)
        r.legendCorner = RankSettings{}.legendCorner;
    readKeys(ini, kDataLabels, kDataLabelKeys, settings.dataLabels);
    readKeys(ini, kAreaMap, kAreaMapKeys, settings.areaMap);

    const RouteListSettings routeDefaults;
    RouteListSettings& routeList = settings.routeList;
    // readListWindow takes the record's size as its fallback. Without this reset, a second load
    // would fall back to the size of the earlier one instead of the default. The section list and
    // the correspondence table below are reset for the same reason.
    routeList.width = routeDefaults.width;
    routeList.height = routeDefaults.height;
    readListWindow(ini, kRouteList, routeList, screen);
    readKeys(ini, kRouteList, kRouteListKeys, routeList);

    const SectionListSettings listDefaults;
    SectionListSettings& sectionList = settings.sectionList;
    // Limited like the rank window's MAX above, and likewise not written back on saving.
    sectionList.maxItems = std::min(
        ini.readInteger(kSectionList, QStringLiteral("MAX"), listDefaults.maxItems), kMaxListItems);
    sectionList.width = listDefaults.width;
    sectionList.height = listDefaults.height;
    readListWindow(ini, kSectionList, sectionList, screen);
    readKeys(ini, kSectionList, kSectionListKeys, sectionList);

    // The same four keys as FM_RANK, from their own section and into their own record; this window
    // has no MAX or LEGEND.
    readKeys(ini, kLinkRank, rankWindowKeys<LinkRankSettings>(), settings.linkRank);
    readKeys(ini, kPolygonRank, kPolygonRankKeys, settings.polygonRank);

    CorrespondenceTableSettings& table = settings.correspondenceTable;
    const CorrespondenceTableSettings tableDefaults;
    table.width = tableDefaults.width;
    table.height = tableDefaults.height;
    // Size and position are all that is stored for this window, so no key table follows.
    readListWindow(ini, kCorrespondenceTable, table, screen);
}

// Writes the window records and check boxes in one go. The data folder, the titles and the display
// settings are not among them; they survive because saveSettings starts from the file's current
// contents. The result is false if the file could not be written.
bool saveWindowSettings(AppSettings& settings) {
    return saveSettings(settings, [&settings](IniFile& ini) {
        // Written apart from kMapKeys, which has no row for it, and ahead of that table, so it
        // comes first in the section of a fresh file.
        ini.writeBool(kMap, QStringLiteral("WinS"), settings.mainWindow.maximized);
        writeKeys(ini, kMap, kMapKeys, settings.mainWindow);
        writeKeys(ini, kCheckBoxSection, kCheckBoxKeys, settings.checkBoxes);
        // Size and position go before the table rows, which keeps a fresh file in the order
        // described at the key tables.
        writeListWindow(ini, kSectionList, settings.sectionList);
        writeKeys(ini, kSectionList, kSectionListKeys, settings.sectionList);
        writeKeys(ini, kSectionDetail, kSectionDetailKeys, settings.sectionDetail);
        writeKeys(ini, kMultiSelection, kMultiSelectionKeys, settings.multiSelection);
        writeKeys(ini, kRank, rankWindowKeys<RankSettings>(), settings.rank);
        // Written by hand like it is read, since the key table shared with the link-level window
        // has no row for it.
        ini.writeInteger(kRank, QStringLiteral("LEGEND"), settings.rank.legendCorner);
        writeKeys(ini, kDataLabels, kDataLabelKeys, settings.dataLabels);
        writeKeys(ini, kAreaMap, kAreaMapKeys, settings.areaMap);
        writeListWindow(ini, kRouteList, settings.routeList);
        writeKeys(ini, kRouteList, kRouteListKeys, settings.routeList);
        writeKeys(ini, kPolygonRank, kPolygonRankKeys, settings.polygonRank);
        writeKeys(ini, kLinkInfo, kLinkInfoKeys, settings.linkInfo);
        writeKeys(ini, kLinkRank, rankWindowKeys<LinkRankSettings>(), settings.linkRank);
        writeListWindow(ini, kCorrespondenceTable, settings.correspondenceTable);
    });
}

// Writes the display settings alone, so window changes not yet saved stay out of the file. The
// in-house mode comes from settings.start, so loadStartSettings must have run for it to reflect
// the file.
bool saveDisplaySettings(AppSettings& settings) {
    return saveSettings(settings, [&settings](IniFile& ini) {
        writeDisplaySettings(ini, settings.display, settings.start.inHouseMode());
    });
}

} // namespace m27
