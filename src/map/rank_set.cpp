/*
 * Finds the class of a value and turns it into a colour, a width and a draw flag; the text form
 * reads the number and hands over to the number form.
 */
#include "map/rank_set.h"

#include "core/text_number.h"
#include "core/text_trim.h"

namespace m27 {

std::optional<int> rankClassOf(const RankSet& set, double value) {
    for (std::size_t i = 0; i < set.classes.size(); ++i) {
        const RankClass& c = set.classes[i];
        if (value >= c.lower && value < c.upper)
            return int(i);
    }
    return std::nullopt;
}

void applyRankRule(const RankSet& set, std::optional<double> value, StoredColor& color, int& width,
                   bool& draw) {
    const std::optional<int> index = value ? rankClassOf(set, *value) : std::nullopt;
    if (index) {
        const RankClass& c = set.classes[std::size_t(*index)];
        if (set.style == RankStyle::Color)
            color = c.color;
        else
            width = c.width;
    } else if (set.showOthers) {
        color = set.othersColor;
    } else {
        // Colour and width keep the caller's values here, and nothing in the rule sets draw to
        // true, so the caller passes in true beforehand.
        draw = false;
    }
}

void applyRankRule(const RankSet& set, const QString& valueText, StoredColor& color, int& width,
                   bool& draw) {
    applyRankRule(set, readReal(trimText(valueText)), color, width, draw);
}

} // namespace m27
