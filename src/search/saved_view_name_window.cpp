/*
 * Asks for the name of a view, either for saving, with an editable list of the names in use, or
 * for renaming, with a plain field. Both inputs exist from the start, and renaming_ decides which
 * one gets the focus and is read by name(). A caller picks the mode before exec() and reads name()
 * once the window is accepted; OK and Enter go through confirm(), which refuses an empty text.
 */
#include "search/saved_view_name_window.h"

#include "core/user_message.h"
#include "search/enter_key.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace m27 {

namespace {

constexpr int kMostNameLength = 50; // characters of `POS_NAME`

} // namespace

SavedViewNameWindow::SavedViewNameWindow(QWidget* parent) : QDialog(parent) {
    setModal(true);
    list_ = new QComboBox;
    list_->setEditable(true);
    // By default Enter in an editable combo box adds the typed text to its list; the entries here
    // must stay the names passed in.
    list_->setInsertPolicy(QComboBox::NoInsert);
    list_->lineEdit()->setMaxLength(kMostNameLength);
    list_->setMinimumWidth(300);
    edit_ = new QLineEdit;
    edit_->setMaxLength(kMostNameLength);
    edit_->setMinimumWidth(300);

    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton(QStringLiteral("ＯＫ"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("表示位置登録名")));
    layout->addWidget(list_);
    layout->addWidget(edit_);
    layout->addWidget(buttons);

    connect(ok, &QPushButton::clicked, this, &SavedViewNameWindow::confirm);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    onEnterKey(list_->lineEdit(), [this] { confirm(); });
    onEnterKey(edit_, [this] { confirm(); });
    // Hides one of the two inputs from the start, so the window is in a complete state even before
    // a caller prepares it.
    prepareForSaving({});
}

void SavedViewNameWindow::prepareForSaving(const QStringList& savedNames) {
    renaming_ = false;
    setWindowTitle(QStringLiteral("表示位置保存"));
    list_->clear();
    list_->addItems(savedNames);
    // Filling an empty combo box makes its first entry current and copies it into the edit field.
    // Without this line, pressing Enter at once would pick that saved view for replacement.
    list_->setEditText(QString());
    list_->show();
    edit_->hide();
}

void SavedViewNameWindow::prepareForRenaming(const QString& name) {
    renaming_ = true;
    setWindowTitle(QStringLiteral("名前の変更"));
    edit_->setText(name);
    edit_->show();
    list_->hide();
}

QString SavedViewNameWindow::name() const {
    return renaming_ ? edit_->text() : list_->currentText();
}

void SavedViewNameWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (renaming_)
        edit_->setFocus();
    else
        list_->setFocus();
}

bool SavedViewNameWindow::confirm() {
    if (name().isEmpty()) {
        showUserMessage(MessageKind::Information, QStringLiteral("登録名が入力されていません。"));
        return false;
    }
    accept();
    return true;
}

} // namespace m27
