/*
 * Checks an INI reader and writer that holds the file as lines, so that a written value changes
 * its own line and leaves the others alone. An IniFile is filled by fromLines or load, the read
 * methods look up section and key and fall back on the caller's default, and save writes the lines
 * out in code page 932. The file tests compare raw bytes, so that reading and writing cannot hide
 * each other's errors.
 */
#include "core/ini_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using m27::IniFile;

namespace {

// The font name that the round-trip test expects to read back as text, given as bytes so that the
// expectation does not pass through the codec under test.
const QByteArray kGothicBytes("\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e");

QByteArray readBytes(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as empty and so fails the comparison with the expected
    // bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(IniFile, FindsSectionsAndKeysWithoutRegardToCase) {
    const IniFile ini = IniFile::fromLines({
        "Orphan=1", // before any section: belongs to none
        "[FM_MAP]",
        "  Scale = 30000  ", // blanks around key and value do not count
        "scale=1",           // the first of two equal keys counts
        "; Width=5",         // comment
        "Width",             // no "=": ignored
        "=7",                // no key: ignored
        "[fm_map]",          // a second equal section is never looked at
        "Height=9",
        "[Other] trailing text",
        "Key=a=b",
    });
    EXPECT_EQ(ini.readInteger("fm_MAP", "SCALE", 0), 30000);
    EXPECT_FALSE(ini.hasKey("FM_MAP", "Width"));
    EXPECT_FALSE(ini.hasKey("FM_MAP", "Height"));
    // An empty section name must not reach the lines above the first header.
    EXPECT_FALSE(ini.hasKey("", "Orphan"));
    // Text after the closing bracket is not part of the section name.
    EXPECT_TRUE(ini.hasSection("OTHER"));
    // Only the first equals sign splits the line, so the value keeps the second one.
    EXPECT_EQ(ini.readString("other", "key", "x"), "a=b");
    EXPECT_EQ(ini.readString("other", "missing", "x"), "x");
}

TEST(IniFile, IntegersAreWholeDecimalNumbersOrTheDefault) {
    struct Case {
        const char* text;
        int expected; // with default -99
    };
    // The whole text has to be a number: trailing letters, hexadecimal, fractions and full-width
    // digits all give the default. So does a value outside the int range, which is neither wrapped
    // nor clamped: 2147483647 is read, 2147483648 is not. The lowest int is written as a
    // subtraction because 2147483648 itself does not fit an int.
    const Case cases[] = {
        {"12", 12},
        {"+7", 7},
        {"-3", -3},
        {"0", 0},
        {"", -99},
        {"12abc", -99},
        {"abc", -99},
        {"0x10", -99},
        {"1.5", -99},
        {"-", -99},
        {"+-1", -99},
        {"１２", -99},
        {"2147483647", 2147483647},
        {"2147483648", -99},
        {"-2147483648", -2147483647 - 1},
        {"99999999999999999999999", -99},
    };
    for (const Case& c : cases) {
        const IniFile ini = IniFile::fromLines({"[S]", QStringLiteral("K=") + c.text});
        EXPECT_EQ(ini.readInteger("S", "K", -99), c.expected) << c.text;
    }
    const IniFile ini = IniFile::fromLines({"[S]", "K=2147483648"});
    // The value that readInteger turned down above fits in 64 bits.
    EXPECT_EQ(ini.readInteger64("S", "K", 0), 2147483648LL);
    EXPECT_EQ(ini.readInteger("S", "Missing", 5), 5);
}

TEST(IniFile, BooleansAndColours) {
    const IniFile ini = IniFile::fromLines({
        "[S]",
        "One=1",
        "Zero=0",
        "Two=2",
        "Minus=-1",
        "Word=yes",
        "Empty=",
        "White=16777215",
        "TooBig=16777216",
        "Negative=-1",
    });
    EXPECT_TRUE(ini.readBool("S", "One", false));
    EXPECT_FALSE(ini.readBool("S", "Zero", true));
    // Any integer other than zero counts as true, negative ones included.
    EXPECT_TRUE(ini.readBool("S", "Two", false));
    EXPECT_TRUE(ini.readBool("S", "Minus", false));
    // Both defaults are tried, because a fixed answer would match one of them by chance.
    for (bool fallback : {false, true}) {
        EXPECT_EQ(ini.readBool("S", "Word", fallback), fallback);
        EXPECT_EQ(ini.readBool("S", "Empty", fallback), fallback);
        EXPECT_EQ(ini.readBool("S", "Missing", fallback), fallback);
    }
    // Colours run from 0 to 16777215, which is 0xFFFFFF. One step beyond either end gives the
    // default.
    EXPECT_EQ(ini.readColor("S", "White", 1), 0xFFFFFF);
    EXPECT_EQ(ini.readColor("S", "TooBig", 1), 1);
    EXPECT_EQ(ini.readColor("S", "Negative", 1), 1);
}

TEST(IniFile, WritingChangesOnlyTheValuesWritten) {
    IniFile ini = IniFile::fromLines({
        "; kept by hand",
        "[fm_map]",
        "scale=100",
        "Unknown=yes",
        "garbage line",
        "",
        "[Mine]",
        "A=1",
        "",
    });
    ini.writeInteger("FM_MAP", "Scale", 30000); // in place, in the file's spelling
    ini.writeInteger("FM_MAP", "Width", 800);   // new: after the last line of the section
    // Blanks around a value are dropped on writing, as they are on reading.
    ini.writeString("New", "RSN", "  0123 ");   // new section at the end
    ini.writeBool("Mine", "B", true);
    // A value must stay on one line, so the carriage return and the line feed each become a blank,
    // which leaves two.
    ini.writeString("Mine", "A", "two\r\nlines");
    // Width and B go in before the blank line that closes their section, not after it. The blank
    // line above [New] is the one that already ended the input.
    const QStringList expected = {
        "; kept by hand",
        "[fm_map]",
        "scale=30000",
        "Unknown=yes",
        "garbage line",
        "Width=800",
        "",
        "[Mine]",
        "A=two  lines",
        "B=1",
        "",
        "[New]",
        "RSN=0123",
    };
    EXPECT_EQ(ini.toLines(), expected);
    // Written values can be read at once, without saving and loading first.
    EXPECT_EQ(ini.readInteger("fm_map", "width", 0), 800);
}

TEST(IniFile, CodePage932FileRoundTripsByteForByte) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.ini");
    // The comment line holds double-byte characters too, since lines that are never looked up must
    // also survive the conversion both ways.
    const QByteArray original = "[FNT_SET]\r\nCENNAME=" + kGothicBytes +
                                "\r\n; \x83\x52\x83\x81\x83\x93\x83\x67\r\n[X]\r\nY=1\r\n";
    writeBytes(path, original);

    IniFile ini;
    ASSERT_TRUE(ini.load(path));
    EXPECT_EQ(ini.readString("FNT_SET", "CENNAME", ""), QStringLiteral("ＭＳ ゴシック"));
    ASSERT_TRUE(ini.save(path).ok);
    EXPECT_EQ(readBytes(path), original);

    ini.writeString("FNT_SET", "CENNAME", QStringLiteral("ＭＳ 明朝"));
    ASSERT_TRUE(ini.save(path).ok);
    QByteArray changed = original;
    // Only the bytes of the font name may differ from the original file.
    changed.replace(kGothicBytes, QByteArray("\x82\x6c\x82\x72\x20\x96\xbe\x92\xa9"));
    EXPECT_EQ(readBytes(path), changed);
}

TEST(IniFile, CharactersWithoutCodePage932FormDoNotBlockSaving) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.ini");
    // A damaged byte pair in a line the program does not know.
    writeBytes(path, "[S]\r\nOld=\x85\x40x\r\n");
    IniFile ini;
    ASSERT_TRUE(ini.load(path));
    ini.writeString("S", "Face", QStringLiteral("Font\U0001F600"));
    ini.writeInteger("S", "Width", 5);
    ASSERT_TRUE(ini.save(path).ok);

    IniFile back;
    ASSERT_TRUE(back.load(path));
    // The character takes two UTF-16 units in a QString but must come back as a single question
    // mark.
    EXPECT_EQ(back.readString("S", "Face", ""), "Font?");
    EXPECT_EQ(back.readInteger("S", "Width", 0), 5);
    // Only the key of the damaged line is checked here, not what became of its value.
    EXPECT_TRUE(back.hasKey("S", "Old"));
}

TEST(IniFile, MissingOrUnreadableFileIsEmpty) {
    QTemporaryDir dir;
    // Filled beforehand to show that a failed load empties the object instead of keeping the old
    // lines.
    IniFile ini = IniFile::fromLines({"[S]", "K=1"});
    EXPECT_FALSE(ini.load(dir.filePath("missing.ini")));
    EXPECT_TRUE(ini.toLines().isEmpty());
    EXPECT_FALSE(ini.load(dir.path())); // a folder
    EXPECT_EQ(ini.readInteger("S", "K", 7), 7);
}
