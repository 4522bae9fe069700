// A stand-in for the registration window while the real one is written on
// another branch: it keeps the interface's state in plain controls so that
// the list window and its tests build and run. Replaced at the merge.
#include "overlay/position_marker_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace m27 {

// Widgets made here without a parent become children of the dialog when the layout takes them,
// which gives them their owner.
PositionMarkerWindow::PositionMarkerWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("位置データ登録"));
    auto* layout = new QVBoxLayout(this);
    nameLabel_ = new QLabel(QStringLiteral("位置名"));
    nameEdit_ = new QLineEdit;
    fontNameLabel_ = new QLabel;
    fontSizeLabel_ = new QLabel;
    colorSwatch_ = new QLabel;
    pointerSizeEdit_ = new QLineEdit;
    // The groups keep the two choices apart: shape and fill buttons end up under the same parent,
    // where ungrouped radio buttons would all exclude one another.
    shapeChoice_ = new QButtonGroup(this);
    fillChoice_ = new QButtonGroup(this);
    const QStringList shapes{QStringLiteral("丸"), QStringLiteral("三角"), QStringLiteral("四角")};
    // A button's id is its index, and loadMarker() and style() use that id as the stored shape
    // number, so reordering the texts would change the meaning of saved markers: 0 丸, 1 三角, 2 四角.
    for (int i = 0; i < shapes.size(); ++i)
        shapeChoice_->addButton(new QRadioButton(shapes[i]), i);
    const QStringList fills{QStringLiteral("無"), QStringLiteral("有")};
    for (int i = 0; i < fills.size(); ++i)
        fillChoice_->addButton(new QRadioButton(fills[i]), i);
    itemsLabel_ = new QLabel(QStringLiteral("位置データ項目設定"));
    itemGrid_ = new QTableWidget(1, 2);
    useFileStyleBox_ = new QCheckBox(QStringLiteral("取り込むデータを使う"));
    datumBox_ = new QGroupBox(QStringLiteral("取込データの測地系"));
    datumChoice_ = new QButtonGroup(this);
    auto* datumLayout = new QVBoxLayout(datumBox_);
    const QStringList datums{QStringLiteral("日本測地系"), QStringLiteral("世界測地系")};
    for (int i = 0; i < datums.size(); ++i) {
        auto* button = new QRadioButton(datums[i]);
        datumChoice_->addButton(button, i);
        datumLayout->addWidget(button);
    }
    // One datum is checked from the start, so fileInWorldDatum() answers false until the user
    // picks the other; clearForm() leaves this choice alone.
    datumChoice_->button(0)->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{
             nameLabel_, nameEdit_, fontNameLabel_, fontSizeLabel_, colorSwatch_, pointerSizeEdit_,
             itemsLabel_, itemGrid_, useFileStyleBox_, datumBox_})
        layout->addWidget(w);
    for (QAbstractButton* b : shapeChoice_->buttons() + fillChoice_->buttons())
        layout->addWidget(b);
    // Must come last: it writes to the edits, the item grid and the buttons by id, which all have
    // to exist by now.
    clearForm();
}

// Changes visibility and nothing else; the contents of hidden controls stay and are still returned
// by marker() and style().
void PositionMarkerWindow::setMode(MarkerWindowMode mode) {
    mode_ = mode;
    const bool importing = mode == MarkerWindowMode::ImportStyle;
    nameLabel_->setVisible(!importing);
    nameEdit_->setVisible(!importing);
    itemsLabel_->setVisible(!importing);
    itemGrid_->setVisible(!importing);
    useFileStyleBox_->setVisible(importing);
    datumBox_->setVisible(importing);
}

void PositionMarkerWindow::clearForm() {
    // Put aside because the next assignment replaces the whole style, face included.
    const QString face = style_.fontName;
    style_ = PositionMarkerStyle();
    style_.fontName = face;
    nameEdit_->clear();
    pointerSizeEdit_->setText(QString::number(style_.pointerSize));
    shapeChoice_->button(style_.shape)->setChecked(true);
    fillChoice_->button(0)->setChecked(true);
    itemGrid_->clearContents();
    itemGrid_->setRowCount(1);
}

// The marker is split in two: font and colours stay in style_, while name, size, shape, fill and
// items go into the controls, from which marker() and style() read them back.
void PositionMarkerWindow::loadMarker(const PositionMarker& marker) {
    loadedKey_ = marker.key;
    style_ = marker.style;
    nameEdit_->setText(marker.key.name);
    pointerSizeEdit_->setText(QString::number(marker.style.pointerSize));
    if (QAbstractButton* shape = shapeChoice_->button(marker.style.shape))
        shape->setChecked(true);
    fillChoice_->button(marker.style.filled ? 1 : 0)->setChecked(true);
    itemGrid_->clearContents();
    // One row more than there are items, left empty for a new entry: 3 items give 4 rows.
    itemGrid_->setRowCount(int(marker.items.size()) + 1);
    for (int row = 0; row < int(marker.items.size()); ++row) {
        itemGrid_->setItem(row, 0, new QTableWidgetItem(marker.items[row].name));
        itemGrid_->setItem(row, 1, new QTableWidgetItem(marker.items[row].value));
    }
}

PositionMarker PositionMarkerWindow::marker() const {
    PositionMarker m;
    // The copied key keeps the loaded marker's point; the typed name replaces the copy's name,
    // while loadedKey_ still holds the old one for the caller to replace.
    m.key = loadedKey_;
    m.key.name = nameEdit_->text();
    m.style = style();
    for (int row = 0; row < itemGrid_->rowCount(); ++row) {
        const QTableWidgetItem* name = itemGrid_->item(row, 0);
        const QTableWidgetItem* value = itemGrid_->item(row, 1);
        m.items.push_back({name ? name->text() : QString(), value ? value->text() : QString()});
    }
    return m;
}

PositionMarkerStyle PositionMarkerWindow::style() const {
    PositionMarkerStyle s = style_;
    s.pointerSize = pointerSizeEdit_->text().toInt();
    // checkedId() is -1 with no button checked, which becomes shape 0. In the line above, a size
    // text that is not a whole number becomes 0.
    s.shape = qMax(shapeChoice_->checkedId(), 0);
    s.filled = fillChoice_->checkedId() == 1;
    return s;
}

bool PositionMarkerWindow::useFileStyle() const {
    return useFileStyleBox_->isChecked();
}

bool PositionMarkerWindow::fileInWorldDatum() const {
    return datumChoice_->checkedId() == 1;
}

QString PositionMarkerWindow::faults() const {
    return {};
}

void PositionMarkerWindow::confirm() {
    accept();
}

} // namespace m27
