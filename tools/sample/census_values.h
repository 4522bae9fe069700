#pragma once

#include "sample_random.h"

#include <QString>
#include <array>

// Survey values that look like a real census: traffic volumes by road class
// and how built-up the area is, heavy-vehicle shares, day-night ratios,
// congestion and travel speeds, road widths and lanes.
namespace m27::sample {

struct TrafficValues {
    int small12 = 0, large12 = 0; // daytime 12 hours, both directions
    int small24 = 0, large24 = 0;
    double dayNight = 1.3;  // 24-hour / 12-hour
    double peakShare = 8.0; // [%] of the 12-hour volume in the peak hour
    bool measured = true;
    bool allDay = false; // counted for 24 hours
    QString date;        // YYYYMMDD, empty when not counted
    int weather = 1;
    int total12() const { return small12 + large12; }
    int total24() const { return small24 + large24; }
    double largeShare() const { return total12() > 0 ? 100.0 * large12 / total12() : 0; }
};

struct RoadValues {
    int lanes = 2;
    double carriageway = 7.0; // [m]
    double roadWidth = 11.0;
    double median = 0;
    double sidewalkUp = 2.5, sidewalkDown = 2.5;
    int speedLimit = 50;
    int roadside = 1;        // code of item 22301
    double signalised = 2.0; // per km
    double unsignalised = 4.0;
    double greenRatio = 55;
    double busRoute = 0;
    double capacity12 = 12000; // vehicles in 12 hours
};

struct SpeedValues {
    std::array<double, 6>
        kmh{}; // peak up, peak down, off-peak up, off-peak down, 12 h up, 12 h down
    std::array<int, 4> measured{}; // codes of item 41101 for the first four
};

TrafficValues trafficValues(Random& rnd, int roadKind, double urbanity, int lanes);
RoadValues roadValues(Random& rnd, int roadKind, double urbanity, bool divided);
SpeedValues speedValues(Random& rnd, int roadKind, double urbanity, double congestion);

// The hourly counts of one direction: for each hour 0..23 small and large
// vehicles, summing exactly to the given totals over the day (07-19) and,
// for 24-hour counts, the night.
struct HourlyCounts {
    std::array<int, 24> small{};
    std::array<int, 24> large{};
};
std::array<HourlyCounts, 2> hourlyCounts(Random& rnd, const TrafficValues& v, bool radialUp);

// A weekday of autumn 2015 (YYYYMMDD).
QString surveyDate(Random& rnd);

} // namespace m27::sample
