/*
 * Builds a small tool window whose buttons and menus only report what the user wants, as signals;
 * acting on them is left to the receiver. setDrawing locks the window during a draw: it stores
 * drawing_, which the handlers test, and disables the controls that would change the view. The
 * move distance shows in two places, the menu's check mark and the caption, and setMoveDistance
 * keeps both in step.
 */
#include "app/move_tool_window.h"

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

MoveToolWindow::MoveToolWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("MoveToolWindow"));
    setWindowTitle(QStringLiteral("移動ツール"));

    // The tag is not the place in the grid: the top row holds the tags 8, 1 and 5.
    upLeftButton = makePanButton(8, QStringLiteral("↖"));
    upButton = makePanButton(1, QStringLiteral("↑"));
    upRightButton = makePanButton(5, QStringLiteral("↗"));
    leftButton = makePanButton(4, QStringLiteral("←"));
    redrawButton = makePanButton(0, QStringLiteral("●"));
    rightButton = makePanButton(2, QStringLiteral("→"));
    downLeftButton = makePanButton(7, QStringLiteral("↙"));
    downButton = makePanButton(3, QStringLiteral("↓"));
    downRightButton = makePanButton(6, QStringLiteral("↘"));
    redrawButton->setObjectName(QStringLiteral("redrawButton"));
    redrawButton->setToolTip(QStringLiteral("再表示\r\n右クリック　移動量変更"));
    upButton->setObjectName(QStringLiteral("upButton"));
    rightButton->setObjectName(QStringLiteral("rightButton"));
    downButton->setObjectName(QStringLiteral("downButton"));
    leftButton->setObjectName(QStringLiteral("leftButton"));
    upRightButton->setObjectName(QStringLiteral("upRightButton"));
    downRightButton->setObjectName(QStringLiteral("downRightButton"));
    downLeftButton->setObjectName(QStringLiteral("downLeftButton"));
    upLeftButton->setObjectName(QStringLiteral("upLeftButton"));

    auto* pad = new QGridLayout;
    pad->setSpacing(2);
    pad->addWidget(upLeftButton, 0, 0);
    pad->addWidget(upButton, 0, 1);
    pad->addWidget(upRightButton, 0, 2);
    pad->addWidget(leftButton, 1, 0);
    pad->addWidget(redrawButton, 1, 1);
    pad->addWidget(rightButton, 1, 2);
    pad->addWidget(downLeftButton, 2, 0);
    pad->addWidget(downButton, 2, 1);
    pad->addWidget(downRightButton, 2, 2);

    // Makes a flat button without a tag. Unlike makePanButton it connects nothing, so each caller
    // adds its own handler.
    const auto makeTool = [this](const QString& name, const QString& text, const QString& hint) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(text);
        b->setToolTip(hint);
        b->setAutoRaise(true);
        b->setFixedSize(28, 28);
        return b;
    };
    stopButton =
        makeTool(QStringLiteral("stopButton"), QStringLiteral("■"), QStringLiteral("描画中止"));
    zoomInButton = makeTool(QStringLiteral("zoomInButton"), QStringLiteral("＋"),
                            QStringLiteral("選択範囲拡大"));
    zoomOutButton =
        makeTool(QStringLiteral("zoomOutButton"), QStringLiteral("－"), QStringLiteral("縮小"));
    // Not tested against drawing_, since this button is needed just while a draw runs.
    connect(stopButton, &QToolButton::clicked, this, [this] { emit stopRequested(); });
    connect(zoomInButton, &QToolButton::clicked, this, [this] {
        if (!drawing_)
            emit zoomInRequested();
    });
    connect(zoomOutButton, &QToolButton::clicked, this, [this] {
        if (!drawing_)
            emit zoomOutRequested();
    });
    auto* tools = new QVBoxLayout;
    tools->setSpacing(2);
    tools->addWidget(stopButton);
    tools->addWidget(zoomInButton);
    tools->addWidget(zoomOutButton);

    scaleLabel = new QLabel(this);
    scaleLabel->setObjectName(QStringLiteral("scaleLabel"));
    scaleLabel->setToolTip(QStringLiteral("右クリック　縮尺変更"));
    // With this policy a right click arrives as a signal carrying a point in the label's own
    // coordinates.
    scaleLabel->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(scaleLabel, &QLabel::customContextMenuRequested, this,
            [this](const QPoint& at) { showScaleMenu(at); });

    closeButton = new QPushButton(QStringLiteral("閉じる"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    // Closing merely hides the window, as this class does not set WA_DeleteOnClose, so it can be
    // shown again.
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);

    // Move distance: " 10%" ... "100%", one entry checked.
    moveDistanceMenu = new QMenu(this);
    moveDistanceMenu->setObjectName(QStringLiteral("moveDistanceMenu"));
    auto* distances = new QActionGroup(moveDistanceMenu);
    distances->setExclusive(true);
    for (int tag = 1; tag <= 10; ++tag) {
        // The field width of 3 pads shorter numbers on the left, so the entries line up. The last
        // percent sign has no digit after it and stays as text.
        QAction* a = moveDistanceMenu->addAction(QStringLiteral("%1%").arg(tag * 10, 3));
        a->setCheckable(true);
        a->setData(tag);
        distances->addAction(a);
        // The check mark and caption change first, then the receiver is told: the entry with tag 3
        // sets 30 percent and emits moveDistanceChosen(3).
        connect(a, &QAction::triggered, this, [this, tag] {
            setMoveDistance(tag * 10);
            emit moveDistanceChosen(tag);
        });
    }
    redrawButton->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(redrawButton, &QToolButton::customContextMenuRequested, this,
            [this](const QPoint& at) { showMoveMenu(at); });

    scaleMenu = new QMenu(this);
    scaleMenu->setObjectName(QStringLiteral("scaleMenu"));
    for (const qint64 scale : kScalePresets) {
        QAction* a = scaleMenu->addAction(QStringLiteral("1/%1").arg(scale));
        a->setData(scale);
        // The scale is captured by value, so each entry reports its own preset.
        connect(a, &QAction::triggered, this, [this, scale] {
            if (!drawing_)
                emit scalePresetChosen(scale);
        });
    }

    auto* top = new QHBoxLayout;
    top->addLayout(pad);
    top->addLayout(tools);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(scaleLabel, 1);
    bottom->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(top);
    layout->addLayout(bottom);

    // The caption stays "移動ツール" until the first initialisation sets the
    // distance.
    checkMoveDistance(50);
}

// The click handler captures the tag itself; the property is a copy for reading, and changing it
// later would not change the signal.
QToolButton* MoveToolWindow::makePanButton(int tag, const QString& arrow) {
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

// Compares tag times ten: 50 checks the entry with tag 5. A value between the steps, such as 55,
// leaves no entry checked. setChecked does not emit triggered, so no choice is reported from here.
void MoveToolWindow::checkMoveDistance(int percent) {
    for (QAction* a : moveDistanceMenu->actions())
        a->setChecked(a->data().toInt() * 10 == percent);
}

// Emits nothing, so a receiver of moveDistanceChosen can call it without starting a loop.
void MoveToolWindow::setMoveDistance(int percent) {
    checkMoveDistance(percent);
    setWindowTitle(QStringLiteral("移動(%1%)").arg(percent, 3));
}

// Goes through setScaleText, so a scale and a ready-made text end up in the same label.
void MoveToolWindow::setScale(qint64 scale) {
    setScaleText(QStringLiteral("縮尺 1/%1").arg(scale));
}

void MoveToolWindow::setScaleText(const QString& text) {
    scaleLabel->setText(text);
}

// Leaves out stopButton and closeButton, so both work during a draw. The distance menu is not
// disabled itself, but it opens from redrawButton, which is.
void MoveToolWindow::setDrawing(bool drawing) {
    drawing_ = drawing;
    for (QToolButton* b :
         {redrawButton, upButton, rightButton, downButton, leftButton, upRightButton,
          downRightButton, downLeftButton, upLeftButton, zoomInButton, zoomOutButton})
        b->setEnabled(!drawing);
    scaleMenu->setEnabled(!drawing);
}

// The point is relative to the button and has to be mapped to the screen. popup() returns at once;
// the choice arrives later through the entry's triggered signal.
void MoveToolWindow::showMoveMenu(const QPoint& at) {
    moveDistanceMenu->popup(redrawButton->mapToGlobal(at));
}

void MoveToolWindow::showScaleMenu(const QPoint& at) {
    // setDrawing does not disable the label, so its right click still arrives during a draw and
    // must be turned away here.
    if (drawing_)
        return;
    scaleMenu->popup(scaleLabel->mapToGlobal(at));
}

} // namespace m27
