#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The survey-data search: the basic sections whose value of one census item
// meets one or two conditions. The statement is built from the item's field
// name, checked against the census table's real columns, and every value the
// user typed is a bound parameter.
namespace m27 {

class TableStore;
struct ParameterTable;

// The operators in list order: "＝", "≠", "＜", "＞", "≦", "≧".
QStringList comparisonTexts();

struct DataCondition {
    int comparison = -1; // index into comparisonTexts(); -1: none chosen
    QString value;       // as typed; empty searches for an empty field
};

enum class ConditionJoin { None, And, Or };

struct DataSearchRequest {
    int parameterRow = 0; // 1 … the item's row of the parameter table; 0: none chosen
    DataCondition first;
    ConditionJoin join = ConditionJoin::None;
    DataCondition second;
};

struct DataSearchResult {
    bool ok = false;               // the conditions could be searched
    QString itemName;              // the item's full name, the title of its column
    std::vector<QStringList> rows; // `A01`, `A06`, `A07` and the item's value, by `A01`
};

// Whether the item compares by operator; a text item searched by part of
// its text has no operator.
bool itemUsesComparison(const ParameterTable& parameters, int parameterRow);

// Runs the search. Not ok (and no rows) for conditions that cannot be
// searched: no item, an item whose field the census table lacks, no operator
// where one is needed, a value that is no number for a number item.
DataSearchResult searchSurveyData(const TableStore& store, const ParameterTable& parameters,
                                  const DataSearchRequest& request);

// The result as a CSV text: the four column titles, then every row, each
// value followed by ",", lines ending in CR LF.
QString surveyDataCsv(const QString& itemName, const std::vector<QStringList>& rows);

inline const QString kBadConditionsMessage =
    QStringLiteral("検索項目、比較項目を\r\n正しく設定して下さい。");
inline const QString kNoMatchMessage = QStringLiteral("指定されたデータは\r\nありませんでした。");
inline const QString kNotSearchedMessage =
    QStringLiteral("データが検索されていません。\r\n先にデータ検索を行ってください。");

} // namespace m27
