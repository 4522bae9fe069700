/*
 * Runs the modal window around the region picture and turns pointer events on it into a new main
 * view. The picture control paints what the window holds and passes presses, moves and releases
 * back to it; the window hands them to its WideAreaPointer, whose outcome decides between doing
 * nothing, repainting and closing. Picture, frame and problem text are refreshed together at each
 * showing and at each region choice. The result travels through outcome_, which starts as Cancel
 * at each showing and is read once exec has returned.
 */
#include "views/wide_area_window.h"

#include "core/window_settings.h"
#include "map/viewport.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace m27 {

namespace {

// The picture control: the region's picture unscaled from the top-left
// corner, the rubber band over it, or the reason there is no picture.
class PictureControl : public QWidget {
public:
    // Built inside the window's own constructor, so the control just keeps the reference here; the
    // picture and the problem text are first read when it paints.
    explicit PictureControl(WideAreaWindow& window) : window_(window) {
        setFixedSize(kWideAreaPictureWidth, kWideAreaPictureHeight);
        setToolTip(QStringLiteral("左クリックで表示位置、右ドラッグで表示範囲を指定"));
        setStatusTip(toolTip());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Window));
        // A problem text replaces both the picture and the band, hence the early return.
        if (!window_.problemText().isEmpty()) {
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawText(rect().adjusted(40, 40, -40, -40), Qt::AlignCenter | Qt::TextWordWrap,
                             window_.problemText());
            return;
        }
        // Drawn unscaled at 0, 0 so that a position in the control is also a picture pixel, which
        // the frame's arithmetic expects.
        painter.drawImage(QPoint(0, 0), window_.shownPicture());
        // With a 1 px pen drawRect covers one pixel more than the width and height given. A band
        // over pixels 10 to 14 is 5 wide; shortened to 4, its outline falls on 10 and 14.
        if (const std::optional<QRect> band = window_.pointer().rubberBand()) {
            painter.setPen(QPen(Qt::blue, 1));
            painter.setBrush(Qt::NoBrush);
            // The band's corners are the pixels pressed and pointed at.
            painter.drawRect(band->adjusted(0, 0, -1, -1));
        }
    }
    void mousePressEvent(QMouseEvent* event) override {
        window_.pressPicture(event->position().toPoint(), event->button());
    }
    // Mouse tracking is off by default, so Qt sends moves while a button is held and mere hovering
    // does not arrive here.
    void mouseMoveEvent(QMouseEvent* event) override {
        window_.movePicture(event->position().toPoint());
    }
    // The release position is not passed on: the rectangle ends at the corner the pointer already
    // holds.
    void mouseReleaseEvent(QMouseEvent*) override { window_.releasePicture(); }

private:
    WideAreaWindow& window_;
};

} // namespace

// Reads no region yet, because the tables are given later through setStore; showEvent does the
// loading. Controls made without a parent get one when their layout is installed. `mainView` is
// kept by reference and must outlive the window.
WideAreaWindow::WideAreaWindow(Viewport& mainView, QWidget* parent)
    : QDialog(parent), mainView_(mainView) {
    setWindowTitle(QStringLiteral("広域図"));
    setModal(true);

    picture_ = new PictureControl(*this);

    auto* regionBox = new QGroupBox(QStringLiteral("地域選択"));
    auto* regionLayout = new QVBoxLayout(regionBox);
    regions_ = new QButtonGroup(this);
    const QStringList names = wideAreaRegionNames();
    // The button's id is the region index, 0 for the first name, so idClicked can go straight to
    // chooseRegion.
    for (int i = 0; i < names.size(); ++i) {
        auto* button = new QRadioButton(names[i]);
        regions_->addButton(button, i);
        regionLayout->addWidget(button);
    }
    regions_->button(0)->setChecked(true);
    // idClicked follows clicks, not setChecked, so chooseRegion can check a button without being
    // called again.
    connect(regions_, &QButtonGroup::idClicked, this, &WideAreaWindow::chooseRegion);

    lastPosition_ = new QPushButton(QStringLiteral("前回終了時位置"));
    // Push buttons in a QDialog are auto-default; with that turned off here and on the close
    // button, Enter does not press either of them.
    lastPosition_->setAutoDefault(false);
    connect(lastPosition_, &QPushButton::clicked, this, [this] { finish(WideAreaResult::No); });

    // The box has no caption of its own: its two labels are clicked as well.
    hideAtStart_ = new QCheckBox;
    hideLabels_[0] = new QLabel(QStringLiteral("次回起動時に"));
    hideLabels_[1] = new QLabel(QStringLiteral("非表示"));
    auto* labelLines = new QVBoxLayout;
    labelLines->setSpacing(0);
    for (QLabel* label : hideLabels_) {
        label->installEventFilter(this);
        labelLines->addWidget(label);
    }
    auto* hideRow = new QHBoxLayout;
    hideRow->addWidget(hideAtStart_);
    hideRow->addLayout(labelLines);
    hideRow->addStretch();

    close_ = new QPushButton(QStringLiteral("閉じる"));
    close_->setAutoDefault(false);
    // Goes to reject directly, as Esc does, and leaves outcome_ at the Cancel set by showEvent.
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);

    auto* panel = new QVBoxLayout;
    panel->addWidget(regionBox);
    panel->addWidget(lastPosition_);
    panel->addLayout(hideRow);
    panel->addStretch();
    panel->addWidget(close_);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(picture_, 0, Qt::AlignTop | Qt::AlignLeft);
    layout->addLayout(panel);
    // Holds the dialog at its layout's size, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Sets the choice without loading its picture, which the next showing does. The index is clamped
// first because QButtonGroup::button returns null for an id it does not have.
void WideAreaWindow::loadSettings(const AreaMapSettings& settings) {
    regionIndex_ = clampWideAreaRegionIndex(settings.regionIndex);
    regions_->button(regionIndex_)->setChecked(true);
    hideAtStart_->setChecked(settings.hideAtStart);
}

void WideAreaWindow::storeSettings(AreaMapSettings& settings) const {
    settings.regionIndex = regionIndex_;
    settings.hideAtStart = hideAtStart_->isChecked();
}

QAbstractButton& WideAreaWindow::regionButton(int index) {
    return *regions_->button(clampWideAreaRegionIndex(index));
}

// The button is checked here too, since a call from code, unlike a click, has not checked it.
void WideAreaWindow::chooseRegion(int index) {
    regionIndex_ = clampWideAreaRegionIndex(index);
    regions_->button(regionIndex_)->setChecked(true);
    loadRegion();
}

bool WideAreaWindow::hiddenAtStart() const {
    return hideAtStart_->isChecked();
}

WideAreaResult WideAreaWindow::showModal() {
    exec();
    return outcome_;
}

void WideAreaWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Reset at each showing; otherwise closing with Esc after an earlier click on the picture
    // would report Yes again.
    outcome_ = WideAreaResult::Cancel;
    loadRegion();
}

bool WideAreaWindow::eventFilter(QObject* watched, QEvent* event) {
    // The labels' releases arrive here through the filter installed in the constructor. Returning
    // true ends the event's handling, so the label does not see it.
    if (event->type() == QEvent::MouseButtonRelease &&
        (watched == hideLabels_[0] || watched == hideLabels_[1]) &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        hideAtStart_->toggle();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Clears the old region's state before anything can fail: a failed load then leaves no rectangle,
// a null picture and a frame with pixel sizes of 0, which cannot be pointed at.
void WideAreaWindow::loadRegion() {
    pointer_.reset();
    image_ = QImage();
    frame_ = WideAreaFrame();
    if (!store_) {
        problem_ = QStringLiteral("データフォルダが開かれていないため、広域図を表示できません。");
    } else {
        WideAreaRegionLoad load = loadWideAreaRegion(*store_, regionIndex_);
        problem_ = load.problem;
        if (problem_.isEmpty()) {
            image_ = std::move(load.picture);
            // The region may be dereferenced because an empty problem text means that it was read.
            frame_ = WideAreaFrame(*load.region, logicalDpiX());
            // Values usable at 96 dpi may not be at this screen's resolution.
            if (!frame_.usable())
                problem_ = QStringLiteral("この画面の解像度では広域図の位置を計算できません。");
        }
    }
    picture_->update();
}

void WideAreaWindow::pressPicture(QPoint at, Qt::MouseButton button) {
    handle(pointer_.press(mainView_, frame_, at, button == Qt::LeftButton));
}

void WideAreaWindow::movePicture(QPoint at) {
    handle(pointer_.move(at));
}

void WideAreaWindow::releasePicture() {
    handle(pointer_.release(mainView_, frame_));
}

void WideAreaWindow::handle(WideAreaPointer::Outcome outcome) {
    switch (outcome) {
    case WideAreaPointer::Outcome::Nothing:
        return;
    case WideAreaPointer::Outcome::Repaint:
        picture_->update();
        return;
    case WideAreaPointer::Outcome::ViewChosen:
        finish(WideAreaResult::Yes);
        return;
    }
}

// Yes and No both accept, so the dialog code cannot tell them apart; showModal returns outcome_
// instead.
void WideAreaWindow::finish(WideAreaResult result) {
    outcome_ = result;
    if (result == WideAreaResult::Cancel)
        reject();
    else
        accept();
}

} // namespace m27
