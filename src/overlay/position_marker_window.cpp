/*
 * Builds the marker form and turns its controls back into a marker or an import style. Font and
 * colours are kept in style_, because they are chosen in separate dialogs; name, symbol size,
 * shape, fill and items are read from the controls when style() or marker() is called. loadedKey_
 * remembers which marker the form came from, so a save can replace it even after a renaming.
 * confirm() checks the form first, then accepts the dialog for the caller to save or, for a marker
 * picked on the map, saves it and stays open.
 */
#include "overlay/position_marker_window.h"

#include "core/text_number.h"
#include "core/user_message.h"
#include "overlay/label_font_box.h"
#include "overlay/style_window_controls.h"
#include "settings/clickable_label.h"
#include "views/color_question.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace m27 {

namespace {

// These numbers must agree with the order of the header labels set in the constructor.
constexpr int kItemNameColumn = 0;
constexpr int kItemValueColumn = 1;
constexpr int kRemoveColumn = 2;
// The message in faults() spells this limit out as 10, so the two have to be changed together.
constexpr int kMostPointerSize = 10;

// Ends in a line break, and faults() starts each of its lines with another, so the two texts are
// simply joined.
const QString kRefused = QStringLiteral(
    "以下のエラーにより保存できませんでした。\r\n修正後、再度実行してください。\r\n");

// Item names and values are cut at the stored field's length.
class ItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The limit acts on typing in a cell. Texts that loadMarker() puts into the grid do not pass
    // through here.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setMaxLength(kMostPositionItemLength);
        return editor;
    }
};

// A cell that was never filled has no item at all and counts as empty text.
QString cellText(const QTableWidget& grid, int row, int column) {
    const QTableWidgetItem* item = grid.item(row, column);
    return item ? item->text() : QString();
}

} // namespace

PositionMarkerWindow::PositionMarkerWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("位置データ登録"));
    setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));

    nameLabel_ = new QLabel(QStringLiteral("位置名"));
    nameEdit_ = new QLineEdit;
    nameEdit_->setMaxLength(kMostPositionNameLength);

    fontBox_ = new LabelFontBox(QStringLiteral("位置名フォント設定"));

    auto* pointerBox = new QGroupBox(QStringLiteral("ポインタ設定"));
    // Kept under its own type as well, because the clicked signal connected below belongs to
    // ClickableLabel and colorSwatch_ is a plain QLabel.
    ClickableLabel* swatch = clickableLabel(false);
    colorSwatch_ = swatch;
    pointerSizeEdit_ = numberEdit(2);
    shapeChoice_ = new QButtonGroup(this);
    fillChoice_ = new QButtonGroup(this);
    auto* shapes = new QGroupBox(QStringLiteral("形状"));
    auto* shapeLayout = new QHBoxLayout(shapes);
    // The button ids are the stored shape numbers, so style() can take checkedId() over as it is
    // and loadMarker() can find the button by the shape.
    addChoice(shapeChoice_, shapeLayout, QStringLiteral("丸"), int(MarkerShape::Circle));
    addChoice(shapeChoice_, shapeLayout, QStringLiteral("三角"), int(MarkerShape::Triangle));
    addChoice(shapeChoice_, shapeLayout, QStringLiteral("四角"), int(MarkerShape::Square));
    auto* fills = new QGroupBox(QStringLiteral("塗り潰し"));
    auto* fillLayout = new QHBoxLayout(fills);
    // Id 1 means filled; style() and loadMarker() both rely on it.
    addChoice(fillChoice_, fillLayout, QStringLiteral("無"), 0);
    addChoice(fillChoice_, fillLayout, QStringLiteral("有"), 1);
    auto* pointerLayout = new QGridLayout(pointerBox);
    pointerLayout->addWidget(new QLabel(QStringLiteral("色の設定")), 0, 0);
    pointerLayout->addWidget(colorSwatch_, 0, 1);
    pointerLayout->addWidget(new QLabel(QStringLiteral("サイズ")), 0, 2);
    pointerLayout->addWidget(pointerSizeEdit_, 0, 3);
    pointerLayout->addWidget(shapes, 1, 0, 1, 2);
    pointerLayout->addWidget(fills, 1, 2, 1, 2);

    useFileStyleBox_ = new QCheckBox(QStringLiteral("取り込むデータを使う"));
    datumChoice_ = new QButtonGroup(this);
    datumBox_ = datumChoiceBox(datumChoice_);
    // Id 0 is the Tokyo datum and 1 the world system. The default is set here and not in
    // clearForm(), so a later choice carries over to the next import while the window exists.
    datumChoice_->button(0)->setChecked(true);

    itemsLabel_ = new QLabel(QStringLiteral("位置データ項目設定"));
    itemGrid_ = new QTableWidget(1, 3);
    itemGrid_->setHorizontalHeaderLabels(
        {QStringLiteral("項目名"), QStringLiteral("データ"), QStringLiteral("削除")});
    QFont headingFont(QStringLiteral("ＭＳ Ｐゴシック"), 10);
    headingFont.setBold(true);
    itemGrid_->horizontalHeader()->setFont(headingFont);
    itemGrid_->setColumnWidth(kItemNameColumn, 150);
    itemGrid_->setColumnWidth(kItemValueColumn, 80);
    itemGrid_->setColumnWidth(kRemoveColumn, 50);
    itemGrid_->verticalHeader()->hide();
    itemGrid_->verticalHeader()->setDefaultSectionSize(22);
    itemGrid_->setItemDelegate(new ItemDelegate(itemGrid_));
    itemGrid_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    itemGrid_->setMinimumHeight(140);
    // Lets eventFilter() see the grid's key presses before the grid does.
    itemGrid_->installEventFilter(this);

    auto* confirmButton = new QPushButton(QStringLiteral("登録"));
    auto* cancelButton = new QPushButton(QStringLiteral("キャンセル"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter would then press
    // one of them; here Enter is needed for moving through the items.
    confirmButton->setDefault(false);
    confirmButton->setAutoDefault(false);
    cancelButton->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(confirmButton);
    buttons->addWidget(cancelButton);

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(nameLabel_);
    nameRow->addWidget(nameEdit_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(nameRow);
    layout->addWidget(fontBox_);
    layout->addWidget(pointerBox);
    layout->addWidget(useFileStyleBox_);
    layout->addWidget(datumBox_);
    layout->addWidget(itemsLabel_);
    layout->addWidget(itemGrid_, 1);
    layout->addLayout(buttons);

    connect(fontBox_, &LabelFontBox::fontRequested, this, &PositionMarkerWindow::chooseFont);
    connect(swatch, &ClickableLabel::clicked, this, &PositionMarkerWindow::choosePointerColor);
    connect(confirmButton, &QPushButton::clicked, this, &PositionMarkerWindow::confirm);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(itemGrid_, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column == kRemoveColumn)
            removeItemRow(row);
    });
    // Filling the grid from code sends this signal too. loadMarker() adds no surplus row, since it
    // leaves the last row empty, and the removal cells set by refreshRemoveCells() fail the column
    // test. A marker with 3 items shows 4 rows; a value typed into row index 3 makes it 5.
    connect(itemGrid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // Typing a value into the last row opens a new one below it.
        if (item->column() == kItemValueColumn && item->row() == itemGrid_->rowCount() - 1 &&
            !item->text().isEmpty()) {
            itemGrid_->setRowCount(itemGrid_->rowCount() + 1);
            refreshRemoveCells();
        }
    });

    // Both calls reach into the controls, so they come after all of them have been created.
    clearForm();
    setMode(MarkerWindowMode::Register);
}

void PositionMarkerWindow::setMode(MarkerWindowMode mode) {
    mode_ = mode;
    const bool importing = mode == MarkerWindowMode::ImportStyle;
    // Hiding a control does not empty it, so callers clear or load the form themselves.
    nameLabel_->setVisible(!importing);
    nameEdit_->setVisible(!importing);
    itemsLabel_->setVisible(!importing);
    itemGrid_->setVisible(!importing);
    useFileStyleBox_->setVisible(importing);
    datumBox_->setVisible(importing);
    // Qt applies a change of modality to a visible window only once it has been hidden and shown
    // again. exec() is modal whatever is set here.
    setModal(mode != MarkerWindowMode::ShowPicked);
}

void PositionMarkerWindow::clearForm() {
    // The import choices and loadedKey_ are not reset here; the key changes only in loadMarker()
    // and after a save in confirm().
    nameEdit_->clear();
    const QString face = style_.fontName;
    style_ = PositionMarkerStyle{};
    style_.fontName = face;
    pointerSizeEdit_->setText(QString::number(style_.pointerSize));
    shapeChoice_->button(style_.shape)->setChecked(true);
    fillChoice_->button(0)->setChecked(true);
    // This deletes the removal cell as well, which refreshRemoveCells() puts back below.
    itemGrid_->clearContents();
    itemGrid_->setRowCount(1);
    refreshRemoveCells();
    refreshFontLabels();
    refreshColorSwatch();
}

void PositionMarkerWindow::loadMarker(const PositionMarker& marker) {
    // The key also holds the marker's point, which no control shows; marker() takes it from here.
    loadedKey_ = marker.key;
    style_ = marker.style;
    nameEdit_->setText(marker.key.name);
    pointerSizeEdit_->setText(QString::number(marker.style.pointerSize));
    // A stored shape without a button leaves the earlier choice checked.
    if (QAbstractButton* shape = shapeChoice_->button(marker.style.shape))
        shape->setChecked(true);
    fillChoice_->button(marker.style.filled ? 1 : 0)->setChecked(true);
    itemGrid_->clearContents();
    // The rows must exist before setItem() can fill them.
    itemGrid_->setRowCount(int(marker.items.size()) + 1); // one empty row to type into
    for (int row = 0; row < int(marker.items.size()); ++row) {
        itemGrid_->setItem(row, kItemNameColumn, new QTableWidgetItem(marker.items[row].name));
        itemGrid_->setItem(row, kItemValueColumn, new QTableWidgetItem(marker.items[row].value));
    }
    refreshRemoveCells();
    refreshFontLabels();
    refreshColorSwatch();
}

PositionMarkerStyle PositionMarkerWindow::style() const {
    PositionMarkerStyle s = style_;
    // Once the user has typed, the size in style_ is out of date, so the field's text replaces it.
    s.pointerSize = int(readInt(pointerSizeEdit_->text()));
    // checkedId() is -1 when no button is checked, which becomes 0.
    s.shape = qMax(shapeChoice_->checkedId(), 0);
    s.filled = fillChoice_->checkedId() == 1;
    return s;
}

PositionMarker PositionMarkerWindow::marker() const {
    PositionMarker m;
    // The point comes from the loaded key and only the name from the form, so a renamed marker
    // stays where it is.
    m.key = loadedKey_;
    m.key.name = nameEdit_->text();
    m.style = style();
    // The empty row at the end is included: a freshly loaded marker with 2 items gives 3 entries.
    for (int row = 0; row < itemGrid_->rowCount(); ++row)
        m.items.push_back({cellText(*itemGrid_, row, kItemNameColumn),
                           cellText(*itemGrid_, row, kItemValueColumn)});
    return m;
}

bool PositionMarkerWindow::useFileStyle() const {
    return useFileStyleBox_->isChecked();
}

bool PositionMarkerWindow::fileInWorldDatum() const {
    return datumChoice_->checkedId() == 1;
}

QString PositionMarkerWindow::faults() const {
    QString text;
    // The import mode hides the name field, so a missing name is no fault there.
    if (mode_ != MarkerWindowMode::ImportStyle && nameEdit_->text().isEmpty())
        text += QStringLiteral("\r\n位置名が入力されていません。");
    // Tested as a 64-bit number, before style() narrows it to int. 1 and 10 pass, 0 and 11 are
    // refused.
    const qint64 size = readInt(pointerSizeEdit_->text());
    if (size < 1 || size > kMostPointerSize)
        text += QStringLiteral("\r\nポインタサイズ1以上10以下で入力してください。");
    return text;
}

void PositionMarkerWindow::confirm() {
    const QString found = faults();
    if (!found.isEmpty()) {
        showUserMessage(MessageKind::Information, kRefused + found);
        return;
    }
    if (mode_ != MarkerWindowMode::ShowPicked) {
        accept();
        return;
    }
    if (!store_)
        return;
    // Taken once, so that the key written, the key remembered and the key sent with markerSaved()
    // are the same.
    const PositionMarker saved = marker();
    const WriteResult written = savePositionMarker(*store_, loadedKey_, saved);
    if (!written) {
        showUserMessage(MessageKind::Information, written.error);
        return;
    }
    // Set only after a successful write. A second "登録" must then replace the marker under its new
    // name, while after a failure the old key is still the one to replace.
    loadedKey_ = saved.key;
    showUserMessage(MessageKind::Information, QStringLiteral("位置データを登録しました。"));
    emit markerSaved(saved.key);
}

void PositionMarkerWindow::chooseFont() {
    // style_ is handed over to be changed in place; the labels are redrawn only on a true result.
    if (chooseLabelFont(style_, this))
        refreshFontLabels();
}

void PositionMarkerWindow::choosePointerColor() {
    // Without a chosen colour both style_ and the swatch stay as they are.
    if (const std::optional<StoredColor> chosen = askStoredColor(style_.pointerColor, this)) {
        style_.pointerColor = *chosen;
        refreshColorSwatch();
    }
}

void PositionMarkerWindow::refreshFontLabels() {
    fontBox_->showFont(labelFontOf(style_));
}

void PositionMarkerWindow::refreshColorSwatch() {
    showColorSwatch(colorSwatch_, style_.pointerColor);
}

void PositionMarkerWindow::removeItemRow(int row) {
    // The name alone decides: the empty last row, or a row holding just a value, gets the message
    // and stays.
    if (cellText(*itemGrid_, row, kItemNameColumn).isEmpty()) {
        showUserMessage(MessageKind::Information,
                        QStringLiteral("選択した行に項目が入力されていません"));
        return;
    }
    itemGrid_->removeRow(row);
    // New rows open only by typing into the last one, so a grid without rows could not be filled
    // again.
    if (itemGrid_->rowCount() == 0)
        itemGrid_->setRowCount(1);
    refreshRemoveCells();
}

void PositionMarkerWindow::refreshRemoveCells() {
    // Every row ends in a cell that reads like a button; a click on it
    // removes the row.
    QFont bold(QStringLiteral("ＭＳ Ｐゴシック"), 10);
    bold.setBold(true);
    for (int row = 0; row < itemGrid_->rowCount(); ++row) {
        // Rows that have their cell already are skipped, so this can be called after every change
        // in the number of rows.
        if (itemGrid_->item(row, kRemoveColumn))
            continue;
        auto* cell = new QTableWidgetItem(QStringLiteral("削除"));
        // Enabled but not editable: a click is still reported, yet the edit triggers open no
        // editor on the cell.
        cell->setFlags(Qt::ItemIsEnabled);
        cell->setTextAlignment(Qt::AlignCenter);
        cell->setFont(bold);
        cell->setBackground(palette().button());
        itemGrid_->setItem(row, kRemoveColumn, cell);
    }
}

bool PositionMarkerWindow::eventFilter(QObject* watched, QEvent* event) {
    // Enter goes from an item's name to its value, and from a value to the
    // next row's name.
    if (watched == itemGrid_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            moveAfterEdit();
            // Handled here, so the key goes no further to the grid.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void PositionMarkerWindow::moveAfterEdit() {
    // currentRow() is -1 when no cell is current.
    int row = qMax(itemGrid_->currentRow(), 0);
    int column = itemGrid_->currentColumn();
    if (column == kItemNameColumn) {
        column = kItemValueColumn;
    } else {
        // From the value in row 0 of 3 this goes to the name in row 1; from the last row it stays
        // in that row and returns to its name.
        row = qMin(row + 1, itemGrid_->rowCount() - 1);
        column = kItemNameColumn;
    }
    itemGrid_->setCurrentCell(row, column);
    itemGrid_->edit(itemGrid_->currentIndex());
}

} // namespace m27
