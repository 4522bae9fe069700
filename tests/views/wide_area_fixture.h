#pragma once

#include "data/table_store.h"

// Regions of "TBAREA" for the wide-area tests, built once per test program
// and only read. Each region's picture lies at world (3300000 + number,
// 3500000) with X_HI 1.1349 and Y_HI 0.9243:
//   region 2 (東北地方, index 1): a 10 x 10 green picture at 1:2000000
//   region 3 (関東地方, index 2): a 680 x 620 green picture at 1:1000000
//   region 4 (関東諸島部, index 3): bytes that are no picture
//   region 5 (北陸地方, index 4): a picture, but scale 0
//   region 6 (中部地方, index 5) and the rest: no row
namespace m27::test {

const TableStore& wideAreaStore();

} // namespace m27::test
