#include "overlay/polygon_style_window.h"

#include "core/text_number.h"
#include "core/user_message.h"
#include "overlay/label_font_box.h"
#include "overlay/polygon_style_checks.h"
#include "overlay/style_window_controls.h"
#include "settings/clickable_label.h"
#include "views/color_question.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace m27 {

namespace {

const QString kNoField = QStringLiteral("選択なし");

} // namespace

PolygonStyleWindow::PolygonStyleWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("ポリゴンデータ取込"));
    setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));

    datumChoice_ = new QButtonGroup(this);
    datumBox_ = datumChoiceBox(datumChoice_);

    nameFieldBox_ = new QGroupBox(QStringLiteral("名称使用フィールド選択"));
    nameFieldChoice_ = new QComboBox;
    nameFieldChoice_->setToolTip(
        QStringLiteral("取り込むポリゴンデータの名称として使用するフィールドを選択してください。"));
    auto* nameLayout = new QHBoxLayout(nameFieldBox_);
    nameLayout->addWidget(nameFieldChoice_);

    fontBox_ = new LabelFontBox(QStringLiteral("名称フォント設定"));

    auto* fillBox = new QGroupBox(QStringLiteral("塗潰設定"));
    ClickableLabel* fillSwatch = clickableLabel(false);
    fillSwatch_ = fillSwatch;
    transparencyEdit_ = numberEdit(3);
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
    outlineWidthEdit_ = numberEdit(2);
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
    confirmButton->setAutoDefault(false);
    cancelButton->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(confirmButton);
    buttons->addWidget(cancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(datumBox_);
    layout->addWidget(nameFieldBox_);
    layout->addWidget(fontBox_);
    layout->addWidget(displayBox);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize); // shrinks with the mode

    connect(fontBox_, &LabelFontBox::fontRequested, this, &PolygonStyleWindow::chooseFont);
    connect(fillSwatch, &ClickableLabel::clicked, this, [this] { chooseColor(style_.fillColor); });
    connect(outlineSwatch, &ClickableLabel::clicked, this,
            [this] { chooseColor(style_.outlineColor); });
    connect(transparencySlider_, &QSlider::valueChanged, this,
            [this](int value) { transparencyEdit_->setText(QString::number(value)); });
    connect(transparencyEdit_, &QLineEdit::textChanged, this,
            &PolygonStyleWindow::transparencyTyped);
    connect(confirmButton, &QPushButton::clicked, this, &PolygonStyleWindow::confirm);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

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

void PolygonStyleWindow::chooseFont() {
    if (chooseLabelFont(style_, this))
        refreshFontLabels();
}

void PolygonStyleWindow::chooseColor(StoredColor& color) {
    if (const std::optional<StoredColor> chosen = askStoredColor(color, this)) {
        color = *chosen;
        refreshSwatches();
    }
}

void PolygonStyleWindow::refreshFontLabels() {
    fontBox_->showFont(labelFontOf(style_));
}

void PolygonStyleWindow::refreshSwatches() {
    showColorSwatch(fillSwatch_, style_.fillColor);
    showColorSwatch(outlineSwatch_, style_.outlineColor);
}

} // namespace m27
