/*
 * Compares two snapshots group by group and answers false at the first difference that forbids
 * reusing the last image for a drag pan.
 */
#include "map/render_snapshot.h"

namespace m27 {

namespace {

bool sameRank(const RankSwitches& a, const RankSwitches& b) {
    if (a.showMap != b.showMap)
        return false;
    // With both maps off the list positions do not matter: itemIndex 3 against 5 still counts as
    // the same.
    return !a.showMap || (a.itemIndex == b.itemIndex && a.styleIndex == b.styleIndex &&
                          a.showOthers == b.showOthers);
}

} // namespace

bool displayUnchanged(const RenderSnapshot& now, const RenderSnapshot& last) {
    if (now.windowSize != last.windowSize || now.roadGroups != last.roadGroups ||
        now.sectionNumbers != last.sectionNumbers || now.trafficVolumes != last.trafficVolumes ||
        now.measuredOnly != last.measuredOnly || now.sectionEndTicks != last.sectionEndTicks)
        return false;
    // Both switches are already known to be equal in the two snapshots, so testing those of now is
    // enough.
    if ((now.sectionNumbers || now.sectionEndTicks) &&
        now.shownSectionKind != last.shownSectionKind)
        return false;
    if (!sameRank(now.rank, last.rank) || !sameRank(now.linkRank, last.linkRank))
        return false;
    const DataLabelSwitches& a = now.labels;
    const DataLabelSwitches& b = last.labels;
    if (a.upperShown != b.upperShown || (a.upperShown && a.upperItemIndex != b.upperItemIndex))
        return false;
    if (a.lowerShown != b.lowerShown || (a.lowerShown && a.lowerItemIndex != b.lowerItemIndex))
        return false;
    return true;
}

} // namespace m27
