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
    kindIndex_ = withKind_ ? row.fieldIndex(QStringLiteral("GK_CD")) : -1;
    for (int n = 1; n <= kShapePointsPerRow; ++n) {
        const QString number = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        xIndex_[n - 1] = row.fieldIndex(QStringLiteral("X") + number);
        yIndex_[n - 1] = row.fieldIndex(QStringLiteral("Y") + number);
    }
}

void BaseShapeAssembler::close() {
    if (open_ && shape_.points.size() >= 2)
        shapes_.push_back(std::move(shape_));
    shape_ = BaseShape();
    open_ = false;
}

void BaseShapeAssembler::add(const TableRow& row) {
    if (!resolved_)
        resolveFields(row);
    const qint64 number = row.integer(numberIndex_);
    if (!open_ || number != number_) {
        close();
        open_ = true;
        number_ = number;
        wanted_ = qMax<qint64>(1, row.integer(countIndex_));
        shape_.GK_CD = kindIndex_ >= 0 ? qint32(row.integer(kindIndex_)) : 0;
        shape_.points.reserve(std::size_t(qMin<qint64>(wanted_, 4096)));
    }
    for (int n = 0; n < kShapePointsPerRow && qint64(shape_.points.size()) < wanted_; ++n) {
        if (xIndex_[n] < 0 || yIndex_[n] < 0)
            break;
        shape_.points.emplace_back(int(row.integer(xIndex_[n])), int(row.integer(yIndex_[n])));
    }
}

std::vector<BaseShape> BaseShapeAssembler::finish() {
    close();
    return std::move(shapes_);
}

int placeNameKind(qint64 CTG) {
    if (CTG == 12)
        return 1;
    if (CTG == 13)
        return 2;
    if ((CTG >= 31 && CTG <= 35) || (CTG >= 41 && CTG <= 45) || (CTG >= 51 && CTG <= 53))
        return 3;
    if (CTG == 61)
        return 4;
    if (CTG == 62)
        return 5;
    if (CTG == 71)
        return 6;
    if (CTG == 72)
        return 7;
    if (CTG == 80 || CTG == 90)
        return 8;
    return 0;
}

int facilityKind(qint64 SST_CD) {
    if (SST_CD >= 4 && SST_CD <= 7)
        return 1;
    if (SST_CD >= 8 && SST_CD <= 12)
        return 2;
    if (SST_CD >= 13 && SST_CD <= 15)
        return 3;
    if (SST_CD >= 1 && SST_CD <= 3)
        return 4;
    if (SST_CD >= 81 && SST_CD <= 83)
        return 5;
    if (SST_CD == 27)
        return 6;
    if (SST_CD == 16)
        return 7;
    if (SST_CD >= 17 && SST_CD <= 20)
        return 8;
    if (SST_CD >= 21 && SST_CD <= 26)
        return 9;
    return 0;
}

} // namespace m27
