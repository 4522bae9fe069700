#pragma once

#include "core/stored_color.h"

#include <QString>
#include <optional>
#include <vector>

// The rank set a draw works from: the classes of one item as the rank window
// holds them when the draw starts, and the rule that puts a value into its
// class.
namespace m27 {

inline constexpr int kMostRankClasses = 20;

// How a rank map shows its classes (the index of the mode choice).
enum class RankStyle {
    Width = 0, // each class has its line width, the road keeps its colour
    Color = 1, // each class has its colour, the road keeps its width
};

struct RankClass {
    double lower = 0; // inclusive
    double upper = 0; // exclusive
    int width = 25;   // [1/100 mm]
    StoredColor color = storedColor(255, 255, 255);
    bool operator==(const RankClass&) const = default;
};

struct RankSet {
    QString item; // display name of the item
    RankStyle style = RankStyle::Width;
    std::vector<RankClass> classes; // in class order, at most kMostRankClasses
    bool showOthers = false;        // draw sections outside every class in othersColor
    StoredColor othersColor = storedColor(192, 192, 192);
    QString field; // the item's census field; empty for a user item
    bool operator==(const RankSet&) const = default;
};

// The class of a value: the first class whose lower bound is at most the
// value and whose upper bound is above it. Empty for no class.
std::optional<int> rankClassOf(const RankSet& set, double value);

// The class rule applied to a section with the value `valueText` (blanks
// around it are dropped, so an estimated value's marking blank does not
// matter; an empty text or one that is no number matches no class). A value
// in a class takes the class's colour (colour mode) or width (width mode);
// any other is drawn in othersColor when showOthers is set and not drawn
// otherwise.
void applyRankRule(const RankSet& set, const QString& valueText, StoredColor& color, int& width,
                   bool& draw);

// The same rule for a value already read as a number (empty: no number).
void applyRankRule(const RankSet& set, std::optional<double> value, StoredColor& color, int& width,
                   bool& draw);

} // namespace m27
