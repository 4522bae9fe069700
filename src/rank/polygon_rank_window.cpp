/*
 * Puts the polygon rank editor and the panel of imported polygon values side by side in one tool
 * window. User input goes from the widgets to editor_, which holds the state, and the widgets are
 * then refilled from it. Programmatic refills have to avoid being taken for typing, which the
 * choice of signals and the fillingNames_ flag take care of. Selecting, saving and clearing sets
 * need a store from setStore first. Draws take their classes through rankSet.
 */
#include "rank/polygon_rank_window.h"

#include "core/user_message.h"
#include "export/import_error_window.h"
#include "rank/imported_values_panel.h"
#include "rank/polygon_rank_grid.h"
#include "rank/polygon_value_import.h"
#include "rank/polygon_value_model.h"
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

// The status bar is created before the two halves, and the refreshes come last because they touch
// widgets the halves create.
PolygonRankWindow::PolygonRankWindow(int mostClasses, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), editor_(mostClasses) {
    setWindowTitle(QStringLiteral("ポリゴンデータランク設定"));
    statusBar_ = new QStatusBar;
    statusBar_->setSizeGripEnabled(false);

    auto* halves = new QHBoxLayout;
    halves->addWidget(buildClassEditor());
    halves->addWidget(buildDataPanel(), 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(halves, 1);
    layout->addWidget(statusBar_);

    // These hooks can be assigned after the halves are built, because the handlers there look them
    // up only when they run.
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
    askColor = [this](StoredColor color) { return askRankColor(this, color); };

    refreshOthers();
    refreshGrid();
}

// Creates the widgets, lays them out and connects them last, so the initial texts set here trigger
// none of the handlers.
QWidget* PolygonRankWindow::buildClassEditor() {
    nameChoice_ = new QComboBox;
    nameChoice_->setEditable(true);
    // Without this, Enter would add the typed text to the list, which is meant to hold only what
    // names() gives.
    nameChoice_->setInsertPolicy(QComboBox::NoInsert);
    nameChoice_->lineEdit()->setMaxLength(PolygonRankEditor::kNameLength);
    nameChoice_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    nameChoice_->setMinimumContentsLength(18);
    countEdit_ = new QLineEdit(editor_.countText());
    countEdit_->setMaxLength(2);
    countEdit_->setMaximumWidth(40);
    showMapBox_ = new QCheckBox(QStringLiteral("ランク図を表示"));
    showOthersBox_ = new QCheckBox(QStringLiteral("表示"));
    othersSwatch_ = new QLabel;
    othersSwatch_->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so eventFilter watches the swatch for mouse releases.
    othersSwatch_->installEventFilter(this);
    othersTransparencyLabel_ = new QLabel(QStringLiteral("透明度"));
    othersTransparencyEdit_ = new QLineEdit(QStringLiteral("0"));
    othersTransparencyEdit_->setMaxLength(3);
    othersTransparencyEdit_->setMaximumWidth(40);
    grid_ = new PolygonRankGrid(editor_.mostClasses());
    // Reads the count through the window each time, so it stays right after setMostClasses has
    // replaced the contents of editor_.
    grid_->shownRows = [this] { return editor_.shownRows(); };
    saveButton_ = new QPushButton(QStringLiteral("< 保　存 >"));
    clearButton_ = new QPushButton(QStringLiteral("< クリア >"));
    redrawButton_ = new QPushButton(QStringLiteral("<< 再表示"));
    closeButton_ = new QPushButton(QStringLiteral("閉じる(&C)"));

    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("ランク名：")), 0, 0);
    top->addWidget(nameChoice_, 0, 1, 1, 3);
    top->addWidget(new QLabel(QStringLiteral("ランク数：")), 1, 0);
    top->addWidget(countEdit_, 1, 1);
    top->addWidget(showMapBox_, 1, 2, 1, 2);
    auto* othersPanel = new QGroupBox(QStringLiteral("ランク外ポリゴン"));
    auto* others = new QHBoxLayout(othersPanel);
    others->addWidget(showOthersBox_);
    others->addWidget(othersSwatch_);
    others->addWidget(othersTransparencyLabel_);
    others->addWidget(othersTransparencyEdit_);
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
    layout->addWidget(othersPanel);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);

    // Fires on each keystroke as well as on a choice from the list, so typing "ab" selects "a" and
    // then "ab".
    connect(nameChoice_, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (!fillingNames_)
            selectName(text);
    });
    // textEdited is not emitted by setText, so writing the corrected count back does not come
    // round again. The comparison avoids a needless setText, which would move the cursor to the
    // end.
    connect(countEdit_, &QLineEdit::textEdited, this, [this](const QString& text) {
        setStatus(editor_.setCountText(text));
        if (countEdit_->text() != editor_.countText())
            countEdit_->setText(editor_.countText());
        refreshGrid();
    });
    // The box needs no saved classes: it only switches the polygon rank map,
    // and leaves the other rank maps alone.
    connect(showMapBox_, &QCheckBox::clicked, this, [this](bool on) { editor_.setShowMap(on); });
    // toggled also fires for setChecked, so applySettings reaches the editor through this handler
    // too.
    connect(showOthersBox_, &QCheckBox::toggled, this, [this](bool on) {
        editor_.showOthers = on;
        refreshOthers();
    });
    // For a rejected text such as "150" the editor has already gone to 0, and the box is brought
    // in line after the message.
    connect(othersTransparencyEdit_, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString message = editor_.setOthersTransparencyText(text);
        if (message.isEmpty())
            return;
        showUserMessage(MessageKind::Information, message);
        othersTransparencyEdit_->setText(QStringLiteral("0"));
    });
    connect(
        grid_, &PolygonRankGrid::cellEdited, this,
        [this](int row, int column, const QString& text) { editor_.setCell(row, column, text); });
    connect(grid_, &PolygonRankGrid::colorCellClicked, this, &PolygonRankWindow::chooseColor);
    connect(saveButton_, &QPushButton::clicked, this, [this] {
        if (!store_)
            return;
        // An error opens a message box, other outcomes go to the status bar, and a declined
        // overwrite shows nothing.
        const RankSaveResult result = editor_.save(*store_, confirmOverwrite);
        if (!result.errorText.isEmpty())
            showUserMessage(MessageKind::Information, result.errorText);
        else if (!result.statusText.isEmpty())
            setStatus(result.statusText);
        // Needed even when nothing was written, as a declined overwrite can still add the name to
        // the list.
        refreshNames();
    });
    connect(clearButton_, &QPushButton::clicked, this, [this] {
        if (!store_)
            return;
        // Clearing may empty the name as well as the grid, so both the name box and the table are
        // refilled afterwards.
        editor_.clear(*store_, confirm);
        refreshNames();
        refreshGrid();
        setStatus(QString());
    });
    connect(redrawButton_, &QPushButton::clicked, this, &PolygonRankWindow::redrawRequested);
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
    return editor;
}

// Wires the value panel to the import, lookup and delete functions for polygon values and passes
// its signals on as the window's own.
QWidget* PolygonRankWindow::buildDataPanel() {
    values_ = new ImportedValuesPanel(
        QStringLiteral("ポリゴン単位データ"), new PolygonValueModel,
        {&importPolygonValues, &hasPolygonValues, &deleteAllPolygonValues}, {90});
    // The panel asks through the window's hooks, which the tests replace.
    values_->confirm = [this](const QString& question) { return confirm && confirm(question); };
    // An unset hook gives an empty path.
    values_->chooseImportFile = [this] {
        return chooseImportFile ? chooseImportFile() : QString();
    };
    values_->showImportErrorList = [this](const ImportErrorList& list) {
        if (showImportErrorList)
            showImportErrorList(list);
    };
    connect(values_, &ImportedValuesPanel::statusChanged, this, &PolygonRankWindow::setStatus);
    connect(values_, &ImportedValuesPanel::valuesChanged, this, &PolygonRankWindow::valuesChanged);
    // The whole window is disabled while an import runs, so classes cannot be edited or saved in
    // the meantime; it is enabled again when the panel reports the end.
    connect(values_, &ImportedValuesPanel::importRunning, this, [this](bool running) {
        setEnabled(!running);
        emit importRunning(running);
    });
    return values_;
}

// Both halves work on the same store. Only the pointer is kept here, so the store has to stay
// alive while the window uses it. With null, the class editor's store actions do nothing.
void PolygonRankWindow::setStore(TableStore* store) {
    store_ = store;
    values_->setStore(store);
}

// An editor's row count is fixed at construction, so a new one is built and takes over the look of
// outside polygons, the names and the map switch. Typed rows, the count and the selected name
// start afresh.
void PolygonRankWindow::setMostClasses(int mostClasses) {
    PolygonRankEditor editor(mostClasses);
    editor.showOthers = editor_.showOthers;
    editor.othersColor = editor_.othersColor;
    editor.setOthersTransparencyText(QString::number(editor_.othersTransparency()));
    editor.addNames(editor_.names());
    editor.setShowMap(editor_.showMap());
    editor_ = editor;
    // The table has to be resized before the refresh, since showRows fills no more rows than the
    // table has.
    grid_->setRowCount(editor_.mostClasses());
    countEdit_->setText(editor_.countText());
    refreshGrid();
}

// Merges the stored names into the list; names listed already are kept even if the store lacks
// them.
void PolygonRankWindow::addSavedNames() {
    if (!store_)
        return;
    editor_.addNames(polygonRankNames(*store_));
    refreshNames();
}

// Clearing and refilling the box changes its edit text, which would otherwise call selectName with
// passing values and overwrite the editor's name. The flag blocks that until the final text is in
// place.
void PolygonRankWindow::refreshNames() {
    // The typed name stays in the box; the list follows the saved sets.
    fillingNames_ = true;
    const QString text = editor_.name();
    nameChoice_->clear();
    nameChoice_->addItems(editor_.names());
    // A name not in the list gives index -1, which empties the edit text; that is why the text is
    // set after the index.
    nameChoice_->setCurrentIndex(int(editor_.names().indexOf(text)));
    nameChoice_->setEditText(text);
    fillingNames_ = false;
}

// The saved index means something only once the names are listed, so addSavedNames has to run
// before this. An index outside the list, including -1, leaves the selection alone.
void PolygonRankWindow::applySettings(const PolygonRankSettings& settings) {
    if (settings.itemIndex >= 0 && settings.itemIndex < nameChoice_->count())
        nameChoice_->setCurrentIndex(settings.itemIndex);
    showOthersBox_->setChecked(settings.colorOthers);
    editor_.othersColor = settings.othersColor;
    editor_.setOthersTransparencyText(QString::number(settings.transparency));
    // Reads the value back from the editor instead of using the setting, so a stored 150 appears
    // as 0.
    othersTransparencyEdit_->setText(QString::number(editor_.othersTransparency()));
    // Ticking the box above may have drawn the swatch already, but with the old colour.
    refreshOthers();
}

void PolygonRankWindow::storeSettings(PolygonRankSettings& settings) const {
    settings.itemIndex = nameChoice_->currentIndex();
    settings.colorOthers = showOthersBox_->isChecked();
    settings.othersColor = editor_.othersColor;
    settings.transparency = editor_.othersTransparency();
}

bool PolygonRankWindow::showMap() const {
    return showMapBox_->isChecked();
}

// Each result becomes the fallback for the next call. While a bound is being retyped and reads as
// no number, draws go on with the bounds used last.
PolygonRankSet PolygonRankWindow::rankSet() {
    lastSet_ = editor_.rankSet(lastSet_);
    return lastSet_;
}

QTableView* PolygonRankWindow::dataView() const {
    return values_->view();
}

QTableWidget* PolygonRankWindow::classGrid() const {
    return grid_;
}

void PolygonRankWindow::importFile(const QString& path) {
    values_->importFile(path);
}

void PolygonRankWindow::deleteAllData() {
    values_->removeAll();
}

// The release on the swatch is consumed here; other events take the normal path.
bool PolygonRankWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == othersSwatch_ && event->type() == QEvent::MouseButtonRelease) {
        chooseOthersColor();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The order matters: whitening comes before the selection, so a stored set brings its own colours
// back, while an unsaved grid keeps its texts but turns white.
void PolygonRankWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Each opening starts with white classes, the saved names listed and
    // the named set loaded again.
    editor_.whitenColors();
    addSavedNames();
    selectName(nameChoice_->currentText());
    // selectName returns early without a store, so the whitened rows still have to be shown from
    // here.
    refreshGrid();
    refreshOthers();
}

void PolygonRankWindow::selectName(const QString& name) {
    if (!store_)
        return;
    setStatus(editor_.selectName(*store_, name));
    // Selecting an unsaved name switches the map off, and the box follows. setChecked does not
    // emit clicked, so the handler for user clicks is not run.
    showMapBox_->setChecked(editor_.showMap());
    countEdit_->setText(editor_.countText());
    refreshGrid();
}

void PolygonRankWindow::refreshGrid() {
    grid_->showRows(editor_);
}

void PolygonRankWindow::refreshOthers() {
    // The swatch and the transparency show only while outside polygons are.
    const bool shown = showOthersBox_->isChecked();
    othersSwatch_->setPixmap(rankSwatch(editor_.othersColor));
    othersSwatch_->setVisible(shown);
    othersTransparencyLabel_->setVisible(shown);
    othersTransparencyEdit_->setVisible(shown);
}

void PolygonRankWindow::setStatus(const QString& text) {
    showRankStatus(statusBar_, text);
}

// The picker starts from the cell's present colour, and leaving it without a choice changes
// nothing.
void PolygonRankWindow::chooseColor(int row, int column) {
    const std::optional<StoredColor> chosen = askColor(editor_.color(row, column));
    if (!chosen)
        return;
    editor_.setColor(row, column, *chosen);
    refreshGrid();
}

void PolygonRankWindow::chooseOthersColor() {
    const std::optional<StoredColor> chosen = askColor(editor_.othersColor);
    if (!chosen)
        return;
    // The colour lives in the editor, so it has to be stored there before the swatch is redrawn
    // from it.
    editor_.othersColor = *chosen;
    refreshOthers();
}

} // namespace m27
