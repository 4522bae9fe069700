#pragma once

#include <QWidget>
#include <array>

class QCheckBox;
class QRadioButton;
class QButtonGroup;

namespace m27 {

struct MapOptionBoxes;

// The side panel's map options: the road-group boxes ("高速道路" …), the
// section kind shown ("表示区間") and the label and section-end boxes. The
// boxes mirror a MapOptionBoxes record, whose rules decide how one box pulls
// another along; clicks before the start-up is complete change only the box
// clicked.
class MapOptionPanel : public QWidget {
    Q_OBJECT
public:
    explicit MapOptionPanel(MapOptionBoxes& boxes, QWidget* parent = nullptr);

    // Shows the record's state in the boxes.
    void syncFromBoxes();
    void setStartUpComplete(bool complete) { startUpComplete_ = complete; }

    std::array<QCheckBox*, 5> roadGroups = {}; // road groups 1 to 5
    QCheckBox* sectionNumbers = nullptr;
    QCheckBox* trafficVolumes = nullptr;
    QCheckBox* measuredOnly = nullptr;
    QCheckBox* sectionEndTicks = nullptr;
    QCheckBox* previousSectionEnds = nullptr;
    QButtonGroup* shownSectionKind = nullptr;
    QCheckBox* sectionList = nullptr;          // "基本区間リスト": the section list shown
    QCheckBox* sectionListInFront = nullptr;   // "前面に表示": brought to the front on a pick
    QCheckBox* sectionDetail = nullptr;        // "区間情報詳細": the detail window shown
    QCheckBox* sectionDetailInFront = nullptr; // "前面に表示": brought to the front on a pick
    // In-house boxes: "対応テーブル" shows the link correspondence window and
    // fills it on every pick; "観測点セット" records the observation point
    // that a link pick puts on the clipboard.
    QCheckBox* correspondenceTable = nullptr;
    QCheckBox* observationPoint = nullptr;

    // Shows or hides the in-house boxes.
    void setInHouseMode(bool inHouse);

signals:
    // The traffic-volume labels were switched on: the data labels go off.
    void dataLabelsCleared();
    // Clicks on the list and detail windows' boxes once the start-up is
    // complete.
    void sectionListClicked(bool on);
    void sectionListInFrontClicked(bool on);
    void sectionDetailClicked(bool on);
    void sectionDetailInFrontClicked(bool on);
    void correspondenceTableClicked(bool on);

private:
    void readBoxes();

    MapOptionBoxes& boxes_;
    bool startUpComplete_ = false;
    bool syncing_ = false;
};

} // namespace m27
