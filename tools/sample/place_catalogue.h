#pragma once

#include "sample_geodesy.h"

#include <vector>

// Real names and places the sample is built on: prefectures, the
// municipalities of the Tokyo area and the main cities of Japan, stations and
// railway lines, place names, facilities, rivers and coast lines. Positions
// are in the world geodetic system, as today's maps give them.
namespace m27::sample {

struct Prefecture {
    int code;
    const char* name;
    GeoPoint capital;
};

struct Municipality {
    int code;         // five digits without the check digit
    const char* name; // ward names of designated cities carry the city name
    GeoPoint centre;
    int cityCode; // the designated city a ward belongs to, else 0
};

struct DesignatedCity {
    int code;
    const char* name;
};

struct NamedPlace {
    const char* name;
    GeoPoint at;
    int level; // 1 shown at every scale ... 5 only close up
};

struct Station {
    const char* name; // without "駅"
    GeoPoint at;
};

struct RailLine {
    const char* name;
    int stationKind; // facility code of its stations: 4 JR, 5 private, 6 subway
    std::vector<const char*> stations;
};

struct Facility {
    const char* name;
    int kind; // facility code of the name table
    GeoPoint at;
    double radius; // [m] of the outline drawn, 0 for a name only
};

struct WaterLine {
    const char* name;
    double width; // [m]; 0 for a line of water
    std::vector<GeoPoint> points;
};

const std::vector<Prefecture>& prefectures();
const Prefecture* prefectureOf(int code);
const std::vector<Municipality>& municipalities();
const Municipality* municipalityOf(int code);
const std::vector<DesignatedCity>& designatedCities();
const std::vector<NamedPlace>& placeNames();   // districts
const std::vector<NamedPlace>& naturalNames(); // mountains, rivers, bays
const std::vector<NamedPlace>& portNames();
const std::vector<NamedPlace>& landmarkNames();
const std::vector<Station>& stations();
const Station* stationOf(const char* name);
const std::vector<RailLine>& railLines();
const std::vector<Facility>& facilities();
const std::vector<WaterLine>& rivers();
const std::vector<WaterLine>& lakes(); // outlines, closed
// Tokyo Bay as one area of water, closed.
const std::vector<GeoPoint>& tokyoBay();
// Ise and Mikawa Bays, Osaka Bay and the Seto Inland Sea, each closed: water
// even where an island outline covers it.
const std::vector<std::vector<GeoPoint>>& inlandWaters();
// Coarse outlines of the main islands, closed.
const std::vector<std::vector<GeoPoint>>& islandOutlines();

// Intersection name endings ("一丁目", "駅前", ...).
const std::vector<const char*>& crossingSuffixes();

} // namespace m27::sample
