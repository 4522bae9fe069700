#pragma once

#include <QString>
#include <array>
#include <vector>

// The attributes of one DRM link as the link information window lists them:
// the link table's (`DRM_22`) coded values with their names, and the census
// basic section the link belongs to.
namespace m27 {

class TableStore;

// One row of the link table's rows: the grid row, its label and the field it
// shows ("*1": the link number, built from the key).
struct LinkInfoField {
    int row = 0;
    const char16_t* label = u"";
    const char* field = "";
};
inline constexpr int kLinkInfoFieldCount = 10;
extern const std::array<LinkInfoField, kLinkInfoFieldCount> kLinkInfoFields;

// The name of a code of `LINK_CLASS`, `LINK_TSUKO_CD`, `KISEI_CD`,
// `KISEI_JOKEN_CD`, `MRSN_KNR_CD` or `MRSN_DR_CD`; empty for a code outside
// the field's table (and for code 8 of `MRSN_DR_CD`, which has no name).
QString linkCodeName(const QString& field, qint64 code);

// The grid shows 8 rows; in in-house mode 12, so that the road kind, the
// route number and the administrative area are shown as well.
inline constexpr int kLinkInfoRows = 8;
inline constexpr int kLinkInfoInHouseRows = 12;

struct LinkInfoRow {
    QString label;
    QString value;
};

// The link picked on the map or chosen elsewhere.
struct LinkInfoRequest {
    QString meshCode;      // six characters
    QString linkNumber;    // node 1 (4 characters) followed by node 2 (4 characters)
    QString sectionNumber; // the census basic section of the link, may be empty
    bool inHouse = false;
};

// The grid's rows, label and value text of each. A link missing from
// `DRM_22` leaves every value empty: the labels stay as the table gives them,
// and the in-house grid's last row keeps the section label it always has. A link number beginning
// with "Z" (a link the census made up) shows " 未調査" after its link number; the in-house rows
// still show their values.
std::vector<LinkInfoRow> linkInformationRows(const TableStore& store,
                                             const LinkInfoRequest& request);

} // namespace m27
