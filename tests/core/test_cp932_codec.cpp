/*
 * Checks the conversion between Unicode text and code page 932 bytes, and the text files read and
 * written in that encoding. Encoding is all or nothing: a character without a code makes it fail
 * and is handed back to the caller. Decoding goes on past damaged bytes and marks them. A failed
 * write, through such a character or a full disk, must leave the old file as it was, which the
 * tests confirm by reading it back.
 */
#include "core/cp932_codec.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace m27;

namespace {

QByteArray readBytes(const QString& path) {
    QFile f(path);
    // EXPECT, not ASSERT, because ASSERT returns without a value and doesn't compile in a function
    // that returns one.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

} // namespace

TEST(Cp932Codec, CharactersOfTheWindowsCodePageRoundTrip) {
    struct Case {
        QString text;
        QByteArray bytes;
    };
    const Case cases[] = {
        {QStringLiteral("①"), QByteArray("\x87\x40")},  // NEC special row
        {QStringLiteral("～"), QByteArray("\x81\x60")}, // full-width tilde
        {QStringLiteral("㈱"), QByteArray("\x87\x8a")},
        {QStringLiteral("ｱｲｳ"), QByteArray("\xb1\xb2\xb3")}, // half-width kana
        {QStringLiteral("ＭＳ ゴシック"),
         QByteArray("\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e")},
        {QStringLiteral("C:\\App"), QByteArray("C:\\App")}, // 0x5C stays a backslash
    };
    for (const Case& c : cases) {
        const auto encoded = cp932::encode(c.text);
        // Stops the test before an empty optional is dereferenced below.
        ASSERT_TRUE(encoded.has_value()) << c.text.toStdString();
        EXPECT_EQ(*encoded, c.bytes) << c.text.toStdString();
        EXPECT_EQ(cp932::decode(c.bytes), c.text);
    }
}

TEST(Cp932Codec, UnencodableCharacterIsReportedNotReplaced) {
    QString bad;
    EXPECT_FALSE(cp932::encode(QStringLiteral("道路😀名"), &bad).has_value());
    // The emoji is a surrogate pair, two QChars, and must be reported whole, not as its first
    // half.
    EXPECT_EQ(bad, QStringLiteral("😀"));
    EXPECT_FALSE(cp932::encode(QStringLiteral("abc한"), &bad).has_value());
    EXPECT_EQ(bad, QStringLiteral("한"));
    // Turning é into a plain e would change the text silently, so it counts as unencodable.
    EXPECT_FALSE(cp932::canEncode(QStringLiteral("é")));
}

TEST(Cp932Codec, DamagedBytesDecodeWithReplacementAndKeepTheRest) {
    // A lead byte cut off at the end, and a lead byte followed by an invalid trail.
    EXPECT_EQ(cp932::decode(QByteArray("ab\x82")), QStringLiteral("ab\uFFFD"));
    // 82 6C is Ｍ and 82 01 is no valid pair. The x after it must survive; the number of
    // replacement characters is left open.
    const QString s = cp932::decode(QByteArray("\x82\x6c\x82\x01x"));
    EXPECT_TRUE(s.startsWith(QStringLiteral("Ｍ")));
    EXPECT_TRUE(s.endsWith(QStringLiteral("x")));
    EXPECT_TRUE(s.contains(QChar(0xFFFD)));
}

TEST(Cp932Codec, LinesAreSplitOnEveryLineEnd) {
    EXPECT_EQ(cp932::splitLines(QStringLiteral("a\r\nb\nc\rd")), (QStringList{"a", "b", "c", "d"}));
    // A line end closes its line and doesn't open another: two of them give "a" and one empty
    // line, not three lines.
    EXPECT_EQ(cp932::splitLines(QStringLiteral("a\r\n\r\n")), (QStringList{"a", ""}));
    EXPECT_TRUE(cp932::splitLines(QString()).isEmpty());
}

TEST(Cp932Codec, WriteUsesCrLfAndReadsBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath("out.csv");
    const QStringList lines{QStringLiteral("区間番号,交通量"), QStringLiteral("13100100010,①")};
    const auto w = cp932::writeLines(path, lines);
    ASSERT_TRUE(w.ok) << w.error.toStdString();
    const QByteArray bytes = readBytes(path);
    // 87 40 is the ① that ends the last line, so that line gets its CR LF too.
    EXPECT_TRUE(bytes.endsWith("\x87\x40\r\n"));
    EXPECT_EQ(bytes.count("\r\n"), 2);
    const auto r = cp932::readLines(path);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.lines, lines);
}

TEST(Cp932Codec, FailedWriteLeavesTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("keep.csv");
    ASSERT_TRUE(cp932::writeLines(path, {QStringLiteral("元の内容")}).ok);

    // The first line can be encoded, so a writer that saved line by line would already have
    // overwritten the old file when it met the emoji.
    const auto w = cp932::writeLines(path, {QStringLiteral("新しい"), QStringLiteral("😀")});
    EXPECT_FALSE(w.ok);
    EXPECT_EQ(w.unencodable, QStringLiteral("😀"));
    EXPECT_EQ(cp932::readLines(path).lines, QStringList{QStringLiteral("元の内容")});

    // A path whose folder is a file cannot be written at all.
    const auto w2 = cp932::writeLines(path + "/inner.csv", {QStringLiteral("x")});
    EXPECT_FALSE(w2.ok);
    EXPECT_FALSE(w2.error.isEmpty());
}

TEST(Cp932Codec, WholeTextIsWrittenAsGivenOrNotAtAll) {
    QTemporaryDir dir;
    const QString path = dir.filePath("text.csv");
    // The escape takes exactly four hex digits: U+2010, a hyphen, followed by the digit 8.
    ASSERT_TRUE(cp932::writeText(path, QStringLiteral("時間帯,上り\r\n7\u20108,1\r\n")).ok);
    // The line ends are the text's own: none is added or doubled.
    const QByteArray bytes = readBytes(path);
    EXPECT_EQ(bytes.count("\r\n"), 2);
    EXPECT_TRUE(bytes.endsWith(",1\r\n"));
    EXPECT_EQ(cp932::decode(bytes), QStringLiteral("時間帯,上り\r\n7\u20108,1\r\n"));

    const auto w = cp932::writeText(path, QStringLiteral("新しい\r\n😀\r\n"));
    EXPECT_FALSE(w.ok);
    EXPECT_EQ(w.unencodable, QStringLiteral("😀"));
    EXPECT_EQ(cp932::decode(readBytes(path)), QStringLiteral("時間帯,上り\r\n7\u20108,1\r\n"));
}

TEST(Cp932Codec, WriteCutShortByAFullDiskLeavesTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("keep.csv");
    ASSERT_TRUE(cp932::writeLines(path, {QStringLiteral("元の内容")}).ok);
    QStringList many;
    for (int i = 0; i < 50; ++i)
        many << QStringLiteral("13100100010,%1").arg(i);
    cp932::WriteResult w;
    {
        // The fifty lines come to 790 bytes, far above the limit. The block lifts the limit again
        // before the checks.
        test::FileSizeLimit limit(16);
        ASSERT_TRUE(limit.active());
        w = cp932::writeLines(path, many);
    }
    EXPECT_FALSE(w.ok);
    EXPECT_EQ(cp932::readLines(path).lines, QStringList{QStringLiteral("元の内容")});
    // No partly written temporary file may stay behind in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("keep.csv")});
}

TEST(Cp932Codec, MissingFileIsNotOk) {
    EXPECT_FALSE(cp932::readLines(QStringLiteral("/nonexistent/file.ini")).ok);
}
