/*
 * Turns database rows of the base map into what the layers draw: shapes joined from runs of rows,
 * and display kinds for category codes. An assembler is fed row by row with add() and emptied with
 * finish(). A new shape number closes the shape before it, so rows of one shape must arrive
 * together.
 */
#include "map/base_map_rows.h"

#include "data/table_row.h"

namespace m27 {

QString baseShapeTableName(BaseShapeTable table) {
    switch (table) {
    case BaseShapeTable::Water:
        return QStringLiteral("DRM_41");
    case BaseShapeTable::Boundary:
        return QStringLiteral("DRM_42");
    case BaseShapeTable::Railway:
        return QStringLiteral("DRM_43");
    case BaseShapeTable::Facility:
        return QStringLiteral("DRM_45");
    }
    return QString();
}

BaseShapeAssembler::BaseShapeAssembler(QString numberField, bool withKind)
    : numberField_(std::move(numberField)), withKind_(withKind) {}

void BaseShapeAssembler::resolveFields(const TableRow& row) {
    // Every row of one query shares its field names: look them up once.
    resolved_ = true;
    numberIndex_ = row.fieldIndex(numberField_);
    countIndex_ = row.fieldIndex(QStringLiteral("HKN_N"));
    // An index of -1 makes add() give each shape kind 0.
    kindIndex_ = withKind_ ? row.fieldIndex(QStringLiteral("GK_CD")) : -1;
    for (int n = 1; n <= kShapePointsPerRow; ++n) {
        // Pads to two digits: 1 gives "X01", 21 gives "X21".
        const QString number = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        xIndex_[n - 1] = row.fieldIndex(QStringLiteral("X") + number);
        yIndex_[n - 1] = row.fieldIndex(QStringLiteral("Y") + number);
    }
}

void BaseShapeAssembler::close() {
    if (open_ && shape_.points.size() >= 2)
        shapes_.push_back(std::move(shape_));
    // Resets in both cases: a moved-from shape has no defined content, and a shape that was too
    // short must not leak its point into the next.
    shape_ = BaseShape();
    open_ = false;
}

void BaseShapeAssembler::add(const TableRow& row) {
    if (!resolved_)
        resolveFields(row);
    const qint64 number = row.integer(numberIndex_);
    // Testing open_ lets the first row start a shape even when its number equals the initial 0.
    if (!open_ || number != number_) {
        close();
        open_ = true;
        number_ = number;
        // A count of zero or less becomes 1, so one point is read and close() drops the shape.
        wanted_ = qMax<qint64>(1, row.integer(countIndex_));
        shape_.kind = kindIndex_ >= 0 ? qint32(row.integer(kindIndex_)) : 0;
        // The cap limits only the memory reserved ahead; a longer shape still grows past 4096
        // points.
        shape_.points.reserve(std::size_t(qMin<qint64>(wanted_, 4096)));
    }
    // With HKN_N 30 the first row gives 21 points and the second 9; further rows of the run add
    // nothing.
    for (int n = 0; n < kShapePointsPerRow && qint64(shape_.points.size()) < wanted_; ++n) {
        if (xIndex_[n] < 0 || yIndex_[n] < 0)
            break;
        shape_.points.emplace_back(int(row.integer(xIndex_[n])), int(row.integer(yIndex_[n])));
    }
}

std::vector<BaseShape> BaseShapeAssembler::finish() {
    // No later row closes the last shape, so it is closed here.
    close();
    return std::move(shapes_);
}

int placeNameKind(qint64 category) {
    if (category == 12)
        return 1;
    if (category == 13)
        return 2;
    if ((category >= 31 && category <= 35) || (category >= 41 && category <= 45) ||
        (category >= 51 && category <= 53))
        return 3;
    if (category == 61)
        return 4;
    if (category == 62)
        return 5;
    if (category == 71)
        return 6;
    if (category == 72)
        return 7;
    if (category == 80 || category == 90)
        return 8;
    return 0;
}

// Kinds do not follow the order of the codes: code 2 gives 4, while code 5 gives 1.
int facilityKind(qint64 facilityCode) {
    if (facilityCode >= 4 && facilityCode <= 7)
        return 1;
    if (facilityCode >= 8 && facilityCode <= 12)
        return 2;
    if (facilityCode >= 13 && facilityCode <= 15)
        return 3;
    if (facilityCode >= 1 && facilityCode <= 3)
        return 4;
    if (facilityCode >= 81 && facilityCode <= 83)
        return 5;
    if (facilityCode == 27)
        return 6;
    if (facilityCode == 16)
        return 7;
    if (facilityCode >= 17 && facilityCode <= 20)
        return 8;
    if (facilityCode >= 21 && facilityCode <= 26)
        return 9;
    return 0;
}

} // namespace m27
