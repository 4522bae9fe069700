#pragma once

#include "export/import_error_list.h"
#include "rank/named_rank_window.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QStringList>
#include <QTableWidget>
#include <vector>

namespace m27::test {

// What the tests of a rank window over named class sets answer in place of
// its dialogs: every question is recorded and answered yes, every list of
// rejected lines recorded.
struct NamedRankWindowAnswers {
    explicit NamedRankWindowAnswers(NamedRankWindow& window) {
        window.confirm = [this](const QString& question) {
            questions << question;
            return true;
        };
        window.showImportErrorList = [this](const ImportErrorList& list) {
            shownErrors.push_back(list);
        };
    }
    NamedRankWindowAnswers(const NamedRankWindowAnswers&) = delete;
    NamedRankWindowAnswers& operator=(const NamedRankWindowAnswers&) = delete;

    QStringList questions;
    std::vector<ImportErrorList> shownErrors;
};

// A left click on a cell of a class grid, pressed and released.
inline void clickCell(QTableWidget* grid, int row, int column) {
    const QPoint at = grid->visualRect(grid->model()->index(row, column)).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(grid->viewport(), &event);
    }
}

} // namespace m27::test
