/*
 * Builds the rank settings window and keeps its controls in step with editor_, which holds the
 * class rows, the class count and the map switch. User actions reach the editor through the
 * handlers connected in the constructor, and what the editor made of them is read back into the
 * controls. Changing the item or opening the window goes through selectItem, which loads that
 * item's classes. store_ may still be null, so handlers that need the tables return early without
 * it. A draw takes its input from switches, rankSet and legendCorner.
 */
#include "rank/rank_window.h"

#include "core/user_message.h"
#include "data/item_catalogue.h"
#include "data/value_lookup.h"
#include "rank/rank_class_grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace m27 {

RankWindow::RankWindow(int mostClasses, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), editor_(mostClasses) {
    setWindowTitle(QStringLiteral("ランク表示設定"));

    itemChoice_ = new QComboBox;
    // With this policy the width follows the minimum length set next, not the longest item name,
    // so long names do not widen the window.
    itemChoice_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    itemChoice_->setMinimumContentsLength(18);
    selectedValue_ = new QLabel;
    selectedValue_->setAutoFillBackground(true);
    selectedValue_->setStyleSheet(QStringLiteral("background: white;"));
    selectedValue_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    selectedValue_->setMinimumWidth(90);
    styleChoice_ = new QComboBox;
    styleChoice_->addItems({QStringLiteral("線幅"), QStringLiteral("色")});
    countEdit_ = new QLineEdit(QStringLiteral("1"));
    countEdit_->setMaxLength(2);
    countEdit_->setMaximumWidth(40);
    showMapBox_ = new QCheckBox(QStringLiteral("ランク図を表示"));
    showOthersBox_ = new QCheckBox(QStringLiteral("表示"));
    othersSwatch_ = new QLabel;
    othersSwatch_->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so clicks on the swatch are caught in eventFilter.
    othersSwatch_->installEventFilter(this);
    legendChoice_ = new QComboBox;
    // The order matters: legendCorner casts the index of an entry straight to LegendCorner, and
    // the settings store the same index.
    legendChoice_->addItems({QStringLiteral("なし"), QStringLiteral("左上"), QStringLiteral("右上"),
                             QStringLiteral("左下"), QStringLiteral("右下")});

    grid_ = new RankClassGrid(editor_.mostClasses());
    // Captures the window, not the editor's present state, so the grid still gets the right rows
    // after setMostClasses has replaced the contents of editor_.
    grid_->shownRows = [this] { return editor_.shownRows(); };

    saveButton_ = new QPushButton(QStringLiteral("< 保　存 >"));
    clearButton_ = new QPushButton(QStringLiteral("< クリア >"));
    defaultsButton_ = new QPushButton(QStringLiteral("<< 初期値"));
    redrawButton_ = new QPushButton(QStringLiteral("<< 再表示"));
    closeButton_ = new QPushButton(QStringLiteral("閉じる(&C)"));
    statusBar_ = new QStatusBar;
    statusBar_->setSizeGripEnabled(false);

    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("項目：")), 0, 0);
    top->addWidget(itemChoice_, 0, 1, 1, 3);
    top->addWidget(new QLabel(QStringLiteral("選択データ：")), 1, 0);
    top->addWidget(selectedValue_, 1, 1);
    top->addWidget(new QLabel(QStringLiteral("表示方法：")), 2, 0);
    top->addWidget(styleChoice_, 2, 1);
    top->addWidget(new QLabel(QStringLiteral("ランク数：")), 2, 2);
    top->addWidget(countEdit_, 2, 3);
    auto* others = new QHBoxLayout;
    others->addWidget(new QLabel(QStringLiteral("ランク外区間")));
    others->addWidget(showOthersBox_);
    others->addWidget(othersSwatch_);
    others->addStretch();
    auto* legend = new QHBoxLayout;
    legend->addWidget(new QLabel(QStringLiteral("凡例：")));
    legend->addWidget(legendChoice_);
    legend->addStretch();
    auto* buttons = new QGridLayout;
    buttons->addWidget(saveButton_, 0, 0);
    buttons->addWidget(clearButton_, 0, 1);
    buttons->addWidget(defaultsButton_, 0, 2);
    buttons->addWidget(redrawButton_, 1, 0);
    buttons->addWidget(closeButton_, 1, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(showMapBox_);
    layout->addLayout(others);
    layout->addLayout(legend);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    layout->addWidget(statusBar_);

    // The save handler reads this member at each click, so replacing it after construction takes
    // effect.
    confirmOverwrite = [] {
        return showUserMessage(MessageKind::Question,
                               QStringLiteral("このランク名は既に登録されています。\r\n"
                                              "上書きしますが？"));
    };

    // activated is sent for a choice by the user, not for setCurrentIndex. setItems and
    // applySettings can therefore move the choice without loading classes; that waits for
    // selectItem.
    connect(itemChoice_, &QComboBox::activated, this, [this] { selectItem(); });
    // textEdited is not sent by setText, so writing the editor's text back below does not call
    // this handler again.
    connect(countEdit_, &QLineEdit::textEdited, this, [this](const QString& text) {
        setStatus(editor_.setCountText(text));
        // The editor may hold another text than the one typed. Writing back only on a difference
        // keeps the cursor where it is during normal typing, since setText moves it to the end.
        if (countEdit_->text() != editor_.countText())
            countEdit_->setText(editor_.countText());
        refreshGrid();
    });
    connect(showMapBox_, &QCheckBox::clicked, this, [this](bool on) {
        if (!store_)
            return;
        const QString message = editor_.setShowMap(*store_, on);
        if (!message.isEmpty())
            showUserMessage(MessageKind::Information, message);
        // The editor decides whether the map is on: the box and the signal take its state, not
        // that of the click. setChecked does not send clicked, so this does not loop.
        showMapBox_->setChecked(editor_.showMap());
        emit showMapChanged(editor_.showMap());
    });
    // Unlike activated, this signal also follows setCurrentIndex, so a style changed by
    // applySettings reaches the editor too.
    connect(styleChoice_, &QComboBox::currentIndexChanged, this, [this](int index) {
        editor_.style = index == 1 ? RankStyle::Color : RankStyle::Width;
    });
    // toggled follows setChecked as well, so applySettings updates the editor and the swatch's
    // visibility through this handler.
    connect(showOthersBox_, &QCheckBox::toggled, this, [this](bool on) {
        editor_.showOthers = on;
        othersSwatch_->setVisible(on);
    });
    connect(
        grid_, &RankClassGrid::cellEdited, this,
        [this](int row, int column, const QString& text) { editor_.setCell(row, column, text); });
    connect(grid_, &RankClassGrid::colorCellClicked, this, &RankWindow::chooseColor);
    connect(saveButton_, &QPushButton::clicked, this, [this] {
        if (!store_)
            return;
        // An error goes into a message box and takes precedence over a status text. When both are
        // empty the status bar keeps its text.
        const RankEditor::SaveResult result = editor_.save(*store_, confirmOverwrite);
        if (!result.errorText.isEmpty())
            showUserMessage(MessageKind::Information, result.errorText);
        else if (!result.statusText.isEmpty())
            setStatus(result.statusText);
    });
    connect(clearButton_, &QPushButton::clicked, this, [this] {
        editor_.clearGrid();
        refreshGrid();
        setStatus(QString());
    });
    connect(defaultsButton_, &QPushButton::clicked, this, [this] {
        if (!store_)
            return;
        setStatus(editor_.loadDefaults(*store_));
        // The defaults come with their own count and map state in the editor, so both controls are
        // read back before the rows are drawn.
        showMapBox_->setChecked(editor_.showMap());
        countEdit_->setText(editor_.countText());
        refreshGrid();
    });
    connect(redrawButton_, &QPushButton::clicked, this, &RankWindow::redrawRequested);
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
    refreshOthersSwatch();
    // The box starts unticked and toggled has not been sent yet, so the swatch has to be hidden by
    // hand.
    othersSwatch_->setVisible(false);
    refreshGrid();
}

// The limit is given to an editor when it is made, so a fresh one is built and assigned over
// editor_. Style and the settings for values outside the classes are carried over; the classes and
// their count are not. The grid gets its new row count before refreshGrid fills it.
void RankWindow::setMostClasses(int mostClasses) {
    RankEditor editor(mostClasses);
    editor.style = editor_.style;
    editor.showOthers = editor_.showOthers;
    editor.othersColor = editor_.othersColor;
    editor_ = editor;
    grid_->setRowCount(editor_.mostClasses());
    countEdit_->setText(editor_.countText());
    refreshGrid();
}

// Sends no showMapChanged, because setChecked does not send clicked. A caller that switches this
// map off in favour of another is not called back.
void RankWindow::switchMapOff() {
    editor_.setShowMapWithoutCheck(false);
    showMapBox_->setChecked(false);
}

// Defined here because the conversion to QTableWidget needs the full RankClassGrid type, which the
// header only declares.
QTableWidget* RankWindow::classGrid() const {
    return grid_;
}

void RankWindow::setItems(const QStringList& names) {
    // Taken before clear, which resets the index to -1.
    const int index = itemChoice_->currentIndex();
    itemChoice_->clear();
    itemChoice_->addItems(names);
    // The position is kept, not the name, and is cut to the new list: index 5 with three names
    // becomes 2, and with no names -1. An index of -1 stays -1, so filling the list for the first
    // time chooses nothing.
    itemChoice_->setCurrentIndex(qBound(-1, index, int(names.size()) - 1));
}

// Section and kind are remembered so that selectItem can show the value again when another item is
// chosen.
void RankWindow::setSelectedSection(const QString& sectionNumber, int kind) {
    selectedSection_ = sectionNumber;
    selectedKind_ = kind;
    ValueStyle style = ValueStyle::Normal;
    const QString value =
        store_ && !sectionNumber.isEmpty()
            ? itemValue(*store_, sectionNumber, itemChoice_->currentText(), kind, &style)
            : QString();
    // Italic is set both ways each time, so an italic value does not leave its font to the next
    // one.
    QFont font = selectedValue_->font();
    font.setItalic(style == ValueStyle::Italic);
    selectedValue_->setFont(font);
    selectedValue_->setText(value);
}

// The item list has to be filled first: an index outside it is ignored and the present choice
// stays. Other values fall back into range, so a widthOrColor of 2 gives entry 0 and a
// legendCorner of 7 gives 4, the last entry. Classes are not loaded here.
void RankWindow::applySettings(const RankSettings& settings) {
    if (settings.itemIndex >= 0 && settings.itemIndex < itemChoice_->count())
        itemChoice_->setCurrentIndex(settings.itemIndex);
    styleChoice_->setCurrentIndex(settings.widthOrColor == 1 ? 1 : 0);
    showOthersBox_->setChecked(settings.colorOthers);
    // No control holds this colour, so it goes straight to the editor and the swatch is redrawn
    // below.
    editor_.othersColor = settings.othersColor;
    legendChoice_->setCurrentIndex(qBound(0, settings.legendCorner, 4));
    refreshOthersSwatch();
}

void RankWindow::storeSettings(RankSettings& settings) const {
    settings.itemIndex = itemChoice_->currentIndex();
    settings.widthOrColor = styleChoice_->currentIndex();
    settings.colorOthers = showOthersBox_->isChecked();
    settings.othersColor = editor_.othersColor;
    settings.legendCorner = legendChoice_->currentIndex();
}

RankSwitches RankWindow::switches() const {
    return {showMapBox_->isChecked(), itemChoice_->currentIndex(), styleChoice_->currentIndex(),
            showOthersBox_->isChecked()};
}

// Passes the pointer itself, which may be null, where the other calls check it and pass a
// reference.
RankSet RankWindow::rankSet(const RankSet& previous) const {
    return editor_.rankSet(store_, previous);
}

LegendCorner RankWindow::legendCorner() const {
    return LegendCorner(legendChoice_->currentIndex());
}

bool RankWindow::eventFilter(QObject* watched, QEvent* event) {
    // Acts on the release of any mouse button and consumes it; other events go on to QWidget.
    if (watched == othersSwatch_ && event->type() == QEvent::MouseButtonRelease) {
        chooseOthersColor();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void RankWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Every opening starts from the saved classes: unsaved edits do not
    // survive closing the window.
    selectItem();
}

void RankWindow::selectItem() {
    // Comes before the store check, so that without a store the value field is still blanked.
    setSelectedSection(selectedSection_, selectedKind_);
    if (!store_)
        return;
    setStatus(editor_.selectItem(*store_, itemChoice_->currentText()));
    showMapBox_->setChecked(editor_.showMap());
    countEdit_->setText(editor_.countText());
    // Default classes are delivered for catalogue items, so the button is off for a name without a
    // catalogue field.
    defaultsButton_->setEnabled(!catalogueItemField(*store_, itemChoice_->currentText()).isEmpty());
    refreshGrid();
}

void RankWindow::refreshGrid() {
    grid_->showRows(editor_);
}

void RankWindow::setStatus(const QString& text) {
    showRankStatus(statusBar_, text);
}

void RankWindow::chooseColor(int row) {
    if (askClassColor(this, editor_, row))
        refreshGrid();
}

void RankWindow::chooseOthersColor() {
    if (askOthersColor(this, editor_))
        refreshOthersSwatch();
}

void RankWindow::refreshOthersSwatch() {
    othersSwatch_->setPixmap(rankSwatch(editor_.othersColor));
}

} // namespace m27
