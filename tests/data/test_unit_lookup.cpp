#include "census_lookup_fixture.h"
#include "data/unit_lookup.h"

#include <gtest/gtest.h>

namespace m27 {
namespace {

using namespace test;

TEST(UnitLookup, FirstSectionOfAUnit) {
    const TableStore& store = censusLookupStore();
    // The directory is stored last section first; the unit's first section is
    // the lowest number.
    EXPECT_EQ(firstSectionOfUnit(store, 2, kUnitFirst, kRoadUnit), kSectionEstimated);
    EXPECT_EQ(firstSectionOfUnit(store, 3, kUnitFirst, kTrafficUnit), kSectionEstimated);
    EXPECT_EQ(firstSectionOfUnit(store, 4, kUnitFirst, kSpeedUnit), kSectionUnrouted);
    // The unit must be of the kind asked for.
    EXPECT_EQ(firstSectionOfUnit(store, 2, kUnitFirst, kSpeedUnit), QString());
    EXPECT_EQ(firstSectionOfUnit(store, 3, kUnitFirst + 1, kTrafficUnit), QString());
    // Basic sections and the route order have no units.
    EXPECT_EQ(firstSectionOfUnit(store, 1, kUnitFirst, kRoadUnit), QString());
    EXPECT_EQ(firstSectionOfUnit(store, 5, kUnitFirst, kRoadUnit), QString());
}

TEST(UnitLookup, RouteOfTheHighestRoadKindAndRoute) {
    const TableStore& store = censusLookupStore();
    // Road kinds 3, 6, 6, 6 with routes 10, 5, 7, 7: road kind 6, route 7,
    // and of the two such sections the first.
    const UnitRoute road = routeOfUnit(store, 2, kUnitFirst, kRoadUnit);
    EXPECT_EQ(road.roadKind, 6);
    EXPECT_EQ(road.routeNumber, 7);
    EXPECT_EQ(road.management, 1);
    EXPECT_EQ(road.routeName, QStringLiteral("県道七号A"));
    EXPECT_EQ(road.sectionNumber, kSectionTieA);

    const UnitRoute traffic = routeOfUnit(store, 3, kUnitFirst, kTrafficUnit);
    EXPECT_EQ(traffic.roadKind, 6);
    EXPECT_EQ(traffic.routeNumber, 5);
    EXPECT_EQ(traffic.routeName, QStringLiteral("県道五号"));
}

TEST(UnitLookup, RouteOfMissingOrUnroutedUnitIsEmpty) {
    const TableStore& store = censusLookupStore();
    for (const UnitRoute& route :
         {routeOfUnit(store, 4, kUnitFirst, kSpeedUnit), routeOfUnit(store, 3, kUnitFirst, 99999),
          routeOfUnit(store, 1, kUnitFirst, kRoadUnit)}) {
        EXPECT_EQ(route.roadKind, 0);
        EXPECT_EQ(route.routeNumber, 0);
        EXPECT_EQ(route.management, 0);
        EXPECT_EQ(route.routeName, QString());
        EXPECT_EQ(route.sectionNumber, QString());
    }
}

TEST(UnitLookup, ConnectionsFromFirstAndLastSection) {
    const TableStore& store = censusLookupStore();
    const UnitConnections road = connectionsOfUnit(store, 2, kUnitFirst, kRoadUnit);
    EXPECT_EQ(road.startKind, QStringLiteral("1国道十号"));
    EXPECT_EQ(road.startSection, kSectionEstimated + "S");
    EXPECT_EQ(road.startName, QStringLiteral("起国道十号"));
    EXPECT_EQ(road.startNote, QStringLiteral("注起国道十号"));
    // The last section in number order, though it was stored before another.
    EXPECT_EQ(road.endKind, QStringLiteral("2県道七号B"));
    EXPECT_EQ(road.endSection, kSectionTieB + "E");
    EXPECT_EQ(road.endName, QStringLiteral("終県道七号B"));
    EXPECT_EQ(road.endNote, QStringLiteral("注終県道七号B"));

    const UnitConnections traffic = connectionsOfUnit(store, 3, kUnitFirst, kTrafficUnit);
    EXPECT_EQ(traffic.startSection, kSectionEstimated + "S");
    EXPECT_EQ(traffic.endSection, kSectionMeasured + "E");

    const UnitConnections missing = connectionsOfUnit(store, 4, kUnitFirst, 12345);
    for (const QString& text :
         {missing.startKind, missing.startSection, missing.startName, missing.startNote,
          missing.endKind, missing.endSection, missing.endName, missing.endNote})
        EXPECT_EQ(text, QString());
}

} // namespace
} // namespace m27
