/*
 * Moves the tile settings between a TileSettings value and the TILE section of an IniFile. Reading
 * starts from a default-constructed TileSettings and passes each default as the fallback, then
 * replaces values that are present but unusable. Saving loads the existing file first and changes
 * only this section's keys before writing it back.
 */
#include "core/tile_settings.h"

#include "core/ini_file.h"

#include <QFileInfo>

namespace m27 {

namespace {

// An empty address stays empty instead of turning into "/".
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
    const QString url = ini.readString(kTileSection, QStringLiteral("URL"), defaults.baseUrl);
    // A key that is present but empty also falls back to the default, so baseUrl is never empty
    // after reading.
    s.baseUrl = url.isEmpty() ? defaults.baseUrl : withClosingSlash(url);
    const QString list =
        ini.readString(kTileSection, QStringLiteral("LISTURL"), defaults.mapListUrl);
    s.mapListUrl = list.isEmpty() ? defaults.mapListUrl : list;
    s.diskCache = ini.readBool(kTileSection, QStringLiteral("CACHE"), defaults.diskCache);
    s.diskCacheMegabytes = positiveOr(
        ini.readInteger(kTileSection, QStringLiteral("CACHEMB"), defaults.diskCacheMegabytes),
        defaults.diskCacheMegabytes);
    // Unlike the two addresses, an empty folder is kept, because it has a meaning of its own.
    s.diskCacheFolder =
        ini.readString(kTileSection, QStringLiteral("CACHEDIR"), defaults.diskCacheFolder);
    s.timeoutMs =
        positiveOr(ini.readInteger(kTileSection, QStringLiteral("TIMEOUT"), defaults.timeoutMs),
                   defaults.timeoutMs);
    return s;
}

// Key names must match those in readTileSettings. Values are stored unchecked; the closing slash
// and the lower limits are applied on the next read.
void writeTileSettings(IniFile& ini, const TileSettings& settings) {
    ini.writeString(kTileSection, QStringLiteral("URL"), settings.baseUrl);
    ini.writeString(kTileSection, QStringLiteral("LISTURL"), settings.mapListUrl);
    ini.writeBool(kTileSection, QStringLiteral("CACHE"), settings.diskCache);
    ini.writeInteger(kTileSection, QStringLiteral("CACHEMB"), settings.diskCacheMegabytes);
    ini.writeString(kTileSection, QStringLiteral("CACHEDIR"), settings.diskCacheFolder);
    ini.writeInteger(kTileSection, QStringLiteral("TIMEOUT"), settings.timeoutMs);
}

TileSettings loadTileSettings(const QString& path) {
    IniFile ini;
    // The result is ignored because a missing file is a normal case here.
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
