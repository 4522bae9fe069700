/*
 * Runs a modal search by part of a name, with the lookup, the history field and the message
 * wording left to the derived class. search fills hits_ and the result list together, and choose
 * turns the selected entry into chosen_ and accepts. The history list is reloaded on each showing
 * and after each search with hits.
 */
#include "search/name_search_window.h"

#include "core/user_message.h"
#include "search/enter_key.h"
#include "search/search_history.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace m27 {

namespace {

constexpr int kMostNameLength = 40; // characters of the name field

} // namespace

NameSearchWindow::NameSearchWindow(const Texts& texts, QWidget* parent)
    : QDialog(parent), notChosenMessage_(texts.notChosenMessage) {
    setWindowTitle(texts.title);
    setModal(true);

    name_ = new QComboBox;
    name_->setEditable(true);
    name_->setInsertPolicy(QComboBox::NoInsert);
    name_->lineEdit()->setMaxLength(kMostNameLength);
    name_->setMinimumWidth(260);
    auto* searchButton = new QPushButton(QStringLiteral("名称検索"));
    // Push buttons in a dialog are auto-default and would take over Enter when focused; this keeps
    // OK the default.
    searchButton->setAutoDefault(false);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(name_, 1);
    nameRow->addWidget(searchButton);

    results_ = new QComboBox;
    results_->setMinimumWidth(360);
    status_ = new QLabel;

    form_ = new QFormLayout;
    form_->addRow(texts.nameLabel, nameRow);
    form_->addRow(results_);
    form_->addRow(status_);

    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form_);
    layout->addWidget(buttons);

    connect(searchButton, &QPushButton::clicked, this, &NameSearchWindow::search);
    // Enter searches from the name field but chooses from the result list, and in neither case
    // reaches the default button.
    onEnterKey(name_->lineEdit(), [this] { search(); });
    onEnterKey(results_, [this] { choose(); });
    connect(ok, &QPushButton::clicked, this, &NameSearchWindow::choose);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QString NameSearchWindow::status() const {
    return status_->text();
}

void NameSearchWindow::loadHistory() {
    // clear also empties the edit text, and adding items puts the first one there, so the typed
    // text is saved here and restored last.
    const QString text = name_->currentText();
    name_->clear();
    if (store_)
        name_->addItems(searchHistory(*store_, searchHistoryKey(historyField())));
    name_->setEditText(text);
}

void NameSearchWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    loadHistory();
    name_->setFocus();
}

bool NameSearchWindow::search() {
    const QString text = name_->currentText();
    status_->setText(text + QStringLiteral("を検索中"));
    // Paints at once, since the search below holds up the event loop.
    status_->repaint();
    if (text.isEmpty()) {
        status_->setText(kNoSearchNameMessage);
        return false;
    }
    // List and hits_ are emptied and filled together: choose uses the index in the list as the
    // index in hits_.
    results_->clear();
    hits_.clear();
    if (!store_)
        return false;
    PlaceSearchResult result = find(*store_, text);
    hits_ = std::move(result.hits);
    for (const PlaceHit& hit : hits_)
        results_->addItem(hit.text);
    if (hits_.empty()) {
        status_->setText(QStringLiteral("［") + text + QStringLiteral("]はありません。"));
        return false;
    }
    if (result.truncated)
        showUserMessage(MessageKind::Information, truncatedHitsMessage(searchesPlaces()));
    status_->setText(QString::number(hits_.size()) + QStringLiteral("件　見つかりました。"));
    results_->setCurrentIndex(0);
    results_->setFocus();
    // Only a name that found something enters the history.
    addToSearchHistory(*store_, searchHistoryKey(historyField()), text);
    loadHistory();
    return true;
}

bool NameSearchWindow::choose() {
    // Cleared first, so that a failed attempt does not leave an earlier choice behind.
    chosen_.reset();
    const int index = results_->currentIndex();
    // The index is -1 while the list is empty. A hit for which placeHitPoint gives no point is
    // also treated as not chosen.
    if (index >= 0 && index < int(hits_.size()))
        chosen_ = placeHitPoint(hits_[size_t(index)]);
    if (!chosen_) {
        showUserMessage(MessageKind::Information, notChosenMessage_);
        return false;
    }
    // Keeps the old hit count from showing at the next opening.
    status_->clear();
    accept();
    return true;
}

} // namespace m27
