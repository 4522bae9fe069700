#include "data/datum_rows.h"

namespace m27 {

DatumRow datumRowOf(const TableRow& row) {
    DatumRow r;
    r.M2_CODE = row.text(QStringLiteral("M2_CODE"));
    r.NO = int(row.integer(QStringLiteral("NO")));
    r.TD_ID = row.real(QStringLiteral("TD_ID"));
    r.TD_KD = row.real(QStringLiteral("TD_KD"));
    r.JGD_ID = row.real(QStringLiteral("JGD_ID"));
    r.JGD_KD = row.real(QStringLiteral("JGD_KD"));
    return r;
}

} // namespace m27
