#pragma once

#include "core/display_settings.h"

namespace m27 {

struct AppSettings;

// The width lists of the display-mode window offer multiples of 25 [1/100 mm]:
// entry i (shown as "i + 1 pt") stands for the width (i + 1) * 25.
inline constexpr int kRoadWidthEntries = 10;      // 1 pt ... 10 pt
inline constexpr int kHighlightWidthEntries = 15; // 1 pt ... 15 pt
inline constexpr int kWidthStep = 25;             // [1/100 mm] one list step

constexpr int widthOfEntry(int entry) {
    return (entry + 1) * kWidthStep;
}

// The entry that shows `width` in a list of `entries`, or -1 when the width
// lies outside the list (the list then shows no entry and the width stays as
// stored until another is chosen). A width between two steps shows the lower.
constexpr int entryOfWidth(int width, int entries) {
    const int entry = width / kWidthStep - 1;
    return width >= kWidthStep && entry < entries ? entry : -1;
}

// The kinds of names that go with the railways: the place-name kind "鉄道名"
// and the facility-name kind "鉄道駅名" (indices into the kind arrays).
inline constexpr int kRailwayNameKind = 5;    // CHICHK6
inline constexpr int kRailwayStationKind = 0; // SSTCHK1

// The working copy behind the display-mode windows. The windows show and edit
// it; the display settings record changes only through apply() and save(),
// so an abandoned edit never reaches the map.
//
// Rules between switches that the windows rely on: railway names and railway
// stations are only shown with the railways, so switching the railways off
// switches both off, and switching either on switches the railways on. Every
// fill of the working copy (load, defaults) keeps that rule as well.
class DisplayModeEditor {
public:
    explicit DisplayModeEditor(AppSettings& settings);

    // The working copy. Fields without a rule are edited here directly; the
    // switches below go through their setters.
    DisplaySettings& working() { return working_; }
    const DisplaySettings& working() const { return working_; }
    // The saved display settings include the in-house options.
    bool inHouseMode() const;

    // Fills the working copy from the display settings record. A tile kind
    // outside 1 ... 3 is first set to 1 in the record itself, so the map and
    // the window agree on it from then on.
    void load();
    // Copies the working copy into the display settings record.
    void apply();
    // Applies, then writes the record to the settings file (the in-house
    // options only in in-house mode); a failed write reports itself and
    // returns false, the applied record staying in force.
    bool save();
    // Fills the working copy from the display defaults, with the in-house
    // options off, the web tiles off and the standard map in every band. The
    // record is not touched.
    void resetToDefaults();

    void setRailways(bool on);
    void setPlaceNameKind(int kind, bool on);
    void setFacilityNameKind(int kind, bool on);
    // A click on a name group's caption: its first kind flips and every other
    // kind follows the first.
    void togglePlaceNameGroup();
    void toggleFacilityNameGroup();

    // The detail window edits the working copy in place; cancelling it puts
    // back what it edits as it was when it opened.
    void beginDetailEdit();
    void cancelDetailEdit();

private:
    void keepRailwayRule();

    AppSettings& settings_;
    DisplaySettings working_;
    DisplaySettings detailSnapshot_;
};

} // namespace m27
