#pragma once

#include "core/cp932_codec.h"
#include "core/stored_color.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace m27 {

// A sectioned key file ("[SECTION]" lines, then "KEY=value" lines), the form
// of the settings file. Section and key names match without regard to case;
// the first of several equal sections or keys is the one that counts.
//
// The file is kept line by line, so saving leaves unknown sections, keys,
// comments and even damaged lines where they were; only the values written
// change, and new keys go to the end of their section (new sections to the end
// of the file). Nothing here fails on bad content: a line that is neither a
// section nor a key is carried along and otherwise ignored.
class IniFile {
public:
    IniFile() = default;

    // Reads a file in code page 932. Returns false when the file cannot be
    // read (missing, a folder, no permission); the object is then empty.
    bool load(const QString& path);

    // Parses lines that have already been decoded.
    static IniFile fromLines(const QStringList& lines);

    // The file's lines, as they will be written.
    QStringList toLines() const;

    // Writes the file in code page 932 with CR LF, replacing it atomically.
    // A character that code page 932 lacks is written as "?" so that one odd
    // character cannot keep all other settings from being saved; the result's
    // `unencodable` names the first such character so the caller can say so.
    cp932::WriteResult save(const QString& path) const;

    bool hasSection(const QString& section) const;
    bool hasKey(const QString& section, const QString& key) const;

    // The value of a key, surrounding blanks removed; nothing when missing.
    std::optional<QString> value(const QString& section, const QString& key) const;

    QString readString(const QString& section, const QString& key,
                       const QString& defaultValue) const;
    // A plain decimal integer with an optional sign; a missing key, an empty
    // value, anything else in the value or a number out of range gives the
    // default.
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    qint64 readInteger64(const QString& section, const QString& key, qint64 defaultValue) const;
    // Read as an integer: 0 is false, any other integer true.
    bool readBool(const QString& section, const QString& key, bool defaultValue) const;
    // An integer from 0 to 0xFFFFFF; anything else gives the default.
    StoredColor readColor(const QString& section, const QString& key,
                          StoredColor defaultValue) const;

    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, qint64 value);
    void writeBool(const QString& section, const QString& key, bool value);
    void writeColor(const QString& section, const QString& key, StoredColor value);

    // Parses the whole text as a decimal integer with an optional sign.
    static std::optional<qint64> parseInteger(const QString& text);

private:
    struct Line {
        QString text; // as it stands in the file
        QString key;  // empty when the line holds no key
        QString value;
    };
    struct Section {
        QString name;
        QString header; // empty for the lines before the first section
        QList<Line> lines;
    };

    const Section* findSection(const QString& name) const;
    Section* findSection(const QString& name);
    static const Line* findKey(const Section& section, const QString& key);

    QList<Section> sections_;
};

} // namespace m27
