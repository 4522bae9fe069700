/*
 * Lays out the census-item rank window and passes what the user does to a RankEditor, then shows
 * the editor's answer in the controls and the status line. Choosing an item is the central step:
 * it updates the value of the selected section, loads the item's classes and settles whether the
 * map is on. The main window supplies items, settings and the selected section, and reads back the
 * switches and the rank set.
 */
#include "rank/rank_window.h"

#include "core/user_message.h"
#include "data/item_catalogue.h"
#include "data/value_lookup.h"
#include "rank/rank_class_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace m27 {

RankWindow::RankWindow(int mostClasses, QWidget* parent)
    : RankWindowFrame(QStringLiteral("ランク表示設定"), parent), editor_(mostClasses) {
    itemChoice_ = new QComboBox;
    // The width follows the 18 characters set below and not the longest item name, so long names
    // do not widen the window.
    itemChoice_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    itemChoice_->setMinimumContentsLength(18);
    selectedValue_ = new QLabel;
    selectedValue_->setAutoFillBackground(true);
    selectedValue_->setStyleSheet(QStringLiteral("background: white;"));
    selectedValue_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    selectedValue_->setMinimumWidth(90);
    styleChoice_ = new QComboBox;
    // The positions matter: index 1 is read as colour and index 0 as line width, here and in the
    // stored settings.
    styleChoice_->addItems({QStringLiteral("線幅"), QStringLiteral("色")});
    legendChoice_ = new QComboBox;
    // legendCorner() casts the index straight to LegendCorner, so these entries have to stay in
    // the order of that enum.
    legendChoice_->addItems({QStringLiteral("なし"), QStringLiteral("左上"), QStringLiteral("右上"),
                             QStringLiteral("左下"), QStringLiteral("右下")});
    grid_ = new RankClassGrid(editor_.mostClasses());
    grid_->shownRows = [this] { return editor_.shownRows(); };
    defaultsButton_ = new QPushButton(QStringLiteral("<< 初期値"));

    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("項目：")), 0, 0);
    top->addWidget(itemChoice_, 0, 1, 1, 3);
    top->addWidget(new QLabel(QStringLiteral("選択データ：")), 1, 0);
    top->addWidget(selectedValue_, 1, 1);
    top->addWidget(new QLabel(QStringLiteral("表示方法：")), 2, 0);
    top->addWidget(styleChoice_, 2, 1);
    top->addWidget(new QLabel(QStringLiteral("ランク数：")), 2, 2);
    top->addWidget(countEdit(), 2, 3);
    auto* others = othersLine(QStringLiteral("ランク外区間"));
    auto* legend = new QHBoxLayout;
    legend->addWidget(new QLabel(QStringLiteral("凡例：")));
    legend->addWidget(legendChoice_);
    legend->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(showMapBox());
    layout->addLayout(others);
    layout->addLayout(legend);
    layout->addWidget(grid_, 1);
    layout->addLayout(classButtons(defaultsButton_));
    layout->addWidget(statusBar());

    // activated comes from the user's choice alone. Setting the index in setItems or applySettings
    // loads no classes; showEvent does that when the window opens.
    connect(itemChoice_, &QComboBox::activated, this, [this] { selectItem(); });
    connect(showMapBox(), &QCheckBox::clicked, this, [this](bool on) {
        if (!store())
            return;
        const QString message = editor_.setShowMap(*store(), on);
        if (!message.isEmpty())
            showUserMessage(MessageKind::Information, message);
        // The click has already ticked the box. When the editor refuses, this takes the tick away
        // again, and the signal below then reports false.
        showMapBox()->setChecked(editor_.showMap());
        emit showMapChanged(editor_.showMap());
    });
    // currentIndexChanged also fires when the index is set from code, which is how applySettings
    // brings the stored style into the editor.
    connect(styleChoice_, &QComboBox::currentIndexChanged, this, [this](int index) {
        editor_.style = index == 1 ? RankStyle::Color : RankStyle::Width;
    });
    connect(
        grid_, &RankClassGrid::cellEdited, this,
        [this](int row, int column, const QString& text) { editor_.setCell(row, column, text); });
    // The signal also carries the column, which the slot leaves out because this grid has a single
    // colour column.
    connect(grid_, &RankClassGrid::colorCellClicked, this, &RankWindow::chooseColor);
    connect(saveButton(), &QPushButton::clicked, this, [this] {
        if (store())
            showSaveResult(editor_.save(*store(), confirmOverwrite));
    });
    // Clears the typed rows only: the stored classes and the map switch stay as they are.
    connect(clearButton(), &QPushButton::clicked, this, [this] {
        editor_.clearGrid();
        refreshGrid();
        setStatus(QString());
    });
    connect(defaultsButton_, &QPushButton::clicked, this, [this] {
        if (!store())
            return;
        const QString status = editor_.loadDefaults(*store());
        showLoadedClasses(status, editor_.showMap());
    });
    refreshOthers();
    refreshGrid();
}

// A new editor takes over the style and the outside colour settings, and its empty rows replace
// the typed classes. The count box is set from it, so that box and grid agree.
void RankWindow::setMostClasses(int mostClasses) {
    RankEditor editor(mostClasses);
    editor.style = editor_.style;
    editor.showOthers = editor_.showOthers;
    editor.othersColor = editor_.othersColor;
    editor_ = editor;
    grid_->setRowCount(editor_.mostClasses());
    countEdit()->setText(editor_.countText());
    refreshGrid();
}

// Sets both the editor and the box. setChecked does not emit clicked, so showMapChanged is not
// sent and a caller gets no signal back from its own call.
void RankWindow::switchMapOff() {
    editor_.setShowMapWithoutCheck(false);
    showMapBox()->setChecked(false);
}

QTableWidget* RankWindow::classGrid() const {
    return grid_;
}

void RankWindow::setItems(const QStringList& names) {
    // The position is read before clear(), which would lose it. It is the position that is kept
    // and not the name: index 5 with 4 new names becomes 3, and an empty list gives -1.
    const int index = itemChoice_->currentIndex();
    itemChoice_->clear();
    itemChoice_->addItems(names);
    itemChoice_->setCurrentIndex(qBound(-1, index, int(names.size()) - 1));
}

void RankWindow::setSelectedSection(const QString& sectionNumber, int kind) {
    // Remembered so that selectItem can look the value up again for another item without the
    // caller naming the section anew.
    selectedSection_ = sectionNumber;
    selectedKind_ = kind;
    ValueStyle style = ValueStyle::Normal;
    const QString value =
        store() && !sectionNumber.isEmpty()
            ? itemValue(*store(), sectionNumber, itemChoice_->currentText(), kind, &style)
            : QString();
    QFont font = selectedValue_->font();
    // Set on each call, so that a normal value after an italic one is upright again. With no store
    // or no section the text is empty and the style normal.
    font.setItalic(style == ValueStyle::Italic);
    selectedValue_->setFont(font);
    selectedValue_->setText(value);
}

void RankWindow::applySettings(const RankSettings& settings) {
    if (settings.itemIndex >= 0 && settings.itemIndex < itemChoice_->count())
        itemChoice_->setCurrentIndex(settings.itemIndex);
    styleChoice_->setCurrentIndex(settings.widthOrColor == 1 ? 1 : 0);
    showOthersBox()->setChecked(settings.colorOthers);
    editor_.othersColor = settings.othersColor;
    // Keeps the index within the five entries: 7 becomes 4 and -1 becomes 0.
    legendChoice_->setCurrentIndex(qBound(0, settings.legendCorner, 4));
    refreshOthers();
}

void RankWindow::storeSettings(RankSettings& settings) const {
    settings.itemIndex = itemChoice_->currentIndex();
    settings.widthOrColor = styleChoice_->currentIndex();
    settings.colorOthers = showOthersBox()->isChecked();
    settings.othersColor = editor_.othersColor;
    settings.legendCorner = legendChoice_->currentIndex();
}

// Reads the controls themselves, so the answer is what the user sees at this moment.
RankSwitches RankWindow::switches() const {
    return {showMapBox()->isChecked(), itemChoice_->currentIndex(), styleChoice_->currentIndex(),
            showOthersBox()->isChecked()};
}

// The caller keeps the set of the last draw and passes it in; the window stores none itself.
// Without a store the set has an empty census field.
RankSet RankWindow::rankSet(const RankSet& previous) const {
    return editor_.rankSet(store(), previous);
}

LegendCorner RankWindow::legendCorner() const {
    return LegendCorner(legendChoice_->currentIndex());
}

void RankWindow::showEvent(QShowEvent* event) {
    RankWindowFrame::showEvent(event);
    // Every opening starts from the saved classes: unsaved edits do not
    // survive closing the window.
    selectItem();
}

void RankWindow::selectItem() {
    // Runs before the store check, so that without a store the value box is emptied instead of
    // keeping an old number.
    setSelectedSection(selectedSection_, selectedKind_);
    if (!store())
        return;
    const QString item = itemChoice_->currentText();
    const QString status = editor_.selectItem(*store(), item);
    // Defaults can be asked for only when the catalogue gives the item a field.
    defaultsButton_->setEnabled(!catalogueItemField(*store(), item).isEmpty());
    showLoadedClasses(status, editor_.showMap());
}

void RankWindow::refreshGrid() {
    grid_->showRows(editor_);
}

void RankWindow::chooseColor(int row) {
    if (chooseClassColor(editor_, row, askColor))
        refreshGrid();
}

} // namespace m27
