/*
 * Shows the links of one section in a read-only grid, reports the link behind a double-clicked
 * cell by a signal and writes the grid to a CSV file. showSection() keeps the grid in shown_, and
 * both chooseCell() and writeOutput() work from that copy, so the file and the located link match
 * what is on screen. Without a store the grid has only headings and an empty row, and
 * double-clicks do nothing.
 */
#include "views/correspondence_window.h"

#include "core/cp932_codec.h"
#include "core/file_in_use.h"
#include "core/user_message.h"
#include "export/csv_save_dialog.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace m27 {

namespace {

constexpr int kRowHeight = 18; // [px]
// The order column, then six columns for each side; together 496 px before any widening.
constexpr std::array<int, kCorrespondenceColumns> kColumnWidths = {24, 48, 32, 40, 40, 40, 32,
                                                                   48, 40, 40, 40, 40, 32}; // [px]

const QString kOutputFileName = QStringLiteral("対応テーブルリスト.csv");

} // namespace

CorrespondenceWindow::CorrespondenceWindow(QWidget* parent) : PlacedWindow(parent, Qt::Tool) {
    setWindowTitle(QStringLiteral("対応テーブルリスト"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);

    auto* top = new QHBoxLayout;
    sectionLabel_ = new QLabel;
    sectionLabel_->setAutoFillBackground(true);
    sectionLabel_->setStyleSheet(QStringLiteral("QLabel { color: white; background: navy; }"));
    sectionLabel_->setMinimumWidth(120);
    sectionLabel_->setContentsMargins(4, 2, 4, 2);
    top->addWidget(sectionLabel_);
    top->addStretch();
    outputButton_ = new QPushButton(QStringLiteral("テキスト出力"));
    top->addWidget(outputButton_);
    layout->addLayout(top);

    grid_ = new QTableWidget(0, kCorrespondenceColumns);
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    // The style's minimum row height can exceed 18 px and would then keep the rows taller, so it
    // is set first.
    grid_->verticalHeader()->setMinimumSectionSize(kRowHeight);
    grid_->verticalHeader()->setDefaultSectionSize(kRowHeight);
    for (int c = 0; c < kCorrespondenceColumns; ++c)
        grid_->setColumnWidth(c, kColumnWidths[size_t(c)]);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(grid_, 1);

    connect(outputButton_, &QPushButton::clicked, this, &CorrespondenceWindow::writeOutput);
    connect(grid_, &QTableWidget::cellDoubleClicked, this, &CorrespondenceWindow::chooseCell);

    // writeOutput() calls the two steps through these functions and takes an empty path to mean
    // that no file was chosen.
    chooseOutputFile = [this](const QString& proposed) { return chooseCsvFile(this, proposed); };
    // The viewer goes on whether or not a program opens the file.
    openFile = [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };

    const CorrespondenceTableSettings defaults;
    resize(defaults.width, defaults.height);
    // Comes last because it fills the label and the grid created above.
    showSection(QString());
}

void CorrespondenceWindow::showSection(const QString& sectionNumber) {
    shown_ = store_ ? correspondenceGrid(*store_, sectionNumber)
                    : emptyCorrespondenceGrid(sectionNumber);
    sectionLabel_->setText(sectionNumber);
    // The old items are deleted here; the grid takes ownership of each new item passed to
    // setItem().
    grid_->clearContents();
    grid_->setRowCount(int(shown_.rows.size()));
    const QBrush headingBackground = palette().button();
    for (size_t r = 0; r < shown_.rows.size(); ++r)
        for (size_t c = 0; c < shown_.rows[r].size(); ++c) {
            auto* item = new QTableWidgetItem(shown_.rows[r][c]);
            item->setTextAlignment(Qt::AlignCenter);
            if (r < kCorrespondenceHeadingRows) {
                item->setBackground(headingBackground);
                // Enabled but not selectable, so the row selection passes over the headings.
                item->setFlags(Qt::ItemIsEnabled);
            }
            grid_->setItem(int(r), int(c), item);
        }
    // The widths are the least each column takes; a six-digit mesh code in
    // the screen's font may need more.
    for (int c = 0; c < kCorrespondenceColumns; ++c) {
        // Measured first, then raised to the least width: contents needing 55 px widen a 48 px
        // column to 55, while contents needing 30 px leave it at 48.
        grid_->resizeColumnToContents(c);
        grid_->setColumnWidth(c, qMax(kColumnWidths[size_t(c)], grid_->columnWidth(c)));
    }
}

// Qt's signal passes the row before the column, while correspondenceLinkAt() takes the column
// first; both are int, so a mix-up would still compile.
void CorrespondenceWindow::chooseCell(int row, int column) {
    if (!store_)
        return;
    // A cell that names no known node locates nothing; the map stays as it is.
    if (const std::optional<CorrespondenceLink> link =
            correspondenceLinkAt(*store_, shown_, column, row))
        emit linkChosen(link->meshCode, link->linkNumber, link->world.x, link->world.y);
}

void CorrespondenceWindow::writeOutput() {
    const QString path = chooseOutputFile(kOutputFileName);
    // The check comes before the write, so a file reported as in use is not written to.
    if (path.isEmpty() || !checkOutputNotInUse(path))
        return;
    const cp932::WriteResult written = cp932::writeText(path, correspondenceText(shown_));
    if (!written.ok) {
        showUserMessage(MessageKind::Error, written.error);
        return;
    }
    // Reached only after a successful write.
    openFile(path);
}

void CorrespondenceWindow::applySettings(const CorrespondenceTableSettings& settings) {
    // The arguments go by position, with top before left, in the same order as in storeSettings().
    applyPlacement(settings.width, settings.height, settings.top, settings.left);
}

void CorrespondenceWindow::storeSettings(CorrespondenceTableSettings& settings) const {
    storePlacement(settings.width, settings.height, settings.top, settings.left);
}

void CorrespondenceWindow::closeEvent(QCloseEvent* event) {
    // The base class finishes its own handling before listeners hear closed().
    PlacedWindow::closeEvent(event);
    emit closed();
}

} // namespace m27
