#pragma once

#include <QString>

namespace m27 {

class IniFile;

// Section TILE of the settings file: where the web tile background comes from
// and how its tiles are kept. Edited by hand; the defaults are the national
// mapping authority's public tile service.
struct TileSettings {
    // Requests go to URL + "xyz/" + layer + "/" + zoom/x/y.ext; a value
    // without the closing "/" gets one.
    QString baseUrl = QStringLiteral("https://cyberjapandata.gsi.go.jp/");
    // The service's page listing its maps, opened from the attribution label
    // and the display settings window.
    QString mapListUrl = QStringLiteral("https://maps.gsi.go.jp/development/ichiran.html");
    bool diskCache = true;        // keep tiles on disk between runs
    int diskCacheMegabytes = 200; // [MB] the disk cache's size
    // Folder of the disk cache; empty is the user's cache folder.
    QString diskCacheFolder;
    int timeoutMs = 30000; // [ms] connection and response time-out of one request

    bool operator==(const TileSettings&) const = default;
};

inline const QString kTileSection = QStringLiteral("TILE");

// Missing or unusable values keep the defaults; a cache size or time-out
// below 1 is unusable.
TileSettings readTileSettings(const IniFile& ini);
void writeTileSettings(IniFile& ini, const TileSettings& settings);

// The same on the settings file itself. Reading a missing file gives the
// defaults; writing keeps every other section of the file and fails (false)
// when the file exists but cannot be read or cannot be replaced.
TileSettings loadTileSettings(const QString& path);
bool saveTileSettings(const QString& path, const TileSettings& settings);

} // namespace m27
