#include "map/render_snapshot.h"

namespace m27 {

namespace {

bool sameRank(const RankSwitches& a, const RankSwitches& b) {
    if (a.CHK_Rank != b.CHK_Rank)
        return false;
    return !a.CHK_Rank ||
           (a.CB_Rank == b.CB_Rank && a.CB_Rank_LC == b.CB_Rank_LC && a.CHK_OTH == b.CHK_OTH);
}

} // namespace

bool FUNC_DSP_SAME(const RenderSnapshot& now, const RenderSnapshot& last) {
    if (now.windowSize != last.windowSize || now.CB_DR != last.CB_DR ||
        now.CB_SCTNO != last.CB_SCTNO || now.CB_SCTTRF != last.CB_SCTTRF ||
        now.CB_TRFSVY != last.CB_TRFSVY || now.CHK_H27OD != last.CHK_H27OD)
        return false;
    if ((now.CB_SCTNO || now.CHK_H27OD) && now.RG_ShowSCT != last.RG_ShowSCT)
        return false;
    if (!sameRank(now.rank, last.rank) || !sameRank(now.linkRank, last.linkRank))
        return false;
    const DataLabelSwitches& a = now.labels;
    const DataLabelSwitches& b = last.labels;
    if (a.UP_CHK != b.UP_CHK || (a.UP_CHK && a.CB_Show_UP != b.CB_Show_UP))
        return false;
    if (a.DW_CHK != b.DW_CHK || (a.DW_CHK && a.CB_Show_DW != b.CB_Show_DW))
        return false;
    return true;
}

} // namespace m27
