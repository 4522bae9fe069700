/*
 * Builds a floating tool window for panning and zooming a view, and turns its clicks into signals
 * without moving anything itself. The constructor creates the buttons and two popup menus, and the
 * remaining methods let the owner push back the current distance, scale and drawing state. That
 * state is held in drawing_, which the pan, zoom and scale handlers test before they emit, so the
 * owner has to call setDrawing at both the start and the end of a draw.
 */
#include "app/tfm_mv_tool.h"

#include <QAction>
#include <QActionGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace m27 {

TFM_MV_TOOL::TFM_MV_TOOL(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("TFM_MV_TOOL"));
    setWindowTitle(QStringLiteral("移動ツール"));

    // The number is what panRequested carries: 0 for the centre button, 1 to 4 for up, right, down
    // and left, 5 to 8 for the diagonals clockwise from upper right. Receivers see only this
    // number, so it must stay matched to the arrow.
    LUpBtn = makePanButton(8, QStringLiteral("↖"));
    UpBtn = makePanButton(1, QStringLiteral("↑"));
    RUpBtn = makePanButton(5, QStringLiteral("↗"));
    LeftBtn = makePanButton(4, QStringLiteral("←"));
    FreshBtn = makePanButton(0, QStringLiteral("●"));
    RightBtn = makePanButton(2, QStringLiteral("→"));
    LDownBtn = makePanButton(7, QStringLiteral("↙"));
    DownBtn = makePanButton(3, QStringLiteral("↓"));
    RDownBtn = makePanButton(6, QStringLiteral("↘"));
    FreshBtn->setObjectName(QStringLiteral("FreshBtn"));
    FreshBtn->setToolTip(QStringLiteral("再表示\r\n右クリック　移動量変更"));
    UpBtn->setObjectName(QStringLiteral("UpBtn"));
    RightBtn->setObjectName(QStringLiteral("RightBtn"));
    DownBtn->setObjectName(QStringLiteral("DownBtn"));
    LeftBtn->setObjectName(QStringLiteral("LeftBtn"));
    RUpBtn->setObjectName(QStringLiteral("RUpBtn"));
    RDownBtn->setObjectName(QStringLiteral("RDownBtn"));
    LDownBtn->setObjectName(QStringLiteral("LDownBtn"));
    LUpBtn->setObjectName(QStringLiteral("LUpBtn"));

    auto* pad = new QGridLayout;
    pad->setSpacing(2);
    pad->addWidget(LUpBtn, 0, 0);
    pad->addWidget(UpBtn, 0, 1);
    pad->addWidget(RUpBtn, 0, 2);
    pad->addWidget(LeftBtn, 1, 0);
    pad->addWidget(FreshBtn, 1, 1);
    pad->addWidget(RightBtn, 1, 2);
    pad->addWidget(LDownBtn, 2, 0);
    pad->addWidget(DownBtn, 2, 1);
    pad->addWidget(RDownBtn, 2, 2);

    // Leaves the clicked signal unconnected, because the stop button needs a handler without the
    // drawing_ test that the two zoom buttons have.
    const auto makeTool = [this](const QString& name, const QString& text, const QString& hint) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(text);
        b->setToolTip(hint);
        b->setAutoRaise(true);
        b->setFixedSize(28, 28);
        return b;
    };
    SpeedButton4 =
        makeTool(QStringLiteral("SpeedButton4"), QStringLiteral("■"), QStringLiteral("描画中止"));
    SpeedButton2 = makeTool(QStringLiteral("SpeedButton2"), QStringLiteral("＋"),
                            QStringLiteral("選択範囲拡大"));
    SpeedButton3 =
        makeTool(QStringLiteral("SpeedButton3"), QStringLiteral("－"), QStringLiteral("縮小"));
    // Emits without testing drawing_, since a stop request is meant for the time while a draw
    // runs.
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { emit stopRequested(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] {
        if (!drawing_)
            emit zoomInRequested();
    });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] {
        if (!drawing_)
            emit zoomOutRequested();
    });
    auto* tools = new QVBoxLayout;
    tools->setSpacing(2);
    tools->addWidget(SpeedButton4);
    tools->addWidget(SpeedButton2);
    tools->addWidget(SpeedButton3);

    Lbl_Scale = new QLabel(this);
    Lbl_Scale->setObjectName(QStringLiteral("Lbl_Scale"));
    Lbl_Scale->setToolTip(QStringLiteral("右クリック　縮尺変更"));
    Lbl_Scale->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Lbl_Scale, &QLabel::customContextMenuRequested, this,
            [this](const QPoint& at) { showScaleMenu(at); });

    BTNClose = new QPushButton(QStringLiteral("閉じる"), this);
    BTNClose->setObjectName(QStringLiteral("BTNClose"));
    connect(BTNClose, &QPushButton::clicked, this, &QWidget::close);

    // Move distance: " 10%" ... "100%", one entry checked.
    PPM_MV = new QMenu(this);
    PPM_MV->setObjectName(QStringLiteral("PPM_MV"));
    auto* distances = new QActionGroup(PPM_MV);
    distances->setExclusive(true);
    for (int tag = 1; tag <= 10; ++tag) {
        QAction* a = PPM_MV->addAction(QStringLiteral("%1%").arg(tag * 10, 3));
        a->setCheckable(true);
        a->setData(tag);
        distances->addAction(a);
        // Updates the tick and caption before emitting, so receivers find the window already
        // showing the new distance. The signal carries the tag, not the percentage: choosing 30%
        // emits 3.
        connect(a, &QAction::triggered, this, [this, tag] {
            setMoveDistance(tag * 10);
            emit moveDistanceChosen(tag);
        });
    }
    FreshBtn->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FreshBtn, &QToolButton::customContextMenuRequested, this,
            [this](const QPoint& at) { showMoveMenu(at); });

    PPM_Scale = new QMenu(this);
    PPM_Scale->setObjectName(QStringLiteral("PPM_Scale"));
    for (const qint64 scale : kScalePresets) {
        QAction* a = PPM_Scale->addAction(QStringLiteral("1/%1").arg(scale));
        a->setData(scale);
        connect(a, &QAction::triggered, this, [this, scale] {
            // Tested again here because a draw can start after showScaleMenu has opened the menu.
            if (!drawing_)
                emit scalePresetChosen(scale);
        });
    }

    auto* top = new QHBoxLayout;
    top->addLayout(pad);
    top->addLayout(tools);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Lbl_Scale, 1);
    bottom->addWidget(BTNClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(top);
    layout->addLayout(bottom);

    // The caption stays "移動ツール" until the first initialisation sets the
    // distance.
    checkMoveDistance(50);
}

// The click handler captures the tag by value, so changing the "tag" property later does not alter
// what the button emits.
QToolButton* TFM_MV_TOOL::makePanButton(int tag, const QString& arrow) {
    auto* b = new QToolButton(this);
    b->setText(arrow);
    b->setProperty("tag", tag);
    b->setFixedSize(28, 28);
    connect(b, &QToolButton::clicked, this, [this, tag] {
        if (!drawing_)
            emit panRequested(tag);
    });
    return b;
}

// Compares each entry's tag times ten with the percentage: 50 ticks the entry with tag 5, while 55
// matches none and leaves the menu without a tick. setChecked does not fire triggered, so no
// moveDistanceChosen results from a call here.
void TFM_MV_TOOL::checkMoveDistance(int percent) {
    for (QAction* a : PPM_MV->actions())
        a->setChecked(a->data().toInt() * 10 == percent);
}

// Shows a distance without emitting, so the owner can call it with a stored value and get no
// signal back. The number is padded to three places, so 50 gives "移動( 50%)".
void TFM_MV_TOOL::setMoveDistance(int percent) {
    checkMoveDistance(percent);
    setWindowTitle(QStringLiteral("移動(%1%)").arg(percent, 3));
}

void TFM_MV_TOOL::setScale(qint64 scale) {
    setScaleText(QStringLiteral("縮尺 1/%1").arg(scale));
}

// Takes any text as it is, for captions that do not fit the "1/n" form which setScale builds.
void TFM_MV_TOOL::setScaleText(const QString& text) {
    Lbl_Scale->setText(text);
}

// Disables whatever would ask for a new view during a draw. SpeedButton4 is left out of the list
// on purpose, as it must stay clickable to stop the draw; a new button that changes the view
// belongs in the list.
void TFM_MV_TOOL::setDrawing(bool drawing) {
    drawing_ = drawing;
    for (QToolButton* b : {FreshBtn, UpBtn, RightBtn, DownBtn, LeftBtn, RUpBtn, RDownBtn, LDownBtn,
                           LUpBtn, SpeedButton2, SpeedButton3})
        b->setEnabled(!drawing);
    PPM_Scale->setEnabled(!drawing);
}

void TFM_MV_TOOL::showMoveMenu(const QPoint& at) {
    // The position arrives in the button's own coordinates, while popup expects screen
    // coordinates.
    PPM_MV->popup(FreshBtn->mapToGlobal(at));
}

void TFM_MV_TOOL::showScaleMenu(const QPoint& at) {
    // The label is not disabled by setDrawing and still reports right clicks during a draw, so the
    // menu is held back here.
    if (drawing_)
        return;
    PPM_Scale->popup(Lbl_Scale->mapToGlobal(at));
}

} // namespace m27
