#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The census item catalogue (`TBFormat`): the display names offered in the
// item lists, the census field behind each, and the rule that says when its
// value is an estimate.
namespace m27 {

class TableRow;
class TableStore;

struct CatalogueItem {
    QString name;         // `Name`, unique
    QString field;        // `FLD`, a field of the census table `CMH27KAS`
    int estimateRule = 0; // `CHK_Flg`, the estimate rule
    int mLength = 0;      // `M_Lng`, carried along, not interpreted
    int kind = 0;         // `KKN_ID`, the section kind the item belongs to
};

// How a census value is shown: italics mark an estimated value.
enum class ValueStyle { Normal, Italic };

// The catalogue row of a display name (exact match), or nothing.
std::optional<CatalogueItem> findCatalogueItem(const TableStore& store, const QString& name);

// Every catalogue row in catalogue order, the order of the item lists.
std::vector<CatalogueItem> catalogueItems(const TableStore& store);
QStringList catalogueItemNames(const TableStore& store);

// `FLD` of the item, or empty when the name is not in the catalogue.
QString catalogueItemField(const TableStore& store, const QString& name);
// `KKN_ID` of the item, or 0 when the name is not in the catalogue.
int catalogueItemKind(const TableStore& store, const QString& name);

// The style of a value under estimate rule `rule`, judged on a row of the
// census table `CMH27KAS` (a row that lacks the rule's field is judged as if
// the field were empty):
//   1, 2: `C04` is the text "2" (the traffic volume was estimated);
//   3 to 6: `D05_1_1`, `D05_1_2`, `D05_2_1`, `D05_2_2` read as a number is 2
//   or more (the travel speed was estimated);
//   any other rule: never italic.
ValueStyle estimateStyle(int rule, const TableRow& censusRow);

// The fields `estimateStyle` reads, for readers that select only some
// fields of the census table.
const QStringList& estimateRuleFields();

} // namespace m27
