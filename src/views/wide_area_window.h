#pragma once

#include "views/wide_area_view.h"

#include <QDialog>
#include <QImage>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;

namespace m27 {

struct AreaMapSettings;
class TableStore;
class Viewport;

// How the wide-area window was closed.
enum class WideAreaResult {
    Yes,    // a click or a rectangle set the main view: clear and redraw
    No,     // "前回終了時位置": the view stored at the last exit stays
    Cancel, // the close button, Esc or the close box: nothing changed
};

// "広域図": the overview picture of one region, on which a left click
// centres the main map at 1:80000 and a rectangle dragged with the right
// button becomes the main view. Created once and shown modally; it keeps the
// chosen region and the start-up box between showings, and reloads the
// region's picture and values at each showing.
class WideAreaWindow : public QDialog {
    Q_OBJECT
public:
    // `mainView` is the view a click or a rectangle sets.
    explicit WideAreaWindow(Viewport& mainView, QWidget* parent = nullptr);

    // The tables the regions are read from; none until the data folder is
    // open.
    void setStore(const TableStore* store) { store_ = store; }

    // FM_AREA / CSI and CHK.
    void loadSettings(const AreaMapSettings& settings);
    void storeSettings(AreaMapSettings& settings) const;

    int regionIndex() const { return regionIndex_; }
    // A click on the region choice: that region's picture and values.
    void chooseRegion(int index);
    // "次回起動時に" / "非表示" is checked.
    bool hiddenAtStart() const;

    // Shows the window modally and returns how it was closed.
    WideAreaResult showModal();

    // The controls, for the tests.
    QWidget& picture() { return *picture_; }
    QAbstractButton& regionButton(int index);
    QPushButton& lastPositionButton() { return *lastPosition_; }
    QCheckBox& hideAtStartBox() { return *hideAtStart_; }
    QLabel& hideLabel(int line) { return *hideLabels_[line == 0 ? 0 : 1]; }
    QPushButton& closeButton() { return *close_; }
    // What the picture control says in place of a region that cannot be
    // shown; empty while a picture is shown.
    QString problemText() const { return problem_; }
    const QImage& shownPicture() const { return image_; }
    const WideAreaPointer& pointer() const { return pointer_; }

    // The picture control's pointer, in picture pixels.
    void pressPicture(QPoint at, Qt::MouseButton button);
    void movePicture(QPoint at);
    void releasePicture();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadRegion();
    void handle(WideAreaPointer::Outcome outcome);
    void finish(WideAreaResult result);

    Viewport& mainView_;
    const TableStore* store_ = nullptr;
    int regionIndex_ = 0;
    WideAreaFrame frame_;
    WideAreaPointer pointer_;
    QImage image_;
    QString problem_;
    WideAreaResult outcome_ = WideAreaResult::Cancel;

    QWidget* picture_ = nullptr;
    QButtonGroup* regions_ = nullptr;
    QPushButton* lastPosition_ = nullptr;
    QCheckBox* hideAtStart_ = nullptr;
    QLabel* hideLabels_[2] = {nullptr, nullptr};
    QPushButton* close_ = nullptr;
};

} // namespace m27
