#pragma once

#include <QWidget>
#include <QtGlobal>

class QAction;
class QLabel;
class QMenu;
class QToolButton;
class QPushButton;

namespace m27 {

// The move tool "移動ツール": a small stay-on-top window with eight pan
// buttons around a redraw button, the stop and zoom buttons and the scale
// label. It holds no view logic: every button emits a signal that the main
// window turns into a view command followed by a redraw.
class MoveToolWindow : public QWidget {
    Q_OBJECT
public:
    // Scale presets of the label's menu.
    static constexpr qint64 kScalePresets[] = {25000, 50000, 100000, 200000};

    explicit MoveToolWindow(QWidget* parent = nullptr);

    // Checks the move-distance entry of `percent` (10 .. 100 in steps of 10)
    // and shows it in the caption: "移動( 50%)".
    void setMoveDistance(int percent);
    // "縮尺 1/<scale>", set by every draw.
    void setScale(qint64 scale);
    void setScaleText(const QString& text);
    // While a draw runs only the stop button works and the scale menu does
    // not open.
    void setDrawing(bool drawing);

    // Controls, named as the rest of the program knows them.
    QToolButton* redrawButton;
    QToolButton* upButton;
    QToolButton* rightButton;
    QToolButton* downButton;
    QToolButton* leftButton;
    QToolButton* upRightButton;
    QToolButton* downRightButton;
    QToolButton* downLeftButton;
    QToolButton* upLeftButton;
    QToolButton* stopButton;    // stop drawing
    QToolButton* zoomInButton;  // zoom in
    QToolButton* zoomOutButton; // zoom out
    QLabel* scaleLabel;
    QPushButton* closeButton;
    QMenu* moveDistanceMenu;
    QMenu* scaleMenu;

    bool isDrawing() const { return drawing_; }

signals:
    // A pan button by tag: 0 redraw in place, 1 up, 2 right, 3 down, 4 left,
    // 5 up-right, 6 down-right, 7 down-left, 8 up-left.
    void panRequested(int tag);
    void stopRequested();
    void zoomInRequested();
    void zoomOutRequested();
    // An entry of the move-distance menu, tag 1 .. 10 (percent = tag x 10).
    void moveDistanceChosen(int tag);
    void scalePresetChosen(qint64 scale);

private:
    QToolButton* makePanButton(int tag, const QString& arrow);
    void checkMoveDistance(int percent);
    void showMoveMenu(const QPoint& at);
    void showScaleMenu(const QPoint& at);

    bool drawing_ = false;
};

} // namespace m27
