#include "app/map_option_boxes.h"

#include "core/window_settings.h"

namespace m27 {

void MapOptionBoxes::clickSectionNumbers(bool checked) {
    CB_SCTNO = checked;
    if (!checked) {
        CB_SCTTRF = false;
        CB_TRFSVY = false;
    }
}

void MapOptionBoxes::clickTrafficVolumes(bool checked, bool* clearDataLabels) {
    CB_SCTTRF = checked;
    if (clearDataLabels)
        *clearDataLabels = checked;
    if (checked)
        CB_SCTNO = true;
    else
        CB_TRFSVY = false;
}

void MapOptionBoxes::clickMeasuredOnly(bool checked) {
    CB_TRFSVY = checked;
    if (checked) {
        CB_SCTNO = true;
        CB_SCTTRF = true;
    }
}

void MapOptionBoxes::chooseShownSection(int index) {
    if (index < BasicSection || index > TravelSpeed)
        return;
    RG_ShowSCT = index;
}

bool MapOptionBoxes::anyRoadGroup() const {
    for (int group = 1; group <= 5; ++group)
        if (CB_DR[group])
            return true;
    return false;
}

void MapOptionBoxes::load(const SaveSettings& saved) {
    CB_DR = {false, saved.DRA, saved.DRB, saved.DRC, saved.DRD, saved.DRE};
    CB_SCTNO = saved.SCTNO;
    CB_SCTTRF = saved.SCTTRF;
    CB_TRFSVY = saved.TRFSVY;
    CHK_H22OD = saved.H22OD;
    CHK_H27OD = saved.H27OD;
}

void MapOptionBoxes::store(SaveSettings& saved) const {
    saved.DRA = CB_DR[1];
    saved.DRB = CB_DR[2];
    saved.DRC = CB_DR[3];
    saved.DRD = CB_DR[4];
    saved.DRE = CB_DR[5];
    saved.SCTNO = CB_SCTNO;
    saved.SCTTRF = CB_SCTTRF;
    saved.TRFSVY = CB_TRFSVY;
    saved.H22OD = CHK_H22OD;
    saved.H27OD = CHK_H27OD;
}

} // namespace m27
