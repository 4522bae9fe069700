/*
 * Runs the modal dialog that looks up a node or link. The OK button and Enter in the node field
 * both lead to choose(), which hands the two fields' text to searchNode() and accepts the window
 * only on a hit. The store has to be set first, since without it choose() just returns false. The
 * accessors read result_, which is replaced only on success, so a failed search leaves the
 * previous find in place.
 */
#include "search/node_search_window.h"

#include "core/user_message.h"
#include "search/enter_key.h"
#include "views/code_field.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace m27 {

NodeSearchWindow::NodeSearchWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("ノード番号検索"));
    setModal(true);

    mesh_ = newCodeField(6);
    node_ = newCodeField(kLinkNumberLength);
    // Eight characters, so OK on the untouched text runs a link search, not a node search.
    node_->setText(QStringLiteral("00000000"));

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("2次メッシュコード(6桁)")), 0, 0);
    fields->addWidget(mesh_, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("ノード番号A,B")), 1, 0);
    fields->addWidget(node_, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("ノードを検索する場合は 4桁を入力")), 2, 0, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("リンクを検索する場合は 8桁を入力")), 3, 0, 1, 2);

    auto* buttons = new QDialogButtonBox;
    ok_ = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    ok_->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);

    // OK accepts only through choose(); the button box's own accept is not
    // connected.
    connect(ok_, &QPushButton::clicked, this, &NodeSearchWindow::choose);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    onEnterKey(node_, [this] { choose(); });
}

void NodeSearchWindow::setMesh(const QString& meshCode) {
    mesh_->setText(meshCode);
}

void NodeSearchWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    node_->setFocus();
}

bool NodeSearchWindow::choose() {
    if (!store_)
        return false;
    NodeSearchResult result = searchNode(*store_, mesh_->text(), node_->text());
    // Written back even when nothing was found: "12" becomes "0012", while "12345", being longer
    // than four characters, becomes the link text "00012345".
    node_->setText(result.searchedText);
    if (!result.found) {
        if (!result.message.isEmpty())
            showUserMessage(MessageKind::Information, result.message);
        return false;
    }
    result_ = std::move(result);
    accept();
    return true;
}

} // namespace m27
