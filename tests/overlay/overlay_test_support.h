#pragma once

// What the overlay tests share: a fixture with empty user tables and a folder
// for the files a test writes or reads, and the texts of a list window's grid.
#include "core/cp932_codec.h"
#include "overlay/two_row_header_view.h"
#include "test_databases.h"

#include <QFile>
#include <QStringList>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <utility>

namespace m27::test {

class UserTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(databases.ok());
        ASSERT_TRUE(databases.open(store).ok);
    }

    // Writes `text` in code page 932 to "in.csv" of the folder, replacing
    // what an earlier call wrote.
    QString writeFile(const QString& text) {
        const QString path = dir.filePath("in.csv");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(*cp932::encode(text));
        return path;
    }
    QByteArray readBytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    TestDatabases databases;
    TableStore store;
    QTemporaryDir dir;
};

inline QString cellText(const QTableWidget& grid, int row, int column) {
    const QTableWidgetItem* item = grid.item(row, column);
    return item ? item->text() : QString();
}

// The upper and the lower heading row of a list grid, column by column.
inline std::pair<QStringList, QStringList> headingRows(const QTableWidget& grid) {
    const auto* header = qobject_cast<const TwoRowHeaderView*>(grid.horizontalHeader());
    if (!header) {
        ADD_FAILURE() << "the grid has no two-row header";
        return {};
    }
    std::pair<QStringList, QStringList> rows;
    for (int column = 0; column < grid.columnCount(); ++column) {
        rows.first << header->upperText(column);
        rows.second << header->lowerText(column);
    }
    return rows;
}

} // namespace m27::test
