#include "core/tile_settings.h"

#include "core/ini_file.h"

#include <QFileInfo>

namespace m27 {

namespace {

QString withClosingSlash(QString address) {
    if (!address.isEmpty() && !address.endsWith(u'/'))
        address += u'/';
    return address;
}

int positiveOr(int value, int fallback) {
    return value >= 1 ? value : fallback;
}

} // namespace

TileSettings readTileSettings(const IniFile& ini) {
    const TileSettings defaults;
    TileSettings s;
    const QString url = ini.readString(kTileSection, QStringLiteral("URL"), defaults.URL);
    s.URL = url.isEmpty() ? defaults.URL : withClosingSlash(url);
    const QString list = ini.readString(kTileSection, QStringLiteral("LISTURL"), defaults.LISTURL);
    s.LISTURL = list.isEmpty() ? defaults.LISTURL : list;
    s.CACHE = ini.readBool(kTileSection, QStringLiteral("CACHE"), defaults.CACHE);
    s.CACHEMB =
        positiveOr(ini.readInteger(kTileSection, QStringLiteral("CACHEMB"), defaults.CACHEMB),
                   defaults.CACHEMB);
    s.CACHEDIR = ini.readString(kTileSection, QStringLiteral("CACHEDIR"), defaults.CACHEDIR);
    s.TIMEOUT =
        positiveOr(ini.readInteger(kTileSection, QStringLiteral("TIMEOUT"), defaults.TIMEOUT),
                   defaults.TIMEOUT);
    return s;
}

void writeTileSettings(IniFile& ini, const TileSettings& settings) {
    ini.writeString(kTileSection, QStringLiteral("URL"), settings.URL);
    ini.writeString(kTileSection, QStringLiteral("LISTURL"), settings.LISTURL);
    ini.writeBool(kTileSection, QStringLiteral("CACHE"), settings.CACHE);
    ini.writeInteger(kTileSection, QStringLiteral("CACHEMB"), settings.CACHEMB);
    ini.writeString(kTileSection, QStringLiteral("CACHEDIR"), settings.CACHEDIR);
    ini.writeInteger(kTileSection, QStringLiteral("TIMEOUT"), settings.TIMEOUT);
}

TileSettings loadTileSettings(const QString& path) {
    IniFile ini;
    ini.load(path);
    return readTileSettings(ini);
}

bool saveTileSettings(const QString& path, const TileSettings& settings) {
    IniFile ini;
    // A file that exists but cannot be read would lose its other sections.
    if (!ini.load(path) && QFileInfo::exists(path))
        return false;
    writeTileSettings(ini, settings);
    return ini.save(path).ok;
}

} // namespace m27
