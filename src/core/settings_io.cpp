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
const QString kSave = QStringLiteral("Save");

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
    record.WIDTH = ini.readInteger(section, QStringLiteral("WIDTH"), record.WIDTH);
    record.HEIGHT = ini.readInteger(section, QStringLiteral("HEIGHT"), record.HEIGHT);
    const QPoint at =
        placeWindow(screen, QSize(record.WIDTH, record.HEIGHT), readOptional(ini, section, "LEFT"),
                    readOptional(ini, section, "TOP"));
    record.TOP = at.y();
    record.LEFT = at.x();
}

template <typename Record>
void writeListWindow(IniFile& ini, const QString& section, const Record& record) {
    ini.writeInteger(section, QStringLiteral("WIDTH"), record.WIDTH);
    ini.writeInteger(section, QStringLiteral("HEIGHT"), record.HEIGHT);
    writeOptional(ini, section, "TOP", record.TOP);
    writeOptional(ini, section, "LEFT", record.LEFT);
}

// ITEM, LC, SWCHK and SWCOL: the choices shared by the census-item and the
// link-level rank windows.
template <typename Record>
void readRankWindow(const IniFile& ini, const QString& section, Record& record) {
    const Record defaults;
    record.ITEM = ini.readInteger(section, QStringLiteral("ITEM"), defaults.ITEM);
    record.LC = ini.readInteger(section, QStringLiteral("LC"), defaults.LC);
    record.SWCHK = ini.readBool(section, QStringLiteral("SWCHK"), defaults.SWCHK);
    record.SWCOL = ini.readColor(section, QStringLiteral("SWCOL"), defaults.SWCOL);
}

template <typename Record>
void writeRankWindow(IniFile& ini, const QString& section, const Record& record) {
    ini.writeInteger(section, QStringLiteral("ITEM"), record.ITEM);
    ini.writeInteger(section, QStringLiteral("LC"), record.LC);
    ini.writeBool(section, QStringLiteral("SWCHK"), record.SWCHK);
    ini.writeColor(section, QStringLiteral("SWCOL"), record.SWCOL);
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

void PROC_INI_START_LOAD(AppSettings& settings, QSize screen) {
    const IniFile ini = loadForReading(settings);
    const QString current = QStringLiteral("CURRENT");
    const QString debug = QStringLiteral("DEBUG");
    StartSettings& s = settings.start;
    const StartSettings defaults;

    s.Dir = ini.readString(QStringLiteral("CD"), QStringLiteral("Dir"), defaultDataFolder());
    s.WAIT = ini.readInteger(current, QStringLiteral("WAIT"), defaults.WAIT);
    s.TTL = ini.readString(current, QStringLiteral("TTL"), defaults.TTL);
    s.TTL1 = ini.readString(current, QStringLiteral("TTL1"), defaults.TTL1);
    s.TTL2 = ini.readString(current, QStringLiteral("TTL2"), defaults.TTL2);
    s.TTL3 = ini.readString(current, QStringLiteral("TTL3"), defaults.TTL3);
    s.USERID = ini.readInteger(debug, QStringLiteral("USERID"), defaults.USERID);
    s.CHISEIID = ini.readInteger(debug, QStringLiteral("CHISEIID"), defaults.CHISEIID);

    MainWindowSettings& map = settings.FM_MAP;
    map.Width = 1024;
    map.Height = 768;
    const QPoint centred = centredMainWindowPosition(screen, QSize(map.Width, map.Height));
    map.Top = ini.readInteger(kMap, QStringLiteral("Top"), centred.y());
    map.Left = ini.readInteger(kMap, QStringLiteral("Left"), centred.x());

    // These windows place themselves when they are created, which is before
    // the remaining settings are read.
    const QString detail = QStringLiteral("FM_KKNDTIL");
    settings.FM_KKNDTIL.TOP = readOptional(ini, detail, "TOP");
    settings.FM_KKNDTIL.LEFT = readOptional(ini, detail, "LEFT");
    const QString multi = QStringLiteral("FM_KKNMLTI");
    settings.FM_KKNMLTI.WIDTH = readOptional(ini, multi, "WIDTH");
    settings.FM_KKNMLTI.HEIGHT = readOptional(ini, multi, "HEIGHT");
    settings.FM_KKNMLTI.TOP = readOptional(ini, multi, "TOP");
    settings.FM_KKNMLTI.LEFT = readOptional(ini, multi, "LEFT");
    const QString linkInfo = QStringLiteral("DRM_LINKINF");
    settings.DRM_LINKINF.TOP = readOptional(ini, linkInfo, "TOP");
    settings.DRM_LINKINF.LEFT = readOptional(ini, linkInfo, "LEFT");
}

void PROC_INI_LOAD(AppSettings& settings, QSize screen) {
    const IniFile ini = loadForReading(settings);

    MainWindowSettings& map = settings.FM_MAP;
    const MainWindowSettings mapDefaults;
    map.Width = ini.readInteger(kMap, QStringLiteral("Width"), mapDefaults.Width);
    map.Height = ini.readInteger(kMap, QStringLiteral("Height"), mapDefaults.Height);
    const QPoint centred = centredMainWindowPosition(screen, QSize(map.Width, map.Height));
    map.Top = ini.readInteger(kMap, QStringLiteral("Top"), centred.y());
    map.Left = ini.readInteger(kMap, QStringLiteral("Left"), centred.x());
    map.WinS = ini.readInteger(kMap, QStringLiteral("WinS"), 0) == 1;
    map.Ori_Y = ini.readInteger64(kMap, QStringLiteral("Ori_Y"), mapDefaults.Ori_Y);
    map.Ori_X = ini.readInteger64(kMap, QStringLiteral("Ori_X"), mapDefaults.Ori_X);
    map.Scale = ini.readInteger64(kMap, QStringLiteral("Scale"), mapDefaults.Scale);
    map.MINS = ini.readInteger(kMap, QStringLiteral("MINS"), mapDefaults.MINS);
    map.MAXS = ini.readInteger64(kMap, QStringLiteral("MAXS"), mapDefaults.MAXS);
    if (map.Scale < map.MINS)
        map.Scale = map.MINS;
    if (map.Scale > map.MAXS)
        map.Scale = map.MAXS;

    readDisplaySettings(ini, settings.display, settings.displayDefaults);

    map.PNLWID = ini.readInteger(kMap, QStringLiteral("PNLWID"), mapDefaults.PNLWID);
    map.BKCOL = ini.readColor(kMap, QStringLiteral("BKCOL"), mapDefaults.BKCOL);
    map.FTCOL = ini.readColor(kMap, QStringLiteral("FTCOL"), mapDefaults.FTCOL);

    SaveSettings& box = settings.Save;
    const auto check = [&ini](const char* key) {
        return ini.readBool(kSave, QLatin1String(key), false);
    };
    box.DRA = check("DRA");
    box.DRB = check("DRB");
    box.DRC = check("DRC");
    box.DRD = check("DRD");
    box.DRE = check("DRE");
    box.SCTNO = check("SCTNO");
    box.SCTTRF = check("SCTTRF");
    box.TRFSVY = check("TRFSVY");
    box.H22OD = check("H22OD");
    box.H27OD = check("H27OD");
    box.RSNC = check("RSNC");
    box.SCTC = check("SCTC");
    box.TBLC = check("TBLC");
    box.SCRLIST = check("SCRLIST");
    box.SCRDTIL = check("SCRDTIL");

    const QString rank = QStringLiteral("FM_RANK");
    const RankSettings rankDefaults;
    RankSettings& r = settings.FM_RANK;
    r.MAX = std::min(ini.readInteger(rank, QStringLiteral("MAX"), rankDefaults.MAX), kMaxListItems);
    readRankWindow(ini, rank, r);

    const QString labels = QStringLiteral("FM_SWDat");
    settings.FM_SWDat.ITEMUP = ini.readInteger(labels, QStringLiteral("ITEMUP"), 0);
    settings.FM_SWDat.ITEMDW = ini.readInteger(labels, QStringLiteral("ITEMDW"), 0);

    const QString area = QStringLiteral("FM_AREA");
    settings.FM_AREA.CSI = ini.readInteger(area, QStringLiteral("CSI"), 0);
    settings.FM_AREA.CHK = ini.readBool(area, QStringLiteral("CHK"), false);

    const QString routes = QStringLiteral("FM_RSN");
    const RouteListSettings routeDefaults;
    RouteListSettings& rsn = settings.FM_RSN;
    rsn.WIDTH = routeDefaults.WIDTH;
    rsn.HEIGHT = routeDefaults.HEIGHT;
    readListWindow(ini, routes, rsn, screen);
    rsn.CHK = ini.readBool(routes, QStringLiteral("CHK"), routeDefaults.CHK);
    rsn.PREF = ini.readInteger(routes, QStringLiteral("PREF"), routeDefaults.PREF);
    rsn.DR = ini.readInteger(routes, QStringLiteral("DR"), routeDefaults.DR);
    rsn.RSN = ini.readString(routes, QStringLiteral("RSN"), routeDefaults.RSN);

    const QString sections = QStringLiteral("FM_KKN");
    const SectionListSettings listDefaults;
    SectionListSettings& kkn = settings.FM_KKN;
    kkn.MAX =
        std::min(ini.readInteger(sections, QStringLiteral("MAX"), listDefaults.MAX), kMaxListItems);
    kkn.WIDTH = listDefaults.WIDTH;
    kkn.HEIGHT = listDefaults.HEIGHT;
    readListWindow(ini, sections, kkn, screen);
    kkn.PREF = ini.readInteger(sections, QStringLiteral("PREF"), listDefaults.PREF);
    kkn.DR = ini.readInteger(sections, QStringLiteral("DR"), listDefaults.DR);
    kkn.RSN = ini.readString(sections, QStringLiteral("RSN"), listDefaults.RSN);
    kkn.CHKMSG = ini.readBool(sections, QStringLiteral("CHKMSG"), listDefaults.CHKMSG);

    readRankWindow(ini, QStringLiteral("DRM_RANK"), settings.DRM_RANK);

    const QString polygonRank = QStringLiteral("POLY_RANK");
    PolygonRankSettings& pr = settings.POLY_RANK;
    pr.ITEM = ini.readInteger(polygonRank, QStringLiteral("ITEM"), rankDefaults.ITEM);
    pr.SWCHK = ini.readBool(polygonRank, QStringLiteral("SWCHK"), rankDefaults.SWCHK);
    pr.SWCOL = ini.readColor(polygonRank, QStringLiteral("SWCOL"), rankDefaults.SWCOL);
    pr.PERMEATE = ini.readInteger(polygonRank, QStringLiteral("PERMEATE"), 0);

    CorrespondenceTableSettings& tbl = settings.DRM_TBL;
    const CorrespondenceTableSettings tableDefaults;
    tbl.WIDTH = tableDefaults.WIDTH;
    tbl.HEIGHT = tableDefaults.HEIGHT;
    readListWindow(ini, QStringLiteral("DRM_TBL"), tbl, screen);
}

bool PROC_INI_SAVE(AppSettings& settings) {
    return saveSettings(settings, [&settings](IniFile& ini) {
        const MainWindowSettings& map = settings.FM_MAP;
        ini.writeBool(kMap, QStringLiteral("WinS"), map.WinS);
        ini.writeInteger(kMap, QStringLiteral("Width"), map.Width);
        ini.writeInteger(kMap, QStringLiteral("Height"), map.Height);
        ini.writeInteger(kMap, QStringLiteral("Top"), map.Top);
        ini.writeInteger(kMap, QStringLiteral("Left"), map.Left);
        ini.writeInteger(kMap, QStringLiteral("PNLWID"), map.PNLWID);
        ini.writeInteger(kMap, QStringLiteral("Ori_Y"), map.Ori_Y);
        ini.writeInteger(kMap, QStringLiteral("Ori_X"), map.Ori_X);
        ini.writeInteger(kMap, QStringLiteral("Scale"), map.Scale);

        const SaveSettings& box = settings.Save;
        const auto check = [&ini](const char* key, bool value) {
            ini.writeBool(kSave, QLatin1String(key), value);
        };
        check("DRA", box.DRA);
        check("DRB", box.DRB);
        check("DRC", box.DRC);
        check("DRD", box.DRD);
        check("DRE", box.DRE);
        check("SCTNO", box.SCTNO);
        check("SCTTRF", box.SCTTRF);
        check("TRFSVY", box.TRFSVY);
        check("H22OD", box.H22OD);
        check("H27OD", box.H27OD);
        check("RSNC", box.RSNC);
        check("SCTC", box.SCTC);
        check("TBLC", box.TBLC);
        check("SCRLIST", box.SCRLIST);
        check("SCRDTIL", box.SCRDTIL);

        const QString sections = QStringLiteral("FM_KKN");
        const SectionListSettings& kkn = settings.FM_KKN;
        writeListWindow(ini, sections, kkn);
        ini.writeInteger(sections, QStringLiteral("PREF"), kkn.PREF);
        ini.writeInteger(sections, QStringLiteral("DR"), kkn.DR);
        ini.writeString(sections, QStringLiteral("RSN"), kkn.RSN);
        ini.writeBool(sections, QStringLiteral("CHKMSG"), kkn.CHKMSG);

        const QString detail = QStringLiteral("FM_KKNDTIL");
        writeOptional(ini, detail, "TOP", settings.FM_KKNDTIL.TOP);
        writeOptional(ini, detail, "LEFT", settings.FM_KKNDTIL.LEFT);
        const QString multi = QStringLiteral("FM_KKNMLTI");
        writeOptional(ini, multi, "WIDTH", settings.FM_KKNMLTI.WIDTH);
        writeOptional(ini, multi, "HEIGHT", settings.FM_KKNMLTI.HEIGHT);
        writeOptional(ini, multi, "TOP", settings.FM_KKNMLTI.TOP);
        writeOptional(ini, multi, "LEFT", settings.FM_KKNMLTI.LEFT);

        writeRankWindow(ini, QStringLiteral("FM_RANK"), settings.FM_RANK);
        const QString labels = QStringLiteral("FM_SWDat");
        ini.writeInteger(labels, QStringLiteral("ITEMUP"), settings.FM_SWDat.ITEMUP);
        ini.writeInteger(labels, QStringLiteral("ITEMDW"), settings.FM_SWDat.ITEMDW);
        const QString area = QStringLiteral("FM_AREA");
        ini.writeInteger(area, QStringLiteral("CSI"), settings.FM_AREA.CSI);
        ini.writeBool(area, QStringLiteral("CHK"), settings.FM_AREA.CHK);

        const QString routes = QStringLiteral("FM_RSN");
        const RouteListSettings& rsn = settings.FM_RSN;
        writeListWindow(ini, routes, rsn);
        ini.writeBool(routes, QStringLiteral("CHK"), rsn.CHK);
        ini.writeInteger(routes, QStringLiteral("PREF"), rsn.PREF);
        ini.writeInteger(routes, QStringLiteral("DR"), rsn.DR);
        ini.writeString(routes, QStringLiteral("RSN"), rsn.RSN);

        const QString polygonRank = QStringLiteral("POLY_RANK");
        ini.writeInteger(polygonRank, QStringLiteral("ITEM"), settings.POLY_RANK.ITEM);
        ini.writeBool(polygonRank, QStringLiteral("SWCHK"), settings.POLY_RANK.SWCHK);
        ini.writeColor(polygonRank, QStringLiteral("SWCOL"), settings.POLY_RANK.SWCOL);
        ini.writeInteger(polygonRank, QStringLiteral("PERMEATE"), settings.POLY_RANK.PERMEATE);

        const QString linkInfo = QStringLiteral("DRM_LINKINF");
        writeOptional(ini, linkInfo, "WIDTH", settings.DRM_LINKINF.WIDTH);
        writeOptional(ini, linkInfo, "HEIGHT", settings.DRM_LINKINF.HEIGHT);
        writeOptional(ini, linkInfo, "TOP", settings.DRM_LINKINF.TOP);
        writeOptional(ini, linkInfo, "LEFT", settings.DRM_LINKINF.LEFT);
        writeRankWindow(ini, QStringLiteral("DRM_RANK"), settings.DRM_RANK);
        writeListWindow(ini, QStringLiteral("DRM_TBL"), settings.DRM_TBL);
    });
}

bool PROC_DSP_INI_SAVE(AppSettings& settings) {
    return saveSettings(settings, [&settings](IniFile& ini) {
        writeDisplaySettings(ini, settings.display, settings.start.inHouseMode());
    });
}

} // namespace m27
