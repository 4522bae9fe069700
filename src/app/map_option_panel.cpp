#include "app/map_option_panel.h"

#include "app/map_option_boxes.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace m27 {

MapOptionPanel::MapOptionPanel(MapOptionBoxes& boxes, QWidget* parent)
    : QWidget(parent), boxes_(boxes) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    auto* roads = new QGroupBox(QStringLiteral("道路"), this);
    auto* roadLayout = new QGridLayout(roads);
    const char16_t* roadCaptions[] = {u"高速道路", u"一般国道", u"主要地方道", u"県道－市道",
                                      u"その他道路"};
    for (int group = 1; group <= 5; ++group) {
        CB_DR[group] = new QCheckBox(QString::fromUtf16(roadCaptions[group - 1]), roads);
        CB_DR[group]->setObjectName(QStringLiteral("CB_DR%1").arg(group));
        roadLayout->addWidget(CB_DR[group], (group - 1) / 2, (group - 1) % 2);
        // The road boxes have no rule of their own: a draw reads them.
        connect(CB_DR[group], &QCheckBox::toggled, this, [this, group](bool on) {
            if (!syncing_)
                boxes_.CB_DR[group] = on;
        });
    }
    layout->addWidget(roads);

    auto* kinds = new QGroupBox(QStringLiteral("表示区間"), this);
    auto* kindLayout = new QGridLayout(kinds);
    RG_ShowSCT = new QButtonGroup(this);
    const char16_t* kindCaptions[] = {u"基本区間", u"道路状況", u"交通量", u"旅行速度"};
    for (int i = 0; i < 4; ++i) {
        auto* button = new QRadioButton(QString::fromUtf16(kindCaptions[i]), kinds);
        RG_ShowSCT->addButton(button, i);
        kindLayout->addWidget(button, i / 2, i % 2);
    }
    layout->addWidget(kinds);

    auto* labels = new QGroupBox(QStringLiteral("表示"), this);
    auto* labelLayout = new QGridLayout(labels);
    CB_SCTNO = new QCheckBox(QStringLiteral("区間番号"), labels);
    CB_SCTTRF = new QCheckBox(QStringLiteral("交通量"), labels);
    CB_TRFSVY = new QCheckBox(QStringLiteral("実測のみ"), labels);
    CHK_H27OD = new QCheckBox(QStringLiteral("区間端"), labels);
    CHK_H22OD = new QCheckBox(QStringLiteral("H22基本区間端"), labels);
    labelLayout->addWidget(CB_SCTNO, 0, 0);
    labelLayout->addWidget(CB_SCTTRF, 1, 0);
    labelLayout->addWidget(CB_TRFSVY, 1, 1);
    labelLayout->addWidget(CHK_H27OD, 2, 0);
    labelLayout->addWidget(CHK_H22OD, 2, 1);
    layout->addWidget(labels);
    layout->addStretch(1);

    // Before the start-up is complete a click changes only its own box.
    const auto rule = [this](auto apply) {
        return [this, apply](bool on) {
            if (syncing_)
                return;
            if (startUpComplete_)
                apply(on);
            else
                readBoxes();
            syncFromBoxes();
        };
    };
    connect(CB_SCTNO, &QCheckBox::clicked, this,
            rule([this](bool on) { boxes_.clickSectionNumbers(on); }));
    connect(CB_SCTTRF, &QCheckBox::clicked, this,
            rule([this](bool on) { boxes_.clickTrafficVolumes(on); }));
    connect(CB_TRFSVY, &QCheckBox::clicked, this,
            rule([this](bool on) { boxes_.clickMeasuredOnly(on); }));
    connect(CHK_H27OD, &QCheckBox::toggled, this, [this](bool on) {
        if (!syncing_)
            boxes_.CHK_H27OD = on;
    });
    connect(CHK_H22OD, &QCheckBox::toggled, this, [this](bool on) {
        if (!syncing_)
            boxes_.CHK_H22OD = on;
    });
    connect(RG_ShowSCT, &QButtonGroup::idClicked, this, [this](int id) {
        if (syncing_)
            return;
        boxes_.chooseShownSection(id);
        syncFromBoxes();
    });
    syncFromBoxes();
}

void MapOptionPanel::readBoxes() {
    boxes_.CB_SCTNO = CB_SCTNO->isChecked();
    boxes_.CB_SCTTRF = CB_SCTTRF->isChecked();
    boxes_.CB_TRFSVY = CB_TRFSVY->isChecked();
}

void MapOptionPanel::syncFromBoxes() {
    syncing_ = true;
    for (int group = 1; group <= 5; ++group)
        CB_DR[group]->setChecked(boxes_.CB_DR[group]);
    if (QAbstractButton* button = RG_ShowSCT->button(boxes_.RG_ShowSCT))
        button->setChecked(true);
    CB_SCTNO->setChecked(boxes_.CB_SCTNO);
    CB_SCTTRF->setChecked(boxes_.CB_SCTTRF);
    CB_TRFSVY->setChecked(boxes_.CB_TRFSVY);
    CB_SCTTRF->setEnabled(boxes_.trafficBoxesEnabled());
    CB_TRFSVY->setEnabled(boxes_.trafficBoxesEnabled());
    CHK_H27OD->setChecked(boxes_.CHK_H27OD);
    CHK_H22OD->setChecked(boxes_.CHK_H22OD);
    syncing_ = false;
}

} // namespace m27
