/*
 * Connects the name box, the save and clear buttons and the imported values panel to the class
 * sets of the deriving window. Text in the name box goes through selectName() to the editor, and
 * refreshNames() brings the editor's name and list back into the box. `fillingNames_` keeps that
 * second path from setting off the first.
 */
#include "rank/named_rank_window.h"

#include "core/user_message.h"
#include "export/import_error_window.h"
#include "rank/imported_values_panel.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace m27 {

NamedRankWindow::NamedRankWindow(const QString& title, ImportedValuesPanel* values, QWidget* parent)
    : RankWindowFrame(title, parent), values_(values) {
    nameChoice_ = new QComboBox;
    nameChoice_->setEditable(true);
    // Enter would otherwise add the typed text to the list, which is filled by refreshNames() from
    // the editor's names.
    nameChoice_->setInsertPolicy(QComboBox::NoInsert);
    nameChoice_->lineEdit()->setMaxLength(NamedClassSets::kNameLength);
    // The box's size hint follows this fixed length of 18 characters, so long names do not widen
    // the window.
    nameChoice_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    nameChoice_->setMinimumContentsLength(18);

    confirm = [](const QString& question) {
        return showUserMessage(MessageKind::Question, question);
    };
    chooseImportFile = [this] {
        return QFileDialog::getOpenFileName(
            this, QString(), QString(),
            QStringLiteral("CSV(ｶﾝﾏ区切り)(*.csv);;テキスト(*.txt);;全てのファイル(*.*)"));
    };
    showImportErrorList = [this](const ImportErrorList& list) { showImportErrors(this, list); };

    // The panel asks through the window's hooks, which the tests replace.
    values_->confirm = [this](const QString& question) { return confirm && confirm(question); };
    // Looks the hook up when the panel asks, so one replaced after construction takes effect. A
    // missing hook gives the empty path that means cancelled.
    values_->chooseImportFile = [this] {
        return chooseImportFile ? chooseImportFile() : QString();
    };
    values_->showImportErrorList = [this](const ImportErrorList& list) {
        if (showImportErrorList)
            showImportErrorList(list);
    };
    connect(values_, &ImportedValuesPanel::statusChanged, this, &NamedRankWindow::setStatus);
    connect(values_, &ImportedValuesPanel::importRunning, this, [this](bool running) {
        setEnabled(!running);
        emit importRunning(running);
    });

    // Fires at each change of the text: typing "AB" selects "A" first and then "AB".
    connect(nameChoice_, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (!fillingNames_)
            selectName(text);
    });
    connect(saveButton(), &QPushButton::clicked, this, [this] {
        if (!store())
            return;
        showSaveResult(namedSets().save(*store(), confirmOverwrite));
        refreshNames();
    });
    connect(clearButton(), &QPushButton::clicked, this, [this] {
        if (!store())
            return;
        namedSets().clear(*store(), confirm);
        refreshNames();
        refreshGrid();
        setStatus(QString());
    });
}

// Must run once, from the deriving constructor: putting the layout on the window is what gives the
// panel and the grid their parents, through which Qt deletes them.
void NamedRankWindow::layOut(QVBoxLayout* classEditor, QWidget* grid) {
    classEditor->setContentsMargins(0, 0, 0, 0);
    classEditor->addWidget(grid, 1);
    classEditor->addLayout(classButtons());
    auto* editorPanel = new QWidget;
    editorPanel->setLayout(classEditor);

    auto* halves = new QHBoxLayout;
    halves->addWidget(editorPanel);
    halves->addWidget(values_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(halves, 1);
    layout->addWidget(statusBar());
}

void NamedRankWindow::setStore(TableStore* store) {
    RankWindowFrame::setStore(store);
    values_->setStore(store);
}

void NamedRankWindow::importFile(const QString& path) {
    values_->importFile(path);
}

void NamedRankWindow::deleteAllData() {
    values_->removeAll();
}

QTableView* NamedRankWindow::dataView() const {
    return values_->view();
}

void NamedRankWindow::selectName(const QString& name) {
    if (!store())
        return;
    // Runs before showMap() is read, since a name without saved classes switches the map off.
    const QString status = namedSets().selectName(*store(), name);
    showLoadedClasses(status, namedSets().showMap());
}

void NamedRankWindow::refreshNames() {
    // Clearing and refilling change the box's text; without the flag, clear() would select the
    // empty name and overwrite the editor's.
    fillingNames_ = true;
    const QString text = namedSets().name();
    nameChoice_->clear();
    nameChoice_->addItems(namedSets().names());
    nameChoice_->setCurrentIndex(int(namedSets().names().indexOf(text)));
    // A name not in the list has index -1, which empties the box, so the text is put back
    // afterwards.
    nameChoice_->setEditText(text);
    fillingNames_ = false;
}

} // namespace m27
