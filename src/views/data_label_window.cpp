/*
 * Lets the user pick an item for an upper and a lower label row and previews each item's value for
 * the selected section. The boxes and lists themselves hold the row state: upperRow, lowerRow and
 * switches read them afresh on each call. The store pointer, the selected section and its kind are
 * kept beside them for the lookups. Methods that change a row from code call updateNote
 * themselves, because such changes do not raise the user signals connected in the constructor.
 */
#include "views/data_label_window.h"

#include "data/value_lookup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace m27 {

namespace {

QLabel* valueLabel() {
    auto* label = new QLabel;
    label->setAutoFillBackground(true);
    label->setStyleSheet(QStringLiteral("background: white;"));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(120);
    return label;
}

QGroupBox* rowGroup(const QString& caption, QCheckBox* box, QComboBox* choice, QLabel* value) {
    auto* group = new QGroupBox(caption);
    auto* layout = new QGridLayout(group);
    layout->addWidget(box, 0, 0, 1, 2);
    layout->addWidget(choice, 1, 0, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("選択データ：")), 2, 0);
    layout->addWidget(value, 2, 1);
    return group;
}

QComboBox* itemChoice() {
    auto* choice = new QComboBox;
    // The width follows the minimum of 20 characters instead of the longest item, so a long name
    // does not widen the window.
    choice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    choice->setMinimumContentsLength(20);
    return choice;
}

} // namespace

DataLabelWindow::DataLabelWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setWindowTitle(QStringLiteral("表示データ指定"));
    upperBox_ = new QCheckBox(QStringLiteral("上段にデータ表示"));
    upperChoice_ = itemChoice();
    upperValue_ = valueLabel();
    lowerBox_ = new QCheckBox(QStringLiteral("下段にデータ表示"));
    lowerChoice_ = itemChoice();
    lowerValue_ = valueLabel();
    noteLine1_ = new QLabel(QStringLiteral("上段／下段の項目が別調査区間のため、"));
    noteLine2_ = new QLabel(QStringLiteral("基本区間単位で表示します。"));
    for (QLabel* note : {noteLine1_, noteLine2_})
        note->setStyleSheet(QStringLiteral("color: blue;"));
    auto* estimated = new QLabel(QStringLiteral("※斜体は推定値"));
    estimated->setStyleSheet(QStringLiteral("color: red;"));
    auto* redraw = new QPushButton(QStringLiteral("<< 再表示"));
    auto* close = new QPushButton(QStringLiteral("閉じる(&C)"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(redraw);
    buttons->addStretch();
    buttons->addWidget(close);
    // The widgets made above without a parent get one when they enter the layouts, and are deleted
    // with it.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        rowGroup(QStringLiteral("表示データ指定（上段）"), upperBox_, upperChoice_, upperValue_));
    layout->addWidget(
        rowGroup(QStringLiteral("表示データ指定（下段）"), lowerBox_, lowerChoice_, lowerValue_));
    layout->addWidget(noteLine1_);
    layout->addWidget(noteLine2_);
    layout->addWidget(estimated);
    layout->addLayout(buttons);

    // activated is raised only by a choice of the user, so setItems and setItemIndexes do not run
    // this.
    connect(upperChoice_, &QComboBox::activated, this, [this] {
        showValue(true);
        updateNote();
    });
    connect(lowerChoice_, &QComboBox::activated, this, [this] {
        showValue(false);
        updateNote();
    });
    for (QCheckBox* box : {upperBox_, lowerBox_}) {
        // clicked is not raised by setChecked, so setting a box from code never emits
        // rowSwitchedOn.
        connect(box, &QCheckBox::clicked, this, [this](bool on) {
            if (on)
                emit rowSwitchedOn();
            updateNote();
        });
    }
    connect(redraw, &QPushButton::clicked, this, &DataLabelWindow::redrawRequested);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    updateNote();
}

void DataLabelWindow::setItems(const QStringList& names) {
    for (QComboBox* choice : {upperChoice_, lowerChoice_}) {
        // Read before clear(), which resets the index to -1. The position is kept, not the name:
        // index 5 with three new names becomes 2, and an empty list gives -1. A list without a
        // choice stays that way, although addItems would select its first entry.
        const int index = choice->currentIndex();
        choice->clear();
        choice->addItems(names);
        choice->setCurrentIndex(qBound(-1, index, int(names.size()) - 1));
    }
    updateNote();
}

void DataLabelWindow::setItemIndexes(int upper, int lower) {
    // An index outside the list leaves the choice as it was, so setItems has to come first.
    if (upper >= 0 && upper < upperChoice_->count())
        upperChoice_->setCurrentIndex(upper);
    if (lower >= 0 && lower < lowerChoice_->count())
        lowerChoice_->setCurrentIndex(lower);
    updateNote();
}

int DataLabelWindow::upperItemIndex() const {
    return upperChoice_->currentIndex();
}

int DataLabelWindow::lowerItemIndex() const {
    return lowerChoice_->currentIndex();
}

void DataLabelWindow::setSelectedSection(const QString& sectionNumber, int kind) {
    selectedSection_ = sectionNumber;
    selectedKind_ = kind;
    showValue(true);
    showValue(false);
}

void DataLabelWindow::showValue(bool upper) {
    QComboBox* choice = upper ? upperChoice_ : lowerChoice_;
    QLabel* label = upper ? upperValue_ : lowerValue_;
    ValueStyle style = ValueStyle::Normal;
    // Without a store or a section the text becomes empty and style stays Normal, which also
    // removes italics left from the previous value.
    const QString value =
        store_ && !selectedSection_.isEmpty()
            ? itemValue(*store_, selectedSection_, choice->currentText(), selectedKind_, &style)
            : QString();
    QFont font = label->font();
    font.setItalic(style == ValueStyle::Italic);
    label->setFont(font);
    label->setText(value);
}

DataLabelRow DataLabelWindow::upperRow() const {
    DataLabelRow row{upperBox_->isChecked(), upperChoice_->currentText(), 1};
    if (store_)
        row.kind = labelItemKind(*store_, row.item);
    return row;
}

DataLabelRow DataLabelWindow::lowerRow() const {
    DataLabelRow row{lowerBox_->isChecked(), lowerChoice_->currentText(), 1};
    if (store_)
        row.kind = labelItemKind(*store_, row.item);
    return row;
}

DataLabelSwitches DataLabelWindow::switches() const {
    return {upperBox_->isChecked(), upperChoice_->currentIndex(), upperChoice_->currentText(),
            lowerBox_->isChecked(), lowerChoice_->currentIndex(), lowerChoice_->currentText()};
}

void DataLabelWindow::switchRowsOff() {
    upperBox_->setChecked(false);
    lowerBox_->setChecked(false);
    updateNote();
}

bool DataLabelWindow::kindNoteShown() const {
    // isHidden tells the label's own state; isVisible would also be false whenever the whole
    // window is hidden. updateNote switches both lines together, so one is enough.
    return !noteLine1_->isHidden();
}

void DataLabelWindow::updateNote() {
    const bool differ = labelKindsDiffer(upperRow(), lowerRow());
    noteLine1_->setVisible(differ);
    noteLine2_->setVisible(differ);
}

} // namespace m27
