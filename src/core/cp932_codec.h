#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// Every text file the program reads or writes (settings, parameter file, CSV in
// and out) is in code page 932, the Windows form of Shift_JIS, with CR LF line
// ends. This module is the one place that converts between that form and
// QString.
namespace m27::cp932 {

// Decodes bytes in code page 932. A byte sequence that is not valid code page
// 932 becomes U+FFFD, so a damaged file still reads.
QString decode(const QByteArray& bytes);

// Encodes text in code page 932. Returns nothing when a character has no code
// page 932 form; `firstUnencodable` (when given) then receives that character.
std::optional<QByteArray> encode(const QString& text, QString* firstUnencodable = nullptr);

// True when every character of the text has a code page 932 form.
bool canEncode(const QString& text);

// Splits decoded file text into lines. CR LF, a lone LF and a lone CR all end a
// line; a final line end does not start an empty line.
QStringList splitLines(const QString& text);

// Result of reading a whole text file.
struct ReadResult {
    bool ok = false;   // the file could be opened and read
    QStringList lines; // its lines, without line ends
};

// The largest text file the program reads whole: its settings and parameter
// files are a few kilobytes; one of megabytes is damaged, not data.
inline constexpr qint64 kMaxTextFileBytes = 4 * 1024 * 1024;

// Reads a regular file of at most `maxBytes` bytes; a larger file, a device,
// a pipe or a folder is not read (ok stays false).
ReadResult readLines(const QString& path, qint64 maxBytes = kMaxTextFileBytes);

// Result of writing a whole text file.
struct WriteResult {
    bool ok = false;
    QString unencodable; // the first character that code page 932 lacks, if any
    QString error;       // what went wrong, in Japanese, for the user
};

// Writes the lines, each followed by CR LF. Nothing is written when a line
// holds a character that cannot be encoded. The file is replaced atomically,
// so a failed write leaves the previous file as it was.
WriteResult writeLines(const QString& path, const QStringList& lines);

// Writes a text that holds its own line ends, in the same way.
WriteResult writeText(const QString& path, const QString& text);

} // namespace m27::cp932
