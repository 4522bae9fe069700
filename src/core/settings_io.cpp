#include "core/settings_io.h"

#include "core/ini_file.h"
#include "core/program_paths.h"
#include "core/user_message.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <functional>
#include <limits>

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

// Reads an optional position or size: a missing or invalid value stays unknown.
std::optional<int> readOptional(const IniFile& ini, const QString& section, const char* key) {
    const std::optional<QString> text = ini.value(section, QLatin1String(key));
    if (!text)
        return std::nullopt;
    const std::optional<qint64> number = IniFile::parseInteger(*text);
    if (!number || *number < std::numeric_limits<int>::min() ||
        *number > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*number);
}

void writeOptional(IniFile& ini, const QString& section, const char* key,
                   std::optional<int> value) {
    if (value)
        ini.writeInteger(section, QLatin1String(key), *value);
}

// Reads the size and position of a list window and places it on the screen.
template <typename Record>
void readListWindow(const IniFile& ini, const QString& section, Record& record, QSize screen) {
    record.width = ini.readInteger(section, QStringLiteral("WIDTH"), record.width);
    record.height = ini.readInteger(section, QStringLiteral("HEIGHT"), record.height);
    const QPoint at =
        placeWindow(screen, QSize(record.width, record.height), readOptional(ini, section, "LEFT"),
                    readOptional(ini, section, "TOP"));
    record.top = at.y();
    record.left = at.x();
}

template <typename Record>
void writeListWindow(IniFile& ini, const QString& section, const Record& record) {
    ini.writeInteger(section, QStringLiteral("WIDTH"), record.width);
    ini.writeInteger(section, QStringLiteral("HEIGHT"), record.height);
    writeOptional(ini, section, "TOP", record.top);
    writeOptional(ini, section, "LEFT", record.left);
}

// ITEM, LC, SWCHK and SWCOL: the choices shared by the census-item and the
// link-level rank windows.
template <typename Record>
void readRankWindow(const IniFile& ini, const QString& section, Record& record) {
    const Record defaults;
    record.itemIndex = ini.readInteger(section, QStringLiteral("ITEM"), defaults.itemIndex);
    record.widthOrColor = ini.readInteger(section, QStringLiteral("LC"), defaults.widthOrColor);
    record.colorOthers = ini.readBool(section, QStringLiteral("SWCHK"), defaults.colorOthers);
    record.othersColor = ini.readColor(section, QStringLiteral("SWCOL"), defaults.othersColor);
}

template <typename Record>
void writeRankWindow(IniFile& ini, const QString& section, const Record& record) {
    ini.writeInteger(section, QStringLiteral("ITEM"), record.itemIndex);
    ini.writeInteger(section, QStringLiteral("LC"), record.widthOrColor);
    ini.writeBool(section, QStringLiteral("SWCHK"), record.colorOthers);
    ini.writeColor(section, QStringLiteral("SWCOL"), record.othersColor);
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
    if (ini.load(path) || !QFileInfo::exists(path)) {
        write(ini);
        const cp932::WriteResult result = ini.save(path);
        saved = result.ok;
        replaced = result.unencodable;
    }
    if (saved && !replaced.isEmpty()) {
        showUserMessage(MessageKind::Warning,
                        QStringLiteral("設定ファイルに保存できない文字「%1」があります。\r\n"
                                       "この文字は「?」として保存しました。\r\n\r\n")
                                .arg(replaced) +
                            QDir::toNativeSeparators(path));
    }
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
    s.startScreenMs = ini.readInteger(current, QStringLiteral("WAIT"), defaults.startScreenMs);
    s.title = ini.readString(current, QStringLiteral("TTL"), defaults.title);
    s.titleLine1 = ini.readString(current, QStringLiteral("TTL1"), defaults.titleLine1);
    s.titleLine2 = ini.readString(current, QStringLiteral("TTL2"), defaults.titleLine2);
    s.titleLine3 = ini.readString(current, QStringLiteral("TTL3"), defaults.titleLine3);
    s.userId = ini.readInteger(debug, QStringLiteral("USERID"), defaults.userId);
    s.openRouteTable = ini.readInteger(debug, QStringLiteral("CHISEIID"), defaults.openRouteTable);

    MainWindowSettings& map = settings.mainWindow;
    map.width = 1024;
    map.height = 768;
    const QPoint centred = centredMainWindowPosition(screen, QSize(map.width, map.height));
    map.top = ini.readInteger(kMap, QStringLiteral("Top"), centred.y());
    map.left = ini.readInteger(kMap, QStringLiteral("Left"), centred.x());

    // These windows place themselves when they are created, which is before
    // the remaining settings are read.
    const QString detail = QStringLiteral("FM_KKNDTIL");
    settings.sectionDetail.top = readOptional(ini, detail, "TOP");
    settings.sectionDetail.left = readOptional(ini, detail, "LEFT");
    const QString multi = QStringLiteral("FM_KKNMLTI");
    settings.multiSelection.width = readOptional(ini, multi, "WIDTH");
    settings.multiSelection.height = readOptional(ini, multi, "HEIGHT");
    settings.multiSelection.top = readOptional(ini, multi, "TOP");
    settings.multiSelection.left = readOptional(ini, multi, "LEFT");
    const QString linkInfo = QStringLiteral("DRM_LINKINF");
    settings.linkInfo.top = readOptional(ini, linkInfo, "TOP");
    settings.linkInfo.left = readOptional(ini, linkInfo, "LEFT");
}

void loadSettings(AppSettings& settings, QSize screen) {
    const IniFile ini = loadForReading(settings);

    MainWindowSettings& map = settings.mainWindow;
    const MainWindowSettings mapDefaults;
    map.width = ini.readInteger(kMap, QStringLiteral("Width"), mapDefaults.width);
    map.height = ini.readInteger(kMap, QStringLiteral("Height"), mapDefaults.height);
    const QPoint centred = centredMainWindowPosition(screen, QSize(map.width, map.height));
    map.top = ini.readInteger(kMap, QStringLiteral("Top"), centred.y());
    map.left = ini.readInteger(kMap, QStringLiteral("Left"), centred.x());
    map.maximized = ini.readInteger(kMap, QStringLiteral("WinS"), 0) == 1;
    map.originY = ini.readInteger64(kMap, QStringLiteral("Ori_Y"), mapDefaults.originY);
    map.originX = ini.readInteger64(kMap, QStringLiteral("Ori_X"), mapDefaults.originX);
    map.scaleDenominator =
        ini.readInteger64(kMap, QStringLiteral("Scale"), mapDefaults.scaleDenominator);
    map.minScale = ini.readInteger(kMap, QStringLiteral("MINS"), mapDefaults.minScale);
    map.maxScale = ini.readInteger64(kMap, QStringLiteral("MAXS"), mapDefaults.maxScale);
    if (map.scaleDenominator < map.minScale)
        map.scaleDenominator = map.minScale;
    if (map.scaleDenominator > map.maxScale)
        map.scaleDenominator = map.maxScale;

    readDisplaySettings(ini, settings.display, settings.displayDefaults);

    map.panelWidth = ini.readInteger(kMap, QStringLiteral("PNLWID"), mapDefaults.panelWidth);
    map.labelBackgroundColor =
        ini.readColor(kMap, QStringLiteral("BKCOL"), mapDefaults.labelBackgroundColor);
    map.labelTextColor = ini.readColor(kMap, QStringLiteral("FTCOL"), mapDefaults.labelTextColor);

    CheckBoxSettings& box = settings.checkBoxes;
    const auto check = [&ini](const char* key) {
        return ini.readBool(kCheckBoxSection, QLatin1String(key), false);
    };
    box.expressways = check("DRA");
    box.nationalRoads = check("DRB");
    box.majorLocalRoads = check("DRC");
    box.prefecturalRoads = check("DRD");
    box.otherRoads = check("DRE");
    box.sectionNumbers = check("SCTNO");
    box.trafficVolumes = check("SCTTRF");
    box.measuredOnly = check("TRFSVY");
    box.sectionEnds2010 = check("H22OD");
    box.sectionEnds = check("H27OD");
    box.sectionListShown = check("RSNC");
    box.sectionDetailShown = check("SCTC");
    box.correspondenceTableShown = check("TBLC");
    box.sectionListInFront = check("SCRLIST");
    box.sectionDetailInFront = check("SCRDTIL");

    const QString rank = QStringLiteral("FM_RANK");
    const RankSettings rankDefaults;
    RankSettings& r = settings.rank;
    r.maxItems = std::min(ini.readInteger(rank, QStringLiteral("MAX"), rankDefaults.maxItems),
                          kMaxListItems);
    readRankWindow(ini, rank, r);

    const QString labels = QStringLiteral("FM_SWDat");
    settings.dataLabels.upperItemIndex = ini.readInteger(labels, QStringLiteral("ITEMUP"), 0);
    settings.dataLabels.lowerItemIndex = ini.readInteger(labels, QStringLiteral("ITEMDW"), 0);

    const QString area = QStringLiteral("FM_AREA");
    settings.areaMap.regionIndex = ini.readInteger(area, QStringLiteral("CSI"), 0);
    settings.areaMap.hideAtStart = ini.readBool(area, QStringLiteral("CHK"), false);

    const QString routes = QStringLiteral("FM_RSN");
    const RouteListSettings routeDefaults;
    RouteListSettings& routeList = settings.routeList;
    routeList.width = routeDefaults.width;
    routeList.height = routeDefaults.height;
    readListWindow(ini, routes, routeList, screen);
    routeList.narrowToFilter =
        ini.readBool(routes, QStringLiteral("CHK"), routeDefaults.narrowToFilter);
    routeList.prefectureIndex =
        ini.readInteger(routes, QStringLiteral("PREF"), routeDefaults.prefectureIndex);
    routeList.roadKindIndex =
        ini.readInteger(routes, QStringLiteral("DR"), routeDefaults.roadKindIndex);
    routeList.routeNumber =
        ini.readString(routes, QStringLiteral("RSN"), routeDefaults.routeNumber);

    const QString sections = QStringLiteral("FM_KKN");
    const SectionListSettings listDefaults;
    SectionListSettings& sectionList = settings.sectionList;
    sectionList.maxItems = std::min(
        ini.readInteger(sections, QStringLiteral("MAX"), listDefaults.maxItems), kMaxListItems);
    sectionList.width = listDefaults.width;
    sectionList.height = listDefaults.height;
    readListWindow(ini, sections, sectionList, screen);
    sectionList.prefectureIndex =
        ini.readInteger(sections, QStringLiteral("PREF"), listDefaults.prefectureIndex);
    sectionList.roadKindIndex =
        ini.readInteger(sections, QStringLiteral("DR"), listDefaults.roadKindIndex);
    sectionList.routeNumber =
        ini.readString(sections, QStringLiteral("RSN"), listDefaults.routeNumber);
    sectionList.confirmMoveOutsideView =
        ini.readBool(sections, QStringLiteral("CHKMSG"), listDefaults.confirmMoveOutsideView);

    readRankWindow(ini, QStringLiteral("DRM_RANK"), settings.linkRank);

    const QString polygonRank = QStringLiteral("POLY_RANK");
    PolygonRankSettings& polygon = settings.polygonRank;
    polygon.itemIndex =
        ini.readInteger(polygonRank, QStringLiteral("ITEM"), rankDefaults.itemIndex);
    polygon.colorOthers =
        ini.readBool(polygonRank, QStringLiteral("SWCHK"), rankDefaults.colorOthers);
    polygon.othersColor =
        ini.readColor(polygonRank, QStringLiteral("SWCOL"), rankDefaults.othersColor);
    polygon.transparency = ini.readInteger(polygonRank, QStringLiteral("PERMEATE"), 0);

    CorrespondenceTableSettings& table = settings.correspondenceTable;
    const CorrespondenceTableSettings tableDefaults;
    table.width = tableDefaults.width;
    table.height = tableDefaults.height;
    readListWindow(ini, QStringLiteral("DRM_TBL"), table, screen);
}

bool saveWindowSettings(AppSettings& settings) {
    return saveSettings(settings, [&settings](IniFile& ini) {
        const MainWindowSettings& map = settings.mainWindow;
        ini.writeBool(kMap, QStringLiteral("WinS"), map.maximized);
        ini.writeInteger(kMap, QStringLiteral("Width"), map.width);
        ini.writeInteger(kMap, QStringLiteral("Height"), map.height);
        ini.writeInteger(kMap, QStringLiteral("Top"), map.top);
        ini.writeInteger(kMap, QStringLiteral("Left"), map.left);
        ini.writeInteger(kMap, QStringLiteral("PNLWID"), map.panelWidth);
        ini.writeInteger(kMap, QStringLiteral("Ori_Y"), map.originY);
        ini.writeInteger(kMap, QStringLiteral("Ori_X"), map.originX);
        ini.writeInteger(kMap, QStringLiteral("Scale"), map.scaleDenominator);

        const CheckBoxSettings& box = settings.checkBoxes;
        const auto check = [&ini](const char* key, bool value) {
            ini.writeBool(kCheckBoxSection, QLatin1String(key), value);
        };
        check("DRA", box.expressways);
        check("DRB", box.nationalRoads);
        check("DRC", box.majorLocalRoads);
        check("DRD", box.prefecturalRoads);
        check("DRE", box.otherRoads);
        check("SCTNO", box.sectionNumbers);
        check("SCTTRF", box.trafficVolumes);
        check("TRFSVY", box.measuredOnly);
        check("H22OD", box.sectionEnds2010);
        check("H27OD", box.sectionEnds);
        check("RSNC", box.sectionListShown);
        check("SCTC", box.sectionDetailShown);
        check("TBLC", box.correspondenceTableShown);
        check("SCRLIST", box.sectionListInFront);
        check("SCRDTIL", box.sectionDetailInFront);

        const QString sections = QStringLiteral("FM_KKN");
        const SectionListSettings& sectionList = settings.sectionList;
        writeListWindow(ini, sections, sectionList);
        ini.writeInteger(sections, QStringLiteral("PREF"), sectionList.prefectureIndex);
        ini.writeInteger(sections, QStringLiteral("DR"), sectionList.roadKindIndex);
        ini.writeString(sections, QStringLiteral("RSN"), sectionList.routeNumber);
        ini.writeBool(sections, QStringLiteral("CHKMSG"), sectionList.confirmMoveOutsideView);

        const QString detail = QStringLiteral("FM_KKNDTIL");
        writeOptional(ini, detail, "TOP", settings.sectionDetail.top);
        writeOptional(ini, detail, "LEFT", settings.sectionDetail.left);
        const QString multi = QStringLiteral("FM_KKNMLTI");
        writeOptional(ini, multi, "WIDTH", settings.multiSelection.width);
        writeOptional(ini, multi, "HEIGHT", settings.multiSelection.height);
        writeOptional(ini, multi, "TOP", settings.multiSelection.top);
        writeOptional(ini, multi, "LEFT", settings.multiSelection.left);

        writeRankWindow(ini, QStringLiteral("FM_RANK"), settings.rank);
        const QString labels = QStringLiteral("FM_SWDat");
        ini.writeInteger(labels, QStringLiteral("ITEMUP"), settings.dataLabels.upperItemIndex);
        ini.writeInteger(labels, QStringLiteral("ITEMDW"), settings.dataLabels.lowerItemIndex);
        const QString area = QStringLiteral("FM_AREA");
        ini.writeInteger(area, QStringLiteral("CSI"), settings.areaMap.regionIndex);
        ini.writeBool(area, QStringLiteral("CHK"), settings.areaMap.hideAtStart);

        const QString routes = QStringLiteral("FM_RSN");
        const RouteListSettings& routeList = settings.routeList;
        writeListWindow(ini, routes, routeList);
        ini.writeBool(routes, QStringLiteral("CHK"), routeList.narrowToFilter);
        ini.writeInteger(routes, QStringLiteral("PREF"), routeList.prefectureIndex);
        ini.writeInteger(routes, QStringLiteral("DR"), routeList.roadKindIndex);
        ini.writeString(routes, QStringLiteral("RSN"), routeList.routeNumber);

        const QString polygonRank = QStringLiteral("POLY_RANK");
        ini.writeInteger(polygonRank, QStringLiteral("ITEM"), settings.polygonRank.itemIndex);
        ini.writeBool(polygonRank, QStringLiteral("SWCHK"), settings.polygonRank.colorOthers);
        ini.writeColor(polygonRank, QStringLiteral("SWCOL"), settings.polygonRank.othersColor);
        ini.writeInteger(polygonRank, QStringLiteral("PERMEATE"),
                         settings.polygonRank.transparency);

        const QString linkInfo = QStringLiteral("DRM_LINKINF");
        writeOptional(ini, linkInfo, "WIDTH", settings.linkInfo.width);
        writeOptional(ini, linkInfo, "HEIGHT", settings.linkInfo.height);
        writeOptional(ini, linkInfo, "TOP", settings.linkInfo.top);
        writeOptional(ini, linkInfo, "LEFT", settings.linkInfo.left);
        writeRankWindow(ini, QStringLiteral("DRM_RANK"), settings.linkRank);
        writeListWindow(ini, QStringLiteral("DRM_TBL"), settings.correspondenceTable);
    });
}

bool saveDisplaySettings(AppSettings& settings) {
    return saveSettings(settings, [&settings](IniFile& ini) {
        writeDisplaySettings(ini, settings.display, settings.start.inHouseMode());
    });
}

} // namespace m27
