/*
 * Writes settings to an INI file in a temporary folder and reads them back through the program's
 * own loading calls. load() stores the given bytes and refreshes settings_, while reread() starts
 * from a new AppSettings, so values held in memory cannot hide what the file lacks. Both need the
 * path that SetUp() sets.
 */
#include "display_settings_file.h"

#include "core/cp932_codec.h"

#include <QFile>

namespace m27::test {

namespace {
const QSize kScreen(1366, 768);
}

void DisplaySettingsFile::SetUp() {
    ASSERT_TRUE(dir_.isValid());
    path_ = dir_.filePath(QStringLiteral("MIRELO27.ini"));
}

void DisplaySettingsFile::load(const QByteArray& content) {
    QFile file(path_);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    // Closing flushes the bytes, which reread() needs since it opens the file anew.
    file.close();
    settings_ = reread();
}

AppSettings DisplaySettingsFile::reread() const {
    AppSettings settings;
    settings.path = path_;
    fillDisplayDefaults(settings.displayDefaults);
    loadStartSettings(settings, kScreen);
    loadSettings(settings, kScreen);
    return settings;
}

QByteArray DisplaySettingsFile::fileBytes() const {
    QFile file(path_);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList DisplaySettingsFile::sectionLines(const QString& section) const {
    QStringList result;
    bool inside = false;
    for (const QString& line : cp932::readLines(path_).lines) {
        if (line.startsWith('['))
            inside = line == '[' + section + ']';
        else if (inside && !line.isEmpty())
            result.append(line);
    }
    return result;
}

} // namespace m27::test
