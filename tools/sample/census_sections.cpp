/*
 * Divides the census routes into sections. A designation is a stretch of road under one kind and
 * number, and several can overlap on one road; sections_ holds the pieces of one designation after
 * another, in order along the road. The constructor's steps build on each other: cut() needs the
 * designations, numberSections() the complete list, and resolveEnds() the finished numbers, which
 * it copies. Sections are referred to by index, so sections_ must not be reordered after cut().
 */
#include "census_sections.h"

#include "place_catalogue.h"
#include "sample_random.h"

#include <algorithm>
#include <map>

namespace m27::sample {

CensusSections::CensusSections(const WorldModel& world, const RoadNetwork& network)
    : world_(world), network_(network), dense_(world.size() == SampleSize::National) {
    addDesignations();
    for (size_t d = 0; d < designations_.size(); ++d)
        cut(int(d));
    numberSections();
    collectBoundaries();
    resolveEnds();
    chooseUnplaced();
}

void CensusSections::addDesignations() {
    const auto& routes = network_.routes();
    byRoad_.assign(routes.size(), {});
    // Whole routes are added before the roads they carry, so the first hit of sectionsAt() belongs
    // to the route itself.
    auto add = [&](Designation d) {
        byRoad_[size_t(d.road)].push_back(int(designations_.size()));
        designations_.push_back(std::move(d));
    };
    for (size_t r = 0; r < routes.size(); ++r) {
        const Route& route = routes[r];
        if (!route.census)
            continue;
        add({int(r), 0, route.length(), route.roadKind, route.routeNo, route.management, route.name,
             0, 0});
    }
    // Some national roads carry a prefectural road on part of their way.
    int nextMajor = 80, nextPref = 400;
    for (size_t r = 0; r < routes.size(); ++r) {
        const Route& route = routes[r];
        if (!route.census || route.divided || route.roadKind != 3 || route.length() < 6000)
            continue;
        // Seeded per route, so the draws for one route do not shift those of the next.
        Random rnd = randomFor(world_.seed(), 21, r);
        if (!rnd.chance(0.35))
            continue;
        const double len = route.length();
        const DPoint a = network_.pointAt(int(r), len * 0.35);
        const DPoint b = network_.pointAt(int(r), len * 0.55);
        auto shortName = [&](DPoint p) {
            QString s =
                QString::fromUtf8(municipalities()[size_t(world_.municipalityAt(p.x, p.y))].name);
            const int city = s.indexOf(QStringLiteral("市"));
            if (city > 0 && s.endsWith(QStringLiteral("区")))
                s = s.mid(city + 1);
            if (s.size() > 2)
                s.chop(1);
            return s;
        };
        const bool major = rnd.chance(0.5);
        // On a route of 10000 m the carried road runs from 3500 to 5500, and the second one below
        // from 4000 to 5000, inside it. Management 0 makes cut() look the value up for each
        // section.
        add({int(r), len * 0.35, len * 0.55, major ? 4 : 6, major ? nextMajor++ : nextPref++, 0,
             shortName(a) + shortName(b) + QStringLiteral("線"), 0, 0});
        if (rnd.chance(0.5)) {
            const DPoint c = network_.pointAt(int(r), len * 0.50);
            add({int(r), len * 0.40, len * 0.50, 6, nextPref++, 0,
                 shortName(c) + shortName(b) + QStringLiteral("停車場線"), 0, 0});
        }
    }
}

// Collects possible cut points, picks those that give fitting lengths and appends the sections
// between them.
void CensusSections::cut(int index) {
    Designation& d = designations_[size_t(index)];
    const Route& route = network_.routes()[size_t(d.road)];
    struct Candidate {
        double metres;
        SectionEnd end;
        bool forced;
    };
    std::vector<Candidate> cands;
    const bool expressway = route.divided;
    for (const auto& [vertex, label] : route.labels) {
        const double m = route.metres[size_t(vertex)];
        if (expressway && m > d.from && m < d.to)
            cands.push_back({m, {label.endsWith(QStringLiteral("JCT")) ? 3 : 2, {}, label}, false});
    }
    if (!expressway) {
        for (const RouteCrossing& c : network_.crossings(d.road)) {
            const Route& other = network_.routes()[size_t(c.other)];
            if (other.divided || c.metres <= d.from || c.metres >= d.to)
                continue;
            SectionEnd end{1, {}, other.name};
            cands.push_back({c.metres, end, false});
        }
    }
    int prevPref = 0;
    for (size_t i = 0; i < route.centre.size(); ++i) {
        const double m = route.metres[i];
        if (m < d.from || m > d.to)
            continue;
        const int pref = world_.prefectureAt(double(route.centre[i].x), double(route.centre[i].y));
        // The change is placed at the first vertex in the new prefecture and carries its name.
        // Changes within 50 m of either end are ignored, which avoids slivers.
        if (prevPref != 0 && pref != prevPref && m > d.from + 50 && m < d.to - 50) {
            const Prefecture* p = prefectureOf(pref);
            cands.push_back({m, {4, {}, p ? QString::fromUtf8(p->name) : QString()}, true});
        }
        prevPref = pref;
    }
    // At equal distance, labels and crossings stay ahead of prefecture borders. If a crossing is
    // cut there, the border is dropped, being 0 m further on.
    std::stable_sort(cands.begin(), cands.end(),
                     [](const Candidate& a, const Candidate& b) { return a.metres < b.metres; });

    std::vector<std::pair<double, SectionEnd>> cuts;
    double start = d.from;
    for (const Candidate& c : cands) {
        const DPoint p = network_.pointAt(d.road, start);
        const double u = world_.urbanity(p.x, p.y);
        const auto [minLen, maxLen] = sectionLengths(u, expressway);
        // Long gaps get plain cuts of kind 7, and the factor 1.4 keeps the rest above 0.4 of
        // maxLen. With limits of 3000 and 10000, a gap of 25000 is cut at 10000 and 20000, and the
        // candidate ends a piece of 5000.
        while (c.metres - start > maxLen * 1.4) {
            start += maxLen;
            cuts.push_back({start, {7, {}, {}}});
        }
        // A candidate closer than minLen is passed over and the section runs on; a forced one
        // needs just over 50 m.
        if ((c.forced && c.metres - start > 50) || c.metres - start >= minLen) {
            cuts.push_back({c.metres, c.end});
            start = c.metres;
        }
    }
    const double lastMax = dense_ ? sectionLengths(0, expressway).second : 10000;
    // The tail is split above 1.68 times lastMax: with 10000, a tail of 30000 is cut twice, while
    // 16000 stays whole.
    while (d.to - start > lastMax * 1.2 * 1.4) {
        start += lastMax;
        cuts.push_back({start, {7, {}, {}}});
    }

    d.firstSection = int(sections_.size());
    SectionEnd prevEnd{6, {}, {}};
    double from = d.from;
    if (d.from > 0)
        prevEnd = {1, {}, route.name};
    // An end part-way along the route names that route with kind 1; the end of the route itself is
    // kind 6.
    cuts.push_back(
        {d.to, d.to < route.length() ? SectionEnd{1, {}, route.name} : SectionEnd{6, {}, {}}});
    for (const auto& [to, end] : cuts) {
        if (to <= from)
            continue;
        Section s;
        s.designation = index;
        s.from = from;
        s.to = to;
        s.roadKind = d.roadKind;
        s.routeNo = d.routeNo;
        // The middle point decides mesh, municipality, prefecture and urbanity for the whole
        // section, even if its ends lie elsewhere.
        s.middle = network_.pointAt(d.road, 0.5 * (from + to));
        s.middleMesh = meshCodeAt(qint64(s.middle.x), qint64(s.middle.y));
        s.municipality = world_.municipalityCodeAt(s.middle.x, s.middle.y);
        s.pref = s.municipality / 1000;
        s.urbanity = world_.urbanity(s.middle.x, s.middle.y);
        s.management = d.management != 0 ? d.management
                                         : network_.managementAt(d.road, s.middle.x, s.middle.y);
        const Municipality* m = municipalityOf(s.municipality);
        // Management 3 in a municipality with a city code counts for the city, anything else for
        // the prefecture: 14 gives 14000.
        s.regionCode = (m && m->cityCode != 0 && s.management == 3) ? m->cityCode : s.pref * 1000;
        s.start = prevEnd;
        s.end = end;
        prevEnd = end;
        from = to;
        sections_.push_back(s);
    }
    d.sectionCount = int(sections_.size()) - d.firstSection;
}

// Returns the shortest and longest length in metres. The comparisons are strict, so on ordinary
// roads an urbanity of exactly 0.2 still gets the longest sections.
std::pair<double, double> CensusSections::sectionLengths(double urbanity, bool expressway) const {
    const double u = urbanity;
    if (dense_) // the national sample: sections as short as a real delivery's
        return expressway ? std::pair{1500.0, 6000.0}
                          : std::pair{u > 0.5   ? 300.0
                                      : u > 0.2 ? 400.0
                                                : 500.0,
                                      u > 0.5   ? 550.0
                                      : u > 0.2 ? 800.0
                                                : 1000.0};
    return expressway ? std::pair{1500.0, 12000.0}
                      : std::pair{u > 0.5   ? 600.0
                                  : u > 0.2 ? 1400.0
                                            : 3000.0,
                                  u > 0.5   ? 2600.0
                                  : u > 0.2 ? 5000.0
                                            : 10000.0};
}

void CensusSections::numberSections() {
    // Numbers run in route order per prefecture, ten apart while a route's
    // sections in a prefecture fit in the four digits, else one apart.
    std::map<std::tuple<int, int, int>, int> counts;
    for (const Section& s : sections_)
        ++counts[{s.pref, s.roadKind, s.routeNo}];
    std::map<std::tuple<int, int, int>, int> serials;
    for (Section& s : sections_) {
        const std::tuple<int, int, int> key{s.pref, s.roadKind, s.routeNo};
        int& serial = serials[key];
        // 999 sections ten apart end at 9990; one more would need five digits. The second section
        // of route 246, kind 3, in prefecture 13 becomes 13302460020. Designations with the same
        // key share the serial, so their numbers do not repeat.
        serial += counts[key] <= 999 ? 10 : 1;
        s.number = QStringLiteral("%1%2%3%4")
                       .arg(s.pref, 2, 10, QLatin1Char('0'))
                       .arg(s.roadKind)
                       .arg(s.routeNo, 4, 10, QLatin1Char('0'))
                       .arg(serial, 4, 10, QLatin1Char('0'));
    }
}

// Lists the inner cuts per road, without the start of a designation. Overlapping designations can
// be cut at the same crossing, hence the removal of duplicates.
void CensusSections::collectBoundaries() {
    boundaries_.assign(network_.routes().size(), {});
    for (const Section& s : sections_) {
        const Designation& d = designations_[size_t(s.designation)];
        if (s.from > d.from)
            boundaries_[size_t(d.road)].push_back(s.from);
    }
    for (auto& list : boundaries_) {
        std::sort(list.begin(), list.end());
        list.erase(std::unique(list.begin(), list.end()), list.end());
    }
}

void CensusSections::resolveEnds() {
    const auto& routes = network_.routes();
    for (Section& s : sections_) {
        const Designation& d = designations_[size_t(s.designation)];
        for (SectionEnd* end : {&s.start, &s.end}) {
            if (end->kind != 1 || end->name.isEmpty())
                continue;
            const double at = end == &s.start ? s.from : s.to;
            for (const RouteCrossing& c : network_.crossings(d.road)) {
                // Finds the crossing again by position and by the other route's name. If that
                // route has no section there, the end keeps its name without a number.
                if (std::abs(c.metres - at) > 0.5 || routes[size_t(c.other)].name != end->name)
                    continue;
                std::vector<int> found;
                sectionsAt(c.other, c.otherMetres, &found);
                if (!found.empty())
                    end->section = sections_[size_t(found.front())].number;
                break;
            }
        }
    }
}

void CensusSections::chooseUnplaced() {
    std::vector<int> candidates;
    for (size_t i = 0; i < sections_.size(); ++i) {
        const Section& s = sections_[i];
        if (world_.hasMesh(s.middleMesh) && s.to - s.from > 300 &&
            !network_.routes()[size_t(designations_[size_t(s.designation)].road)].divided)
            candidates.push_back(int(i));
    }
    int chosen = 0;
    for (int i : candidates) {
        if (randomFor(world_.seed(), 22, std::uint64_t(i)).chance(0.006)) {
            sections_[size_t(i)].unplaced = true;
            ++chosen;
        }
    }
    // Tops the random choice up to two with candidates 0, 7, 14 and so on, as far as the list
    // reaches.
    for (size_t k = 0; chosen < 2 && k < candidates.size(); k += 7) {
        Section& s = sections_[size_t(candidates[k])];
        if (!s.unplaced) {
            s.unplaced = true;
            ++chosen;
        }
    }
}

void CensusSections::sectionsAt(int road, double metres, std::vector<int>* out) const {
    out->clear();
    if (road < 0 || size_t(road) >= byRoad_.size())
        return;
    for (int di : byRoad_[size_t(road)]) {
        const Designation& d = designations_[size_t(di)];
        if (metres < d.from || metres >= d.to || d.sectionCount == 0)
            continue;
        auto first = sections_.begin() + d.firstSection;
        auto last = first + d.sectionCount;
        // A point on a cut belongs to the section that starts there: with starts at 0, 400 and
        // 900, searching 400 stops at 900 and the step back gives the second section. This relies
        // on cut() storing a designation's sections side by side in ascending order.
        auto it = std::upper_bound(first, last, metres,
                                   [](double m, const Section& s) { return m < s.from; });
        if (it != first) {
            --it;
            if (metres < it->to)
                out->push_back(int(it - sections_.begin()));
        }
        if (out->size() == 3)
            break;
    }
}

} // namespace m27::sample
