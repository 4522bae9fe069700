/*
 * Checks how settings travel between the INI file and AppSettings: loading replaces unusable
 * values by defaults or limits, and saving changes only the keys it owns and leaves other lines in
 * place. The fixture gives each test its own temporary folder, settings path and message recorder,
 * and points the shared program folder into it. Tests load bytes through loadFrom, change fields,
 * save and then look at the file again. The last larger tests compare whole files line by line, so
 * a change to a key, its order or its default shows up there.
 */
#include "core/ini_file.h"
#include "core/program_paths.h"
#include "core/settings_io.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace m27;

namespace {

// The expected positions rest on this size: a window of 1024 by 768 is centred at left 448 and top
// 156.
const QSize kScreen(1920, 1080);

// A file that cannot be opened gives the same empty result as an empty file, so compare with
// content that is not empty.
QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// WriteOnly cuts the file to zero first, so a second load in one test replaces the earlier
// content. The file is closed on return, before anything reads it back.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// Gives decoded text without line ends. Tests that care about the exact bytes use readBytes
// instead.
QStringList fileLines(const QString& path) {
    return cp932::readLines(path).lines;
}

// The lines of one section of a file, without the header.
QStringList sectionLines(const QStringList& lines, const QString& section) {
    // Header names are compared exactly, including case, and comment lines count as content. If a
    // section stood in the file twice, the lines of both would be returned.
    QStringList result;
    bool inside = false;
    for (const QString& line : lines) {
        if (line.startsWith('['))
            inside = line == '[' + section + ']';
        else if (inside)
            result.append(line);
    }
    return result;
}

QStringList keysOf(const QStringList& lines) {
    QStringList keys;
    // Takes the text before the first "="; a line without one is returned whole.
    for (const QString& line : lines)
        keys.append(line.section('=', 0, 0));
    return keys;
}

class SettingsFile : public ::testing::Test {
protected:
    // Bin is only named here, not created. The default data folder then becomes H27Data inside the
    // temporary folder, and a test that uses the program's own settings file has to make Bin
    // itself.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        setProgramFolder(dir_.filePath("Bin"));
        path_ = dir_.filePath("MIRELO27.ini");
    }
    // The program folder outlives the test, so it is reset before the temporary folder it points
    // into goes away.
    void TearDown() override { setProgramFolder(QString()); }

    // Starts from fresh settings each time, so no value survives from an earlier load. The display
    // defaults are filled in before the file is read over them. An empty path stands for the
    // program's own settings file.
    AppSettings loadFrom(const QString& path) const {
        AppSettings settings;
        settings.path = path;
        fillDisplayDefaults(settings.displayDefaults);
        loadStartSettings(settings, kScreen);
        loadSettings(settings, kScreen);
        return settings;
    }
    AppSettings load(const QByteArray& content) {
        writeBytes(path_, content);
        return loadFrom(path_);
    }

    QTemporaryDir dir_;
    QString path_;
    test::RecordedMessages messages_;
};

// States the full set of defaults in one place for all the kinds of unusable input; the text
// passed as what names the input in a failure.
void expectDefaults(const AppSettings& s, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(s.mainWindow.width, 1024);
    EXPECT_EQ(s.mainWindow.height, 768);
    EXPECT_EQ(s.mainWindow.left, 1920 / 2 - 1024 / 2);
    EXPECT_EQ(s.mainWindow.top, 1080 / 2 - 768 / 2);
    EXPECT_FALSE(s.mainWindow.maximized);
    EXPECT_EQ(s.mainWindow.scaleDenominator, 20000);
    EXPECT_EQ(s.mainWindow.originX, 0);
    EXPECT_EQ(s.mainWindow.originY, 0);
    EXPECT_EQ(s.mainWindow.panelWidth, 200);
    EXPECT_EQ(s.mainWindow.labelBackgroundColor, 32768);
    EXPECT_EQ(s.mainWindow.labelTextColor, 16777215);
    EXPECT_EQ(s.checkBoxes, CheckBoxSettings{});
    EXPECT_EQ(s.display, DisplaySettings{});
    // The program folder ends in Bin, so path() of it is the temporary folder, and the data folder
    // is expected beside Bin.
    EXPECT_EQ(s.start.dataFolder, QDir::cleanPath(QFileInfo(programFolder()).path() + "/H27Data"));
    EXPECT_EQ(s.start.startScreenMs, 3000);
    EXPECT_EQ(s.start.title, QStringLiteral("H27交通センサス閲覧システム"));
    EXPECT_EQ(s.start.titleLine1, QStringLiteral("平成27年度　全国道路・街路交通情勢調査"));
    EXPECT_EQ(s.start.titleLine2, QStringLiteral("一般交通量調査"));
    EXPECT_EQ(s.start.titleLine3, QString());
    EXPECT_FALSE(s.start.inHouseMode());
    EXPECT_EQ(s.sectionList.maxItems, 10);
    EXPECT_EQ(s.sectionList.routeNumber, "0");
    EXPECT_EQ(s.routeList.routeNumber, "0000");
    EXPECT_EQ(s.rank.othersColor, 12632256);
    // List windows are centred.
    EXPECT_EQ(s.sectionList.left, (1920 - 317) / 2);
    EXPECT_EQ(s.sectionList.top, (1080 - 500) / 2);
    EXPECT_EQ(s.correspondenceTable.left, (1920 - 317) / 2);
    // Windows that place themselves have nothing stored.
    EXPECT_EQ(s.sectionDetail, SectionDetailSettings{});
    EXPECT_EQ(s.multiSelection, MultiSelectionSettings{});
    EXPECT_EQ(s.linkInfo, LinkInfoSettings{});
}

} // namespace

TEST_F(SettingsFile, MissingEmptyOrDamagedFileGivesTheDefaults) {
    expectDefaults(loadFrom(dir_.filePath("missing.ini")), "missing");
    // A folder can be named as the path but not read as a file, and must count like a missing one.
    expectDefaults(loadFrom(dir_.path()), "a folder");
    expectDefaults(load(""), "empty");
    // A number has to be valid as a whole: 1024x does not count as 1024, which would go unnoticed
    // only because it equals the default, while Top=abc has no digits at all. The last header is
    // cut off before its bracket.
    expectDefaults(load("[FM_MAP]\r\nScale=\r\nWidth=1024x\r\nTop=abc\r\nWinS=yes\r\n[FM_MA"),
                   "truncated and non-numeric values");
    // Without its closing bracket [DSP_SET is no header, so BGC=1 belongs to no section and the
    // background keeps its default. The KPSIZE value is a single byte that begins a two-byte
    // character.
    expectDefaults(load("[DSP_SET\r\nBGC=1\r\n[FNT_SET]\r\nKPSIZE=\x82\r\nWid"), "truncated lines");
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    QRandomGenerator random(2015);
    QByteArray garbage(4096, '\0');
    for (char& byte : garbage)
        byte = char(random.bounded(256));
    expectDefaults(load(garbage), "random bytes");
    // Unusable settings are replaced silently; none of the loads above may show a message.
    EXPECT_EQ(messages_.count(), 0);
}

TEST_F(SettingsFile, ScaleIsKeptWithinItsLimits) {
    struct Case {
        const char* content;
        qint64 scale;
    };
    // Without MINS and MAXS the limits are 2500 and 12000000, so 100 becomes 2500. A valid MINS of
    // 5000 lifts 3000 to 5000. A limit that is not positive falls back alone: MINS=-5 with Scale=1
    // gives 2500. With MINS=900000 above MAXS=5000, 30000 comes through unchanged, so neither of
    // the two was applied.
    const Case cases[] = {
        {"Scale=100", 2500},
        {"Scale=99999999", 12000000},
        {"Scale=30000", 30000},
        {"Scale=3000\r\nMINS=5000", 5000},
        {"Scale=600000\r\nMAXS=500000", 500000},
        // Numbers that are no scale or no limits fall back to the defaults.
        {"Scale=0", 20000},
        {"Scale=-30000", 20000},
        {"Scale=30000\r\nMINS=0", 30000},
        {"Scale=1\r\nMINS=-5", 2500},
        {"Scale=99999999\r\nMAXS=-1", 12000000},
        {"Scale=30000\r\nMINS=900000\r\nMAXS=5000", 30000},
    };
    for (const Case& c : cases) {
        const AppSettings s = load(QByteArray("[FM_MAP]\r\n") + c.content + "\r\n");
        EXPECT_EQ(s.mainWindow.scaleDenominator, c.scale) << c.content;
        // Whatever the file says, the limits stay positive and in order, so a scale can be clamped
        // between them.
        EXPECT_GT(s.mainWindow.minScale, 0) << c.content;
        EXPECT_LE(s.mainWindow.minScale, s.mainWindow.maxScale) << c.content;
    }
}

TEST_F(SettingsFile, SizesPositionsAndTheStartScreenStayWithinWhatCanBeShown) {
    const AppSettings s = load("[FM_MAP]\r\nWidth=2147483647\r\nHeight=0\r\n"
                               "PNLWID=-2147483648\r\nOri_X=-9223372036854775808\r\n"
                               "Ori_Y=4000000\r\n"
                               "[CURRENT]\r\nWAIT=2147483647\r\n"
                               "[FM_KKN]\r\nWIDTH=40000\r\nHEIGHT=-3\r\n");
    // Too large a size is cut to the screen, while zero or a negative size falls back to the
    // default, here 768 for the height and 200 for the panel.
    EXPECT_EQ(s.mainWindow.width, kScreen.width());
    EXPECT_EQ(s.mainWindow.height, 768);
    EXPECT_EQ(s.mainWindow.panelWidth, 200);
    EXPECT_EQ(s.mainWindow.originX, 0);
    EXPECT_EQ(s.mainWindow.originY, 4000000);
    EXPECT_EQ(s.start.startScreenMs, kLongestStartScreenMs);
    EXPECT_EQ(s.sectionList.width, kScreen.width());
    EXPECT_EQ(s.sectionList.height, 500);
    // A negative wait becomes 0, not the default of 3000.
    EXPECT_EQ(load("[CURRENT]\r\nWAIT=-1\r\n").start.startScreenMs, 0);

    // A position at the integer limit (found by fuzzing the settings reader).
    const AppSettings far = load("[DRM_TBL]\r\nLEFT=2147483647\r\nTOP=2147483647\r\n");
    // Adding the window's width to this LEFT would overflow an int. The result has to be the last
    // position that fits, 1920 - 317 = 1603.
    EXPECT_EQ(far.correspondenceTable.left, kScreen.width() - far.correspondenceTable.width);
    EXPECT_EQ(far.correspondenceTable.top, kScreen.height() - far.correspondenceTable.height);
}

TEST_F(SettingsFile, AHugeFileOrAPipeIsNotReadAndNotWrittenOver) {
    // Megabytes of settings are damage, not settings: read as defaults, and
    // not saved over, since what it holds could not be read.
    QByteArray huge = "[FM_MAP]\r\nScale=30000\r\n";
    // The first lines are valid, so the default scale of 20000 instead of 30000 shows that the
    // file is refused as a whole and not read up to some size.
    huge += QByteArray(5 * 1024 * 1024, '\n');
    AppSettings settings = load(huge);
    expectDefaults(settings, "huge file");
    EXPECT_FALSE(saveWindowSettings(settings));
    EXPECT_EQ(readBytes(path_).size(), huge.size());

    const QString fifo = dir_.filePath("fifo.ini");
    // Opening a pipe for reading normally waits for a writer, and there is none here, so a reader
    // that did not check the kind of file would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    expectDefaults(loadFrom(fifo), "a pipe"); // returns at once instead of waiting on it
}

TEST_F(SettingsFile, ARenamedProgramReadsAndWritesItsOwnFile) {
    ASSERT_TRUE(QDir(dir_.path()).mkpath("Bin"));
    const QString delivered = dir_.filePath("Bin/MIRELO27.ini");
    const QString own = dir_.filePath("Bin/CENSUS.ini");
    // The two files differ in scale, so the value loaded tells which of them was read.
    writeBytes(delivered, "[FM_MAP]\r\nScale=50000\r\n");
    writeBytes(own, "[FM_MAP]\r\nScale=30000\r\n");

    setProgramFolder(dir_.filePath("Bin"), "CENSUS");
    AppSettings settings = loadFrom(QString()); // the program's own file
    EXPECT_EQ(settings.mainWindow.scaleDenominator, 30000);
    settings.mainWindow.scaleDenominator = 80000;
    ASSERT_TRUE(saveWindowSettings(settings));
    EXPECT_TRUE(sectionLines(fileLines(own), "FM_MAP").contains("Scale=80000"));
    // The renamed program must not touch the file of the original name, down to the last byte.
    EXPECT_EQ(readBytes(delivered), QByteArray("[FM_MAP]\r\nScale=50000\r\n"));

    // Without a second argument the name is MIRELO27 again, so the delivered file with 50000 is
    // read.
    setProgramFolder(dir_.filePath("Bin"));
    EXPECT_EQ(loadFrom(QString()).mainWindow.scaleDenominator, 50000);
}

TEST_F(SettingsFile, WindowsAreCentredAndKeptOnTheScreen) {
    struct Case {
        std::optional<int> position;
        int size, screen, expected;
    };
    // 1603 is the last left edge at which 317 fits into 1920, so it is kept, and 5000 is pulled
    // back to it. Without a position, (1920 - 317) / 2 = 801.5 is cut to 801. For a size of 2000
    // the far limit would be -80, so the lower limit of 0 has to win.
    const Case cases[] = {
        {5000, 317, 1920, 1920 - 317}, // right edge at the screen's right edge
        {-20, 317, 1920, 0},
        {100, 317, 1920, 100},
        {1603, 317, 1920, 1603},
        {std::nullopt, 317, 1920, 801},
        {std::nullopt, 500, 1080, 290},
        {0, 2000, 1920, 0}, // larger than the screen: the title bar stays reachable
    };
    for (const Case& c : cases) {
        // Only x is looked at, so the case of 500 on 1080 sends a height through the horizontal
        // rule.
        const QPoint at = placeWindow(QSize(c.screen, 768), QSize(c.size, 100), c.position, 10);
        EXPECT_EQ(at.x(), c.expected) << c.position.value_or(-1) << " " << c.size;
    }

    const AppSettings s = load("[FM_KKN]\r\nLEFT=5000\r\nTOP=-3\r\n"
                               "[FM_RSN]\r\nWIDTH=400\r\nHEIGHT=300\r\nTOP=2000\r\n"
                               "[FM_MAP]\r\nLeft=5000\r\nWidth=800\r\nHeight=600\r\n"
                               "[FM_KKNDTIL]\r\nLEFT=-40\r\n");
    EXPECT_EQ(s.sectionList.left, 1920 - 317);
    EXPECT_EQ(s.sectionList.top, 0);
    // The stored size is used for placing: with width 400 the default left is 760, and with height
    // 300 the top of 2000 is pulled back to 780.
    EXPECT_EQ(s.routeList.left, (1920 - 400) / 2);
    EXPECT_EQ(s.routeList.top, 1080 - 300);
    // The main window is not kept on the screen; its default centres its own size.
    EXPECT_EQ(s.mainWindow.left, 5000);
    EXPECT_EQ(s.mainWindow.top, 1080 / 2 - 600 / 2);
    // A window that places itself gets the stored value and clamps it itself.
    EXPECT_EQ(s.sectionDetail.left, -40);
    // An absent value stays empty instead of becoming 0, so the window can tell that nothing was
    // stored.
    EXPECT_EQ(s.sectionDetail.top, std::nullopt);
    // Screen and window are halved separately, each rounded down: 383 - 384 gives a top of -1,
    // where halving the difference of 767 and 768 would give 0.
    EXPECT_EQ(centredMainWindowPosition(QSize(1365, 767), QSize(1024, 768)),
              QPoint(682 - 512, 383 - 384));
}

TEST_F(SettingsFile, MaxAboveTwentyIsTwenty) {
    // Values over the limit become 20, not the default, and smaller ones such as 15 are kept.
    AppSettings s = load("[FM_KKN]\r\nMAX=30\r\n[FM_RANK]\r\nMAX=25\r\n");
    EXPECT_EQ(s.sectionList.maxItems, 20);
    EXPECT_EQ(s.rank.maxItems, 20);
    s = load("[FM_KKN]\r\nMAX=15\r\n[FM_RANK]\r\nMAX=20\r\n");
    EXPECT_EQ(s.sectionList.maxItems, 15);
    EXPECT_EQ(s.rank.maxItems, 20);
}

TEST_F(SettingsFile, TheLegendCornerIsOneOfFiveOrTheDefault) {
    // Corners run from 0 to 4. A number outside goes to the default 3 and not to the nearest
    // corner: 5 gives 3, not 4.
    EXPECT_EQ(load("[FM_RANK]\r\nLEGEND=0\r\n").rank.legendCorner, 0);
    EXPECT_EQ(load("[FM_RANK]\r\nLEGEND=4\r\n").rank.legendCorner, 4);
    EXPECT_EQ(load("[FM_RANK]\r\nLEGEND=5\r\n").rank.legendCorner, 3);
    EXPECT_EQ(load("[FM_RANK]\r\nLEGEND=-1\r\n").rank.legendCorner, 3);
}

TEST_F(SettingsFile, FontStyleIsPaddedOnTheLeft) {
    struct Case {
        const char* style;
        bool bold, italic, underline, strikeOut;
    };
    // The four places stand for bold, italic, underline and strikeout. A shorter text gets zeros
    // on the left, so "1" counts as "0001" and sets strikeout alone. Characters other than 1 leave
    // a flag off, as x1y1 shows.
    const Case cases[] = {
        {"1", false, false, false, true},   {"1100", true, true, false, false},
        {"01", false, false, false, true},  {"0010", false, false, true, false},
        {"x1y1", false, true, false, true}, {"", false, false, false, false},
        {"11111", true, true, true, true},
    };
    for (const Case& c : cases) {
        const AppSettings s = load(QByteArray("[FNT_SET]\r\nCENSTYLE=") + c.style + "\r\n");
        const FontEntry& f = s.display.censusLabelFont;
        EXPECT_EQ(f.bold, c.bold) << c.style;
        EXPECT_EQ(f.italic, c.italic) << c.style;
        EXPECT_EQ(f.underline, c.underline) << c.style;
        EXPECT_EQ(f.strikeOut, c.strikeOut) << c.style;
        // Only the style was in the file, so face and size must still be the defaults.
        EXPECT_EQ(f.face, QStringLiteral("ＭＳ ゴシック"));
        EXPECT_EQ(f.size, 10);
    }
}

TEST_F(SettingsFile, FontFacesAreCodePage932) {
    // The names are given as raw bytes, so the test checks the stored encoding itself and not
    // merely that reading and writing agree.
    const QByteArray gothic("\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e");
    const QByteArray mincho("\x82\x6c\x82\x72\x20\x96\xbe\x92\xa9");
    AppSettings s =
        load("[FNT_SET]\r\nKPNAME=" + mincho + "\r\nCENNAME=" + gothic + "\r\nCENSIZE=12\r\n");
    EXPECT_EQ(s.display.kilometrePostFont.face, QStringLiteral("ＭＳ 明朝"));
    EXPECT_EQ(s.display.censusLabelFont.face, QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(s.display.censusLabelFont.size, 12);
    ASSERT_TRUE(saveDisplaySettings(s));
    const QByteArray written = readBytes(path_);
    // The CR LF on both sides ties the match to a whole line.
    EXPECT_TRUE(written.contains("\r\nKPNAME=" + mincho + "\r\n"));
    EXPECT_TRUE(written.contains("\r\nCENNAME=" + gothic + "\r\n"));
    // NDNNAME was not in the file, so this is the default face, written in the same encoding.
    EXPECT_TRUE(written.contains("\r\nNDNNAME=" + gothic + "\r\n"));
}

TEST_F(SettingsFile, CharacterWithoutCodePage932FormIsReportedWhenSaved) {
    AppSettings s = load("[DSP_SET]\r\nBGC=255\r\n");
    s.display.censusLabelFont.face = QStringLiteral("Noto😀Sans");
    s.display.roadLineWidth = 75;
    // A character that cannot be stored does not make the save fail; it still returns true and
    // gives a warning that shows the character.
    ASSERT_TRUE(saveDisplaySettings(s));
    ASSERT_EQ(messages_.count(), 1);
    EXPECT_EQ(messages_.entries().first().kind, MessageKind::Warning);
    EXPECT_TRUE(messages_.lastText().contains(QStringLiteral("😀")));
    // Everything else is saved; the odd character alone became "?".
    const QStringList lines = fileLines(path_);
    EXPECT_TRUE(lines.contains(QStringLiteral("CENNAME=Noto?Sans")));
    EXPECT_TRUE(lines.contains(QStringLiteral("LINWID=75")));
}

TEST_F(SettingsFile, NamesMatchWithoutRegardToCase) {
    AppSettings s = load("[fm_map]\r\nscale=30000\r\n[dsp_set]\r\nbgc=255\r\n[Dsp_Mod]\r\n"
                         "wat1=0\r\nchichk3=1\r\n[fnt_set]\r\nsst9size=14\r\n");
    EXPECT_EQ(s.mainWindow.scaleDenominator, 30000);
    EXPECT_EQ(s.display.backgroundColor, 255);
    EXPECT_FALSE(s.display.showAreaWater);
    // WAT1 exists in two sections: in DSP_MOD it switches the layer, in DSP_SET it holds the
    // colour. Switching the layer off must not change the colour.
    EXPECT_EQ(s.display.areaWaterColor, DisplaySettings{}.areaWaterColor);
    // Kinds are numbered from 1 in the file and from 0 in the array, so chichk3 lands at index 2.
    EXPECT_TRUE(s.display.showPlaceNameKind[3 - 1]);
    EXPECT_EQ(s.display.facilityNameFonts[9 - 1].size, 14);

    s.mainWindow.scaleDenominator = 40000;
    ASSERT_TRUE(saveWindowSettings(s));
    ASSERT_TRUE(saveDisplaySettings(s));
    const QStringList lines = fileLines(path_);
    // Saving has to find the existing section despite its spelling and keep that spelling. A
    // second [FM_MAP] would leave two places for the same values.
    EXPECT_EQ(lines.count("[fm_map]"), 1);
    EXPECT_FALSE(lines.contains("[FM_MAP]"));
    EXPECT_FALSE(lines.contains("[DSP_SET]"));
    EXPECT_TRUE(lines.contains("scale=40000"));
    EXPECT_TRUE(lines.contains("chichk3=1"));
}

TEST_F(SettingsFile, SavingKeepsWhatItDoesNotWrite) {
    // Mixes a comment, read-only keys, an unknown key in a known section and a section the program
    // does not know; each of these lines has to survive both saves.
    const QByteArray original = "; edited by hand\r\n"
                                "[CD]\r\nDir=/srv/census/H27Data\r\n"
                                "[CURRENT]\r\nWAIT=500\r\nTTL3=third\r\n"
                                "[DEBUG]\r\nUSERID=0\r\nCHISEIID=1\r\n"
                                "[FM_MAP]\r\nMINS=3000\r\nFoo=bar\r\nBKCOL=255\r\n"
                                "[FM_KKN]\r\nMAX=30\r\n"
                                "[Mine]\r\nKey=value\r\n";
    AppSettings s = load(original);
    EXPECT_EQ(s.start.dataFolder, "/srv/census/H27Data");
    EXPECT_EQ(s.start.startScreenMs, 500);
    EXPECT_EQ(s.start.titleLine3, "third");
    EXPECT_EQ(s.start.openRouteTable, 1);
    EXPECT_EQ(s.mainWindow.minScale, 3000);
    EXPECT_EQ(s.mainWindow.labelBackgroundColor, 255);

    s.start.startScreenMs = 1; // read-only values are never written, whatever is in memory
    s.mainWindow.minScale = 1;
    s.sectionList.maxItems = 1;
    ASSERT_TRUE(saveWindowSettings(s));
    ASSERT_TRUE(saveDisplaySettings(s));
    const QStringList lines = fileLines(path_);
    const QStringList kept = QString::fromUtf8(original).split("\r\n", Qt::SkipEmptyParts);
    // Each search starts at the place of the line before, so the lines must be there in their old
    // order. A missing line gives -1 and fails, and the maximum keeps the later searches valid.
    qsizetype at = 0;
    for (const QString& line : kept) {
        const qsizetype found = lines.indexOf(line, at);
        EXPECT_GE(found, at) << line.toStdString();
        at = std::max(at, found);
    }
    // MAX=30 was read as 20 and then set to 1 in memory, yet the file still has its one old line.
    EXPECT_EQ(sectionLines(lines, "FM_KKN").filter("MAX").size(), 1);
}

TEST_F(SettingsFile, ReadOnlyKeysAreNeverWritten) {
    // The file does not exist yet, so whatever is found in it later was put there by saving.
    AppSettings s = loadFrom(path_);
    s.start.userId = 1;
    ASSERT_TRUE(saveWindowSettings(s));
    ASSERT_TRUE(saveDisplaySettings(s));
    const QStringList lines = fileLines(path_);
    for (const char* section : {"[CD]", "[CURRENT]", "[DEBUG]"})
        EXPECT_FALSE(lines.contains(section)) << section;
    // The pattern is tied to the line's start and the "=", so a longer key that merely contains
    // one of these names does not count.
    for (const char* key : {"MINS", "MAXS", "BKCOL", "FTCOL", "MAX"})
        EXPECT_TRUE(lines.filter(QRegularExpression(QStringLiteral("^%1=").arg(key))).isEmpty())
            << key;
}

TEST_F(SettingsFile, InHouseOptionsAreSavedOnlyInInHouseMode) {
    const QByteArray zev = "[ZEV]\r\n; in-house\r\nCHKNoCEN=1\r\nCHKCopy=1\r\n";
    // User 2 is not in-house. The option is still read from the file, but changing it must leave
    // the section as it was.
    AppSettings s = load("[DEBUG]\r\nUSERID=2\r\n" + zev);
    EXPECT_TRUE(s.display.unassignedRoutesOnly);
    s.display.unassignedRoutesOnly = false;
    s.display.showMeshCodes = true;
    ASSERT_TRUE(saveDisplaySettings(s));
    EXPECT_EQ(sectionLines(fileLines(path_), "ZEV"),
              QStringList({"; in-house", "CHKNoCEN=1", "CHKCopy=1"}));

    // User 1 is in-house. The known key changes in place, the comment and the unknown CHKCopy stay
    // where they are, and keys that were absent are added at the end.
    s.start.userId = 1;
    ASSERT_TRUE(saveDisplaySettings(s));
    EXPECT_EQ(sectionLines(fileLines(path_), "ZEV"),
              QStringList({"; in-house", "CHKNoCEN=0", "CHKCopy=1", "CHKLINKIns=0", "CHKRSNNo=0",
                           "CHKMESH=1"}));
}

// A fresh file shows the order of the keys and every display default as stored.
TEST_F(SettingsFile, FreshFileHoldsTheDocumentedKeysInOrder) {
    AppSettings s = loadFrom(path_);
    ASSERT_TRUE(saveWindowSettings(s));
    ASSERT_TRUE(saveDisplaySettings(s));
    const QStringList lines = fileLines(path_);

    // Windows that place themselves have nothing stored yet, so their sections, such as
    // [FM_KKNDTIL], are absent.
    QStringList sections = lines.filter(QRegularExpression("^\\["));
    EXPECT_EQ(sections, QStringList({"[FM_MAP]", "[Save]", "[FM_KKN]", "[FM_RANK]", "[FM_SWDat]",
                                     "[FM_AREA]", "[FM_RSN]", "[POLY_RANK]", "[DRM_RANK]",
                                     "[DRM_TBL]", "[DSP_SET]", "[DSP_MOD]", "[FNT_SET]"}));
    // Top and Left are the centred position worked out at loading, 540 - 384 and 960 - 512, and
    // not zeros.
    EXPECT_EQ(sectionLines(lines, "FM_MAP"),
              QStringList({"WinS=0", "Width=1024", "Height=768", "Top=156", "Left=448",
                           "PNLWID=200", "Ori_Y=0", "Ori_X=0", "Scale=20000"}));
    EXPECT_EQ(keysOf(sectionLines(lines, "Save")),
              QStringList({"DRA", "DRB", "DRC", "DRD", "DRE", "SCTNO", "SCTTRF", "TRFSVY", "H22OD",
                           "H27OD", "RSNC", "SCTC", "TBLC", "SCRLIST", "SCRDTIL"}));
    EXPECT_EQ(sectionLines(lines, "FM_KKN"),
              QStringList({"WIDTH=317", "HEIGHT=500", "TOP=290", "LEFT=801", "PREF=0", "DR=0",
                           "RSN=0", "CHKMSG=0"}));
    EXPECT_EQ(sectionLines(lines, "FM_RSN"),
              QStringList({"WIDTH=317", "HEIGHT=500", "TOP=290", "LEFT=801", "CHK=0", "PREF=0",
                           "DR=0", "RSN=0000"}));
    EXPECT_EQ(sectionLines(lines, "FM_RANK"),
              QStringList({"ITEM=0", "LC=0", "SWCHK=0", "SWCOL=12632256", "LEGEND=3"}));
    EXPECT_EQ(sectionLines(lines, "POLY_RANK"),
              QStringList({"ITEM=0", "SWCHK=0", "SWCOL=12632256", "PERMEATE=0"}));
    EXPECT_EQ(sectionLines(lines, "DSP_SET"),
              QStringList({"BGC=14745599",  "DR0=8421504",    "DR1=16711680",   "DR2=8388608",
                           "DR3=255",       "DR4=16711935",   "DR5=32768",      "DR6=32896",
                           "DR7=128",       "DR8=8421504",    "DR9=12632256",   "LINWID=50",
                           "WAT1=16777088", "WAT2=16777088",  "KBD1=0",         "KBD2=8421504",
                           "RAIL=12615680", "SST=65535",      "MESH=33023",     "KKNCCHK=1",
                           "KKNCOL=255",    "KKNWID=125",     "RSNCCHK=0",      "RSNCOL=16755409",
                           "RSNWID=100",    "TRFCCHK=1",      "TRFCOL=8388863", "TRFWID=100",
                           "CNTCCHK=1",     "CNTCOL=8388863", "CNTWID=75",      "CHILVL=0"}));
    // Built in file order, with each numbered group right after its _Base key, since the
    // comparison below covers order as well as values.
    QStringList mod = {"WAT_Base=1", "WAT1=1",        "WAT2=0",   "KBD_Base=1", "KBD1=1",
                       "KBD2=0",     "OTHCHK_Base=0", "KPCHK=0",  "CRSCHK=0",   "RAIL=0",
                       "SST=0",      "MESH=0",        "MIKYO=0",  "PROTP=0",    "PROTN=0",
                       "POLYP=0",    "POLYN=0",       "RSNCHK=0", "TRFCHK=0",   "CNTCHK=0",
                       "CENCHK=1",   "CHICHK_Base=0"};
    for (int n = 1; n <= 8; ++n)
        mod.append(QStringLiteral("CHICHK%1=0").arg(n));
    mod.append("SSTCHK_Base=0");
    for (int n = 1; n <= 9; ++n)
        mod.append(QStringLiteral("SSTCHK%1=0").arg(n));
    mod << "NDPCHK=0"
        << "NDNCHK=0"
        << "CRIN=0"
        << "CRIN18=1"
        << "CRIN15=1"
        << "CRIN12=1"
        << "CRIN09=1"
        << "CRIN05=1";
    EXPECT_EQ(sectionLines(lines, "DSP_MOD"), mod);
    QStringList fonts;
    QStringList prefixes = {"KP", "CRS", "CEN"};
    for (int n = 1; n <= 8; ++n)
        prefixes.append(QStringLiteral("CHI%1").arg(n));
    for (int n = 1; n <= 9; ++n)
        prefixes.append(QStringLiteral("SST%1").arg(n));
    prefixes.append("NDN");
    for (const QString& prefix : prefixes)
        fonts << prefix + "NAME" << prefix + "SIZE" << prefix + "COLOR" << prefix + "STYLE";
    const QStringList fontLines = sectionLines(lines, "FNT_SET");
    EXPECT_EQ(keysOf(fontLines), fonts);
    // There are 3 + 8 + 9 + 1 = 21 fonts, one for each prefix, and all have the same default size
    // and style.
    EXPECT_EQ(fontLines.filter("SIZE=10").size(), 21);
    EXPECT_EQ(fontLines.filter("STYLE=0000").size(), 21);
}

// Every value written is read into its own field and written back from it: a
// file is loaded into fresh settings and saved to a new file, which must come
// out line for line the same. Done for the defaults and for a file whose every
// value differs from them, so that two keys read into each other's fields
// cannot go unnoticed.
TEST_F(SettingsFile, EveryValueRoundTrips) {
    // Source and copy have different names, so the copy starts from nothing and each line in it
    // had to pass through the settings. The checks are EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    const auto copyThroughSettings = [this](const QStringList& lines, const QString& name) {
        const QString source = dir_.filePath(name + ".ini");
        EXPECT_TRUE(IniFile::fromLines(lines).save(source).ok);
        AppSettings settings = loadFrom(source);
        // The link information window's size is written only; its window puts
        // it back before saving.
        const IniFile file = IniFile::fromLines(lines);
        settings.linkInfo.width = file.readInteger("DRM_LINKINF", "WIDTH", 0);
        settings.linkInfo.height = file.readInteger("DRM_LINKINF", "HEIGHT", 0);
        // The in-house section is written only for user 1, and the user is never saved, so it has
        // to be set again after each load.
        settings.start.userId = 1;
        settings.path = dir_.filePath(name + "-copy.ini");
        EXPECT_TRUE(saveWindowSettings(settings));
        EXPECT_TRUE(saveDisplaySettings(settings));
        IniFile copy;
        EXPECT_TRUE(copy.load(settings.path));
        return std::make_pair(settings, copy.toLines());
    };

    AppSettings s = loadFrom(path_);
    s.start.userId = 1;
    // These windows write their sections only once they have values, and without them their keys
    // would not be tested.
    s.sectionDetail = {20, 30};
    s.multiSelection = {600, 400, 40, 50};
    s.linkInfo = {300, 200, 60, 70};
    ASSERT_TRUE(saveWindowSettings(s));
    ASSERT_TRUE(saveDisplaySettings(s));
    const QStringList original = fileLines(path_);
    // Joined into one std::string, a mismatch is printed by GoogleTest as a difference of lines.
    EXPECT_EQ(copyThroughSettings(original, "original").second.join("\n").toStdString(),
              original.join("\n").toStdString());

    QStringList changed;
    for (const QString& line : original) {
        // Section headers have no "=" and are copied unchanged.
        const qsizetype equals = line.indexOf('=');
        if (equals < 0) {
            changed.append(line);
            continue;
        }
        const QString key = line.left(equals);
        const QString value = line.mid(equals + 1);
        QString other;
        // STYLE comes first because 0000 would also pass as a number. LEGEND needs its own rule,
        // since 3 + 3 = 6 is no corner and would be replaced at loading. Other numbers swap 0 and
        // 1, so switches stay switches, or grow by 3.
        if (key.endsWith("STYLE"))
            other = "1010";
        else if (key == "LEGEND") // a corner, 0 to 4
            other = value == "1" ? "2" : "1";
        else if (const auto number = IniFile::parseInteger(value))
            other = QString::number(*number == 0 ? 1 : *number == 1 ? 0 : *number + 3);
        else if (key.endsWith("NAME"))
            other = QStringLiteral("ＭＳ 明朝");
        // A value that no rule can change stops the test here, so a key of a new kind cannot slip
        // through unaltered.
        ASSERT_FALSE(other.isEmpty()) << line.toStdString();
        changed.append(key + '=' + other);
    }
    const auto [back, copied] = copyThroughSettings(changed, "changed");
    EXPECT_EQ(copied.join("\n").toStdString(), changed.join("\n").toStdString());
    EXPECT_NE(back.display, DisplaySettings{});
    EXPECT_EQ(back.display.censusLabelFont.face, QStringLiteral("ＭＳ 明朝"));
    // The style 1010 sets the first and third flags.
    EXPECT_TRUE(back.display.censusLabelFont.bold && back.display.censusLabelFont.underline);
    // The default of 20000 grew by 3 and still lies within the scale limits.
    EXPECT_EQ(back.mainWindow.scaleDenominator, 20003);
    EXPECT_TRUE(back.mainWindow.maximized);
    EXPECT_EQ(back.multiSelection.width, 603);

    // Reads the copy once more and compares field by field. The link information window is left
    // out, since its size is not loaded.
    const AppSettings again = loadFrom(back.path);
    EXPECT_EQ(again.display, back.display);
    EXPECT_EQ(again.mainWindow, back.mainWindow);
    EXPECT_EQ(again.checkBoxes, back.checkBoxes);
    EXPECT_EQ(again.sectionList, back.sectionList);
    EXPECT_EQ(again.routeList, back.routeList);
    EXPECT_EQ(again.rank, back.rank);
    EXPECT_EQ(again.polygonRank, back.polygonRank);
    EXPECT_EQ(again.linkRank, back.linkRank);
    EXPECT_EQ(again.correspondenceTable, back.correspondenceTable);
    EXPECT_EQ(again.areaMap, back.areaMap);
    EXPECT_EQ(again.dataLabels, back.dataLabels);
    EXPECT_EQ(again.sectionDetail, back.sectionDetail);
    EXPECT_EQ(again.multiSelection, back.multiSelection);
}

TEST_F(SettingsFile, AFileThatCannotBeWrittenIsReportedOnce) {
    // Paths that cannot be written even by root: an existing folder, and a
    // file below a regular file.
    const QString folder = dir_.filePath("folder.ini");
    ASSERT_TRUE(QDir().mkpath(folder + "/inside"));
    const QString blocker = dir_.filePath("plain");
    writeBytes(blocker, "x");

    for (const QString& path : {folder, blocker + "/MIRELO27.ini"}) {
        // A recorder for this path alone, so the count starts at zero on each round.
        test::RecordedMessages messages;
        AppSettings s = loadFrom(path);
        s.mainWindow.scaleDenominator = 50000;
        s.display.backgroundColor = 1;
        EXPECT_FALSE(saveWindowSettings(s));
        EXPECT_FALSE(saveDisplaySettings(s));
        // A third failure still returns false but is not reported again: three failed saves give
        // one message.
        EXPECT_FALSE(saveWindowSettings(s));
        ASSERT_EQ(messages.count(), 1) << path.toStdString();
        EXPECT_EQ(messages.entries().first().kind, MessageKind::Warning);
        EXPECT_TRUE(messages.lastText().startsWith("設定ファイルを保存できませんでした。\r\n"));
        EXPECT_TRUE(messages.lastText().contains(QDir::toNativeSeparators(path)));
        // A failed save leaves the values in memory as the user set them.
        EXPECT_EQ(s.mainWindow.scaleDenominator, 50000);
        EXPECT_EQ(s.display.backgroundColor, 1);
    }
    EXPECT_TRUE(QFileInfo(folder + "/inside").isDir());
    EXPECT_EQ(readBytes(blocker), "x");
}

TEST_F(SettingsFile, AFailedSaveLeavesTheOldFileAsItWas) {
    const QString folder = dir_.filePath("locked");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + "/MIRELO27.ini";
    const QByteArray original = "[FM_MAP]\r\nScale=30000\r\n[CD]\r\nDir=/data\r\n";
    writeBytes(path, original);
    // Only the folder is locked, while the file itself stays writable. Writing straight over the
    // file would therefore succeed and fail the test; a save that first needs a new file in the
    // folder is stopped before the old one is touched.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    // Some users, such as root, are not bound by folder permissions. Creating a file shows this
    // directly, and the test is then skipped.
    QFile probe(folder + "/probe");
    if (probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        GTEST_SKIP() << "permissions do not stop this user from writing";
    }
    AppSettings s = loadFrom(path);
    s.mainWindow.scaleDenominator = 40000;
    EXPECT_FALSE(saveWindowSettings(s));
    EXPECT_EQ(messages_.count(), 1);
    EXPECT_EQ(readBytes(path), original);
    // Without write permission the temporary folder could not be removed. The checks above are
    // EXPECT, so this line is reached even when one of them fails.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
