/*
 * Runs the suggestion search on each edit and shows the texts in a completer popup. The
 * suggestions stay in a vector beside the popup's texts, so a chosen text is led back to its
 * suggestion before `chosen` is emitted. The text last looked up is remembered, which lets Enter
 * reuse the list or renew it when the field has changed since.
 */
#include "search/search_box_widget.h"

#include "core/user_message.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QStringListModel>

namespace m27 {

SearchBoxWidget::SearchBoxWidget(QWidget* parent) : QLineEdit(parent) {
    setPlaceholderText(QStringLiteral("区間番号・メッシュ・地名・施設名"));
    setMaxLength(kMostCharacters);
    setClearButtonEnabled(true);
    model_ = new QStringListModel(this);
    completer_ = new QCompleter(model_, this);
    // The search has already matched the entries. Filtering by the typed beginning would hide
    // them, since their texts start with a label such as "地名".
    completer_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    completer_->setMaxVisibleItems(12);
    completer_->setWidget(this);
    // `textEdited` is not emitted when the program sets the text, so the suggestions can then be
    // for an older text.
    connect(this, &QLineEdit::textEdited, this, &SearchBoxWidget::refresh);
    connect(this, &QLineEdit::returnPressed, this, &SearchBoxWidget::goToFirst);
    connect(completer_, qOverload<const QString&>(&QCompleter::activated), this,
            &SearchBoxWidget::choose);
}

void SearchBoxWidget::refresh() {
    lookedUp_ = text();
    // Without a store the list is simply empty, and the popup is hidden below.
    suggestions_ = store_ ? searchSuggestions(*store_, lookedUp_) : std::vector<SearchSuggestion>{};
    QStringList texts;
    for (const SearchSuggestion& s : suggestions_)
        texts << s.text;
    model_->setStringList(texts);
    if (texts.isEmpty())
        completer_->popup()->hide();
    else if (hasFocus())
        completer_->complete();
}

void SearchBoxWidget::goToFirst() {
    if (text().trimmed().isEmpty())
        return;
    // Renews the list when the text was set without an edit, so that Enter does not go to a
    // suggestion for an older text.
    if (lookedUp_ != text())
        refresh();
    completer_->popup()->hide();
    if (suggestions_.empty()) {
        showUserMessage(MessageKind::Information,
                        QStringLiteral("「%1」に該当する区間、メッシュ、地名、施設はありません。")
                            .arg(text().trimmed()));
        return;
    }
    emit chosen(suggestions_.front());
}

void SearchBoxWidget::choose(const QString& text) {
    for (const SearchSuggestion& s : suggestions_) {
        // The completer hands back only the text, so the suggestion is found again by comparing
        // it.
        if (s.text == text) {
            emit chosen(s);
            return;
        }
    }
}

} // namespace m27
