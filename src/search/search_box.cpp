/*
 * Turns one typed text into a list of suggestions, and decides first whether the text is a number.
 * A number is tried as a mesh code, then as a unit number, then as the beginning of a basic
 * section number, each step adding to the same list. Other text goes to the facility search and
 * then to the place search. The limit is shared: a later step gets only the room the earlier ones
 * left.
 */
#include "search/search_box.h"

#include "core/mesh_code.h"
#include "data/table_store.h"
#include "search/place_search.h"

namespace m27 {

namespace {

// The basic section is not in this list because its numbers are looked up by their beginning, not
// as a whole.
constexpr SectionNumberKind kUnitKinds[] = {SectionNumberKind::RoadCondition,
                                            SectionNumberKind::TrafficVolume,
                                            SectionNumberKind::TravelSpeed};

// Basic sections whose number begins with `digits`, through the directory's
// key: a range, not a scan.
void sectionsBeginningWith(const TableStore& store, const QString& digits, int most,
                           std::vector<SearchSuggestion>& out) {
    // The caller passes the room left in its list, which is zero or less once the mesh and unit
    // suggestions have filled it.
    if (most <= 0)
        return;
    // ":" is the character right after "9", so the range from "123" up to but not including "123:"
    // holds "123" itself and every number that goes on with further digits.
    store.queryEach(TableDatabase::DataFolder,
                    QStringLiteral("SELECT SCT_NO FROM CMH27SERCH WHERE SCT_NO >= ? AND SCT_NO < ? "
                                   "ORDER BY SCT_NO LIMIT ?"),
                    {digits, digits + QLatin1Char(':'), most}, [&](const TableRow& row) {
                        SearchSuggestion s;
                        s.kind = SearchSuggestion::Kind::Section;
                        s.sectionNo = row.text(0);
                        s.text = sectionNumberKindText(SectionNumberKind::BasicSection) +
                                 QLatin1Char(' ') + s.sectionNo;
                        out.push_back(s);
                        return true;
                    });
}

void namedPlaces(const PlaceSearchResult& found, SearchSuggestion::Kind kind, const QString& label,
                 std::vector<SearchSuggestion>& out) {
    for (const PlaceHit& hit : found.hits) {
        // A hit without a point gives the map nothing to centre on, so it is dropped and takes no
        // room in the list.
        const std::optional<WorldPointHit> point = placeHitPoint(hit);
        if (!point)
            continue;
        SearchSuggestion s;
        s.kind = kind;
        s.text = label + QLatin1Char(' ') + hit.text;
        s.meshCode = point->meshCode;
        s.x = point->x;
        s.y = point->y;
        out.push_back(s);
    }
}

} // namespace

// One character that is neither a digit nor a separator empties the whole result, so "12-34" gives
// "1234" but "12a" gives nothing. A text of separators alone also comes out empty.
QString typedNumberDigits(const QString& typed) {
    QString digits;
    for (const QChar c : typed.trimmed()) {
        if (c >= u'0' && c <= u'9')
            digits += c;
        else if (c >= u'０' && c <= u'９')
            digits += QChar(u'0' + (c.unicode() - u'０'));
        else if (c == u'-' || c == u'‐' || c == u'－' || c == u'ー' || c.isSpace())
            continue;
        else
            return {};
    }
    return digits;
}

std::vector<SearchSuggestion> searchSuggestions(const TableStore& store, const QString& typed,
                                                int most) {
    std::vector<SearchSuggestion> out;
    const QString text = typed.trimmed();
    if (text.isEmpty() || most <= 0)
        return out;
    // Empty digits mean the text is searched as a name. A text with digits returns before the name
    // search, even when no number matched.
    const QString digits = typedNumberDigits(text);
    if (!digits.isEmpty()) {
        // Six digits may also begin a section number, so the mesh is added and the search goes on.
        if (digits.size() == 6 && isValidMeshCode(digits)) {
            SearchSuggestion s;
            s.kind = SearchSuggestion::Kind::Mesh;
            s.meshCode = digits;
            s.text = QStringLiteral("２次メッシュ ") + digits;
            out.push_back(s);
        }
        // The same ten digits can be a unit number of several kinds, so each kind is asked and may
        // add its own suggestion.
        if (digits.size() == 10) {
            for (SectionNumberKind kind : kUnitKinds) {
                if (const std::optional<QString> section = findFy2015Section(store, kind, digits)) {
                    SearchSuggestion s;
                    s.kind = SearchSuggestion::Kind::Unit;
                    s.numberKind = kind;
                    // The suggestion carries the basic section that leads to the unit, while its
                    // text shows the digits typed.
                    s.sectionNo = *section;
                    s.text = sectionNumberKindText(kind) + QLatin1Char(' ') + digits;
                    out.push_back(s);
                }
            }
        }
        // A basic section number has 11 digits, so a longer number cannot begin one.
        if (digits.size() <= 11)
            sectionsBeginningWith(store, digits, most - int(out.size()), out);
        // The unit loop does not look at the limit: with `most` at 2 and a match in all three
        // kinds the list holds 3 and is cut here.
        if (int(out.size()) > most)
            out.resize(size_t(most));
        return out;
    }
    // A name: facilities first, then places of every kind, half the list each
    // at most unless one of them has fewer.
    const int half = (most + 1) / 2;
    // With `most` at 12 the facilities get up to 6 entries.
    namedPlaces(searchFacilities(store, text, half), SearchSuggestion::Kind::Facility,
                QStringLiteral("施設"), out);
    // The places take what is left: after 2 facilities they may fill 10 entries, after 6 they get
    // 6.
    namedPlaces(searchPlaces(store, text, -1, most - int(out.size())),
                SearchSuggestion::Kind::Place, QStringLiteral("地名"), out);
    return out;
}

} // namespace m27
