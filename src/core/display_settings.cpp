#include "core/display_settings.h"

#include "core/ini_file.h"

namespace m27 {

namespace {

const QString kSet = QStringLiteral("DSP_SET");
const QString kMod = QStringLiteral("DSP_MOD");
const QString kZev = QStringLiteral("ZEV");

QString numbered(const char* prefix, int n) {
    return QLatin1String(prefix) + QString::number(n);
}

// Reading and writing go through one small adaptor per direction so that the
// key lists below read like the file.
class Reader {
public:
    Reader(const IniFile& ini) : ini_(ini) {}
    void color(const QString& section, const QString& key, StoredColor& field,
               StoredColor fallback) const {
        field = ini_.readColor(section, key, fallback);
    }
    void integer(const QString& section, const QString& key, int& field, int fallback) const {
        field = ini_.readInteger(section, key, fallback);
    }
    void flag(const QString& section, const QString& key, bool& field, bool fallback) const {
        field = ini_.readBool(section, key, fallback);
    }

private:
    const IniFile& ini_;
};

} // namespace

void PROC_DSP_DEFAULT_SET(DisplaySettings& defaults) {
    defaults = DisplaySettings{};
}

void readDisplaySettings(const IniFile& ini, DisplaySettings& d, const DisplaySettings& def) {
    const Reader r(ini);

    r.color(kSet, QStringLiteral("BGC"), d.BGC, def.BGC);
    for (int n = 0; n < int(d.DR.size()); ++n)
        r.color(kSet, numbered("DR", n), d.DR[n], def.DR[n]);
    r.integer(kSet, QStringLiteral("LINWID"), d.LINWID, def.LINWID);
    r.color(kSet, QStringLiteral("WAT1"), d.WAT1, def.WAT1);
    r.color(kSet, QStringLiteral("WAT2"), d.WAT2, def.WAT2);
    r.color(kSet, QStringLiteral("KBD1"), d.KBD1, def.KBD1);
    r.color(kSet, QStringLiteral("KBD2"), d.KBD2, def.KBD2);
    r.color(kSet, QStringLiteral("RAIL"), d.RAIL, def.RAIL);
    r.color(kSet, QStringLiteral("SST"), d.SST, def.SST);
    r.color(kSet, QStringLiteral("MESH"), d.MESH, def.MESH);
    r.flag(kSet, QStringLiteral("KKNCCHK"), d.KKNCCHK, def.KKNCCHK);
    r.color(kSet, QStringLiteral("KKNCOL"), d.KKNCOL, def.KKNCOL);
    r.integer(kSet, QStringLiteral("KKNWID"), d.KKNWID, def.KKNWID);
    r.flag(kSet, QStringLiteral("RSNCCHK"), d.RSNCCHK, def.RSNCCHK);
    r.color(kSet, QStringLiteral("RSNCOL"), d.RSNCOL, def.RSNCOL);
    r.integer(kSet, QStringLiteral("RSNWID"), d.RSNWID, def.RSNWID);
    r.flag(kSet, QStringLiteral("TRFCCHK"), d.TRFCCHK, def.TRFCCHK);
    r.color(kSet, QStringLiteral("TRFCOL"), d.TRFCOL, def.TRFCOL);
    r.integer(kSet, QStringLiteral("TRFWID"), d.TRFWID, def.TRFWID);
    r.flag(kSet, QStringLiteral("CNTCCHK"), d.CNTCCHK, def.CNTCCHK);
    r.color(kSet, QStringLiteral("CNTCOL"), d.CNTCOL, def.CNTCOL);
    r.integer(kSet, QStringLiteral("CNTWID"), d.CNTWID, def.CNTWID);
    r.integer(kSet, QStringLiteral("CHILVL"), d.CHILVL, def.CHILVL);

    PROC_FONT_INI_READ(ini, QStringLiteral("KP"), d.KP_FNT, def.KP_FNT);
    PROC_FONT_INI_READ(ini, QStringLiteral("CRS"), d.CRS_FNT, def.CRS_FNT);
    PROC_FONT_INI_READ(ini, QStringLiteral("CEN"), d.CEN_FNT, def.CEN_FNT);
    for (int n = 1; n <= kPlaceNameKinds; ++n)
        PROC_FONT_INI_READ(ini, numbered("CHI", n), d.CHI_FNT[n], def.CHI_FNT[n]);
    for (int n = 1; n <= kFacilityKinds; ++n)
        PROC_FONT_INI_READ(ini, numbered("SST", n), d.SST_FNT[n], def.SST_FNT[n]);
    PROC_FONT_INI_READ(ini, QStringLiteral("NDN"), d.NDN_FNT, def.NDN_FNT);

    r.flag(kMod, QStringLiteral("WAT_Base"), d.WAT_Base, def.WAT_Base);
    r.flag(kMod, QStringLiteral("WAT1"), d.WAT1_SW, def.WAT1_SW);
    r.flag(kMod, QStringLiteral("WAT2"), d.WAT2_SW, def.WAT2_SW);
    r.flag(kMod, QStringLiteral("KBD_Base"), d.KBD_Base, def.KBD_Base);
    r.flag(kMod, QStringLiteral("KBD1"), d.KBD1_SW, def.KBD1_SW);
    r.flag(kMod, QStringLiteral("KBD2"), d.KBD2_SW, def.KBD2_SW);
    r.flag(kMod, QStringLiteral("OTHCHK_Base"), d.OTHCHK_Base, def.OTHCHK_Base);
    r.flag(kMod, QStringLiteral("KPCHK"), d.KPCHK, def.KPCHK);
    r.flag(kMod, QStringLiteral("CRSCHK"), d.CRSCHK, def.CRSCHK);
    r.flag(kMod, QStringLiteral("RAIL"), d.RAIL_SW, def.RAIL_SW);
    r.flag(kMod, QStringLiteral("SST"), d.SST_SW, def.SST_SW);
    r.flag(kMod, QStringLiteral("MESH"), d.MESH_SW, def.MESH_SW);
    r.flag(kMod, QStringLiteral("MIKYO"), d.MIKYO, def.MIKYO);
    r.flag(kMod, QStringLiteral("PROTP"), d.PROTP, def.PROTP);
    r.flag(kMod, QStringLiteral("PROTN"), d.PROTN, def.PROTN);
    r.flag(kMod, QStringLiteral("POLYP"), d.POLYP, def.POLYP);
    r.flag(kMod, QStringLiteral("POLYN"), d.POLYN, def.POLYN);
    r.flag(kMod, QStringLiteral("RSNCHK"), d.RSNCHK, def.RSNCHK);
    r.flag(kMod, QStringLiteral("TRFCHK"), d.TRFCHK, def.TRFCHK);
    r.flag(kMod, QStringLiteral("CNTCHK"), d.CNTCHK, def.CNTCHK);
    r.flag(kMod, QStringLiteral("CENCHK"), d.CENCHK, def.CENCHK);
    r.flag(kMod, QStringLiteral("CHICHK_Base"), d.CHICHK_Base, def.CHICHK_Base);
    for (int n = 1; n <= kPlaceNameKinds; ++n)
        r.flag(kMod, numbered("CHICHK", n), d.CHICHK[n], def.CHICHK[n]);
    r.flag(kMod, QStringLiteral("SSTCHK_Base"), d.SSTCHK_Base, def.SSTCHK_Base);
    for (int n = 1; n <= kFacilityKinds; ++n)
        r.flag(kMod, numbered("SSTCHK", n), d.SSTCHK[n], def.SSTCHK[n]);
    r.flag(kMod, QStringLiteral("NDPCHK"), d.NDPCHK, def.NDPCHK);
    r.flag(kMod, QStringLiteral("NDNCHK"), d.NDNCHK, def.NDNCHK);

    r.flag(kZev, QStringLiteral("CHKNoCEN"), d.CHKNoCEN, def.CHKNoCEN);
    r.flag(kZev, QStringLiteral("CHKLINKIns"), d.CHKLINKIns, def.CHKLINKIns);
    r.flag(kZev, QStringLiteral("CHKRSNNo"), d.CHKRSNNo, def.CHKRSNNo);
    r.flag(kZev, QStringLiteral("CHKMESH"), d.CHKMESH, def.CHKMESH);
    r.flag(kZev, QStringLiteral("CHKCopy"), d.CHKCopy, def.CHKCopy);

    // A band value outside 1 to 3 is kept as read; the settings window shows it
    // as 1 and the tile layer treats it the same way.
    r.flag(kMod, QStringLiteral("CRIN"), d.CRIN, def.CRIN);
    r.integer(kMod, QStringLiteral("CRIN18"), d.CRIN18, def.CRIN18);
    r.integer(kMod, QStringLiteral("CRIN15"), d.CRIN15, def.CRIN15);
    r.integer(kMod, QStringLiteral("CRIN12"), d.CRIN12, def.CRIN12);
    r.integer(kMod, QStringLiteral("CRIN09"), d.CRIN09, def.CRIN09);
    r.integer(kMod, QStringLiteral("CRIN05"), d.CRIN05, def.CRIN05);
}

void writeDisplaySettings(IniFile& ini, const DisplaySettings& d, bool inHouseMode) {
    auto color = [&ini](const QString& section, const char* key, StoredColor value) {
        ini.writeColor(section, QLatin1String(key), value);
    };
    auto integer = [&ini](const QString& section, const char* key, int value) {
        ini.writeInteger(section, QLatin1String(key), value);
    };
    auto flag = [&ini](const QString& section, const char* key, bool value) {
        ini.writeBool(section, QLatin1String(key), value);
    };

    color(kSet, "BGC", d.BGC);
    for (int n = 0; n < int(d.DR.size()); ++n)
        ini.writeColor(kSet, numbered("DR", n), d.DR[n]);
    integer(kSet, "LINWID", d.LINWID);
    color(kSet, "WAT1", d.WAT1);
    color(kSet, "WAT2", d.WAT2);
    flag(kMod, "WAT_Base", d.WAT_Base);
    flag(kMod, "WAT1", d.WAT1_SW);
    flag(kMod, "WAT2", d.WAT2_SW);
    color(kSet, "KBD1", d.KBD1);
    color(kSet, "KBD2", d.KBD2);
    flag(kMod, "KBD_Base", d.KBD_Base);
    flag(kMod, "KBD1", d.KBD1_SW);
    flag(kMod, "KBD2", d.KBD2_SW);
    flag(kMod, "OTHCHK_Base", d.OTHCHK_Base);
    flag(kMod, "KPCHK", d.KPCHK);
    PROC_FONT_INI_WRITE(ini, QStringLiteral("KP"), d.KP_FNT);
    flag(kMod, "CRSCHK", d.CRSCHK);
    PROC_FONT_INI_WRITE(ini, QStringLiteral("CRS"), d.CRS_FNT);
    color(kSet, "RAIL", d.RAIL);
    color(kSet, "SST", d.SST);
    color(kSet, "MESH", d.MESH);
    flag(kMod, "RAIL", d.RAIL_SW);
    flag(kMod, "SST", d.SST_SW);
    flag(kMod, "MESH", d.MESH_SW);
    flag(kMod, "MIKYO", d.MIKYO);
    flag(kMod, "PROTP", d.PROTP);
    flag(kMod, "PROTN", d.PROTN);
    flag(kMod, "POLYP", d.POLYP);
    flag(kMod, "POLYN", d.POLYN);
    flag(kSet, "KKNCCHK", d.KKNCCHK);
    color(kSet, "KKNCOL", d.KKNCOL);
    integer(kSet, "KKNWID", d.KKNWID);
    flag(kSet, "RSNCCHK", d.RSNCCHK);
    color(kSet, "RSNCOL", d.RSNCOL);
    integer(kSet, "RSNWID", d.RSNWID);
    flag(kSet, "TRFCCHK", d.TRFCCHK);
    color(kSet, "TRFCOL", d.TRFCOL);
    integer(kSet, "TRFWID", d.TRFWID);
    flag(kSet, "CNTCCHK", d.CNTCCHK);
    color(kSet, "CNTCOL", d.CNTCOL);
    integer(kSet, "CNTWID", d.CNTWID);
    flag(kMod, "RSNCHK", d.RSNCHK);
    flag(kMod, "TRFCHK", d.TRFCHK);
    flag(kMod, "CNTCHK", d.CNTCHK);
    flag(kMod, "CENCHK", d.CENCHK);
    PROC_FONT_INI_WRITE(ini, QStringLiteral("CEN"), d.CEN_FNT);
    flag(kMod, "CHICHK_Base", d.CHICHK_Base);
    for (int n = 1; n <= kPlaceNameKinds; ++n) {
        ini.writeBool(kMod, numbered("CHICHK", n), d.CHICHK[n]);
        PROC_FONT_INI_WRITE(ini, numbered("CHI", n), d.CHI_FNT[n]);
    }
    integer(kSet, "CHILVL", d.CHILVL);
    flag(kMod, "SSTCHK_Base", d.SSTCHK_Base);
    for (int n = 1; n <= kFacilityKinds; ++n) {
        ini.writeBool(kMod, numbered("SSTCHK", n), d.SSTCHK[n]);
        PROC_FONT_INI_WRITE(ini, numbered("SST", n), d.SST_FNT[n]);
    }
    flag(kMod, "NDPCHK", d.NDPCHK);
    flag(kMod, "NDNCHK", d.NDNCHK);
    PROC_FONT_INI_WRITE(ini, QStringLiteral("NDN"), d.NDN_FNT);
    if (inHouseMode) {
        flag(kZev, "CHKNoCEN", d.CHKNoCEN);
        flag(kZev, "CHKLINKIns", d.CHKLINKIns);
        flag(kZev, "CHKRSNNo", d.CHKRSNNo);
        flag(kZev, "CHKMESH", d.CHKMESH);
        flag(kZev, "CHKCopy", d.CHKCopy);
    }
    flag(kMod, "CRIN", d.CRIN);
    integer(kMod, "CRIN18", d.CRIN18);
    integer(kMod, "CRIN15", d.CRIN15);
    integer(kMod, "CRIN12", d.CRIN12);
    integer(kMod, "CRIN09", d.CRIN09);
    integer(kMod, "CRIN05", d.CRIN05);
}

} // namespace m27
