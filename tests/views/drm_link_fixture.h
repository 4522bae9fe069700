#pragma once

#include "data/table_store.h"

#include <QString>

// Road-map links and a basic section made of them, for the link information
// and the correspondence table. Mesh 533945 has its south-west corner at
// world (3170000, 4280000). Built once per test program and only read.
//
// DRM_22 of mesh 533945:
//   1234-5678  length 85, kind 2, passable 1, regulation 4, condition 0,
//              manager 4, road kind 3, route 15, area 13101 (千代田区)
//   Z001-Z002  a made-up link: road kind 8, route 7, area 123 (not in CDSKTS)
//   0001-0002  passable 7 (no such code)
// DRM_21 of mesh 533945: 1234 at (100, 200), 5678 at (300, 400), 1000 at
//   (50, 60); node 9999 is missing.
// SCTDRMTBL of kLinkedSection (suffixes "0", "1"):
//   up   1: 1234-5678 in 1000, out 5679, DIVI "1"
//   up   2: 5678-9999 in 1234, out 0000, DIVI "0"
//   up   3: 9999-1000 in 5678, out 0000, DIVI "0"
//   down 1: 5678-1234 in 0000, out 1000, DIVI "2"
//   down 2: 1000-5678 in 0000, out 0000, DIVI "0"
//   and one link under the suffix "2", which belongs to no section listed.
// kUnlinkedSection is listed but has no links.
namespace m27::test {

inline const QString kLinkedSection = QStringLiteral("13100010010");
inline const QString kUnlinkedSection = QStringLiteral("13100010020");
inline const QString kLinkMesh = QStringLiteral("533945");
inline constexpr qint64 kLinkMeshOriginX = 3170000;
inline constexpr qint64 kLinkMeshOriginY = 4280000;

const TableStore& drmLinkStore();

} // namespace m27::test
