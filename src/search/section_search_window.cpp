/*
 * Asks for a census number and closes with OK only once the tables hold it. The chosen kind and
 * census together decide the caption, the length of the number and the history list, which are set
 * again when the kind changes or the window is shown. A search pads the number, looks it up by the
 * census, keeps the result in the window and then records the typed text in the history. The store
 * must be set before a search can succeed.
 */
#include "search/section_search_window.h"

#include "core/user_message.h"
#include "search/enter_key.h"
#include "search/search_history.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace m27 {

namespace {

constexpr SectionNumberKind kKinds[] = {
    SectionNumberKind::BasicSection, SectionNumberKind::RoadCondition,
    SectionNumberKind::TrafficVolume, SectionNumberKind::TravelSpeed};

} // namespace

SectionSearchWindow::SectionSearchWindow(QWidget* parent) : QDialog(parent) {
    auto* layout = new QVBoxLayout(this);
    panel_ = new QGroupBox;
    auto* panelLayout = new QVBoxLayout(panel_);
    auto* kindBox = new QGroupBox(QStringLiteral("検索区間指定"));
    auto* kindLayout = new QVBoxLayout(kindBox);
    kinds_ = new QButtonGroup(this);
    for (SectionNumberKind kind : kKinds) {
        auto* button = new QRadioButton(sectionNumberKindText(kind));
        // The button's id is the kind's value, which is what lets `kind()` turn the checked id
        // straight back into a kind.
        kinds_->addButton(button, int(kind));
        kindLayout->addWidget(button);
    }
    kinds_->button(0)->setChecked(true);
    panelLayout->addWidget(kindBox);
    kindLabel_ = new QLabel;
    panelLayout->addWidget(kindLabel_);
    number_ = new QComboBox;
    number_->setEditable(true);
    // Enter would otherwise add the typed text to the list, which is meant to hold the stored
    // history alone.
    number_->setInsertPolicy(QComboBox::NoInsert);
    number_->lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), number_));
    panelLayout->addWidget(number_, 0, Qt::AlignLeft);
    layout->addWidget(panel_);

    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    layout->addWidget(buttons);
    connect(ok, &QPushButton::clicked, this, &SectionSearchWindow::search);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(kinds_, &QButtonGroup::idClicked, this, &SectionSearchWindow::kindChosen);
    onEnterKey(number_->lineEdit(), [this] { search(); });
    // Both calls fill in the captions, label and length for the first kind. No store is set yet,
    // so the history list stays empty until the window is shown.
    setPreviousCensus(false);
    kindChosen();
}

// Changes the captions but does not reload the history. The list of the other census appears at
// the next `kindChosen()`, which showing the window brings about.
void SectionSearchWindow::setPreviousCensus(bool previous) {
    previous_ = previous;
    setWindowTitle(previous ? QStringLiteral("H22区間番号検索")
                            : QStringLiteral("H27区間番号検索"));
    panel_->setTitle(previous ? QStringLiteral("H22区間番号から検索")
                              : QStringLiteral("H27区間番号から検索"));
}

SectionNumberKind SectionSearchWindow::kind() const {
    // `checkedId()` is -1 when no button is checked; that counts as the basic section.
    return SectionNumberKind(qMax(0, kinds_->checkedId()));
}

void SectionSearchWindow::setKind(SectionNumberKind kind) {
    kinds_->button(int(kind))->setChecked(true);
    // Checking a button from code does not emit `idClicked`, so the rest of the window is brought
    // into line here.
    kindChosen();
}

void SectionSearchWindow::kindChosen() {
    const SectionNumberKind k = kind();
    kindLabel_->setText(sectionNumberKindText(k));
    // The length goes from 11 to 10 when a unit kind is chosen, so an 11-digit number loses its
    // last digit.
    number_->lineEdit()->setMaxLength(sectionNumberLength(k));
    number_->setFixedWidth(k == SectionNumberKind::BasicSection ? 125 : 110);
    loadHistory();
    number_->setFocus();
}

void SectionSearchWindow::loadHistory() {
    // Clearing the list also empties the field, and filling it puts the newest entry there. The
    // typed text is therefore kept aside and put back at the end.
    const QString text = number_->currentText();
    number_->clear();
    if (store_)
        number_->addItems(
            searchHistory(*store_, searchHistoryKey(sectionNumberHistoryField(kind(), previous_))));
    number_->setEditText(text.left(sectionNumberLength(kind())));
}

void SectionSearchWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Reloads the history on each showing, so entries stored since then are offered, and gives the
    // number field the focus.
    kindChosen();
}

bool SectionSearchWindow::search() {
    if (!store_)
        return false;
    const SectionNumberKind k = kind();
    const QString number = paddedSectionNumber(number_->currentText(), k);
    // Both results are emptied first, so a search that fails does not leave the result of an
    // earlier one behind.
    foundSection_.clear();
    foundPoint_.reset();
    if (previous_) {
        foundPoint_ = findFy2010Section(*store_, k, number);
        if (!foundPoint_) {
            showUserMessage(MessageKind::Information, sectionNumberMissingMessage(k, true));
            return false;
        }
        // An approximate point still counts as found: the message tells the user, and the search
        // goes on to accept.
        if (foundPoint_->approximate)
            showUserMessage(MessageKind::Information, kPreviousSectionApproximateMessage);
        // For FY2010 this is the padded number that was searched, while for FY2015 it is the basic
        // section, which for a unit differs from the number typed.
        foundSection_ = number;
    } else {
        const std::optional<QString> section = findFy2015Section(*store_, k, number);
        if (!section) {
            showUserMessage(MessageKind::Information, sectionNumberMissingMessage(k, false));
            return false;
        }
        foundSection_ = *section;
    }
    // Reached only when the number was found, so missing numbers do not enter the history. The
    // text is stored as typed, without the added zeros. The result of the write is not looked at:
    // a history that could not be written does not keep the window open.
    addToSearchHistory(*store_, searchHistoryKey(sectionNumberHistoryField(k, previous_)),
                       number_->currentText());
    accept();
    return true;
}

} // namespace m27
