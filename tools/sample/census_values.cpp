/*
 * Draws plausible survey figures for a road from its kind and from u, the urbanity named in the
 * declarations. The functions keep no state between calls and take their randomness from the
 * caller's generator, with a number of draws that varies by branch, so adding or reordering one
 * can change the values drawn after it. The totals from trafficValues are what hourlyCounts
 * spreads over the hours, and a lane count such as roadValues returns is an input to
 * trafficValues, so the lanes have to be known first.
 */
#include "census_values.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace m27::sample {

namespace {

// Share of a weekday's traffic in each hour, 0-1 o'clock first.
constexpr std::array<double, 24> kHourShare = {1.3, 0.9, 0.8, 0.8, 1.0, 1.7, 3.1, 5.4,
                                               6.5, 6.0, 5.7, 5.6, 5.4, 5.6, 5.7, 5.8,
                                               6.0, 6.2, 5.9, 4.9, 3.9, 3.2, 2.6, 1.9};

// Splits a total over weights so that the parts sum to it exactly.
std::vector<int> apportion(int total, const std::vector<double>& weights) {
    // Dividing by the sum means the weights need no particular scale, so the hourly shares can be
    // passed in without adding up to 100 or 1.
    const double sum = std::accumulate(weights.begin(), weights.end(), 0.0);
    std::vector<int> parts(weights.size(), 0);
    std::vector<std::pair<double, size_t>> rest;
    int used = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        const double exact = sum > 0 ? total * weights[i] / sum : 0;
        parts[i] = int(std::floor(exact));
        used += parts[i];
        rest.push_back({exact - parts[i], i});
    }
    // Rounding down leaves a few units over, which go one each to the largest remainders. A total
    // of 10 over three equal weights gives 3, 3, 3 and then 4, 3, 3, since the stable sort lets
    // the earlier index win a tie. An entry of weight zero has no remainder and sorts last, so it
    // gets nothing while another weight is positive.
    std::stable_sort(rest.begin(), rest.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t k = 0; used < total && k < rest.size(); ++k, ++used)
        ++parts[rest[k].second];
    return parts;
}

} // namespace

// Lanes are settled first because capacity and widths are computed from them. The divided flag
// makes no difference to kinds 1 and 2.
RoadValues roadValues(Random& rnd, int roadKind, double u, bool divided) {
    RoadValues r;
    switch (roadKind) {
    case 1:
        r.lanes = rnd.chance(0.3) ? 6 : 4;
        r.speedLimit = 100;
        r.capacity12 = r.lanes * 14500;
        r.roadside = 5;
        break;
    case 2:
        r.lanes = 4;
        r.speedLimit = rnd.chance(0.5) ? 60 : 80;
        r.capacity12 = r.lanes * 13000;
        r.roadside = 1;
        break;
    case 3:
        r.lanes = divided ? 6 : (u > 0.35 ? (rnd.chance(0.35) ? 6 : 4) : (rnd.chance(0.5) ? 4 : 2));
        r.speedLimit = divided ? 80 : (u > 0.35 ? 50 : 60);
        r.capacity12 = divided ? r.lanes * 13000 : r.lanes * (u > 0.35 ? 6500 : 7500);
        break;
    case 4:
    case 5:
        r.lanes = u > 0.4 && rnd.chance(0.5) ? 4 : 2;
        r.speedLimit = u > 0.35 ? 40 : 50;
        r.capacity12 = r.lanes * (u > 0.35 ? 5500 : 6500);
        break;
    default:
        r.lanes = 2;
        r.speedLimit = u > 0.35 ? 40 : 50;
        r.capacity12 = r.lanes * (u > 0.35 ? 5000 : 6000);
        break;
    }
    // The codes run from commercial district (1) to mountains (5) as u falls. Divided roads of
    // kind 3 and up keep the default of 1.
    if (roadKind >= 3 && !divided) {
        r.roadside = u > 0.6 ? 1 : u > 0.35 ? 2 : u > 0.15 ? 3 : (rnd.chance(0.6) ? 4 : 5);
    }
    // Four lanes of kind 3 give 4 * 3.25 + 0.5 = 13.5 m, two lanes 6.5 m without the extra half
    // metre.
    r.carriageway = r.lanes * (roadKind <= 2 ? 3.5 : 3.25) + (r.lanes >= 4 ? 0.5 : 0);
    r.median = r.lanes >= 4 ? (roadKind <= 2 ? 3.0 : rnd.uniform(1.0, 2.5)) : 0;
    r.sidewalkUp =
        roadKind <= 2 || divided ? 0 : (u > 0.3 ? rnd.uniform(2.0, 4.5) : rnd.uniform(0, 2.5));
    r.sidewalkDown = roadKind <= 2 || divided ? 0 : r.sidewalkUp + rnd.uniform(-0.5, 0.5);
    // An up sidewalk near zero less as much as 0.5 m would be negative, so it is clamped before it
    // enters the road width.
    r.sidewalkDown = std::max(0.0, r.sidewalkDown);
    r.roadWidth = r.carriageway + r.median + r.sidewalkUp + r.sidewalkDown + 1.0;
    if (roadKind >= 3 && !divided) {
        r.signalised = u > 0.5 ? rnd.uniform(2.5, 6.0) : rnd.uniform(0.5, 2.5);
        r.unsignalised = u > 0.5 ? rnd.uniform(4.0, 12.0) : rnd.uniform(1.0, 6.0);
        r.greenRatio = rnd.uniform(45, 65);
        r.busRoute = u > 0.3 ? rnd.uniform(40, 100) : rnd.uniform(0, 60);
    } else {
        r.signalised = r.unsignalised = 0;
        r.greenRatio = 0;
        r.busRoute = 0;
    }
    return r;
}

TrafficValues trafficValues(Random& rnd, int roadKind, double u, int lanes) {
    TrafficValues v;
    double total = 0;
    double large = 0.1;
    switch (roadKind) {
    case 1:
        total = rnd.uniform(30000, 55000) + u * rnd.uniform(15000, 40000);
        large = rnd.uniform(0.20, 0.32);
        v.dayNight = rnd.uniform(1.42, 1.58);
        break;
    case 2:
        total = rnd.uniform(35000, 60000) + u * rnd.uniform(10000, 50000);
        large = rnd.uniform(0.15, 0.26);
        v.dayNight = rnd.uniform(1.33, 1.46);
        break;
    case 3:
        total = (lanes >= 4 ? rnd.uniform(18000, 32000) : rnd.uniform(7000, 14000)) +
                u * rnd.uniform(5000, 22000);
        large = rnd.uniform(0.12, 0.28);
        v.dayNight = rnd.uniform(1.30, 1.42);
        break;
    case 4:
    case 5:
        total = (lanes >= 4 ? rnd.uniform(12000, 22000) : rnd.uniform(5000, 11000)) +
                u * rnd.uniform(2000, 9000);
        large = rnd.uniform(0.08, 0.18);
        v.dayNight = rnd.uniform(1.28, 1.38);
        break;
    default:
        total = rnd.uniform(2500, 8000) + u * rnd.uniform(1000, 7000);
        large = rnd.uniform(0.05, 0.14);
        v.dayNight = rnd.uniform(1.25, 1.36);
        break;
    }
    // Rounding to tens and then drawing the last digit keeps the volumes from all ending in zero:
    // 23456 becomes 23460 plus the digit.
    const int t12 = int(std::lround(total / 10.0)) * 10 + rnd.range(0, 9);
    v.large12 = int(std::lround(t12 * large));
    v.small12 = t12 - v.large12;
    const int t24 = int(std::lround(t12 * v.dayNight));
    // Heavy vehicles run more at night.
    v.large24 = std::min(t24 - v.small12, int(std::lround(v.large12 * (v.dayNight + 0.12))));
    // The cap on large24 keeps small24 from falling below small12, so the night share handed to
    // hourlyCounts is never negative. With 8000 small and 2000 large by day and a ratio of 1.3,
    // large24 is 2840 and small24 is 10160.
    v.small24 = t24 - v.large24;
    // Recomputed from the rounded totals so that the ratio agrees with the counts.
    v.dayNight = double(t24) / t12;
    v.peakShare = rnd.uniform(7.0, 10.5);
    v.measured = rnd.chance(roadKind <= 3 ? 0.75 : 0.55);
    // Only a measured road can be counted all day, which comes to about 30% of kinds 1 to 3 (0.75
    // * 0.4) and under 7% of the others.
    v.allDay = v.measured && rnd.chance(roadKind <= 3 ? 0.4 : 0.12);
    v.date = v.measured ? surveyDate(rnd) : QString();
    v.weather = rnd.chance(0.7) ? 1 : (rnd.chance(0.7) ? 2 : 3);
    return v;
}

SpeedValues speedValues(Random& rnd, int roadKind, double u, double congestion) {
    double free = 0;
    switch (roadKind) {
    case 1:
        free = rnd.uniform(78, 88);
        break;
    case 2:
        free = rnd.uniform(48, 62);
        break;
    case 3:
        free = u > 0.4 ? rnd.uniform(26, 36) : rnd.uniform(40, 55);
        break;
    default:
        free = u > 0.4 ? rnd.uniform(20, 30) : rnd.uniform(32, 48);
        break;
    }
    SpeedValues s;
    // Congestion 0 leaves the free speed as it is, 1 cuts it to about 69% and 2 to about 36%.
    const double slow = 1.0 / (1.0 + 0.45 * congestion * congestion);
    for (int d = 0; d < 2; ++d) {
        const double off = std::max(12.0, free * rnd.uniform(0.92, 1.05));
        const double peak = std::max(8.0, free * slow * rnd.uniform(0.85, 1.05));
        s.kmh[size_t(0 + d)] = std::round(peak * 10) / 10;
        s.kmh[size_t(2 + d)] = std::round(off * 10) / 10;
        // The 12-hour speed is a mix of the unrounded peak and off-peak speeds, so it lies between
        // them.
        s.kmh[size_t(4 + d)] = std::round((0.35 * peak + 0.65 * off) * 10) / 10;
    }
    for (int k = 0; k < 4; ++k)
        s.measured[size_t(k)] = rnd.chance(0.88) ? 1 : 2;
    return s;
}

std::array<HourlyCounts, 2> hourlyCounts(Random& rnd, const TrafficValues& v, bool radialUp) {
    std::array<HourlyCounts, 2> out;
    // Up traffic is heavier in the morning on roads into a city, down
    // traffic in the evening.
    std::vector<double> up(24), down(24);
    for (int h = 0; h < 24; ++h) {
        // With radialUp the up direction gets 58% of each hour before noon and 44% after, and the
        // down direction the rest, before the random 5% either way.
        const double tilt = radialUp ? (h < 12 ? 0.08 : -0.06) : 0;
        up[size_t(h)] = kHourShare[size_t(h)] * (0.5 + tilt) * rnd.uniform(0.95, 1.05);
        down[size_t(h)] = kHourShare[size_t(h)] * (0.5 - tilt) * rnd.uniform(0.95, 1.05);
    }
    // Spreads one period's total over both directions at once, in 48 slots indexed d * 24 + h.
    // Hours outside the period weigh zero and are not copied, so the day and night passes leave
    // each other's results alone.
    auto fill = [&](int small, int large, bool day) {
        std::vector<double> weights;
        std::vector<double> largeWeights;
        for (int d = 0; d < 2; ++d)
            for (int h = 0; h < 24; ++h) {
                const bool isDay = h >= 7 && h < 19;
                const double w = isDay == day ? (d == 0 ? up : down)[size_t(h)] : 0;
                weights.push_back(w);
                largeWeights.push_back(w * (h < 6 || h >= 20 ? 1.8 : 1.0));
            }
        const auto s = apportion(small, weights);
        const auto l = apportion(large, largeWeights);
        for (int d = 0; d < 2; ++d)
            for (int h = 0; h < 24; ++h) {
                const bool isDay = h >= 7 && h < 19;
                if (isDay != day)
                    continue;
                out[size_t(d)].small[size_t(h)] = s[size_t(d * 24 + h)];
                out[size_t(d)].large[size_t(h)] = l[size_t(d * 24 + h)];
            }
    };
    fill(v.small12, v.large12, true);
    // Without a 24-hour count the night hours stay zero.
    if (v.allDay)
        fill(v.small24 - v.small12, v.large24 - v.large12, false);
    return out;
}

QString surveyDate(Random& rnd) {
    // 2015-09-01 was a Tuesday; survey days run from September to November
    // on Tuesdays to Thursdays.
    static const int monthDays[] = {30, 31, 30};
    // Draws again until the date falls on a permitted weekday.
    for (;;) {
        const int month = rnd.range(9, 11);
        const int day = rnd.range(1, monthDays[month - 9]);
        int offset = day - 1;
        if (month >= 10)
            offset += 30;
        if (month >= 11)
            offset += 31;
        // October 1 has offset 30, and (2 + 30) % 7 = 4 is a Thursday, so it is accepted; November
        // 1 has offset 61 and gives 0, a Sunday.
        const int weekday = (2 + offset) % 7; // 0 Sunday
        if (weekday >= 2 && weekday <= 4)
            return QStringLiteral("2015%1%2")
                .arg(month, 2, 10, QLatin1Char('0'))
                .arg(day, 2, 10, QLatin1Char('0'));
    }
}

} // namespace m27::sample
