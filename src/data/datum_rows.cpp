/*
 * Copies one row of the datum table into a DatumRow, reading columns by name, so the order in
 * which a query selects them does not matter.
 */
#include "data/datum_rows.h"

namespace m27 {

DatumRow datumRowOf(const TableRow& row) {
    DatumRow r;
    r.meshCode = row.text(QStringLiteral("M2_CODE"));
    r.cornerNo = int(row.integer(QStringLiteral("NO")));
    r.tokyoLatitude = row.real(QStringLiteral("TD_ID"));
    r.tokyoLongitude = row.real(QStringLiteral("TD_KD"));
    r.jgdLatitude = row.real(QStringLiteral("JGD_ID"));
    r.jgdLongitude = row.real(QStringLiteral("JGD_KD"));
    return r;
}

} // namespace m27
