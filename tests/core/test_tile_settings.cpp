#include "core/ini_file.h"
#include "core/tile_settings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace m27 {
namespace {

TEST(TileSettings, MissingSectionGivesThePublicService) {
    const TileSettings s = readTileSettings(IniFile::fromLines({"[FM_MAP]", "Scale=20000"}));
    EXPECT_EQ(s.URL, "https://cyberjapandata.gsi.go.jp/");
    EXPECT_EQ(s.LISTURL, "https://maps.gsi.go.jp/development/ichiran.html");
    EXPECT_TRUE(s.CACHE);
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
    EXPECT_EQ(s.URL, "http://127.0.0.1:8080/tiles/"); // requests append "xyz/"
    EXPECT_EQ(s.LISTURL, TileSettings{}.LISTURL);
    EXPECT_FALSE(s.CACHE);
    EXPECT_EQ(s.CACHEMB, TileSettings{}.CACHEMB);
    EXPECT_EQ(s.TIMEOUT, 30000);
    EXPECT_EQ(s.CACHEDIR, "/var/cache/m27");
}

TEST(TileSettings, SaveKeepsTheOtherSectionsAndReadsBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath("MIRELO27.INI");
    IniFile other = IniFile::fromLines({"[CD]", "Dir=D:\\H27Data"});
    ASSERT_TRUE(other.save(path).ok);

    TileSettings s;
    s.URL = "http://tiles.example/";
    s.CACHE = false;
    s.CACHEMB = 50;
    s.TIMEOUT = 5000;
    ASSERT_TRUE(saveTileSettings(path, s));
    EXPECT_EQ(loadTileSettings(path), s);
    IniFile back;
    ASSERT_TRUE(back.load(path));
    EXPECT_EQ(back.readString("CD", "Dir", {}), "D:\\H27Data");
}

} // namespace
} // namespace m27
