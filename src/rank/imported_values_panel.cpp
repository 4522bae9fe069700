/*
 * Shows a table of values in a read-only grid and changes it through import and delete-all. An
 * import passes the chosen file to the table's own import function, sends progress to the status
 * bar, reloads the model and then reports the outcome. valuesChanged is sent only when neither
 * reading nor writing failed. setStore must supply a store first, since without one both commands
 * return before touching the data.
 */
#include "rank/imported_values_panel.h"

#include "core/file_in_use.h"
#include "core/user_message.h"
#include "rank/paged_table_model.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace m27 {

ImportedValuesPanel::ImportedValuesPanel(const QString& caption, PagedTableModel* model,
                                         ValueTable table, const std::vector<int>& columnWidths,
                                         QWidget* parent)
    : QGroupBox(caption, parent), model_(model), table_(std::move(table)) {
    // Parenting hands the model to the panel, which deletes it on its own destruction.
    model_->setParent(this);
    view_ = new QTableView;
    // The model comes before the widths, as the header has no columns to size until then.
    view_->setModel(model_);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->verticalHeader()->hide();
    QFont headerFont(QStringLiteral("ＭＳ Ｐゴシック"), 10);
    headerFont.setBold(true);
    view_->horizontalHeader()->setFont(headerFont);
    // Widths of 80 and 60 give a minimum of 110 + 80 + 60 = 250 pixels.
    int minimumWidth = 110;
    for (int column = 0; column < int(columnWidths.size()); ++column) {
        view_->setColumnWidth(column, columnWidths[std::size_t(column)]);
        minimumWidth += columnWidths[std::size_t(column)];
    }
    view_->horizontalHeader()->setStretchLastSection(true);
    view_->setMinimumWidth(minimumWidth);
    auto* importButton = new QPushButton(QStringLiteral("< データ取込 >"));
    auto* removeAllButton = new QPushButton(QStringLiteral("全削除 >>"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(importButton);
    buttons->addWidget(removeAllButton);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_, 1);
    layout->addLayout(buttons);

    connect(importButton, &QPushButton::clicked, this, [this] {
        emit statusChanged(QString());
        const QString path = chooseImportFile ? chooseImportFile() : QString();
        if (!path.isEmpty())
            importFile(path);
    });
    connect(removeAllButton, &QPushButton::clicked, this, &ImportedValuesPanel::removeAll);
}

void ImportedValuesPanel::setStore(TableStore* store) {
    store_ = store;
    model_->setStore(store);
}

void ImportedValuesPanel::importFile(const QString& path) {
    // Returns before importRunning(true), so a refused file leaves no signal waiting for its
    // false.
    if (!store_ || !checkInputNotInUse(path))
        return;
    emit importRunning(true);
    emit statusChanged(importProgressText(0));
    // The model stays detached while the import runs and is reloaded whether it succeeds or fails.
    model_->detach();
    const ValueImport result = table_.import(*store_, path, [this](int lines) {
        emit statusChanged(importProgressText(lines));
        // Lets the status text repaint during a long import but also lets user input through,
        // which is why importRunning is sent first.
        QApplication::processEvents();
        return true;
    });
    model_->reload();
    // Sent before the result is looked at, so the early returns below cannot leave the window
    // marked as importing.
    emit importRunning(false);
    if (result.readFailed) {
        emit statusChanged(QString());
        showUserMessage(MessageKind::Error,
                        QStringLiteral("ファイル「%1」を読み込めません").arg(path));
        return;
    }
    if (result.writeFailed) {
        emit statusChanged(QString());
        showUserMessage(MessageKind::Error, QStringLiteral("取込データを保存できませんでした。"));
        return;
    }
    emit valuesChanged();
    emit statusChanged(importStatusText(result.report.counts));
    if (result.report.counts.errors > 0 && showImportErrorList)
        showImportErrorList(result.report);
}

void ImportedValuesPanel::removeAll() {
    emit statusChanged(QString());
    if (!store_)
        return;
    // An empty table ends here with a notice, before the user is asked to confirm anything.
    if (!table_.hasValues(*store_)) {
        showUserMessage(MessageKind::Information,
                        QStringLiteral("データが登録されていないため、\r\n"
                                       "削除する必要はありません。"));
        return;
    }
    if (!(confirm && confirm(QStringLiteral("取込データを全て削除します。\r\n"
                                            "本当によろしいですか？"))))
        return;
    const WriteResult removed = table_.removeAll(*store_);
    // Reloaded before the result is checked, so the grid is refreshed after a failed delete too.
    model_->reload();
    if (!removed) {
        showUserMessage(MessageKind::Error, QStringLiteral("取込データを削除できませんでした。"));
        return;
    }
    emit valuesChanged();
    emit statusChanged(QStringLiteral("取込データを全て削除しました。"));
}

bool ImportedValuesPanel::showRowOfKey(const QStringList& key) {
    const int row = model_->rowOfKey(key);
    if (row < 0)
        return false;
    view_->selectRow(row);
    view_->scrollTo(model_->index(row, 0));
    return true;
}

} // namespace m27
