#pragma once

#include "search/search_box.h"

#include <QLineEdit>
#include <vector>

class QCompleter;
class QStringListModel;

namespace m27 {

class TableStore;

// The search box of the tool bar: the places the text may mean drop down as
// the user types; choosing one, or Enter for the first, hands it on.
class SearchBoxWidget : public QLineEdit {
    Q_OBJECT
public:
    explicit SearchBoxWidget(QWidget* parent = nullptr);

    void setStore(const TableStore* store) { store_ = store; }
    const std::vector<SearchSuggestion>& suggestions() const { return suggestions_; }
    // Looks the text up again and drops the list down.
    void refresh();
    // Enter: the first suggestion, or a message when there is none.
    void goToFirst();

    static constexpr int kMostCharacters = 60;

signals:
    void chosen(const SearchSuggestion& suggestion);

private:
    void choose(const QString& text);

    const TableStore* store_ = nullptr;
    QCompleter* completer_ = nullptr;
    QStringListModel* model_ = nullptr;
    std::vector<SearchSuggestion> suggestions_;
    QString lookedUp_; // the text the suggestions are for
};

} // namespace m27
