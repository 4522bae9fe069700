/*
 * Lets the user edit a polygon style and, for an import, choose the datum and the name field as
 * well. The font and colours are kept in style_ and changed there by their dialogs, while
 * transparency, outline style and outline width live in the widgets until style() merges them into
 * a copy. loadStyle() fills both sides. A caller resets the form, puts in its own values, sets the
 * mode, runs the dialog and reads the getters after it was accepted.
 */
#include "overlay/polygon_style_window.h"

#include "core/font_entry.h"
#include "core/text_number.h"
#include "core/user_message.h"
#include "map/draw_style.h"
#include "overlay/polygon_style_checks.h"
#include "settings/clickable_label.h"
#include "settings/color_swatch.h"
#include "settings/font_choice_dialog.h"

#include <QButtonGroup>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace m27 {

namespace {

// The first entry of the name field box; its index 0 is what nameField() turns into -1, meaning no
// names.
const QString kNoField = QStringLiteral("選択なし");
constexpr QSize kSwatch{60, 17};

// The style keeps bold, italic and the like as one text, which has to be applied to the entry
// separately; chooseFont() makes the opposite conversion with fontStyleText().
FontEntry fontEntryOf(const PolygonStyle& style) {
    FontEntry font;
    font.face = style.fontName;
    font.size = style.fontSize;
    font.color = style.fontColor;
    applyFontStyleText(font, style.fontStyle);
    return font;
}

// The id is what the group later reports as checkedId(), so it must be the value the getters
// expect: 0 or 1 for the datum, a PolygonOutline value for the outline.
QRadioButton* addChoice(QButtonGroup* group, QLayout* layout, const QString& text, int id) {
    auto* button = new QRadioButton(text);
    group->addButton(button, id);
    layout->addWidget(button);
    return button;
}

ClickableLabel* clickableLabel(bool framed) {
    auto* label = new ClickableLabel;
    if (framed) {
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
    }
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

} // namespace

PolygonStyleWindow::PolygonStyleWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("ポリゴンデータ取込"));
    setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));

    datumBox_ = new QGroupBox(QStringLiteral("取込データの測地系"));
    datumChoice_ = new QButtonGroup(this);
    auto* datumLayout = new QHBoxLayout(datumBox_);
    addChoice(datumChoice_, datumLayout, QStringLiteral("日本測地系"), 0);
    addChoice(datumChoice_, datumLayout, QStringLiteral("世界測地系"), 1);

    nameFieldBox_ = new QGroupBox(QStringLiteral("名称使用フィールド選択"));
    nameFieldChoice_ = new QComboBox;
    nameFieldChoice_->setToolTip(
        QStringLiteral("取り込むポリゴンデータの名称として使用するフィールドを選択してください。"));
    auto* nameLayout = new QHBoxLayout(nameFieldBox_);
    nameLayout->addWidget(nameFieldChoice_);

    auto* fontBox = new QGroupBox(QStringLiteral("名称フォント設定"));
    ClickableLabel* fontNameLabel = clickableLabel(true);
    ClickableLabel* fontSizeLabel = clickableLabel(true);
    fontNameLabel_ = fontNameLabel;
    fontSizeLabel_ = fontSizeLabel;
    auto* fontLayout = new QHBoxLayout(fontBox);
    fontLayout->addWidget(fontNameLabel_, 1);
    fontLayout->addWidget(fontSizeLabel_);

    auto* fillBox = new QGroupBox(QStringLiteral("塗潰設定"));
    ClickableLabel* fillSwatch = clickableLabel(false);
    fillSwatch_ = fillSwatch;
    transparencyEdit_ = new QLineEdit;
    // Three characters are enough for 100, the largest value. With the input method off, Japanese
    // text cannot be composed in the box.
    transparencyEdit_->setMaxLength(3);
    transparencyEdit_->setMaximumWidth(40);
    transparencyEdit_->setAttribute(Qt::WA_InputMethodEnabled, false);
    transparencySlider_ = new QSlider(Qt::Horizontal);
    transparencySlider_->setRange(0, 100);
    auto* fillLayout = new QGridLayout(fillBox);
    fillLayout->addWidget(new QLabel(QStringLiteral("色の設定")), 0, 0);
    fillLayout->addWidget(fillSwatch_, 0, 1, 1, 3);
    fillLayout->addWidget(new QLabel(QStringLiteral("透過率")), 1, 0);
    fillLayout->addWidget(transparencyEdit_, 1, 1);
    fillLayout->addWidget(new QLabel(QStringLiteral("%")), 1, 2);
    fillLayout->addWidget(transparencySlider_, 1, 3);

    auto* outlineBox = new QGroupBox(QStringLiteral("枠線設定"));
    auto* outlineStyles = new QGroupBox(QStringLiteral("線のスタイル"));
    outlineStyleChoice_ = new QButtonGroup(this);
    auto* styleLayout = new QHBoxLayout(outlineStyles);
    addChoice(outlineStyleChoice_, styleLayout, QStringLiteral("実線"), int(PolygonOutline::Solid));
    addChoice(outlineStyleChoice_, styleLayout, QStringLiteral("なし"), int(PolygonOutline::None));
    ClickableLabel* outlineSwatch = clickableLabel(false);
    outlineSwatch_ = outlineSwatch;
    outlineWidthEdit_ = new QLineEdit;
    // Two characters still let 99 be typed, so the upper limit is left to confirm().
    outlineWidthEdit_->setMaxLength(2);
    outlineWidthEdit_->setMaximumWidth(40);
    outlineWidthEdit_->setAttribute(Qt::WA_InputMethodEnabled, false);
    auto* outlineLayout = new QGridLayout(outlineBox);
    outlineLayout->addWidget(outlineStyles, 0, 0, 1, 2);
    outlineLayout->addWidget(new QLabel(QStringLiteral("色の設定")), 1, 0);
    outlineLayout->addWidget(outlineSwatch_, 1, 1);
    outlineLayout->addWidget(new QLabel(QStringLiteral("枠線の太さ")), 2, 0);
    outlineLayout->addWidget(outlineWidthEdit_, 2, 1);

    auto* displayBox = new QGroupBox(QStringLiteral("ポリゴン表示設定"));
    auto* displayLayout = new QVBoxLayout(displayBox);
    displayLayout->addWidget(fillBox);
    displayLayout->addWidget(outlineBox);

    auto* confirmButton = new QPushButton(QStringLiteral("登録"));
    auto* cancelButton = new QPushButton(QStringLiteral("キャンセル"));
    // Neither button may become the dialog's default, or pressing Enter in one of the edit boxes
    // would click it.
    confirmButton->setAutoDefault(false);
    cancelButton->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(confirmButton);
    buttons->addWidget(cancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(datumBox_);
    layout->addWidget(nameFieldBox_);
    layout->addWidget(fontBox);
    layout->addWidget(displayBox);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize); // shrinks with the mode

    connect(fontNameLabel, &ClickableLabel::clicked, this, &PolygonStyleWindow::chooseFont);
    connect(fontSizeLabel, &ClickableLabel::clicked, this, &PolygonStyleWindow::chooseFont);
    // chooseColor() gets a reference to the field itself, so one function serves both swatches and
    // writes straight into style_.
    connect(fillSwatch, &ClickableLabel::clicked, this, [this] { chooseColor(style_.fillColor); });
    connect(outlineSwatch, &ClickableLabel::clicked, this,
            [this] { chooseColor(style_.outlineColor); });
    // The slider and the box update each other. Moving the slider to 40 writes "40",
    // transparencyTyped() then sets the slider to 40 again, and as the value is unchanged no
    // further signal follows, which ends the loop.
    connect(transparencySlider_, &QSlider::valueChanged, this,
            [this](int value) { transparencyEdit_->setText(QString::number(value)); });
    connect(transparencyEdit_, &QLineEdit::textChanged, this,
            &PolygonStyleWindow::transparencyTyped);
    connect(confirmButton, &QPushButton::clicked, this, &PolygonStyleWindow::confirm);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // Comes last because both calls use widgets made above; the window starts with default values
    // in import mode.
    clearForm();
    setMode(PolygonStyleMode::Import);
}

// Hides the two boxes that only an import needs. Their values are kept while hidden, and the
// fixed-size layout constraint fits the window to what remains visible.
void PolygonStyleWindow::setMode(PolygonStyleMode mode) {
    mode_ = mode;
    const bool importing = mode == PolygonStyleMode::Import;
    datumBox_->setVisible(importing);
    nameFieldBox_->setVisible(importing);
}

// Everything returns to its default except the font face: the one last chosen or loaded is saved
// around the reset and carried into the next use of the form.
void PolygonStyleWindow::clearForm() {
    datumChoice_->button(0)->setChecked(true);
    setNameFields({}, true);
    const QString face = style_.fontName;
    style_ = PolygonStyle{};
    style_.fontName = face;
    loadStyle(style_);
}

// The "none" entry is put in first and selected, so a disabled box, as used for a file without
// attributes, still gives a valid answer of no name field.
void PolygonStyleWindow::setNameFields(const QStringList& fields, bool enabled) {
    nameFieldChoice_->clear();
    nameFieldChoice_->addItem(kNoField);
    nameFieldChoice_->addItems(fields);
    nameFieldChoice_->setCurrentIndex(0);
    nameFieldChoice_->setEnabled(enabled);
}

// Takes off the "none" entry: position 0 gives -1, and position 3 gives 2, the index of the third
// field passed to setNameFields().
int PolygonStyleWindow::nameField() const {
    return nameFieldChoice_->currentIndex() - 1;
}

void PolygonStyleWindow::setWorldDatum(bool world) {
    datumChoice_->button(world ? 1 : 0)->setChecked(true);
}

bool PolygonStyleWindow::worldDatum() const {
    return datumChoice_->checkedId() == 1;
}

// Fills style_ and the widgets together, so style() returns the loaded font and colours even if
// the user touches nothing.
void PolygonStyleWindow::loadStyle(const PolygonStyle& style) {
    style_ = style;
    {
        // A stored value is shown as it is, without the typing check.
        const QSignalBlocker quietBox(transparencyEdit_);
        // Without the blocked signals a stored 150 would bring up the range message and be
        // replaced by "0". As it is, the box shows 150 and the slider stands at its end, 100.
        const QSignalBlocker quietSlider(transparencySlider_);
        transparencyEdit_->setText(QString::number(style.transparency));
        transparencySlider_->setValue(qBound(0, style.transparency, 100));
    }
    outlineWidthEdit_->setText(QString::number(style.outlineWidth));
    // The group returns null for a style value that has no button; the solid line is then
    // selected, so one choice is checked in any case.
    if (QAbstractButton* outline = outlineStyleChoice_->button(style.outlineStyle))
        outline->setChecked(true);
    else
        outlineStyleChoice_->button(int(PolygonOutline::Solid))->setChecked(true);
    refreshFontLabels();
    refreshSwatches();
}

// The widgets' values override those in style_. A transparency text outside 0..100, such as a
// stored 150 left untouched, gives 0, and an outline group with nothing checked gives 0 as well.
// The width is not checked here, so its range holds only after confirm() has accepted the form.
PolygonStyle PolygonStyleWindow::style() const {
    PolygonStyle s = style_;
    s.transparency = transparencyOfText(transparencyEdit_->text()).value_or(0);
    s.outlineStyle = qMax(outlineStyleChoice_->checkedId(), 0);
    s.outlineWidth = int(readInt(outlineWidthEdit_->text()));
    return s;
}

// Only the outline width is tested here, since the transparency is checked at each change of its
// text. The dialog stays open on a fault and keeps what was typed.
void PolygonStyleWindow::confirm() {
    const QString faults = polygonStyleFaults(outlineWidthEdit_->text());
    if (!faults.isEmpty()) {
        showUserMessage(MessageKind::Information, polygonStyleRefusal(faults));
        return;
    }
    accept();
}

void PolygonStyleWindow::transparencyTyped(const QString& text) {
    const std::optional<int> percent = transparencyOfText(text);
    if (!percent) {
        showUserMessage(MessageKind::Information, transparencyMessage());
        // Setting the text calls this method again with "0", and that inner call moves the slider
        // to 0, so the outer one can simply return. Typing 101 thus shows the message once and
        // leaves both controls at 0.
        transparencyEdit_->setText(QStringLiteral("0"));
        return;
    }
    transparencySlider_->setValue(*percent);
}

// Writes the answer into the font fields of style_ and leaves the rest of the style alone; a
// cancelled dialog changes nothing.
void PolygonStyleWindow::chooseFont() {
    const std::optional<FontEntry> chosen = FontChoiceDialog::choose(fontEntryOf(style_), this);
    if (!chosen)
        return;
    style_.fontName = chosen->face;
    // The size is forced into 1..99, so a chosen 120 is stored as 99.
    style_.fontSize = qBound(1, chosen->size, 99);
    style_.fontColor = chosen->color;
    style_.fontStyle = fontStyleText(*chosen);
    refreshFontLabels();
}

// `color` refers to a field of style_, so it has to be assigned before refreshSwatches(), which
// draws from style_. A cancelled colour dialog returns an invalid colour, and the old one stays.
void PolygonStyleWindow::chooseColor(StoredColor& color) {
    const QColor chosen = QColorDialog::getColor(colorOf(color), this);
    if (!chosen.isValid())
        return;
    color = storedColor(chosen.red(), chosen.green(), chosen.blue());
    refreshSwatches();
}

void PolygonStyleWindow::refreshFontLabels() {
    QFont shown = fontOf(fontEntryOf(style_));
    // The sample is drawn at 9 points whatever the chosen size, so a large font does not stretch
    // the fixed-size window; the real size is written in the label beside it.
    shown.setPointSize(9);
    fontNameLabel_->setFont(shown);
    fontNameLabel_->setText(style_.fontName);
    // The palette is changed in a copy and set back, which gives the name its font colour and
    // keeps the label's other colours.
    QPalette palette = fontNameLabel_->palette();
    palette.setColor(QPalette::WindowText, colorOf(style_.fontColor));
    fontNameLabel_->setPalette(palette);
    fontSizeLabel_->setText(QString::number(style_.fontSize));
}

// Draws both swatches each time, because chooseColor() does not know which of the two colours it
// was given.
void PolygonStyleWindow::refreshSwatches() {
    fillSwatch_->setPixmap(QPixmap::fromImage(areaSwatch(style_.fillColor, kSwatch)));
    outlineSwatch_->setPixmap(QPixmap::fromImage(areaSwatch(style_.outlineColor, kSwatch)));
}

} // namespace m27
