/*
 * Joins the widgets of the link rank window to `editor_`, which holds the state being edited. Cell
 * texts, style and map switch go from the controls' signals into the editor, and refreshGrid()
 * shows the editor's rows again. Choosing, saving and clearing a name run in the base class, which
 * reaches the same editor through namedSets(). Stored settings come in through applySettings(),
 * which needs the name list filled first, and go out through storeSettings().
 */
#include "rank/link_rank_window.h"

#include "rank/imported_values_panel.h"
#include "rank/link_data_import.h"
#include "rank/link_data_model.h"
#include "rank/rank_class_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace m27 {

// `editor_` is built after the base class, so the base constructor must not call into it; it may
// only connect handlers that do so later.
LinkRankWindow::LinkRankWindow(int mostClasses, QWidget* parent)
    : NamedRankWindow(QStringLiteral("リンク単位ランク表示設定"),
                      new ImportedValuesPanel(QStringLiteral("リンク単位データ"), new LinkDataModel,
                                              {&importLinkData, &hasLinkData, &deleteAllLinkData},
                                              {90, 70, 70}),
                      parent),
      editor_(mostClasses) {
    styleChoice_ = new QComboBox;
    styleChoice_->addItems({QStringLiteral("線幅"), QStringLiteral("色")});
    grid_ = new RankClassGrid(editor_.mostClasses());
    // Reads `editor_` at each call, so the hook still holds after setMostClasses() assigns another
    // editor to the member.
    grid_->shownRows = [this] { return editor_.shownRows(); };

    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("ランク名：")), 0, 0);
    top->addWidget(nameChoice(), 0, 1, 1, 3);
    top->addWidget(new QLabel(QStringLiteral("表示方法：")), 1, 0);
    top->addWidget(styleChoice_, 1, 1);
    top->addWidget(new QLabel(QStringLiteral("ランク数：")), 1, 2);
    top->addWidget(countEdit(), 1, 3);
    auto* classEditor = new QVBoxLayout;
    classEditor->addLayout(top);
    classEditor->addWidget(showMapBox());
    classEditor->addLayout(othersLine(QStringLiteral("ランク外リンク")));
    layOut(classEditor, grid_);

    connect(showMapBox(), &QCheckBox::clicked, this, [this](bool on) {
        editor_.setShowMap(on);
        emit showMapChanged(on);
    });
    // Also fires when applySettings() changes the index, which is how a stored style reaches the
    // editor.
    connect(styleChoice_, &QComboBox::currentIndexChanged, this, [this](int index) {
        editor_.style = index == 1 ? RankStyle::Color : RankStyle::Width;
    });
    connect(
        grid_, &RankClassGrid::cellEdited, this,
        [this](int row, int column, const QString& text) { editor_.setCell(row, column, text); });
    connect(grid_, &RankClassGrid::colorCellClicked, this, &LinkRankWindow::chooseColor);
    connect(valuesPanel(), &ImportedValuesPanel::valuesChanged, this,
            &LinkRankWindow::linkDataChanged);

    refreshOthers();
    refreshGrid();
}

// Builds a new editor for the new limit and copies the style, the names, the map switch and the
// look of the other links. The classes and the chosen name are not copied.
void LinkRankWindow::setMostClasses(int mostClasses) {
    LinkRankEditor editor(mostClasses);
    editor.style = editor_.style;
    editor.showOthers = editor_.showOthers;
    editor.othersColor = editor_.othersColor;
    editor.setNames(editor_.names());
    editor.setShowMap(editor_.showMap());
    editor_ = editor;
    grid_->setRowCount(editor_.mostClasses());
    countEdit()->setText(editor_.countText());
    refreshGrid();
}

void LinkRankWindow::setNames(const QStringList& names) {
    editor_.setNames(names);
    refreshNames();
}

void LinkRankWindow::applySettings(const LinkRankSettings& settings) {
    // An index outside the list is skipped: with 3 names, 3 or -1 leaves the choice as it is. A
    // changed choice alters the box's text, which loads that name's classes when a store is set.
    if (settings.itemIndex >= 0 && settings.itemIndex < nameChoice()->count())
        nameChoice()->setCurrentIndex(settings.itemIndex);
    styleChoice_->setCurrentIndex(settings.widthOrColor == 1 ? 1 : 0);
    showOthersBox()->setChecked(settings.colorOthers);
    editor_.othersColor = settings.othersColor;
    refreshOthers();
}

void LinkRankWindow::storeSettings(LinkRankSettings& settings) const {
    settings.itemIndex = nameChoice()->currentIndex();
    settings.widthOrColor = styleChoice_->currentIndex();
    settings.colorOthers = showOthersBox()->isChecked();
    settings.othersColor = editor_.othersColor;
}

RankSwitches LinkRankWindow::switches() const {
    return {showMapBox()->isChecked(), nameChoice()->currentIndex(), styleChoice_->currentIndex(),
            showOthersBox()->isChecked()};
}

// setChecked() does not emit clicked, so the editor is told here directly and showMapChanged is
// not emitted.
void LinkRankWindow::switchMapOff() {
    editor_.setShowMap(false);
    showMapBox()->setChecked(false);
}

bool LinkRankWindow::showLinkRow(const QString& meshCode, const QString& node1,
                                 const QString& node2) {
    // A link without data is not looked for page by page.
    if (!store() || !store()->find(QStringLiteral("TBLINKDat"), {meshCode, node1, node2}))
        return false;
    return valuesPanel()->showRowOfKey({meshCode, node1, node2});
}

// Defined here because the conversion to QTableWidget needs the full RankClassGrid type, which the
// header only declares.
QTableWidget* LinkRankWindow::classGrid() const {
    return grid_;
}

void LinkRankWindow::showEvent(QShowEvent* event) {
    NamedRankWindow::showEvent(event);
    // Every opening starts from the saved classes: unsaved edits do not
    // survive closing the window.
    selectName(nameChoice()->currentText());
    othersSwatch()->setVisible(showOthersBox()->isChecked());
}

void LinkRankWindow::refreshGrid() {
    grid_->showRows(editor_);
}

void LinkRankWindow::chooseColor(int row) {
    if (chooseClassColor(editor_, row, askColor))
        refreshGrid();
}

} // namespace m27
