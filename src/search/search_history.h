#pragma once

#include <QString>
#include <QStringList>

// The recent entries of every search field, kept per field in the user table
// "TBSeekHis": at most ten per field, without repeats, in the order of last
// use. Each field has a key ("KKN_SCT", "SST_MEI", …) by its field number.
namespace m27 {

class TableStore;

// The history key of a search field number (11-14, 21, 31-36, 41, 81-84);
// empty for any other number, which keeps no history.
QString searchHistoryKey(int fieldNumber);

// The field's entries, newest first, as its drop-down list shows them.
QStringList searchHistory(const TableStore& store, const QString& key);

// Stores `text` as the field's newest entry: an entry already kept moves to
// the newest place; with ten entries kept the oldest goes. Returns whether
// the table was written (nothing for an empty key or text).
bool addToSearchHistory(TableStore& store, const QString& key, const QString& text);

inline constexpr int kSearchHistoryLength = 10;

} // namespace m27
