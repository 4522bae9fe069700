#include "export/import_error_window.h"

#include "core/cp932_codec.h"
#include "core/file_in_use.h"
#include "core/user_message.h"
#include "export/csv_save_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace m27 {

namespace {

const char* const kCountCaptions[] = {"処理件数：", "追加件数：", "更新件数：", "エラー件数："};

Qt::Alignment cellAlignment(int column) {
    switch (column) {
    case 0:
        return Qt::AlignCenter;
    case 1:
    case 2:
    case 4:
        return Qt::AlignRight | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace

ImportErrorWindow::ImportErrorWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("データ取込時エラーリスト"));
    setModal(true);
    setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));

    grid_ = new QTableWidget(0, kImportErrorColumns);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(18);
    QFont headingFont(QStringLiteral("ＭＳ Ｐゴシック"), 10);
    headingFont.setBold(true);
    grid_->horizontalHeader()->setFont(headingFont);
    grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);

    auto* counts = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        countLabels_[i] = new QLabel;
        counts->addWidget(new QLabel(QString::fromUtf8(kCountCaptions[i])));
        counts->addWidget(countLabels_[i]);
        counts->addSpacing(12);
    }
    counts->addStretch();

    auto* exportButton = new QPushButton(QStringLiteral("データ出力 >>"));
    auto* closeButton = new QPushButton(QStringLiteral("閉じる(&C)"));
    counts->addWidget(exportButton);
    counts->addWidget(closeButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(counts);
    layout->addWidget(grid_);
    resize(700, 420);

    connect(exportButton, &QPushButton::clicked, this, &ImportErrorWindow::exportList);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
}

void ImportErrorWindow::setList(ImportErrorList list) {
    list_ = std::move(list);
    const QStringList headings = importErrorHeadings(list_.kind);
    grid_->setHorizontalHeaderLabels(headings);
    const std::vector<int> widths = importErrorColumnWidths(list_.kind);
    for (int column = 0; column < kImportErrorColumns; ++column) {
        grid_->setColumnWidth(column, widths[column]);
        grid_->setColumnHidden(column, isImportErrorColumnHidden(list_.kind, column));
    }

    QFont numberFont = font();
    numberFont.setBold(true);
    grid_->setRowCount(int(list_.rows.size()));
    for (int row = 0; row < grid_->rowCount(); ++row) {
        const QStringList cells = importErrorCells(list_.rows[row], row);
        for (int column = 0; column < kImportErrorColumns; ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            item->setTextAlignment(cellAlignment(column));
            if (column == 0)
                item->setFont(numberFont);
            grid_->setItem(row, column, item);
        }
    }

    const int counts[] = {list_.counts.lines, list_.counts.added, list_.counts.updated,
                          list_.counts.errors};
    for (int i = 0; i < 4; ++i)
        countLabels_[i]->setText(QString::number(counts[i]));
}

QString ImportErrorWindow::writeCsv(const QString& path) const {
    const cp932::WriteResult written = cp932::writeLines(path, importErrorCsvLines(list_));
    return written.ok ? QString() : written.error;
}

void ImportErrorWindow::exportList() {
    const QString path = chooseCsvFile(this, importErrorFileName(list_.kind));
    if (path.isEmpty() || !checkOutputNotInUse(path))
        return;
    const QString failure = writeCsv(path);
    if (!failure.isEmpty()) {
        showUserMessage(MessageKind::Error, failure);
        return;
    }
    showUserMessage(MessageKind::Information, QStringLiteral("出力しました。"));
}

void showImportErrors(QWidget* parent, const ImportErrorList& list) {
    ImportErrorWindow window(parent);
    window.setList(list);
    window.exec();
}

} // namespace m27
