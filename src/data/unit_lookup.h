#pragma once

#include "data/section_number.h"

#include <QString>

// Lookups of a survey unit (road-condition, traffic-volume or travel-speed
// unit) when one is picked instead of a basic section.
namespace m27 {

class TableStore;

// The number of the unit's first basic section (in section-number order)
// from the section directory, or empty. Kinds other than 2 to 4 have no
// units and give empty.
QString firstSectionOfUnit(const TableStore& store, int kind, qint32 first, qint32 second);

// The route of a unit: that of its section with the highest road kind, and
// among those the highest route number (the first such section on ties).
struct UnitRoute {
    QString routeName;      // `F11`
    qint32 routeNumber = 0; // `A07`
    qint32 management = 0;  // `A08`
    qint32 roadKind = 0;    // `A06`
    QString sectionNumber;  // the section it was taken from; empty when none
};
// All zero and empty when the unit has no section with a road kind or route
// number above 0.
UnitRoute routeOfUnit(const TableStore& store, int kind, qint32 first, qint32 second);

// The connections of a unit: the start side of its first section, the end
// side of its last (in section-number order). All empty when the unit has no
// section.
struct UnitConnections {
    QString startKind;    // `A10_1_1`
    QString startSection; // `A10_1_3`
    QString startName;    // `A10_1_4`
    QString startNote;    // `F12_1`
    QString endKind;      // `A10_2_1`
    QString endSection;   // `A10_2_3`
    QString endName;      // `A10_2_4`
    QString endNote;      // `F12_2`
};
UnitConnections connectionsOfUnit(const TableStore& store, int kind, qint32 first, qint32 second);

} // namespace m27
