/*
 * Turns the census sections into rows of the census tables, with made-up but repeatable survey
 * values drawn from generators keyed by the world seed. Sections that have links, or are unplaced
 * inside the sample, are selected first and grouped into survey units for road condition, traffic
 * volume and travel speed. The values belong to the units, so neighbouring sections of a unit
 * repeat them. With units and section numbers fixed, rows go out per section, then per unit, then
 * per route. That order matters, because the section rows look up unit values and check which
 * neighbouring numbers are present.
 */
#include "census_tables.h"

#include "census_values.h"
#include "data/table_schema.h"
#include "place_catalogue.h"
#include "sample_random.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace m27::sample {

namespace {

// A run of neighbouring selected sections of one designation and one region that share one survey
// result. The list is never empty once built, and the value passes rely on that when they take its
// front section as the model for the whole unit.
struct Unit {
    int kind = 0; // 2 road condition, 3 traffic volume, 4 travel speed
    int regionCode = 0;
    int serialNumber = 0;
    std::vector<int> sections;
    // Joins region and serial, both padded to five digits, into a ten-digit key: region 13 with
    // serial 30010 gives "0001330010".
    QString number() const {
        return QStringLiteral("%1%2")
            .arg(regionCode, 5, 10, QLatin1Char('0'))
            .arg(serialNumber, 5, 10, QLatin1Char('0'));
    }
};

// Fixed notation with a set number of decimals, so 2.5 gives "2.5" and, with two places, "2.50".
QString dec(double v, int places = 1) {
    return QString::number(v, 'f', places);
}
// Pads with zeros to at least five characters, so 42 becomes "00042"; a longer number is not cut.
QString pad5(int v) {
    return QStringLiteral("%1").arg(v, 5, 10, QLatin1Char('0'));
}

// Holds the state of one export. It keeps references to its inputs, which must outlive it, and its
// members are filled step by step by run(), so the other methods depend on being called from
// there.
class Writer {
public:
    Writer(const WorldModel& world, const RoadNetwork& network, const CensusSections& sections,
           const SectionLinks& links, TableWriters& tables)
        : world_(world), network_(network), sections_(sections), links_(links), tables_(tables) {
        // World position and municipality of the district names are worked out once here, as
        // writeSection() searches the whole list for each section. The stored pointers are read
        // later, so the elements behind placeNames() have to outlive the writer.
        for (const NamedPlace& p : placeNames()) {
            const DPoint w = WorldModel::worldOf(p.at.lat, p.at.lon);
            places_.push_back({&p, w, world_.municipalityCodeAt(w.x, w.y)});
        }
    }

    // Meant for one call per writer: the selected sections, units and counts are added to and
    // never cleared.
    CensusSummary run();

private:
    const Section& sectionAt(int s) const { return sections_.sections()[size_t(s)]; }
    // Looks at the route whose lines carry the section, not at the section's own route number. A
    // route that shares another's road is therefore divided exactly when that road is.
    bool divided(int s) const {
        return network_
            .routes()[size_t(sections_.designations()[size_t(sectionAt(s).designation)].road)]
            .divided;
    }
    void buildUnits();
    void writeSection(int s);
    void writeEnds(const QString& table, const QString& number,
                   const std::vector<SectionLink>& links, double middle);
    void writeTraffic(const Unit& unit, int index);
    void writeRoutes();
    std::vector<SectionLink> downLinks(int s) const;

    const WorldModel& world_;
    const RoadNetwork& network_;
    const CensusSections& sections_;
    const SectionLinks& links_;
    TableWriters& tables_;
    // Indexes of the sections to write, in ascending order; buildUnits() does a binary search on
    // it.
    std::vector<int> emitted_;
    std::vector<Unit> units_;
    // The inner index is the kind minus 2: 0 for road condition, 1 for traffic volume, 2 for
    // travel speed.
    std::map<int, std::array<int, 3>> unitOf_; // section -> unit index per kind
    // This and the next two lists are as long as units_ and share its index. An entry holds drawn
    // values only where the unit is of the matching kind, so reach them through unitOf_ or after
    // checking the kind.
    std::vector<RoadValues> road_;             // per unit (road condition)
    std::vector<TrafficValues> traffic_;       // per unit (traffic volume)
    std::vector<SpeedValues> speed_;           // per unit (travel speed)
    // Year with region, and serial, of the older survey rows already written, so that sections
    // sharing a traffic unit do not repeat them.
    std::set<std::pair<QString, QString>> earlierSurveys_;
    struct Place {
        const NamedPlace* place;
        DPoint at;
        int municipality;
    };
    std::vector<Place> places_; // district names with their positions
    std::set<QString> numbers_; // sections written
    // Blanks a section number that is not among those written, so no row points to a missing
    // section. It gives right answers only after run() has filled numbers_ completely.
    QString known(const QString& number) const {
        return numbers_.count(number) ? number : QString();
    }
    CensusSummary summary_;
};

// Links that carry the direction of rising metres: those of carriageway 2 are left out. The result
// can be empty even when the section has links, namely when all of them are on carriageway 2.
std::vector<SectionLink> Writer::downLinks(int s) const {
    std::vector<SectionLink> out;
    for (const SectionLink& l : links_[size_t(s)])
        if (l.carriage != 2)
            out.push_back(l);
    // Callers take the first link as the start and the last as the end, so the order along the
    // road is essential.
    std::sort(out.begin(), out.end(), [](const SectionLink& a, const SectionLink& b) {
        return a.middleMetres() < b.middleMetres();
    });
    return out;
}

// Groups the selected sections into units, numbers the units and draws their values. It needs
// emitted_ to be complete, and both writeSection() and writeTraffic() need its results.
void Writer::buildUnits() {
    const auto& designations = sections_.designations();
    std::map<std::pair<int, int>, int> next; // (regionCode, kind) -> serial
    for (size_t d = 0; d < designations.size(); ++d) {
        // Units are built inside one designation, so they never mix routes. Sections that are not
        // written are skipped here, and their neighbours on either side may end up in the same
        // unit.
        std::vector<int> list;
        for (int s = designations[d].firstSection;
             s < designations[d].firstSection + designations[d].sectionCount; ++s)
            if (std::binary_search(emitted_.begin(), emitted_.end(), s))
                list.push_back(s);
        // The three kinds divide the same list independently, so unit borders of one kind need not
        // match those of another, yet every listed section gets a unit of all three.
        for (int kind = 2; kind <= 4; ++kind) {
            Random rnd = randomFor(world_.seed(), 60 + std::uint64_t(kind), d);
            size_t i = 0;
            while (i < list.size()) {
                // An upper limit for this unit; a change of region or the end of the list closes
                // it earlier. With a limit of 3 and regions 13, 13, 14, the unit takes two
                // sections and the third starts a new one.
                const int maxSize = kind == 2   ? rnd.range(1, 3)
                                    : kind == 3 ? rnd.range(1, 4)
                                                : rnd.range(2, 5);
                Unit u;
                u.kind = kind;
                u.regionCode = sectionAt(list[i]).regionCode;
                u.serialNumber = ++next[{u.regionCode, kind}]; // numbered below
                // The first pass always succeeds, since the region was copied from this very
                // section and the limit is at least 1. That guarantees progress of the outer loop
                // and a unit that is not empty.
                while (i < list.size() && int(u.sections.size()) < maxSize &&
                       sectionAt(list[i]).regionCode == u.regionCode) {
                    u.sections.push_back(list[i]);
                    // Stores the index the unit will get, which is why the unit must be pushed
                    // right after this loop and nothing else in between.
                    unitOf_[list[i]][size_t(kind - 2)] = int(units_.size());
                    ++i;
                }
                units_.push_back(u);
            }
        }
    }
    // Unit numbers run per region and kind, ten apart while they fit in the
    // kind's block of numbers, else one apart.
    for (Unit& u : units_) {
        // The blocks start at 10000, 30000 and 50000, and the room keeps a kind below the next
        // block and within five digits. For traffic, 25 units need 250 numbers and become 30010,
        // 30020 up to 30250. With 2000 units, 20000 exceeds 19999, so the step is 1 and they run
        // from 30001 to 32000.
        const int base = u.kind == 2 ? 10000 : u.kind == 3 ? 30000 : 50000;
        const int room = u.kind == 4 ? 49999 : 19999;
        // The counter now holds the final total for the region and kind, so all its units get the
        // same step. Numbering inside the loop above could not know that total.
        const int step = next[{u.regionCode, u.kind}] * 10 <= room ? 10 : 1;
        u.serialNumber = base + u.serialNumber * step;
    }
    summary_.units = int(units_.size());
    road_.resize(units_.size());
    traffic_.resize(units_.size());
    speed_.resize(units_.size());
    // Three passes in a fixed order: road values first, then traffic, which needs the lanes, then
    // speed, which needs both volume and capacity. Merging them would read values that are not
    // drawn yet.
    for (size_t k = 0; k < units_.size(); ++k) {
        const Unit& u = units_[k];
        if (u.kind != 2)
            continue;
        Random rnd = randomFor(world_.seed(), 64, k);
        const Section& s = sectionAt(u.sections.front());
        road_[k] = roadValues(rnd, s.roadKind, s.urbanity, divided(u.sections.front()));
    }
    for (size_t k = 0; k < units_.size(); ++k) {
        const Unit& u = units_[k];
        const int first = u.sections.front();
        const Section& s = sectionAt(first);
        // The road unit is found through the first section of this unit. The two units may cover
        // different stretches, so lanes and capacity are those at the start of this one.
        const RoadValues& road = road_[size_t(unitOf_[first][0])];
        if (u.kind == 3) {
            Random rnd = randomFor(world_.seed(), 65, k);
            traffic_[k] = trafficValues(rnd, s.roadKind, s.urbanity, road.lanes);
        }
    }
    for (size_t k = 0; k < units_.size(); ++k) {
        const Unit& u = units_[k];
        if (u.kind != 4)
            continue;
        const int first = u.sections.front();
        const Section& s = sectionAt(first);
        const RoadValues& road = road_[size_t(unitOf_[first][0])];
        const TrafficValues& t = traffic_[size_t(unitOf_[first][1])];
        Random rnd = randomFor(world_.seed(), 66, k);
        // The last argument is the twelve-hour volume over the twelve-hour capacity, which ties
        // the speeds to how full the road is. The capacity must not be zero.
        speed_[k] = speedValues(rnd, s.roadKind, s.urbanity, t.total12() / road.capacity12);
    }
}

// Writes the links at the start, at the end and nearest to the middle, for a section or a unit.
// `links` must be in road order and `middle` in metres along the same road. Without links no row
// is written.
void Writer::writeEnds(const QString& table, const QString& number,
                       const std::vector<SectionLink>& links, double middle) {
    if (links.empty())
        return;
    size_t label = 0;
    double best = 1e300;
    // Finds the link whose centre is closest to `middle`; on a tie the earlier one stays. Centres
    // at 100, 300 and 700 with a middle of 400 are 300, 100 and 300 away, so the second link is
    // taken.
    for (size_t i = 0; i < links.size(); ++i) {
        const double d = std::abs(links[i].middleMetres() - middle);
        if (d < best) {
            best = d;
            label = i;
        }
    }
    for (size_t i = 0; i < links.size(); ++i) {
        // One link can play several parts but still gets a single row. A lone link is start, end
        // and middle at once, giving ORG 1, DST 2 and OBS 2 together.
        const bool org = i == 0, dst = i + 1 == links.size(), obs = i == label;
        if (!org && !dst && !obs)
            continue;
        const SectionLink& l = links[i];
        tables_[table].add({{"M2_CODE", QString::number(l.meshCode)},
                            {"ND_1", l.node1},
                            {"ND_2", l.node2},
                            {"SCT_NO", number},
                            {"ORG", org ? 1 : 0},
                            {"DST", dst ? 2 : 0},
                            {"ORG_F", org ? 1 : 0},
                            {"DST_F", dst ? 1 : 0},
                            {"OBS", obs ? 2 : 0},
                            {"OBS_X", obs ? int(l.middle.x) : 0},
                            {"OBS_Y", obs ? int(l.middle.y) : 0}});
    }
}

// Writes all rows that belong to one section, including its FY2010 counterpart and older surveys.
// It may only be called for selected sections, after buildUnits() and after numbers_ is filled;
// for another index the unit lookup would silently insert zeros and yield unit 0.
void Writer::writeSection(int si) {
    const Section& s = sectionAt(si);
    const Designation& d = sections_.designations()[size_t(s.designation)];
    const auto& units = unitOf_[si];
    // The road, traffic and speed units of this section, in that order; they feed the B, C and D
    // columns.
    const Unit& b = units_[size_t(units[0])];
    const Unit& c = units_[size_t(units[1])];
    const Unit& du = units_[size_t(units[2])];
    const RoadValues& road = road_[size_t(units[0])];
    const TrafficValues& t = traffic_[size_t(units[1])];
    const SpeedValues& sp = speed_[size_t(units[2])];
    // All draws of this section come from this one sequence, so adding, removing or moving a draw
    // changes the values that follow it.
    Random rnd = randomFor(world_.seed(), 70, std::uint64_t(si));
    const QString firstSuffix = QStringLiteral("0"), secondSuffix = QStringLiteral("0");
    // Volume over capacity, varied by up to 8 percent so that sections of the same units differ: a
    // ratio of 0.75 ends up between 0.69 and 0.81.
    const double congestion = t.total12() / road.capacity12 * rnd.uniform(0.92, 1.08);

    tables_[QStringLiteral("CMH27SERCH")].add({{"SCT_NO", s.number},
                                               {"PREF", s.pref},
                                               {"DR_CD", s.roadKind},
                                               {"RSN_NO", s.routeNo},
                                               {"KNR_CD", s.management},
                                               {"B01", b.regionCode},
                                               {"B02", b.serialNumber},
                                               {"C01", c.regionCode},
                                               {"C02", c.serialNumber},
                                               {"D01", du.regionCode},
                                               {"D02", du.serialNumber},
                                               {"SCT_NO10", firstSuffix},
                                               {"SCT_NO01", secondSuffix}});

    // Links in both directions.
    std::vector<SectionLink> down = downLinks(si);
    std::vector<SectionLink> up;
    if (divided(si)) {
        for (const SectionLink& l : links_[size_t(si)])
            if (l.carriage == 2)
                up.push_back(l);
        // The opposite direction is travelled towards falling metres, hence the descending order.
        std::sort(up.begin(), up.end(), [](const SectionLink& a, const SectionLink& b2) {
            return a.middleMetres() > b2.middleMetres();
        });
    } else {
        // An undivided road has one set of links for both directions, so the way back is the same
        // list from the end.
        up.assign(down.rbegin(), down.rend());
    }
    // Tell whether a direction runs against the node order of its links; this decides whether the
    // travelled nodes are swapped below.
    bool reversedUp = !divided(si), reversedDown = false;
    // A short stretch of a divided road can lie on the links of one
    // carriageway only: the other direction then runs against them.
    if (up.empty() && !down.empty()) {
        up.assign(down.rbegin(), down.rend());
        reversedUp = true;
    } else if (down.empty() && !up.empty()) {
        down.assign(up.rbegin(), up.rend());
        reversedDown = true;
    }
    // Adds up one direction only, as both would count the road twice. It comes after the fallback
    // above, so a section whose links are all on carriageway 2 still gets its length.
    int lengthMetres = 0;
    for (const SectionLink& l : down)
        lengthMetres += l.lengthMetres;
    for (int dir = 0; dir < 2; ++dir) {
        const auto& list = dir == 0 ? up : down;
        // LINKJUN counts from 1 in travel order and restarts for the other direction. A section
        // without links writes nothing here.
        for (size_t i = 0; i < list.size(); ++i) {
            const SectionLink& l = list[i];
            // ND_1 and ND_2 keep the link's own order, while SND_1 and SND_2 follow the traffic. A
            // link from node 5 to node 9 used backwards has ND 5, 9 and SND 9, 5.
            const bool againstLink = (dir == 0 && reversedUp) || (dir == 1 && reversedDown);
            tables_[QStringLiteral("SCTDRMTBL")].add(
                {{"SCT_NO", s.number},
                 {"SCT_NO10", firstSuffix},
                 {"SCT_NO01", secondSuffix},
                 {"M2_CODE", QString::number(l.meshCode)},
                 {"UPDW", dir == 0 ? 1 : 2},
                 {"LINKJUN", int(i + 1)},
                 {"ND_1", l.node1},
                 {"ND_2", l.node2},
                 {"SND_1", againstLink ? l.node2 : l.node1},
                 {"SND_2", againstLink ? l.node1 : l.node2},
                 {"DIVI", l.sharedBy > 1 ? QStringLiteral("1") : QString()}});
        }
    }
    writeEnds(QStringLiteral("KCEN_H27OD"), s.number, down, 0.5 * (s.from + s.to));
    if (s.unplaced) {
        // Without links, the section is shown by its middle point, given relative to the origin of
        // its mesh. A middle at 1234.6 with an origin at 1000 gives 235.
        const Mesh m = meshOfCode(s.middleMesh);
        tables_[QStringLiteral("SCTUNPOS")].add(
            {{"SCT_NO", s.number},
             {"M2_CODE", m.text()},
             {"SV_X", int(roundHalfAway64(s.middle.x) - m.originX)},
             {"SV_Y", int(roundHalfAway64(s.middle.y) - m.originY)}});
        ++summary_.unplaced;
        // There are no links to add up, so the length comes from the extent along the road;
        // otherwise it would be 0.
        lengthMetres = int((s.to - s.from));
    }
    // Length in steps of 100 m, at least one: 1234 m gives 12, and 30 m would round to 0 but is
    // raised to 1.
    const int tenthsOfKm = std::max(1, int(std::lround(lengthMetres / 100.0)));

    // FY2010 number: most sections kept theirs, some were renumbered, some
    // are new.
    const double renumberDraw = rnd.uniform();
    // Stays empty for a new section, and that emptiness is the signal further down to blank the
    // comparison columns and skip the older tables. A renumbered section gets its last four digits
    // raised by 5: 13300010020 becomes 13300010025.
    QString previousNumber;
    if (renumberDraw < 0.80)
        previousNumber = s.number;
    else if (renumberDraw < 0.92)
        previousNumber = s.number.left(7) + QStringLiteral("%1").arg(s.number.right(4).toInt() + 5,
                                                                     4, 10, QLatin1Char('0'));
    // Current volumes are divided by this to get the earlier ones: at 1.05, a volume of 10000
    // becomes 9523.
    const double growth = rnd.uniform(0.94, 1.07); // FY2015 against FY2010
    // The traffic unit is observed at its middle section, so all its sections name the same
    // observation point. Three sections give index 1, and so do two.
    const int obsSection = c.sections[c.sections.size() / 2];
    QString place;
    {
        const DPoint o = sectionAt(obsSection).middle;
        const NamedPlace* nearest = nullptr;
        // Starts at the search limit, so a district farther away than this is never chosen and the
        // address falls back to the municipality alone.
        double bestD = 4000;
        const int obsCode = sectionAt(obsSection).municipality;
        for (const Place& p : places_) {
            const double dd = std::hypot((p.at.x - o.x) * 1.13, (p.at.y - o.y) * 0.925);
            // Only a district of the same municipality makes an address.
            if (dd < bestD && p.municipality == obsCode) {
                bestD = dd;
                nearest = p.place;
            }
        }
        const Municipality* obsTown = municipalityOf(sectionAt(obsSection).municipality);
        // The block number comes from a hash of the observed section and not from the section's
        // generator. Sections of one traffic unit thus show the same address, and no draw is used
        // up.
        static const char* const digits[] = {"１", "２", "３", "４", "５", "６"};
        // The municipality may be unknown; the address then starts without its name.
        place = QString::fromUtf8(obsTown ? obsTown->name : "");
        if (nearest)
            place += QString::fromUtf8(nearest->name) +
                     QString::fromUtf8(
                         digits[hashOf(world_.seed(), 71, std::uint64_t(obsSection)) % 6]) +
                     QStringLiteral("丁目");
        else
            place += QStringLiteral("地内");
    }
    // Divided roads are treated like expressways here whatever their kind, which affects the
    // shoulder, access and median columns below.
    const bool expressway = s.roadKind <= 2 || divided(si);
    const QString designatedStretch =
        s.roadKind == 3 ? (s.management == 1 ? QStringLiteral("1") : QStringLiteral("2"))
                        : QStringLiteral("0");
    auto speedText = [&](int k) { return dec(sp.kmh[size_t(k)]); };
    // The braces are evaluated from left to right, so the order of the entries is also the order
    // of the draws inside them. Some draws happen only under a condition, such as B19_3, which
    // needs a green ratio, and reordering entries changes later values.
    FieldValues censusRow{
        {"A01", s.number},
        {"A01_10", firstSuffix},
        {"A01_01", secondSuffix},
        {"A01_H22", previousNumber},
        {"A02", pad5(s.municipality)},
        {"A04", rnd.chance(0.96) ? "1" : "2"},
        {"A06", s.roadKind},
        {"A07", s.routeNo},
        {"A08", s.management},
        {"A09", expressway ? "1" : "2"},
        {"A10_1_1", QString::number(s.start.kind)},
        {"A10_1_3", known(s.start.section)},
        {"A10_1_4", s.start.name},
        {"A10_2_1", QString::number(s.end.kind)},
        {"A10_2_3", known(s.end.section)},
        {"A10_2_4", s.end.name},
        {"A11", tenthsOfKm},
        {"A13", "1"},
        {"A14_1", "0"},
        {"A14_3", QString()},
        {"A15", s.roadKind == 1 ? "1" : (expressway ? "2" : "3")},
        {"A16", designatedStretch},
        {"A17", "0"},
        {"B01", b.regionCode},
        {"B02", b.serialNumber},
        {"C01", c.regionCode},
        {"C02", c.serialNumber},
        {"D01", du.regionCode},
        {"D02", du.serialNumber},
        {"B11_2", "100.0"},
        {"B11_3", road.lanes >= 2 ? "100.0" : "0.0"},
        {"B12_1", dec(road.roadWidth)},
        {"B12_2", dec(road.carriageway + road.median)},
        {"B12_3", dec(road.carriageway)},
        {"B12_4", dec(road.median)},
        {"B12_5_1", dec(road.sidewalkUp)},
        {"B12_5_2", dec(road.sidewalkDown)},
        {"B12_6_1", "0.0"},
        {"B12_6_2", "0.0"},
        {"B12_7_1", dec(expressway ? 2.5 : 0.5)},
        {"B12_7_2", dec(expressway ? 2.5 : 0.5)},
        {"B13", QString::number(road.lanes)},
        {"B14_1", road.sidewalkUp > 0 ? "100.0" : "0.0"},
        {"B14_2", "0.0"},
        {"B14_3", "0.0"},
        {"B14_4", "0.0"},
        {"B14_5", road.sidewalkUp > 0 && road.sidewalkDown > 0 ? "100.0" : "0.0"},
        {"B14_6", "0.0"},
        {"B14_7", "0.0"},
        {"B14_8", "0.0"},
        {"B15_1", dec(road.sidewalkUp)},
        {"B15_2", "0.0"},
        {"B16", dec(road.busRoute)},
        {"B17", dec(road.signalised)},
        {"B18", dec(road.unsignalised)},
        {"B19_1", road.greenRatio > 0 ? dec(road.greenRatio) : QString()},
        {"B19_3", road.greenRatio > 0 ? QString::number(rnd.range(1, 3)) : QString()},
        {"B20", "2"},
        {"B21", QString::number(road.speedLimit)},
        {"B22_1", expressway ? "1" : "2"},
        {"B22_2", expressway ? "1" : "2"},
        {"B23", QString::number(road.roadside)},
        {"B24_1", road.median > 0 ? (expressway ? "1" : "2") : "0"},
        {"B24_2", road.median > 0 ? "1" : "0"},
        {"B25", s.urbanity > 0.6 && s.roadKind == 3 ? "1" : "2"},
        {"B26", "2"},
        {"B27", expressway ? "3" : (road.sidewalkUp > 2.5 ? "1" : "2")},
        {"B28", rnd.chance(0.1) ? "1" : "2"},
        {"B29", "2"},
        {"B30", expressway ? "1" : "3"},
        {"B39_1", previousNumber.isEmpty() ? QString() : pad5(b.regionCode)},
        {"B39_3", previousNumber.isEmpty() ? QString() : pad5(b.serialNumber - 5)},
        {"C39_1", previousNumber.isEmpty() ? QString() : pad5(c.regionCode)},
        {"C39_3", previousNumber.isEmpty() ? QString() : pad5(c.serialNumber - 5)},
        {"D39_1", previousNumber.isEmpty() ? QString() : pad5(du.regionCode)},
        {"D39_3", previousNumber.isEmpty() ? QString() : pad5(du.serialNumber - 5)},
        {"C04", t.measured ? "1" : "2"},
        {"C05", t.allDay ? "2" : "1"},
        {"C06_1", sectionAt(obsSection).number},
        {"C11", rnd.chance(0.05) ? "1" : QString()},
        {"C12", t.date},
        {"C_A3_07", QString::number(t.small12)},
        {"C_A3_10", QString::number(t.large12)},
        {"C_A3_11", QString::number(t.total12())},
        {"C_D3_07", QString::number(t.small24)},
        {"C_D3_10", QString::number(t.large24)},
        {"C_D3_11", QString::number(t.total24())},
        {"C38_1",
         previousNumber.isEmpty() ? QString() : QString::number(int(t.total12() / growth))},
        {"C38_2",
         previousNumber.isEmpty() ? QString() : QString::number(int(t.total24() / growth))},
        {"D05_1_1", QString::number(sp.measured[0])},
        {"D05_1_2", QString::number(sp.measured[1])},
        {"D05_2_1", QString::number(sp.measured[2])},
        {"D05_2_2", QString::number(sp.measured[3])},
        {"D06_1_1", speedText(0)},
        {"D06_1_2", speedText(1)},
        {"D06_2_1", speedText(2)},
        {"D06_2_2", speedText(3)},
        {"D06_3_1", speedText(4)},
        {"D06_3_2", speedText(5)},
        {"D38_3", previousNumber.isEmpty() ? QString() : dec(sp.kmh[0] * rnd.uniform(0.9, 1.1))},
        {"D38_4", previousNumber.isEmpty() ? QString() : dec(sp.kmh[1] * rnd.uniform(0.9, 1.1))},
        {"D38_5", previousNumber.isEmpty() ? QString() : dec(sp.kmh[2] * rnd.uniform(0.9, 1.1))},
        {"D38_6", previousNumber.isEmpty() ? QString() : dec(sp.kmh[3] * rnd.uniform(0.9, 1.1))},
        {"E10", dec(congestion, 2)},
        {"E11", dec(t.dayNight, 2)},
        {"E12", dec(t.peakShare)},
        {"E13_1", dec(t.largeShare())},
        {"F11", d.name},
        {"F12_1", s.start.kind == 4 ? QStringLiteral("都県境") : QString()},
        {"F12_2", s.end.kind == 4 ? QStringLiteral("都県境") : QString()},
        {"F14", place}};
    // The row is moved away and must not be read after this.
    tables_[QStringLiteral("CMH27KAS")].add(std::move(censusRow));

    // Adds one row of the combined table; the first argument is 0 for both directions together, or
    // 1 and 2 for one each. Speeds are whole tenths here, so 43.2 is stored as 432, while the
    // table above has the text "43.2".
    auto allRow = [&](int directionRow, int lanes) {
        FieldValues row{{"A01", s.number},
                        {"A05", directionRow},
                        {"A06", s.roadKind},
                        {"A07", s.routeNo},
                        {"A08", s.management},
                        {"A10_1_3", known(s.start.section)},
                        {"A10_2_3", known(s.end.section)},
                        {"A11", tenthsOfKm},
                        {"A01_H22", previousNumber},
                        {"B01", b.regionCode},
                        {"B02", b.serialNumber},
                        {"C01", c.regionCode},
                        {"C02", c.serialNumber},
                        {"D01", du.regionCode},
                        {"D02", du.serialNumber},
                        {"B13", QString::number(lanes)},
                        {"B23", road.roadside},
                        {"C06_1", sectionAt(obsSection).number},
                        {"D06_1_1", int(std::lround(sp.kmh[0] * 10))},
                        {"D06_1_2", int(std::lround(sp.kmh[1] * 10))},
                        {"D06_2_1", int(std::lround(sp.kmh[2] * 10))},
                        {"D06_2_2", int(std::lround(sp.kmh[3] * 10))},
                        {"F11", d.name}};
        // Volumes that were not measured appear as "0" in this table, although the section table
        // above shows them with a mark in C04. The 24-hour figures also need a survey that ran all
        // day.
        const bool unitVolumes = t.measured;
        row.insert(QStringLiteral("C_A3_07"),
                   unitVolumes ? QString::number(t.small12) : QStringLiteral("0"));
        row.insert(QStringLiteral("C_A3_10"),
                   unitVolumes ? QString::number(t.large12) : QStringLiteral("0"));
        row.insert(QStringLiteral("C_A3_11"),
                   unitVolumes ? QString::number(t.total12()) : QStringLiteral("0"));
        row.insert(QStringLiteral("C_D3_07"),
                   unitVolumes && t.allDay ? QString::number(t.small24) : QStringLiteral("0"));
        row.insert(QStringLiteral("C_D3_10"),
                   unitVolumes && t.allDay ? QString::number(t.large24) : QStringLiteral("0"));
        row.insert(QStringLiteral("C_D3_11"),
                   unitVolumes && t.allDay ? QString::number(t.total24()) : QStringLiteral("0"));
        tables_[QStringLiteral("CMH27ALL")].add(std::move(row));
    };
    // Divided roads carry one row per direction; the road-condition view
    // moves from the first to the second.
    if (divided(si)) {
        // The lanes are those of the whole road, so each direction gets half: 4 lanes give 2 and
        // 2.
        allRow(1, road.lanes / 2);
        allRow(2, road.lanes / 2);
    } else {
        allRow(0, road.lanes);
    }

    // New sections have no past, so none of the older tables mention them.
    if (!previousNumber.isEmpty()) {
        const QString previousRegion = pad5(c.regionCode);
        // Older surveys use the traffic unit's serial moved up by 30000: 30010 becomes 60010. This
        // row and the yearly rows below must use the same value, as it is what links them.
        const QString previousSerial = pad5(c.serialNumber + 30000);
        // The total is the sum of the two truncated parts, so the columns agree. With volumes of
        // 70 and 50 and a growth of 1.05 the parts are 66 and 47, total 113, whereas dividing 120
        // directly would give 114.
        tables_[QStringLiteral("CMH22KAS")].add(
            {{"A01", previousNumber},
             {"C_A3_07", QString::number(int(t.small12 / growth))},
             {"C_A3_10", QString::number(int(t.large12 / growth))},
             {"C_A3_11", QString::number(int(t.small12 / growth) + int(t.large12 / growth))},
             {"E11", dec(t.dayNight * rnd.uniform(0.98, 1.02), 2)},
             {"E10", dec(congestion / growth, 2)},
             {"D06_1_1", dec(sp.kmh[0] * rnd.uniform(0.9, 1.1))},
             {"D06_1_2", dec(sp.kmh[1] * rnd.uniform(0.9, 1.1))},
             {"D06_2_1", dec(sp.kmh[2] * rnd.uniform(0.9, 1.1))},
             {"D06_2_2", dec(sp.kmh[3] * rnd.uniform(0.9, 1.1))},
             {"A39_1", previousRegion},
             {"A39_3", previousSerial}});
        // The surveys before: FY2005, FY1999 and FY1997, found again by the
        // same unit number.
        const QString regionKey = previousRegion, serialKey = previousSerial;
        // Starts at the FY2010 level and is multiplied once per survey going back, so each year
        // builds on the one after it.
        double scale = 1.0 / growth;
        const char* const years[] = {"H17", "H11", "H09"};
        for (int y = 0; y < 3; ++y) {
            // Only the first section of a traffic unit to get here writes the three years. For the
            // others the first insert already fails, and leaving the loop is enough because the
            // years are entered together.
            if (!earlierSurveys_.insert({QString::fromLatin1(years[y]) + regionKey, serialKey})
                     .second)
                break;
            // Keyed by unit and year rather than by section. The year index is below 10, so
            // multiplying the region by 10 keeps the keys of different regions and years apart.
            Random yearRnd = randomFor(world_.seed(), 72, std::uint64_t(c.serialNumber),
                                       std::uint64_t(c.regionCode * 10 + y));
            scale *= yearRnd.uniform(0.98, 1.08);
            const int total = int(t.total12() * scale);
            const int large = int(total * (t.largeShare() / 100.0) * yearRnd.uniform(1.0, 1.2));
            // The other classes are written as remainders, so the four add up to the total. With a
            // total of 1000 and 200 large vehicles: 640 cars, 160 other small ones, 20 buses and
            // 180 other large ones.
            const int cars = int((total - large) * 0.8);
            const int bus = int(large * 0.1);
            tables_[QStringLiteral("TBKEINEN")].add(
                {{"NENDO", QString::fromLatin1(years[y])},
                 {"A39_1", regionKey},
                 {"A39_3", serialKey},
                 {"B_A04", QString::number(cars)},
                 {"B_A05", QString::number(bus)},
                 {"B_A06", QString::number(total - large - cars)},
                 {"B_A07", QString::number(large - bus)},
                 {"B_A08", QString::number(total)},
                 {"DA03", dec(t.dayNight * yearRnd.uniform(0.97, 1.03), 2)},
                 {"D09", dec(congestion * scale, 2)},
                 {"D05_1", dec(sp.kmh[0] * yearRnd.uniform(0.85, 1.05))}});
        }
        // FY2010 positions: the ends and middle of the section.
        FieldValues previousEnds{{"KKN_ID", 1}, {"H22_SCT_NO", previousNumber}};
        if (!down.empty()) {
            const SectionLink& f = down.front();
            const SectionLink& l = down.back();
            // Middle by count of links, not by distance as in writeEnds(), so the two tables can
            // name different links.
            const SectionLink& m = down[down.size() / 2];
            previousEnds.insert(QStringLiteral("ORG1_M2"), QString::number(f.meshCode));
            previousEnds.insert(QStringLiteral("ORG1_X"), int(f.first.x));
            previousEnds.insert(QStringLiteral("ORG1_Y"), int(f.first.y));
            previousEnds.insert(QStringLiteral("DST1_M2"), QString::number(l.meshCode));
            previousEnds.insert(QStringLiteral("DST1_X"), int(l.last.x));
            previousEnds.insert(QStringLiteral("DST1_Y"), int(l.last.y));
            previousEnds.insert(QStringLiteral("OBS1_M2"), QString::number(m.meshCode));
            previousEnds.insert(QStringLiteral("OBS1_X"), QString::number(m.middle.x));
            previousEnds.insert(QStringLiteral("OBS1_Y"), QString::number(m.middle.y));
            previousEnds.insert(QStringLiteral("UNPOS_F"), 0);
        } else {
            // No links: start, end and middle all fall on the section's middle point, in mesh
            // coordinates as for SCTUNPOS, and UNPOS_F is set.
            const Mesh m = meshOfCode(s.middleMesh);
            const int x = int(roundHalfAway64(s.middle.x) - m.originX);
            const int y = int(roundHalfAway64(s.middle.y) - m.originY);
            for (const char* p : {"ORG1", "DST1"}) {
                previousEnds.insert(QString::fromLatin1(p) + QStringLiteral("_M2"), m.text());
                previousEnds.insert(QString::fromLatin1(p) + QStringLiteral("_X"), x);
                previousEnds.insert(QString::fromLatin1(p) + QStringLiteral("_Y"), y);
            }
            previousEnds.insert(QStringLiteral("OBS1_M2"), m.text());
            previousEnds.insert(QStringLiteral("OBS1_X"), QString::number(x));
            previousEnds.insert(QStringLiteral("OBS1_Y"), QString::number(y));
            previousEnds.insert(QStringLiteral("UNPOS_F"), 1);
        }
        tables_[QStringLiteral("CEN_H22OD")].add(std::move(previousEnds));
    }
}

// Writes the hourly counts of a traffic unit, a header and its hours for each direction. `index`
// is the unit's place in units_, so it must belong to a unit of kind 3; otherwise the traffic
// values are blank defaults.
void Writer::writeTraffic(const Unit& unit, int index) {
    const TrafficValues& t = traffic_[size_t(index)];
    const Section& s = sectionAt(unit.sections.front());
    Random rnd = randomFor(world_.seed(), 80, std::uint64_t(index));
    const auto counts = hourlyCounts(rnd, t, s.roadKind <= 3);
    for (int ud = 1; ud <= 2; ++ud) {
        tables_[QStringLiteral("CMH27TRFHED")].add({{"THKSS", unit.regionCode},
                                                    {"KUKAN", unit.serialNumber},
                                                    {"HK", 1},
                                                    {"UD", ud},
                                                    {"DR_CD", s.roadKind},
                                                    {"RSN_NO", s.routeNo},
                                                    {"HF", t.allDay ? 2 : 1},
                                                    {"KNSK", t.measured ? "1" : "2"},
                                                    {"KOBETSU", QString()},
                                                    {"KNSKKKN", QString()},
                                                    {"WZ", QString::number(t.weather)},
                                                    {"YYMMDD", t.date}});
        const HourlyCounts& c = counts[size_t(ud - 1)];
        for (int h = 0; h < 24; ++h) {
            // The twelve daytime hours, 7 to 18. A daytime survey gives 12 rows per direction, an
            // all-day one 24.
            const bool day = h >= 7 && h < 19;
            if (!day && !t.allDay)
                continue;
            const int small = c.small[size_t(h)], large = c.large[size_t(h)];
            // One class is rounded and the other takes the rest, so they match the subtotal: 50
            // small vehicles give 39 and 11, and 20 large ones give 2 and 18.
            const int cars = int(std::lround(small * 0.78));
            const int buses = int(std::lround(large * 0.09));
            // The hour from midnight is written as 24, not 0, though it comes first in the loop.
            tables_[QStringLiteral("CMH27TRFDAT")].add({{"THKSS", unit.regionCode},
                                                        {"KUKAN", unit.serialNumber},
                                                        {"HK", 1},
                                                        {"UD", ud},
                                                        {"HH", h == 0 ? 24 : h},
                                                        {"W_1", QString::number(cars)},
                                                        {"W_2", QString::number(small - cars)},
                                                        {"W_3", QString::number(buses)},
                                                        {"W_4", QString::number(large - buses)},
                                                        {"S_1", QString::number(small)},
                                                        {"S_2", QString::number(large)},
                                                        {"S_0", QString::number(small + large)}});
        }
    }
}

// Lists each combination of prefecture, road kind and route number once, with its lowest section
// number and the name that goes with that section.
void Writer::writeRoutes() {
    std::map<std::tuple<int, int, int>, std::pair<QString, QString>> routes;
    for (int s : emitted_) {
        const Section& x = sectionAt(s);
        auto key = std::make_tuple(x.pref, x.roadKind, x.routeNo);
        auto it = routes.find(key);
        const QString name = sections_.designations()[size_t(x.designation)].name;
        // Compares text, which orders the numbers correctly because they all have 11 digits. Name
        // and number are replaced together so they stay from the same section.
        if (it == routes.end() || x.number < it->second.second)
            routes[key] = {name, x.number};
    }
    for (const auto& [key, value] : routes)
        tables_[QStringLiteral("CMH27MNG")].add({{"PREF", std::get<0>(key)},
                                                 {"DR_CD", std::get<1>(key)},
                                                 {"RSN_NO", std::get<2>(key)},
                                                 {"RSN_NAME", value.first},
                                                 {"SCT_NO", value.second}});
}

// Runs the export in the order its steps depend on: select, build units, collect numbers, then
// write.
CensusSummary Writer::run() {
    const auto& all = sections_.sections();
    for (size_t s = 0; s < all.size(); ++s) {
        // A section counts if it has links in the sample, or if it is unplaced and its middle lies
        // in a mesh of the sample. `links_` must have an entry for each section. Going upwards
        // keeps emitted_ sorted.
        if (!links_[s].empty() || (all[s].unplaced && world_.hasMesh(all[s].middleMesh)))
            emitted_.push_back(int(s));
    }
    summary_.sections = int(emitted_.size());
    buildUnits();
    // A connection to a section outside the sample names no section.
    for (int s : emitted_)
        numbers_.insert(sectionAt(s).number);
    for (int s : emitted_)
        writeSection(s);
    for (size_t k = 0; k < units_.size(); ++k) {
        const Unit& u = units_[k];
        // The unit's links are strung together section by section, which keeps road order from its
        // first to its last section. If none has a link in this direction, the unit gets neither
        // end rows nor a position row.
        std::vector<SectionLink> links;
        for (int s : u.sections) {
            const auto down = downLinks(s);
            links.insert(links.end(), down.begin(), down.end());
        }
        const Section& first = sectionAt(u.sections.front());
        const Section& last = sectionAt(u.sections.back());
        const QString table = sectionEndTableName(u.kind);
        // All sections of a unit lie on one designation, so the start of the first and the end of
        // the last are metres on the same road, and their mean is the unit's middle.
        writeEnds(table, u.number(), links, 0.5 * (first.from + last.to));
        if (u.kind == 3)
            writeTraffic(u, int(k));
        // FY2010 unit positions.
        if (!links.empty()) {
            const SectionLink& f = links.front();
            const SectionLink& l = links.back();
            const SectionLink& m = links[links.size() / 2];
            // The earlier unit number is the current serial less 5, so 30010 becomes 30005. The
            // B39, C39 and D39 columns of the section table use the same rule, and both must
            // change together.
            tables_[QStringLiteral("CEN_H22OD")].add(
                {{"KKN_ID", u.kind},
                 {"H22_SCT_NO", pad5(u.regionCode) + pad5(u.serialNumber - 5)},
                 {"ORG1_M2", QString::number(f.meshCode)},
                 {"ORG1_X", int(f.first.x)},
                 {"ORG1_Y", int(f.first.y)},
                 {"DST1_M2", QString::number(l.meshCode)},
                 {"DST1_X", int(l.last.x)},
                 {"DST1_Y", int(l.last.y)},
                 {"OBS1_M2", QString::number(m.meshCode)},
                 {"OBS1_X", QString::number(m.middle.x)},
                 {"OBS1_Y", QString::number(m.middle.y)},
                 {"UNPOS_F", 0}});
        }
    }
    // Needs just the selected sections, not the units, so it could stand anywhere after the
    // selection.
    writeRoutes();
    return summary_;
}

} // namespace

// Entry point: a fresh writer per call, so no state carries over. The rows go into `tables`, and
// the result only counts the sections, units and unplaced sections.
CensusSummary writeCensusTables(const WorldModel& world, const RoadNetwork& network,
                                const CensusSections& sections, const SectionLinks& links,
                                TableWriters& tables) {
    Writer writer(world, network, sections, links, tables);
    return writer.run();
}

} // namespace m27::sample
