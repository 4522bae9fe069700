/*
 * Turns one link record into the label and value texts of a fixed-size grid. The request's link
 * number is split into two nodes, which together with the mesh code form the key for the store.
 * Labels are set first, so they remain when the record is not found; then each field's value is
 * formatted according to its row. Finally the last rows are overwritten with a blank row and the
 * section number, and in the in-house grid also with the road kind, route and area.
 */
#include "views/link_information.h"

#include "data/table_row.h"
#include "data/table_store.h"

#include <QHash>
#include <QStringList>

namespace m27 {

// Each entry's row must equal its position in the array, because linkInformationRows also indexes
// the array by row number. The FieldRow constants below rely on the same numbering.
const std::array<LinkInfoField, kLinkInfoFieldCount> kLinkInfoFields = {{
    {0, u"リンク番号", "*1"},
    {1, u"リンク長", "LINK_LEN"},
    {2, u"リンク種別", "LINK_CLASS"},
    {3, u"リンク通行可・不可", "LINK_TSUKO_CD"},
    {4, u"交通規制種別", "KISEI_CD"},
    {5, u"交通規制条件種別", "KISEI_JOKEN_CD"},
    {6, u"管理者", "MRSN_KNR_CD"},
    {7, u"道路種別", "MRSN_DR_CD"},
    {8, u"路線番号", "MRSN_RSN_NO"},
    {9, u"行政区域", "BORD"},
}};

namespace {

const QString kSectionLabel = QStringLiteral("交通調査基本区間番号");
const QString kNotSurveyed = QStringLiteral("未調査");

enum FieldRow : int {
    kLinkNumberRow = 0,
    kLengthRow = 1,
    kRoadKindRow = 7,
    kRouteRow = 8,
    kAreaRow = 9,
};

// A code is the position of its name in the list, so names can't be reordered or dropped. The
// empty string in the MRSN_DR_CD list holds place 8 and keeps "その他の道路" at 9.
const QHash<QString, QStringList>& codeNames() {
    static const QHash<QString, QStringList> names = {
        {QStringLiteral("LINK_CLASS"),
         {kNotSurveyed, QStringLiteral("本線（上下線非分離）"),
          QStringLiteral("本線（上下線分離）"), QStringLiteral("連結路（本線間の渡り線)"),
          QStringLiteral("交差点内"), QStringLiteral("連結路(ランプ)"),
          QStringLiteral("本線と同一路線の側道"), QStringLiteral("ＳＡ等側線"),
          QStringLiteral("自転車道等"), QStringLiteral("本線側道接続")}},
        {QStringLiteral("LINK_TSUKO_CD"),
         {kNotSurveyed, QStringLiteral("自動車通行可"), QStringLiteral("自動車通行不可"),
          QStringLiteral("未共用(含工事中)"), QStringLiteral("計画決定")}},
        {QStringLiteral("KISEI_CD"),
         {kNotSurveyed, QStringLiteral("規制なし"), QStringLiteral("通行禁止(条件無)"),
          QStringLiteral("通行禁止(条件付)"), QStringLiteral("一方通行(正方向、条件無)"),
          QStringLiteral("一方通行(逆方向、条件無)"), QStringLiteral("一方通行(正方向、条件付)"),
          QStringLiteral("一方通行(逆方向、条件付)"), QStringLiteral("一方通行(正逆切替有り)")}},
        {QStringLiteral("KISEI_JOKEN_CD"),
         {kNotSurveyed, QStringLiteral("車種のみ"), QStringLiteral("時刻のみ"),
          QStringLiteral("曜日のみ"), QStringLiteral("車種及び時刻"),
          QStringLiteral("車種及び曜日"), QStringLiteral("曜日及び時刻"),
          QStringLiteral("車種、時刻及び曜日"), QStringLiteral("その他の条件")}},
        {QStringLiteral("MRSN_KNR_CD"),
         {kNotSurveyed, QStringLiteral("東・中・西日本高速道路株式会社"),
          QStringLiteral("首都・阪神・本州四国連絡高速道路株式会社"), QStringLiteral("道路公社"),
          QStringLiteral("国"), QStringLiteral("都道府県"), QStringLiteral("指定市"),
          QStringLiteral("ほかの市町村等(含む東京23区)"), QStringLiteral("その他の管理者")}},
        {QStringLiteral("MRSN_DR_CD"),
         {kNotSurveyed, QStringLiteral("高速自動車国道"),
          QStringLiteral("都市高速道路(含指定都市高速道路)"), QStringLiteral("一般国道"),
          QStringLiteral("主要地方道(都道府県道)"), QStringLiteral("主要地方道(指定市道)"),
          QStringLiteral("一般都道府県道"), QStringLiteral("指定市の一般市道"), QString(),
          QStringLiteral("その他の道路")}},
    };
    return names;
}

// "%d:%s": the code, a colon and its name. A code without a name keeps the
// colon, like code 8 of the road kinds.
QString codeText(const QString& field, qint64 code) {
    // Code 3 of MRSN_DR_CD, for example, gives "3:一般国道".
    return QString::number(code) + QLatin1Char(':') + linkCodeName(field, code);
}

// The five-digit area code, followed by two spaces and its name when
// `CDSKTS` holds it.
QString areaText(const TableStore& store, qint64 code) {
    // The key is padded with zeros to five digits, so 1100 is looked up and shown as "01100".
    const QString key = QString::asprintf("%.5lld", static_cast<long long>(code));
    const std::optional<TableRow> area = store.find(QStringLiteral("CDSKTS"), {key});
    return area ? key + QStringLiteral("  ") + area->text(QStringLiteral("SKTSNAME")) : key;
}

// Not meant for the link number row, whose field "*1" is a marker and not a column. The rows
// without a case of their own hold codes and go through codeText.
QString valueText(const TableStore& store, const TableRow& link, const LinkInfoField& f) {
    const QString field = QString::fromLatin1(f.field);
    const qint64 value = link.integer(field);
    switch (f.row) {
    case kLengthRow:
        return QString::asprintf("%6lld m", static_cast<long long>(value));
    case kRouteRow:
        return QString::number(value);
    case kAreaRow:
        return areaText(store, value);
    default:
        return codeText(field, value);
    }
}

} // namespace

QString linkCodeName(const QString& field, qint64 code) {
    // An unknown field yields an empty list, so the range test below fails for every code and the
    // result is empty.
    const QStringList names = codeNames().value(field);
    return code >= 0 && code < names.size() ? names.at(qsizetype(code)) : QString();
}

std::vector<LinkInfoRow> linkInformationRows(const TableStore& store,
                                             const LinkInfoRequest& request) {
    const int rowCount = request.inHouse ? kLinkInfoInHouseRows : kLinkInfoRows;
    std::vector<LinkInfoRow> rows(static_cast<size_t>(rowCount));
    for (const LinkInfoField& f : kLinkInfoFields)
        if (f.row < rowCount)
            rows[size_t(f.row)].label = QString::fromUtf16(f.label);
    // The reference stays valid because the vector is never resized after this point.
    LinkInfoRow& last = rows.back();
    // Holds only for the twelve-row grid. The eight-row grid keeps the field label in its last row
    // until a link is found.
    if (rowCount > kLinkInfoFieldCount)
        last.label = kSectionLabel;

    // "01234567" splits into "0123" and "4567".
    const QString node1 = request.linkNumber.left(4);
    const QString node2 = request.linkNumber.mid(4, 4);
    const std::optional<TableRow> link =
        store.find(QStringLiteral("DRM_22"), {request.meshCode, node1, node2});
    if (!link)
        return rows;

    rows[kLinkNumberRow].value = QStringLiteral(" %1  %2-%3").arg(request.meshCode, node1, node2);
    // Links the census added to the road map carry no surveyed attributes.
    const bool madeUp = request.linkNumber.startsWith(QLatin1Char('Z'));
    // Rows 8 and 9 exist only in the in-house grid, so the row test keeps the eight-row vector
    // from being overrun.
    for (const LinkInfoField& f : kLinkInfoFields)
        if (f.row != kLinkNumberRow && f.row < rowCount)
            rows[size_t(f.row)].value =
                QLatin1Char(' ') + (madeUp ? kNotSurveyed : valueText(store, *link, f));

    // Must come after the loop, since it replaces what the loop wrote. With eight rows it blanks
    // row 6 and puts the section in row 7; with twelve rows it uses rows 10 and 11.
    rows[size_t(rowCount - 2)] = {};
    last = {kSectionLabel, QLatin1Char(' ') + request.sectionNumber};
    if (request.inHouse) {
        const auto label = [](int row) { return QString::fromUtf16(kLinkInfoFields[row].label); };
        const QString roadKind = QStringLiteral("MRSN_DR_CD");
        // With twelve rows the offsets 5, 4 and 3 are rows 7, 8 and 9, the same ones the loop
        // filled. Writing them again from the record gives "Z" links their real values here, and
        // pads the route number to four places, so 16 becomes "  16".
        rows[size_t(rowCount - 5)] = {
            label(kRoadKindRow), QLatin1Char(' ') + codeText(roadKind, link->integer(roadKind))};
        rows[size_t(rowCount - 4)] = {
            label(kRouteRow),
            QLatin1Char(' ') + QString::asprintf("%4lld", static_cast<long long>(link->integer(
                                                              QStringLiteral("MRSN_RSN_NO"))))};
        rows[size_t(rowCount - 3)] = {label(kAreaRow),
                                      QLatin1Char(' ') +
                                          areaText(store, link->integer(QStringLiteral("BORD")))};
    }
    return rows;
}

} // namespace m27
