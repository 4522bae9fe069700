/*
 * Asks for a mesh code and a scale and hands them out once they pass checkMeshSearch. Each showing
 * refills the fields from the history and the starting view, so setStartingView and setScaleLimits
 * belong before it. OK and Enter both end in choose, which alone stores the result.
 */
#include "search/mesh_search_window.h"

#include "core/text_number.h"
#include "core/user_message.h"
#include "search/enter_key.h"
#include "search/place_search.h"
#include "search/search_history.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace m27 {

namespace {

constexpr int kMeshHistoryField = 41;

} // namespace

MeshSearchWindow::MeshSearchWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("２次メッシュ検索"));
    setModal(true);

    mesh_ = new QComboBox;
    mesh_->setEditable(true);
    // Keeps Enter from adding typed text to the list, whose entries come from the history.
    mesh_->setInsertPolicy(QComboBox::NoInsert);
    mesh_->lineEdit()->setMaxLength(6);
    scale_ = new QComboBox;
    scale_->setEditable(true);
    scale_->setInsertPolicy(QComboBox::NoInsert);
    scale_->addItems(meshSearchScaleTexts());

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("左下２次メッシュコード")), 0, 0, 1, 2);
    fields->addWidget(mesh_, 0, 2);
    fields->addWidget(new QLabel(QStringLiteral("縮尺")), 1, 0);
    fields->addWidget(new QLabel(QStringLiteral("1/")), 1, 1, Qt::AlignRight);
    fields->addWidget(scale_, 1, 2);

    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);

    // Connected to choose instead of accept, so a failed check leaves the window open.
    connect(ok, &QPushButton::clicked, this, &MeshSearchWindow::choose);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    onEnterKey(mesh_->lineEdit(), [this] { choose(); });
    onEnterKey(scale_->lineEdit(), [this] { scaleEntered(); });
}

void MeshSearchWindow::setStartingView(const QString& meshCode, qint64 scale) {
    startMesh_ = meshCode;
    startScale_ = scale;
}

void MeshSearchWindow::setScaleLimits(qint64 minScale, qint64 maxScale) {
    minScale_ = minScale;
    maxScale_ = maxScale;
}

void MeshSearchWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    mesh_->clear();
    if (store_)
        mesh_->addItems(searchHistory(*store_, searchHistoryKey(kMeshHistoryField)));
    // Set after the items are added, because the first item added to an empty list becomes the
    // current text.
    mesh_->setEditText(startMesh_);
    scale_->setEditText(QString::number(startScale_));
    mesh_->setFocus();
}

void MeshSearchWindow::scaleEntered() {
    // Puts the number as read back into the field, so that the user sees the value that choose
    // checks.
    scale_->setEditText(QString::number(readInt(scale_->currentText())));
    choose();
}

bool MeshSearchWindow::choose() {
    const MeshSearchCheck check =
        checkMeshSearch(mesh_->currentText(), scale_->currentText(), minScale_, maxScale_);
    if (!check.ok) {
        showUserMessage(MessageKind::Information, check.message);
        return false;
    }
    // Reached only after a passed check, so a failed or cancelled attempt leaves the earlier
    // result in place. The history gets the text as typed, not the checked code.
    meshCode_ = check.meshCode;
    chosenScale_ = check.scale;
    if (store_)
        addToSearchHistory(*store_, searchHistoryKey(kMeshHistoryField), mesh_->currentText());
    accept();
    return true;
}

} // namespace m27
