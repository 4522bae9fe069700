/*
 * Joins the class editor and the link data panel in one tool window and keeps the widgets and a
 * LinkRankEditor in agreement. User input goes through signal handlers into the editor, and the
 * refresh methods then write the editor's state back to the widgets. Programmatic changes must not
 * be taken for user input, which is handled by the choice of signals and by the fillingNames_
 * flag. Until setStore() has supplied a store, selecting, saving and clearing do nothing.
 * Questions and dialogs go through replaceable function members.
 */
#include "rank/link_rank_window.h"

#include "core/user_message.h"
#include "export/import_error_window.h"
#include "rank/imported_values_panel.h"
#include "rank/link_data_import.h"
#include "rank/link_data_model.h"
#include "rank/rank_class_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace m27 {

LinkRankWindow::LinkRankWindow(int mostClasses, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), editor_(mostClasses) {
    setWindowTitle(QStringLiteral("リンク単位ランク表示設定"));
    // Made before the two halves because their signals are connected to setStatus(), which writes
    // to this bar.
    statusBar_ = new QStatusBar;
    statusBar_->setSizeGripEnabled(false);

    auto* halves = new QHBoxLayout;
    halves->addWidget(buildClassEditor());
    halves->addWidget(buildDataPanel(), 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(halves, 1);
    layout->addWidget(statusBar_);

    confirmOverwrite = [] {
        return showUserMessage(MessageKind::Question,
                               QStringLiteral("このランク名は既に登録されています。\r\n"
                                              "上書きしますが？"));
    };
    confirm = [](const QString& question) {
        return showUserMessage(MessageKind::Question, question);
    };
    chooseImportFile = [this] {
        return QFileDialog::getOpenFileName(
            this, QString(), QString(),
            QStringLiteral("CSV(ｶﾝﾏ区切り)(*.csv);;テキスト(*.txt);;全てのファイル(*.*)"));
    };
    showImportErrorList = [this](const ImportErrorList& list) { showImportErrors(this, list); };

    // The swatch and the grid are created by buildClassEditor(), so these calls have to follow it.
    refreshOthersSwatch();
    // The box starts unticked and toggled() reports changes alone, so the matching hidden state is
    // set by hand.
    othersSwatch_->setVisible(false);
    refreshGrid();
}

QWidget* LinkRankWindow::buildClassEditor() {
    nameChoice_ = new QComboBox;
    nameChoice_->setEditable(true);
    // Without this, pressing Enter would add the typed text to the list, which is meant to follow
    // the editor's names.
    nameChoice_->setInsertPolicy(QComboBox::NoInsert);
    nameChoice_->lineEdit()->setMaxLength(LinkRankEditor::kNameLength);
    nameChoice_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    nameChoice_->setMinimumContentsLength(18);
    styleChoice_ = new QComboBox;
    styleChoice_->addItems({QStringLiteral("線幅"), QStringLiteral("色")});
    countEdit_ = new QLineEdit(editor_.countText());
    countEdit_->setMaxLength(2);
    countEdit_->setMaximumWidth(40);
    showMapBox_ = new QCheckBox(QStringLiteral("ランク図を表示"));
    showOthersBox_ = new QCheckBox(QStringLiteral("表示"));
    othersSwatch_ = new QLabel;
    othersSwatch_->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so clicks on the swatch are caught in eventFilter().
    othersSwatch_->installEventFilter(this);
    grid_ = new RankClassGrid(editor_.mostClasses());
    grid_->shownRows = [this] { return editor_.shownRows(); };
    saveButton_ = new QPushButton(QStringLiteral("< 保　存 >"));
    clearButton_ = new QPushButton(QStringLiteral("< クリア >"));
    redrawButton_ = new QPushButton(QStringLiteral("<< 再表示"));
    closeButton_ = new QPushButton(QStringLiteral("閉じる(&C)"));

    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("ランク名：")), 0, 0);
    top->addWidget(nameChoice_, 0, 1, 1, 3);
    top->addWidget(new QLabel(QStringLiteral("表示方法：")), 1, 0);
    top->addWidget(styleChoice_, 1, 1);
    top->addWidget(new QLabel(QStringLiteral("ランク数：")), 1, 2);
    top->addWidget(countEdit_, 1, 3);
    auto* others = new QHBoxLayout;
    others->addWidget(new QLabel(QStringLiteral("ランク外リンク")));
    others->addWidget(showOthersBox_);
    others->addWidget(othersSwatch_);
    others->addStretch();
    auto* buttons = new QGridLayout;
    buttons->addWidget(saveButton_, 0, 0);
    buttons->addWidget(clearButton_, 0, 1);
    buttons->addWidget(redrawButton_, 1, 0);
    buttons->addWidget(closeButton_, 1, 1);

    auto* editor = new QWidget;
    auto* layout = new QVBoxLayout(editor);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(showMapBox_);
    layout->addLayout(others);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);

    // This fires for typing as well as for choosing from the list, so a set loads as soon as the
    // text matches its name. The flag holds it back while refreshNames() refills the box;
    // otherwise the reload would throw away the rows in the grid.
    connect(nameChoice_, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (!fillingNames_)
            selectName(text);
    });
    // textEdited() reports typing but not setText(), so writing the editor's text back here does
    // not call the handler again.
    connect(countEdit_, &QLineEdit::textEdited, this, [this](const QString& text) {
        setStatus(editor_.setCountText(text));
        // The editor may keep a text other than the one typed. The box is rewritten just when they
        // differ, because setText() moves the cursor to the end.
        if (countEdit_->text() != editor_.countText())
            countEdit_->setText(editor_.countText());
        refreshGrid();
    });
    // clicked() stays silent on setChecked(), so selectName() and switchMapOff() can set the box
    // without emitting showMapChanged().
    connect(showMapBox_, &QCheckBox::clicked, this, [this](bool on) {
        editor_.setShowMap(on);
        emit showMapChanged(on);
    });
    connect(styleChoice_, &QComboBox::currentIndexChanged, this, [this](int index) {
        editor_.style = index == 1 ? RankStyle::Color : RankStyle::Width;
    });
    // Here toggled() is wanted, because applySettings() ticks the box through setChecked() and the
    // editor and swatch must follow.
    connect(showOthersBox_, &QCheckBox::toggled, this, [this](bool on) {
        editor_.showOthers = on;
        othersSwatch_->setVisible(on);
    });
    connect(
        grid_, &RankClassGrid::cellEdited, this,
        [this](int row, int column, const QString& text) { editor_.setCell(row, column, text); });
    connect(grid_, &RankClassGrid::colorCellClicked, this, &LinkRankWindow::chooseColor);
    connect(saveButton_, &QPushButton::clicked, this, [this] {
        if (!store_)
            return;
        // Both texts are empty when the user declined to overwrite, and the status bar then keeps
        // its text. The names are refreshed in that case too, since the name may have joined the
        // list.
        const RankSaveResult result = editor_.save(*store_, confirmOverwrite);
        if (!result.errorText.isEmpty())
            showUserMessage(MessageKind::Information, result.errorText);
        else if (!result.statusText.isEmpty())
            setStatus(result.statusText);
        refreshNames();
    });
    connect(clearButton_, &QPushButton::clicked, this, [this] {
        if (!store_)
            return;
        editor_.clear(*store_, confirm);
        // After a deletion the editor's name is empty, so this empties the name box as well. If
        // the saved set was kept, the name stays in the box above an empty grid.
        refreshNames();
        refreshGrid();
        setStatus(QString());
    });
    connect(redrawButton_, &QPushButton::clicked, this, &LinkRankWindow::redrawRequested);
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
    return editor;
}

QWidget* LinkRankWindow::buildDataPanel() {
    values_ =
        new ImportedValuesPanel(QStringLiteral("リンク単位データ"), new LinkDataModel,
                                {&importLinkData, &hasLinkData, &deleteAllLinkData}, {90, 70, 70});
    // The panel asks through the window's hooks, which the tests replace.
    values_->confirm = [this](const QString& question) { return confirm && confirm(question); };
    // The hook is looked up when the panel asks, not when the panel is built, so one replaced
    // later still takes effect. An unset hook acts like a cancelled dialog.
    values_->chooseImportFile = [this] {
        return chooseImportFile ? chooseImportFile() : QString();
    };
    values_->showImportErrorList = [this](const ImportErrorList& list) {
        if (showImportErrorList)
            showImportErrorList(list);
    };
    connect(values_, &ImportedValuesPanel::statusChanged, this, &LinkRankWindow::setStatus);
    connect(values_, &ImportedValuesPanel::valuesChanged, this, &LinkRankWindow::linkDataChanged);
    // The window is disabled for the length of the import, so its own buttons cannot touch the
    // store or start a second run, and the signal passes the state on to the main window.
    connect(values_, &ImportedValuesPanel::importRunning, this, [this](bool running) {
        setEnabled(!running);
        emit importRunning(running);
    });
    return values_;
}

void LinkRankWindow::setStore(TableStore* store) {
    store_ = store;
    values_->setStore(store);
}

// The editor takes its limit in the constructor, so a new one is built and the settings to keep
// are copied over. The selected name and the grid rows are not among them.
void LinkRankWindow::setMostClasses(int mostClasses) {
    LinkRankEditor editor(mostClasses);
    editor.style = editor_.style;
    editor.showOthers = editor_.showOthers;
    editor.othersColor = editor_.othersColor;
    editor.setNames(editor_.names());
    editor.setShowMap(editor_.showMap());
    // Assigning into the same member keeps the grid's shownRows callback and references from
    // editor() valid.
    editor_ = editor;
    grid_->setRowCount(editor_.mostClasses());
    countEdit_->setText(editor_.countText());
    refreshGrid();
}

void LinkRankWindow::setNames(const QStringList& names) {
    editor_.setNames(names);
    refreshNames();
}

void LinkRankWindow::refreshNames() {
    // The typed name stays in the box; the list follows the saved sets.
    fillingNames_ = true;
    // The text comes from the editor because clear() and addItems() change what the box shows.
    const QString text = editor_.name();
    nameChoice_->clear();
    nameChoice_->addItems(editor_.names());
    // A name that is not listed gives index -1, which leaves no item selected. Changing the index
    // also rewrites the edit text, so the name is put back afterwards.
    nameChoice_->setCurrentIndex(int(editor_.names().indexOf(text)));
    nameChoice_->setEditText(text);
    fillingNames_ = false;
}

// The stored index is a position in the name list, so setNames() has to run first. With three
// names, 0 to 2 select one, while -1 or 3 leave the choice alone.
void LinkRankWindow::applySettings(const LinkRankSettings& settings) {
    if (settings.itemIndex >= 0 && settings.itemIndex < nameChoice_->count())
        nameChoice_->setCurrentIndex(settings.itemIndex);
    // A stored value other than 1 falls back to the first entry, line width.
    styleChoice_->setCurrentIndex(settings.widthOrColor == 1 ? 1 : 0);
    showOthersBox_->setChecked(settings.colorOthers);
    editor_.othersColor = settings.othersColor;
    // No signal reports a change of this colour, so the swatch is redrawn explicitly.
    refreshOthersSwatch();
}

void LinkRankWindow::storeSettings(LinkRankSettings& settings) const {
    settings.itemIndex = nameChoice_->currentIndex();
    settings.widthOrColor = styleChoice_->currentIndex();
    settings.colorOthers = showOthersBox_->isChecked();
    settings.othersColor = editor_.othersColor;
}

RankSwitches LinkRankWindow::switches() const {
    return {showMapBox_->isChecked(), nameChoice_->currentIndex(), styleChoice_->currentIndex(),
            showOthersBox_->isChecked()};
}

// setChecked() does not emit clicked(), so the editor is told directly and showMapChanged() is not
// sent.
void LinkRankWindow::switchMapOff() {
    editor_.setShowMap(false);
    showMapBox_->setChecked(false);
}

QTableView* LinkRankWindow::dataView() const {
    return values_->view();
}

bool LinkRankWindow::showLinkRow(const QString& meshCode, const QString& node1,
                                 const QString& node2) {
    // A link without data is not looked for page by page.
    if (!store_ || !store_->find(QStringLiteral("TBLINKDat"), {meshCode, node1, node2}))
        return false;
    return values_->showRowOfKey({meshCode, node1, node2});
}

QTableWidget* LinkRankWindow::classGrid() const {
    return grid_;
}

void LinkRankWindow::importFile(const QString& path) {
    values_->importFile(path);
}

void LinkRankWindow::deleteAllData() {
    values_->removeAll();
}

// A release of any mouse button on the swatch opens the colour choice and is consumed; other
// events take the normal path.
bool LinkRankWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == othersSwatch_ && event->type() == QEvent::MouseButtonRelease) {
        chooseOthersColor();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void LinkRankWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Every opening starts from the saved classes: unsaved edits do not
    // survive closing the window.
    selectName(nameChoice_->currentText());
    othersSwatch_->setVisible(showOthersBox_->isChecked());
}

// Selecting may switch the map off and replaces the class count, so both are copied back from the
// editor. Without a store the editor does not learn the name, and showEvent() selects it again at
// the next opening.
void LinkRankWindow::selectName(const QString& name) {
    if (!store_)
        return;
    setStatus(editor_.selectName(*store_, name));
    showMapBox_->setChecked(editor_.showMap());
    countEdit_->setText(editor_.countText());
    refreshGrid();
}

void LinkRankWindow::refreshGrid() {
    grid_->showRows(editor_);
}

void LinkRankWindow::setStatus(const QString& text) {
    showRankStatus(statusBar_, text);
}

void LinkRankWindow::chooseColor(int row) {
    if (askClassColor(this, editor_, row))
        refreshGrid();
}

void LinkRankWindow::chooseOthersColor() {
    if (askOthersColor(this, editor_))
        refreshOthersSwatch();
}

void LinkRankWindow::refreshOthersSwatch() {
    othersSwatch_->setPixmap(rankSwatch(editor_.othersColor));
}

} // namespace m27
