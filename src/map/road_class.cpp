/*
 * Maps road kinds and management codes to display classes, road groups and colours through plain
 * switches, with 0 as the answer for unlisted codes.
 */
#include "map/road_class.h"

namespace m27 {

int managementCodeOfMapCode(int code) {
    switch (code) {
    case 1:
        return 4;
    case 2:
        return 5;
    case 3:
        return 8;
    case 4:
        return 1;
    case 5:
        return 2;
    case 6:
        return 3;
    default:
        return 0;
    }
}

int roadDisplayClass(int roadKind, int managementCode) {
    switch (roadKind) {
    case 1:
        return 1;
    case 2:
        return 2;
    case 3:
        // Kind 3 alone reads managementCode: code 1 gives class 3, anything else, 0 included,
        // class 4. The split moves kinds 4 to 7 up by one.
        return managementCode == 1 ? 3 : 4;
    case 4:
        return 5;
    case 5:
        return 6;
    case 6:
        return 7;
    case 7:
        return 8;
    case 0:
    case 8:
    case 9:
        return 9;
    default:
        return 0;
    }
}

int roadKindGroup(int roadKind) {
    switch (roadKind) {
    case 1:
    case 2:
        return 1;
    case 3:
        return 2;
    case 4:
    case 5:
        return 3;
    case 6:
    case 7:
        return 4;
    case 0:
    case 8:
    case 9:
        return 5;
    default:
        return 0;
    }
}

StoredColor roadColor(const DisplaySettings& display, int roadKind, int managementCode) {
    const int displayClass = roadDisplayClass(roadKind, managementCode);
    // Class 0 is swapped for 9 before it can serve as an index.
    return display.roadClassColors[std::size_t(displayClass == 0 ? 9 : displayClass)];
}

} // namespace m27
