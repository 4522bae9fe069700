/*
 * Lets the user move items between a list of available ones and a list of chosen ones, and put the
 * chosen ones in order. The editor object holds the real state and the two list widgets are
 * redrawn from it after each command. Row changes made by the user travel the other way, through
 * lambdas that tell the editor which row is current, so its commands need no arguments. The
 * parameter table is read once when the window is built and is written by save or apply.
 */
#include "views/item_choice_window.h"

#include "core/parameter_file.h"
#include "core/user_message.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace m27 {

namespace {

QListWidget* itemList() {
    auto* list = new QListWidget;
    list->setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 9));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setMinimumSize(180, 260);
    return list;
}

void fillList(QListWidget* list, const QStringList& texts, int current) {
    // clear() would otherwise emit currentRowChanged with -1, and the connected lambda would write
    // that into the editor while the list is still being refilled.
    const QSignalBlocker blocker(list);
    list->clear();
    list->addItems(texts);
    // A current of -1 leaves the list without a current row.
    list->setCurrentRow(current);
}

} // namespace

ItemChoiceWindow::ItemChoiceWindow(ItemChoiceTarget target, ParameterTable& parameters,
                                   int maxItems, QWidget* parent, const QString& parameterPath)
    : QDialog(parent), parameters_(parameters), parameterPath_(parameterPath),
      editor_(target, maxItems) {
    setWindowTitle(QStringLiteral("表示項目設定"));
    setModal(true);
    setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));

    available_ = itemList();
    chosen_ = itemList();

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("選択可能項目")), 0, 0);
    grid->addWidget(available_, 1, 0);
    grid->addWidget(new QLabel(chosenItemsCaption(maxItems)), 0, 2);
    grid->addWidget(chosen_, 1, 2);

    auto* middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(addButton(QStringLiteral("選択 →"), &ItemChoiceWindow::choose));
    middle->addWidget(addButton(QStringLiteral("← 解除"), &ItemChoiceWindow::release));
    middle->addWidget(addButton(QStringLiteral("← 全解除"), &ItemChoiceWindow::releaseAll));
    middle->addStretch();
    grid->addLayout(middle, 1, 1);

    auto* order = new QVBoxLayout;
    order->addStretch();
    order->addWidget(addButton(QStringLiteral("最上部へ"), &ItemChoiceWindow::moveToTop));
    order->addWidget(addButton(QStringLiteral("上へ"), &ItemChoiceWindow::moveUp));
    order->addWidget(addButton(QStringLiteral("下へ"), &ItemChoiceWindow::moveDown));
    order->addWidget(addButton(QStringLiteral("最下部へ"), &ItemChoiceWindow::moveToBottom));
    order->addStretch();
    grid->addLayout(order, 1, 3);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(addButton(QStringLiteral("保存"), &ItemChoiceWindow::save));
    bottom->addWidget(addButton(QStringLiteral("適用"), &ItemChoiceWindow::apply));
    bottom->addWidget(addButton(QStringLiteral("取消"), &ItemChoiceWindow::reject));
    grid->addLayout(bottom, 2, 0, 1, 4);

    connect(available_, &QListWidget::currentRowChanged, this,
            [this](int row) { editor_.setAvailableCurrent(row); });
    connect(chosen_, &QListWidget::currentRowChanged, this,
            [this](int row) { editor_.setChosenCurrent(row); });
    // The first press of a double click already makes the item current, so the editor knows the
    // row by the time the command runs.
    connect(available_, &QListWidget::itemDoubleClicked, this, &ItemChoiceWindow::choose);
    connect(chosen_, &QListWidget::itemDoubleClicked, this, &ItemChoiceWindow::release);

    // The editor must be filled before the first showLists, which draws only what the editor
    // holds.
    editor_.fill(parameters_);
    showLists();
}

// The button is created without a parent; it gets one when its layout becomes part of the window's
// grid. buttons_ therefore holds plain pointers that it does not own.
QPushButton* ItemChoiceWindow::addButton(const QString& caption,
                                         void (ItemChoiceWindow::*action)()) {
    auto* b = new QPushButton(caption);
    // Push buttons in a QDialog are auto-default otherwise, and Enter pressed in a list would then
    // trigger one of them.
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, action);
    buttons_.append(b);
    return b;
}

QPushButton* ItemChoiceWindow::button(const QString& caption) const {
    for (QPushButton* b : buttons_)
        if (b->text() == caption)
            return b;
    return nullptr;
}

void ItemChoiceWindow::showLists() {
    fillList(available_, editor_.availableTexts(), editor_.availableCurrent());
    fillList(chosen_, editor_.chosenTexts(), editor_.chosenCurrent());
}

// The lists are redrawn before the message appears, so they already match the editor while the
// user reads it. An empty message means there is nothing to tell.
void ItemChoiceWindow::report(const QString& message) {
    showLists();
    if (!message.isEmpty())
        showUserMessage(MessageKind::Information, message);
}

void ItemChoiceWindow::choose() {
    report(editor_.choose());
}

void ItemChoiceWindow::release() {
    report(editor_.release());
}

void ItemChoiceWindow::releaseAll() {
    editor_.releaseAll();
    showLists();
}

void ItemChoiceWindow::moveToTop() {
    editor_.moveToTop();
    showLists();
}

void ItemChoiceWindow::moveUp() {
    editor_.moveUp();
    showLists();
}

void ItemChoiceWindow::moveDown() {
    editor_.moveDown();
    showLists();
}

void ItemChoiceWindow::moveToBottom() {
    editor_.moveToBottom();
    showLists();
}

void ItemChoiceWindow::save() {
    // The choice holds for this session even when the file is held by
    // another program; the file's own message says so.
    editor_.save(parameters_, parameterPath_);
    accept();
}

// Writes the table in memory only, without the parameter file that save also passes on. accept()
// makes exec() return Accepted in both cases.
void ItemChoiceWindow::apply() {
    editor_.apply(parameters_);
    accept();
}

bool chooseShownItems(QWidget* parent, ItemChoiceTarget target, ParameterTable& parameters,
                      int maxItems) {
    // The window keeps a reference to the table, which is sound here because exec() returns before
    // the window goes out of scope.
    ItemChoiceWindow window(target, parameters, maxItems, parent);
    return window.exec() == QDialog::Accepted;
}

} // namespace m27
