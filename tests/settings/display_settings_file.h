#pragma once

#include "core/settings_io.h"
#include "test_support.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace m27::test {

// A settings file in a temporary folder and the settings read from it the way
// the program reads them at start.
class DisplaySettingsFile : public ::testing::Test {
protected:
    void SetUp() override;

    // Writes `content` as the settings file and reads every section from it.
    void load(const QByteArray& content);
    // The settings as a new start would read them from the file.
    AppSettings reread() const;
    QByteArray fileBytes() const;
    // The lines of one section of the file, without its header.
    QStringList sectionLines(const QString& section) const;

    QTemporaryDir dir_;
    QString path_;
    AppSettings settings_;
    RecordedMessages messages_;
};

} // namespace m27::test
