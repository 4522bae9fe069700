/*
 * Builds a tool window around a MultiSelection object. Picks, removals and clearing change
 * selection_ first, showSelection then refills both lists and the labels from it, and only
 * afterwards do signals go out, so a listener that asks for sections() finds the new state. The
 * two lists share one stack, and the order buttons merely bring one of them forward. Output reads
 * layout, order and options from the buttons when it starts. The store and the parameter table are
 * borrowed pointers, and output does nothing until both are set. Size and place are settled in the
 * show event, not in the constructor.
 */
#include "views/multi_selection_window.h"

#include "core/cp932_codec.h"
#include "core/file_in_use.h"
#include "core/parameter_file.h"
#include "core/user_message.h"
#include "export/csv_save_dialog.h"
#include "views/item_choice_window.h"
#include "views/section_detail_output.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace m27 {

namespace {

QListWidget* entryList() {
    auto* list = new QListWidget;
    QFont font(QStringLiteral("ＭＳ ゴシック"), 9);
    // The hint steers Qt to another fixed-pitch font where the named one is not installed.
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    list->setFont(font);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return list;
}

void fillList(QListWidget* list, const QStringList& entries, int current) {
    // clear() and setCurrentRow() would otherwise emit currentRowChanged, which the constructor
    // connects to selection_.setCurrent, and the passing rows of a refill would be written back
    // into the selection.
    const QSignalBlocker blocker(list);
    list->clear();
    list->addItems(entries);
    list->setCurrentRow(current);
    // A current row of -1 means no entry is current; item(-1) would be null, so there is nothing
    // to scroll to.
    if (current >= 0)
        list->scrollToItem(list->item(current));
}

// The start of a span of `length` moved into [start, start + room); a span
// longer than the room keeps its start at the room's start.
int keepWithin(int at, int length, int start, int room) {
    // The upper limit is applied first and the start last, so the start wins when both cannot
    // hold. With start 0 and room 1920, a span of 252 at 1800 moves to 1668; a span of 2000 gives
    // -80 and ends at 0.
    return std::max(std::min(at, start + room - length), start);
}

} // namespace

MultiSelectionWindow::MultiSelectionWindow(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setWindowTitle(QStringLiteral("選択区間出力"));
    setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    resize(kDesignedWidth, kDesignedHeight);

    headingLabel_ = new QLabel;
    headingLabel_->setHidden(true);
    sectionOrderList_ = entryList();
    pickOrderList_ = entryList();
    lists_ = new QStackedWidget;
    lists_->addWidget(sectionOrderList_);
    lists_->addWidget(pickOrderList_);
    countLabel_ = new QLabel;
    countLabel_->setAlignment(Qt::AlignCenter);

    auto* orderBox = new QGroupBox(QStringLiteral("ソート順"));
    auto* orderRow = new QGridLayout(orderBox);
    orderGroup_ = new QButtonGroup(this);
    const QString orderCaptions[] = {QStringLiteral("基本区間順"), QStringLiteral("選択順")};
    // The ids 0 and 1 must agree with the SelectionOrder values: orderButton() looks a button up
    // by int(order), and order() reads id 1 as ByPick.
    for (int i = 0; i < 2; ++i) {
        auto* button = new QRadioButton(orderCaptions[i]);
        orderGroup_->addButton(button, i);
        orderRow->addWidget(button, 0, i);
    }
    orderGroup_->button(0)->setChecked(true);

    auto* clear = new QPushButton(QStringLiteral("< クリア >"));
    auto* items = new QPushButton(QStringLiteral("< 表示項目設定 >"));
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(clear);
    listButtons->addWidget(items);

    auto* layoutBox = new QGroupBox(QStringLiteral("出力データ指定"));
    auto* layoutColumn = new QVBoxLayout(layoutBox);
    layoutGroup_ = new QButtonGroup(this);
    const QString layoutCaptions[] = {QStringLiteral("基本区間データ"),
                                      QStringLiteral("時間帯別交通量"),
                                      QStringLiteral("経年データ")};
    // The ids are cast straight to SectionCsvLayout in layout(), so the captions must stay in the
    // order of that enum.
    for (int i = 0; i < 3; ++i) {
        auto* button = new QRadioButton(layoutCaptions[i]);
        layoutGroup_->addButton(button, i);
        layoutColumn->addWidget(button);
    }
    layoutGroup_->button(0)->setChecked(true);
    userItemsBox_ = new QCheckBox(QStringLiteral("基本区間単位の取込データを出力"));
    layoutColumn->addWidget(userItemsBox_);

    auto* output = new QPushButton(QStringLiteral("データ出力 >>"));
    auto* close = new QPushButton(QStringLiteral("閉じる(&C)"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(output);
    bottom->addWidget(close);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(4);
    column->addWidget(headingLabel_);
    column->addWidget(lists_, 1);
    column->addWidget(countLabel_);
    column->addWidget(orderBox);
    column->addLayout(listButtons);
    column->addWidget(layoutBox);
    column->addLayout(bottom);

    // The handlers capture the order and the list by value because both loop variables end with
    // each pass. They hand on a row number instead of the item, since showSelection() deletes the
    // items when it refills the lists.
    for (const SelectionOrder o : {SelectionOrder::BySection, SelectionOrder::ByPick}) {
        QListWidget* l = list(o);
        connect(l, &QListWidget::itemClicked, this,
                [this, o, l](QListWidgetItem* item) { entryClicked(o, l->row(item)); });
        connect(l, &QListWidget::itemDoubleClicked, this,
                [this, o, l](QListWidgetItem* item) { entryDoubleClicked(o, l->row(item)); });
        // Arrow keys move the current row without a click, so this connection is what keeps
        // selection_ in step with the keyboard.
        connect(l, &QListWidget::currentRowChanged, this,
                [this, o](int row) { selection_.setCurrent(o, row); });
    }
    connect(orderGroup_, &QButtonGroup::idClicked, this, &MultiSelectionWindow::orderChosen);
    connect(layoutGroup_, &QButtonGroup::idClicked, this, &MultiSelectionWindow::layoutChosen);
    connect(clear, &QPushButton::clicked, this, &MultiSelectionWindow::clearSelection);
    connect(items, &QPushButton::clicked, this, &MultiSelectionWindow::chooseItems);
    connect(output, &QPushButton::clicked, this, &MultiSelectionWindow::writeOutput);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    // The lambda reads parameters_ and maxItems_ when it is called, so values set after
    // construction count. Without a table it returns false before the pointer is dereferenced.
    chooseShownItemsOf = [this] {
        return parameters_ &&
               chooseShownItems(this, ItemChoiceTarget::MultiSelection, *parameters_, maxItems_);
    };
    chooseOutputFile = [this](const QString& proposed) { return chooseCsvFile(this, proposed); };

    // idClicked reports clicks by the user, not setChecked(), so the handlers are called once here
    // to bring the stack and the check box in line with the preset buttons.
    orderChosen();
    layoutChosen();
    showSelection();
}

// The pointer is kept twice, here for writeOutput() and in selection_, so a change of store has to
// go through this method to reach both.
void MultiSelectionWindow::setStore(const TableStore* store) {
    store_ = store;
    selection_.setStore(store);
}

void MultiSelectionWindow::setParameters(ParameterTable* parameters) {
    parameters_ = parameters;
    selection_.setParameters(parameters);
}

SelectionOrder MultiSelectionWindow::order() const {
    return orderGroup_->checkedId() == 1 ? SelectionOrder::ByPick : SelectionOrder::BySection;
}

SectionCsvLayout MultiSelectionWindow::layout() const {
    // checkedId() is -1 when no button is checked; the lower bound turns that into the first
    // layout.
    return SectionCsvLayout(std::max(0, layoutGroup_->checkedId()));
}

QListWidget* MultiSelectionWindow::list(SelectionOrder order) const {
    return order == SelectionOrder::ByPick ? pickOrderList_ : sectionOrderList_;
}

QRadioButton* MultiSelectionWindow::orderButton(SelectionOrder order) const {
    // The cast holds because the constructor puts nothing but QRadioButton objects into this
    // group.
    return static_cast<QRadioButton*>(orderGroup_->button(int(order)));
}

QRadioButton* MultiSelectionWindow::layoutButton(SectionCsvLayout layout) const {
    return static_cast<QRadioButton*>(layoutGroup_->button(int(layout)));
}

// Both lists are refilled, the hidden one too, which is why orderChosen() can switch pages without
// refreshing anything.
void MultiSelectionWindow::showSelection() {
    for (const SelectionOrder o : {SelectionOrder::BySection, SelectionOrder::ByPick})
        fillList(list(o), selection_.entries(o), selection_.current(o));
    countLabel_->setText(selection_.countText());
    headingLabel_->setText(selection_.heading());
}

void MultiSelectionWindow::toggleSection(const QString& sectionNumber) {
    // The selection decides whether the whole map highlight must be drawn again or adding this one
    // section to the current image is enough.
    const MultiSelection::Toggled toggled = selection_.toggle(sectionNumber);
    showSelection();
    if (toggled.highlightAll)
        emit highlightAll(sections());
    else
        emit highlightOne(sectionNumber);
    emit selectionChanged();
}

void MultiSelectionWindow::toggleSections(const QStringList& sectionNumbers) {
    selection_.toggleAll(sectionNumbers);
    showSelection();
    // One full redraw after all the toggles covers additions and removals alike, instead of a
    // highlight signal for each section.
    emit highlightAll(sections());
    emit selectionChanged();
}

void MultiSelectionWindow::entryClicked(SelectionOrder order, int row) {
    selection_.setCurrent(order, row);
    // The numbers are taken in the order of the clicked list, so that the row indexes the section
    // the user sees there. The bounds check also catches a row of -1.
    const QStringList numbers = selection_.sections(order);
    if (row < 0 || row >= numbers.size())
        return;
    emit sectionClicked(numbers[row]);
    // The section list may have come forward; this window stays in front.
    raise();
    activateWindow();
}

void MultiSelectionWindow::entryDoubleClicked(SelectionOrder order, int row) {
    // An empty result means nothing was removed, so neither the lists nor the map need an update.
    if (selection_.removeAt(order, row).isEmpty())
        return;
    showSelection();
    emit highlightAll(sections());
    emit selectionChanged();
}

void MultiSelectionWindow::orderChosen() {
    lists_->setCurrentWidget(list(order()));
}

void MultiSelectionWindow::layoutChosen() {
    // Hiding the box leaves its check mark as it is, so going back to the basic layout finds the
    // earlier choice again.
    userItemsBox_->setVisible(layout() == SectionCsvLayout::BasicSections);
}

void MultiSelectionWindow::clearSelection() {
    selection_.clear();
    showSelection();
    // With nothing selected there is nothing to highlight, so the plain map image is requested
    // instead of highlightAll.
    emit restoreMap();
    emit selectionChanged();
}

void MultiSelectionWindow::chooseItems() {
    if (!chooseShownItemsOf || !chooseShownItemsOf())
        return;
    // The entries have to be made again because the table's columns have changed. The set of
    // sections has not, so no signal is sent.
    selection_.rebuild();
    showSelection();
}

void MultiSelectionWindow::writeOutput() {
    if (!store_ || !parameters_)
        return;
    // The layout is read once, so the proposed file name and the written content belong to the
    // same choice.
    const SectionCsvLayout chosen = layout();
    const QString path = chooseOutputFile(sectionCsvFileName(chosen));
    // An empty path is a cancelled dialog. The in-use check comes before the text is built, so a
    // file that cannot be written costs no work.
    if (path.isEmpty() || !checkOutputNotInUse(path))
        return;
    const SelectionCsvText csv = selectionCsvText(
        *store_, *parameters_, chosen, userItemsBox_->isChecked(), selection_.sections(order()));
    const cp932::WriteResult written = cp932::writeText(path, csv.text);
    if (!written.ok) {
        showUserMessage(MessageKind::Error, written.error);
        return;
    }
    // The section count is looked at after the write has succeeded, and it selects only the
    // wording of the message.
    showUserMessage(MessageKind::Information,
                    csv.counters.sections < 1 ? kNothingToOutputMessage : kOutputFinishedMessage);
}

void MultiSelectionWindow::applySettings(const MultiSelectionSettings& settings) {
    // Only a copy is kept here. Clearing placed_ makes the next show event apply it, so a window
    // that is already visible does not jump.
    stored_ = settings;
    placed_ = false;
}

void MultiSelectionWindow::storeSettings(MultiSelectionSettings& settings) const {
    // Before its first placement the window has no position of its own; returning here leaves the
    // stored values untouched instead of overwriting them with defaults.
    if (!placed_)
        return;
    // The client size, as the main window stores its own, and the frame's
    // place.
    settings.width = width();
    settings.height = height();
    settings.left = pos().x();
    settings.top = pos().y();
}

void MultiSelectionWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Show events come again on every reopening. The flag limits the placement to the first one
    // after applySettings(), so later the window stays where the user moved it.
    if (!placed_) {
        placed_ = true;
        // The stored size and place, or the designed size in the middle of
        // the screen; the client shrinks to what the screen's available area
        // holds and the whole frame is kept on it.
        if (const QScreen* screen =
                this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            // What title bar and borders add to the client area; resize() takes the client size
            // while move() takes the frame's corner, so both measures are needed.
            const QSize extra = frameGeometry().size() - geometry().size();
            // A missing, zero or negative stored size falls back to the designed one.
            const auto size = [](std::optional<int> value, int designed) {
                return value && *value > 0 ? *value : designed;
            };
            const QSize client(
                std::min(size(stored_.width, kDesignedWidth), area.width() - extra.width()),
                std::min(size(stored_.height, kDesignedHeight), area.height() - extra.height()));
            const QSize frame = client + extra;
            // Left and top fall back separately. With a frame adding 16 by 39 pixels, an available
            // area of 1920 by 1040 at the origin and nothing stored, the frame is 252 by 578 and
            // lands at 834, 231.
            const int left =
                stored_.left.value_or(area.left() + (area.width() - frame.width()) / 2);
            const int top = stored_.top.value_or(area.top() + (area.height() - frame.height()) / 2);
            resize(client);
            move(keepWithin(left, frame.width(), area.left(), area.width()),
                 keepWithin(top, frame.height(), area.top(), area.height()));
        }
    }
    // Closing put the plain map image back but kept the selection, so reopening has to ask for the
    // highlights again.
    if (!selection_.isEmpty())
        emit highlightAll(sections());
    emit selectionChanged();
}

void MultiSelectionWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    emit restoreMap();
    emit closed();
}

} // namespace m27
