#pragma once

#include "core/display_settings.h"

#include <array>

// The display classes of the road network: which colour a road kind and
// management code are drawn in, and which road-group box shows them.
namespace m27 {

// Management code of the map data (shape-file column 30) to the code of the
// section directory: 1 -> 4, 2 -> 5, 3 -> 8, 4 -> 1, 5 -> 2, 6 -> 3, else 0.
int managementCodeOfMapCode(int code);

// Display class 1 to 9 of a road kind (DR1 ... DR9), or 0 for a kind that is
// never drawn. Kind 3 splits by management code: 1 is directly managed.
int roadDisplayClass(int roadKind, int managementCode);

// The road group (1 to 5, its box at roadGroups[group - 1]) that shows a road
// kind, or 0 when no box shows it.
int roadKindGroup(int roadKind);

// Whether a link is drawn: the box of its road kind is checked (the group's
// own box only decides whether its file is read) and the link is in
// service, or belongs to a census section, or roads not yet in service are
// shown (MIKYO). Road groups 1 to 5 at roadGroups[0] ... roadGroups[4].
inline bool roadDrawFlag(const std::array<bool, 5>& roadGroups, int roadKind, int serviceCode,
                         bool hasSection, bool showRoadsNotInService) {
    const int group = roadKindGroup(roadKind);
    return group > 0 && roadGroups[std::size_t(group - 1)] &&
           (serviceCode < 3 || hasSection || showRoadsNotInService);
}

// Colour of the display class from the display settings; kinds that no box
// shows take the colour of class 9.
StoredColor roadColor(const DisplaySettings& display, int roadKind, int managementCode);

} // namespace m27
