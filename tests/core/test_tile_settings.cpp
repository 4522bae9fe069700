/*
 * Checks how tile settings are read from and written to an INI file. Reading starts from the
 * defaults of TileSettings, and a missing section or an unusable value leaves the default in
 * place. Saving goes to a file that other parts of the program also keep sections in.
 */
#include "core/ini_file.h"
#include "core/tile_settings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace m27 {
namespace {

TEST(TileSettings, MissingSectionGivesThePublicService) {
    const TileSettings s = readTileSettings(IniFile::fromLines({"[FM_MAP]", "Scale=20000"}));
    EXPECT_EQ(s.baseUrl, "https://cyberjapandata.gsi.go.jp/");
    EXPECT_EQ(s.mapListUrl, "https://maps.gsi.go.jp/development/ichiran.html");
    EXPECT_TRUE(s.diskCache);
    EXPECT_EQ(s, TileSettings{});
}

TEST(TileSettings, ReadsItsSectionAndRejectsUnusableValues) {
    const TileSettings s = readTileSettings(IniFile::fromLines({
        "[TILE]",
        "URL=http://127.0.0.1:8080/tiles",
        "LISTURL=",
        "CACHE=0",
        "CACHEMB=0",
        "TIMEOUT=abc",
        "CACHEDIR=/var/cache/m27",
    }));
    // The value in the section has no final slash; the reader adds it.
    EXPECT_EQ(s.baseUrl, "http://127.0.0.1:8080/tiles/"); // requests append "xyz/"
    EXPECT_EQ(s.mapListUrl, TileSettings{}.mapListUrl);
    EXPECT_FALSE(s.diskCache);
    EXPECT_EQ(s.diskCacheMegabytes, TileSettings{}.diskCacheMegabytes);
    EXPECT_EQ(s.timeoutMs, 30000);
    EXPECT_EQ(s.diskCacheFolder, "/var/cache/m27");
}

TEST(TileSettings, SaveKeepsTheOtherSectionsAndReadsBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath("MIRELO27.INI");
    IniFile other = IniFile::fromLines({"[CD]", "Dir=D:\\H27Data"});
    // The file must exist with a foreign section before the settings are saved, or the last check
    // could not show that saving preserves it.
    ASSERT_TRUE(other.save(path).ok);

    TileSettings s;
    // This address already ends in a slash, so reading it back leaves it unchanged and the whole
    // struct can be compared.
    s.baseUrl = "http://tiles.example/";
    s.diskCache = false;
    s.diskCacheMegabytes = 50;
    s.timeoutMs = 5000;
    ASSERT_TRUE(saveTileSettings(path, s));
    EXPECT_EQ(loadTileSettings(path), s);
    IniFile back;
    ASSERT_TRUE(back.load(path));
    EXPECT_EQ(back.readString("CD", "Dir", {}), "D:\\H27Data");
}

} // namespace
} // namespace m27
