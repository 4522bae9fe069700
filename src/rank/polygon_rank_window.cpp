/*
 * Connects the controls of the polygon class editor to a PolygonRankEditor, which holds the
 * classes, the outside colour and its transparency. Typed text goes from a control into the
 * editor, and the grid is filled from the editor again by refreshGrid when something other than
 * typing changed it. Opening the window lists the saved names and loads the named set, while a
 * draw takes the classes as they stand through rankSet. That method hands the set of the previous
 * draw to the editor and keeps the new one for the next.
 */
#include "rank/polygon_rank_window.h"

#include "core/user_message.h"
#include "rank/imported_values_panel.h"
#include "rank/polygon_rank_grid.h"
#include "rank/polygon_value_import.h"
#include "rank/polygon_value_model.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace m27 {

PolygonRankWindow::PolygonRankWindow(int mostClasses, QWidget* parent)
    : NamedRankWindow(QStringLiteral("ポリゴンデータランク設定"),
                      new ImportedValuesPanel(
                          QStringLiteral("ポリゴン単位データ"), new PolygonValueModel,
                          {&importPolygonValues, &hasPolygonValues, &deleteAllPolygonValues}, {90}),
                      parent),
      editor_(mostClasses) {
    othersTransparencyLabel_ = new QLabel(QStringLiteral("透明度"));
    othersTransparencyEdit_ = new QLineEdit(QStringLiteral("0"));
    othersTransparencyEdit_->setMaxLength(3);
    othersTransparencyEdit_->setMaximumWidth(40);
    grid_ = new PolygonRankGrid(editor_.mostClasses());
    // The lambda captures the window and not the editor's present number, so the grid still gets
    // the right count after setMostClasses has replaced editor_.
    grid_->shownRows = [this] { return editor_.shownRows(); };

    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("ランク名：")), 0, 0);
    top->addWidget(nameChoice(), 0, 1, 1, 3);
    top->addWidget(new QLabel(QStringLiteral("ランク数：")), 1, 0);
    top->addWidget(countEdit(), 1, 1);
    top->addWidget(showMapBox(), 1, 2, 1, 2);
    auto* othersPanel = new QGroupBox(QStringLiteral("ランク外ポリゴン"));
    auto* others = new QHBoxLayout(othersPanel);
    others->addWidget(showOthersBox());
    others->addWidget(othersSwatch());
    others->addWidget(othersTransparencyLabel_);
    others->addWidget(othersTransparencyEdit_);
    others->addStretch();
    auto* classEditor = new QVBoxLayout;
    classEditor->addLayout(top);
    classEditor->addWidget(othersPanel);
    layOut(classEditor, grid_);

    // The box needs no saved classes: it only switches the polygon rank map,
    // and leaves the other rank maps alone.
    connect(showMapBox(), &QCheckBox::clicked, this, [this](bool on) { editor_.setShowMap(on); });
    // textEdited comes from typing and not from setText, so putting the box back to 0 below does
    // not run this handler again.
    connect(othersTransparencyEdit_, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString message = editor_.setOthersTransparencyText(text);
        if (message.isEmpty())
            return;
        showUserMessage(MessageKind::Information, message);
        othersTransparencyEdit_->setText(QStringLiteral("0"));
    });
    // No refresh follows: the cell already shows the text, and the editor just has to learn it.
    connect(
        grid_, &PolygonRankGrid::cellEdited, this,
        [this](int row, int column, const QString& text) { editor_.setCell(row, column, text); });
    connect(grid_, &PolygonRankGrid::colorCellClicked, this, &PolygonRankWindow::chooseColor);
    connect(valuesPanel(), &ImportedValuesPanel::valuesChanged, this,
            &PolygonRankWindow::valuesChanged);

    // These calls come last because they use the controls made above. The base constructor could
    // not make them, as a virtual call there does not reach the overrides of this class.
    refreshOthers();
    refreshGrid();
}

// Builds a fresh editor of the new size and copies over the outside colour and its transparency,
// the listed names and the map switch. The typed classes are not copied, which is what empties the
// grid. The table gets its new row count before refreshGrid fills it.
void PolygonRankWindow::setMostClasses(int mostClasses) {
    PolygonRankEditor editor(mostClasses);
    editor.showOthers = editor_.showOthers;
    editor.othersColor = editor_.othersColor;
    editor.setOthersTransparencyText(QString::number(editor_.othersTransparency()));
    editor.addNames(editor_.names());
    editor.setShowMap(editor_.showMap());
    editor_ = editor;
    grid_->setRowCount(editor_.mostClasses());
    countEdit()->setText(editor_.countText());
    refreshGrid();
}

void PolygonRankWindow::addSavedNames() {
    if (!store())
        return;
    editor_.addNames(polygonRankNames(*store()));
    refreshNames();
}

void PolygonRankWindow::applySettings(const PolygonRankSettings& settings) {
    // An index outside the list leaves the choice alone: with 3 names listed, 2 is taken and 3 is
    // ignored. The names therefore have to be listed before the settings are applied.
    if (settings.itemIndex >= 0 && settings.itemIndex < nameChoice()->count())
        nameChoice()->setCurrentIndex(settings.itemIndex);
    showOthersBox()->setChecked(settings.colorOthers);
    editor_.othersColor = settings.othersColor;
    editor_.setOthersTransparencyText(QString::number(settings.transparency));
    // The box is filled from what the editor now holds, not from the number in the settings, so
    // the two agree.
    othersTransparencyEdit_->setText(QString::number(editor_.othersTransparency()));
    refreshOthers();
}

void PolygonRankWindow::storeSettings(PolygonRankSettings& settings) const {
    settings.itemIndex = nameChoice()->currentIndex();
    settings.colorOthers = showOthersBox()->isChecked();
    settings.othersColor = editor_.othersColor;
    settings.transparency = editor_.othersTransparency();
}

bool PolygonRankWindow::showMap() const {
    return showMapBox()->isChecked();
}

// Not const, because the result becomes the `previous` of the next draw and so carries bounds over
// while a row is half typed.
PolygonRankSet PolygonRankWindow::rankSet() {
    lastSet_ = editor_.rankSet(lastSet_);
    return lastSet_;
}

QTableWidget* PolygonRankWindow::classGrid() const {
    return grid_;
}

void PolygonRankWindow::showEvent(QShowEvent* event) {
    NamedRankWindow::showEvent(event);
    // Each opening starts with white classes, the saved names listed and
    // the named set loaded again.
    editor_.whitenColors();
    // The names are listed before one is selected, and the refreshes wait until the editor has
    // been whitened and loaded, so that the cells show the final state.
    addSavedNames();
    selectName(nameChoice()->currentText());
    refreshGrid();
    refreshOthers();
}

void PolygonRankWindow::refreshGrid() {
    grid_->showRows(editor_);
}

void PolygonRankWindow::refreshOthers() {
    NamedRankWindow::refreshOthers();
    const bool shown = showOthersBox()->isChecked();
    othersTransparencyLabel_->setVisible(shown);
    othersTransparencyEdit_->setVisible(shown);
}

// The column is passed on because a class has two colours here, fill and outline. When no colour
// is chosen, the editor and the grid stay as they are.
void PolygonRankWindow::chooseColor(int row, int column) {
    const std::optional<StoredColor> chosen = askColor(editor_.color(row, column));
    if (!chosen)
        return;
    editor_.setColor(row, column, *chosen);
    refreshGrid();
}

} // namespace m27
