#pragma once

#include "search/section_number_search.h"

#include <QString>
#include <vector>

// The tool bar's search box: whatever the user types — a section or unit
// number in any of its written forms, a six-digit mesh code, part of a place
// or facility name — turned into the places it may mean, through the same
// searches as the search windows.
namespace m27 {

class TableStore;

struct SearchSuggestion {
    enum class Kind { Section, Unit, Mesh, Facility, Place };
    Kind kind = Kind::Section;
    QString text; // as the drop-down shows it
    // Section and Unit: the basic section to locate, picked as `numberKind`.
    QString sectionNo;
    SectionNumberKind numberKind = SectionNumberKind::BasicSection;
    // Mesh: the mesh. Facility and Place: the mesh and world point to centre on.
    QString meshCode;
    qint64 x = 0;
    qint64 y = 0;
};

// The digits of a typed number: full-width digits read as digits, and the
// separators people write between the parts ("-", "‐", "－", blanks)
// dropped. Empty when the text holds anything else.
QString typedNumberDigits(const QString& typed);

// The places the text may mean, best first: for a number, the mesh it names,
// the sections and units it names or begins; for other text, the facilities
// and places whose name holds it. At most `most`.
std::vector<SearchSuggestion> searchSuggestions(const TableStore& store, const QString& typed,
                                                int most = 12);

} // namespace m27
