/*
 * Shows the attributes of one link in a two-column grid inside a small tool window of fixed size.
 * The constructor creates every cell once, and showLink later only replaces their texts with the
 * rows built from the store. The in-house flag decides both the number of grid rows and the rows
 * requested, so the two agree. The store has to be set before showLink, otherwise the grid is
 * emptied.
 */
#include "views/link_information_window.h"

#include "core/text_trim.h"
#include "views/link_information.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace m27 {

namespace {

constexpr int kRowHeight = 19;         // [px]
constexpr int kLabelColumnWidth = 150; // [px]
constexpr int kValueColumnWidth = 190; // [px]
const QString kFontFamily = QStringLiteral("ＭＳ Ｐゴシック");

} // namespace

LinkInformationWindow::LinkInformationWindow(bool inHouse, QWidget* parent)
    : PlacedWindow(parent, Qt::Tool | Qt::WindowStaysOnTopHint), inHouse_(inHouse) {
    setWindowTitle(QStringLiteral("リンク情報"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    // Holds the window at the size its contents ask for, so the user can't resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    const int rows = inHouse ? kLinkInfoInHouseRows : kLinkInfoRows;
    grid_ = new QTableWidget(rows, 2);
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    // A style's own minimum may exceed 19 pixels, so it is lowered too. The grid height computed
    // below counts on rows of exactly kRowHeight.
    grid_->verticalHeader()->setMinimumSectionSize(kRowHeight);
    grid_->verticalHeader()->setDefaultSectionSize(kRowHeight);
    grid_->setColumnWidth(0, kLabelColumnWidth);
    grid_->setColumnWidth(1, kValueColumnWidth);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int frame = 2 * grid_->frameWidth();
    // Scroll bars are off, so the grid must fit its rows exactly. Eight rows need 8 * 19 = 152
    // pixels and twelve need 228, plus the frame on both sides.
    grid_->setFixedSize(kLabelColumnWidth + kValueColumnWidth + frame, rows * kRowHeight + frame);
    QFont labelFont(kFontFamily, 10);
    labelFont.setBold(true);
    const QFont valueFont(kFontFamily, 10);
    // Every cell gets its item here, because showLink calls item() without testing for null. The
    // table owns the items.
    for (int r = 0; r < rows; ++r) {
        auto* label = new QTableWidgetItem;
        label->setFont(labelFont);
        grid_->setItem(r, 0, label);
        auto* value = new QTableWidgetItem;
        value->setFont(valueFont);
        grid_->setItem(r, 1, value);
    }
    layout->addWidget(grid_);
    if (inHouse)
        connect(grid_, &QTableWidget::cellPressed, this, &LinkInformationWindow::copyCell);

    auto* buttons = new QHBoxLayout;
    auto* close = new QPushButton(QStringLiteral("閉じる(&C)"));
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // Escape and the button both go through close(), and so both reach closeEvent.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

void LinkInformationWindow::showLink(const QString& meshCode, const QString& linkNumber,
                                     const QString& sectionNumber) {
    std::vector<LinkInfoRow> rows;
    if (store_)
        rows = linkInformationRows(*store_, {meshCode, linkNumber, sectionNumber, inHouse_});
    // Runs over the whole grid and not just the rows received, so without a store no text of an
    // earlier link stays behind.
    for (int r = 0; r < grid_->rowCount(); ++r) {
        const bool known = size_t(r) < rows.size();
        grid_->item(r, 0)->setText(known ? rows[size_t(r)].label : QString());
        grid_->item(r, 1)->setText(known ? rows[size_t(r)].value : QString());
    }
}

void LinkInformationWindow::copyCell(int row, int column) {
    // Values start with a blank meant for display, so the text goes through trimText first.
    if (const QTableWidgetItem* item = grid_->item(row, column))
        QGuiApplication::clipboard()->setText(trimText(item->text()));
}

void LinkInformationWindow::applySettings(const LinkInfoSettings& settings) {
    // The contents fix the size, so the current size hint is used and the stored width and height
    // are ignored.
    const QSize size = sizeHint();
    applyPlacement(size.width(), size.height(), settings.top, settings.left);
}

void LinkInformationWindow::storeSettings(LinkInfoSettings& settings) const {
    int w = 0;
    int h = 0;
    storePlacement(w, h, settings.top, settings.left);
    settings.width = w;
    settings.height = h;
}

void LinkInformationWindow::closeEvent(QCloseEvent* event) {
    // Returns to the normal state before the base class handles the close, so that a position read
    // from then on belongs to the normal window.
    if (isMinimized() || isMaximized())
        showNormal();
    PlacedWindow::closeEvent(event);
}

} // namespace m27
