/*
 * Connects controls with fields of the editor's working copy in both directions. A bound control
 * gets a signal handler that writes the user's change and a refresher that shows the field again;
 * bindView() adds a refresher alone. The handlers end in changed(), which runs the whole list of
 * refreshers. Binding shows nothing by itself, so refresh() is needed once the controls are bound.
 * The lambdas hold plain pointers to the binder and the controls, which must live as long as these
 * can run.
 */
#include "settings/display_control_binder.h"

#include "map/draw_style.h"
#include "settings/clickable_label.h"
#include "settings/color_swatch.h"
#include "settings/display_mode_editor.h"
#include "settings/font_choice_dialog.h"
#include "views/color_question.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QSignalBlocker>

namespace m27 {

namespace {

// Font labels are white whatever the window's colours.
void paintWhite(QLabel* label, const QColor& text) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, text);
    label->setPalette(palette);
    // Without this the label leaves its background to its parent and the white does not show.
    label->setAutoFillBackground(true);
}

} // namespace

DisplayControlBinder::DisplayControlBinder(DisplayModeEditor& editor)
    : chooseColor(
          [](StoredColor current, QWidget* parent) { return askStoredColor(current, parent); }),
      chooseFont(FontChoiceDialog::choose), editor_(editor) {}

void DisplayControlBinder::changed() {
    refresh();
}

// Runs in the order of binding. A refresher must not bind another control, since adding to the
// vector would invalidate this loop.
void DisplayControlBinder::refresh() {
    for (const auto& show : refreshers_)
        show();
}

void DisplayControlBinder::bindSwitch(QAbstractButton* box, Field<bool> field) {
    bindSwitch(box, field, [this, field](bool on) { field(editor_.working()) = on; });
}

void DisplayControlBinder::bindSwitch(QAbstractButton* box,
                                      std::function<bool(DisplaySettings&)> shown,
                                      std::function<void(bool)> change) {
    // When the rule in `change` refuses or alters the choice, the refresh that follows sets the
    // box to what `shown` reports.
    QObject::connect(box, &QAbstractButton::toggled, box, [this, change](bool on) {
        change(on);
        changed();
    });
    refreshers_.push_back([this, box, shown] {
        // setChecked() emits toggled() when the state changes; unblocked, a refresh would write
        // the field and start another refresh inside itself.
        const QSignalBlocker blocker(box);
        box->setChecked(shown(editor_.working()));
    });
}

void DisplayControlBinder::bindSwatch(
    ClickableLabel* swatch, Field<StoredColor> field,
    std::function<QImage(StoredColor, const DisplaySettings&)> paint) {
    swatch->setFixedSize(kSwatchSize);
    QObject::connect(swatch, &ClickableLabel::clicked, swatch, [this, swatch, field] {
        // A cancelled choice leaves the field as it is and causes no refresh.
        if (const auto color = chooseColor(field(editor_.working()), swatch->window())) {
            field(editor_.working()) = *color;
            changed();
        }
    });
    refreshers_.push_back([this, swatch, field, paint] {
        DisplaySettings& w = editor_.working();
        swatch->setPixmap(QPixmap::fromImage(paint(field(w), w)));
    });
}

void DisplayControlBinder::bindAreaSwatch(ClickableLabel* swatch, Field<StoredColor> field) {
    bindSwatch(swatch, std::move(field),
               [](StoredColor color, const DisplaySettings&) { return areaSwatch(color); });
}

void DisplayControlBinder::bindLineSwatch(ClickableLabel* swatch, Field<StoredColor> field) {
    bindSwatch(swatch, std::move(field), [](StoredColor color, const DisplaySettings& w) {
        return lineSwatch(color, w.backgroundColor);
    });
}

void DisplayControlBinder::bindWidthList(QComboBox* list, int entries, Field<int> field) {
    for (int entry = 0; entry < entries; ++entry)
        list->addItem(QStringLiteral("%1 pt").arg(entry + 1));
    // activated comes from the user's choice, not from setCurrentIndex(), so showing a width as an
    // entry does not overwrite the stored value.
    QObject::connect(list, &QComboBox::activated, list, [this, field](int entry) {
        field(editor_.working()) = widthOfEntry(entry);
        changed();
    });
    refreshers_.push_back([this, list, entries, field] {
        const QSignalBlocker blocker(list);
        list->setCurrentIndex(entryOfWidth(field(editor_.working()), entries));
    });
}

void DisplayControlBinder::bindIndexList(QComboBox* list, Field<int> field) {
    QObject::connect(list, &QComboBox::activated, list, [this, field](int entry) {
        field(editor_.working()) = entry;
        changed();
    });
    refreshers_.push_back([this, list, field] {
        const QSignalBlocker blocker(list);
        const int entry = field(editor_.working());
        // A value outside the list shows no entry but stays in the working copy: 5 in a list of
        // four gives -1 until the user picks one. The count is read at each refresh, so the list
        // may be filled after binding.
        list->setCurrentIndex(entry >= 0 && entry < list->count() ? entry : -1);
    });
}

void DisplayControlBinder::bindChoice(QButtonGroup* group, Field<int> field) {
    QObject::connect(group, &QButtonGroup::idClicked, group, [this, field](int id) {
        field(editor_.working()) = id;
        changed();
    });
    refreshers_.push_back([this, group, field] {
        // A value that is no button's id leaves the checked button as it is.
        if (QAbstractButton* button = group->button(field(editor_.working()))) {
            const QSignalBlocker blocker(button);
            button->setChecked(true);
        }
    });
}

void DisplayControlBinder::bindFont(ClickableLabel* name, ClickableLabel* size, bool sizeChooses,
                                    Field<FontEntry> field) {
    const auto choose = [this, name, field] {
        if (const auto font = chooseFont(field(editor_.working()), name->window())) {
            field(editor_.working()) = *font;
            changed();
        }
    };
    QObject::connect(name, &ClickableLabel::clicked, name, choose);
    if (sizeChooses)
        QObject::connect(size, &ClickableLabel::clicked, size, choose);
    else
        size->unsetCursor();
    size->setAlignment(Qt::AlignCenter);
    refreshers_.push_back([this, name, size, field] {
        const FontEntry& font = field(editor_.working());
        // The face in its style at the window's size, so that every row fits.
        QFont shown = QApplication::font(name);
        shown.setFamily(font.face);
        shown.setBold(font.bold);
        shown.setItalic(font.italic);
        shown.setUnderline(font.underline);
        shown.setStrikeOut(font.strikeOut);
        // The stored point size is not applied here: a 24 point font keeps the application's size
        // in the name label, and only the size label tells "24".
        name->setFont(shown);
        name->setText(font.face);
        paintWhite(name, colorOf(font.color));
        size->setText(QString::number(font.size));
        paintWhite(size, Qt::black);
    });
}

void DisplayControlBinder::bindView(std::function<void(DisplaySettings&)> show) {
    // `show` should only read the settings: a change made in it would not reach controls refreshed
    // earlier in the same pass.
    refreshers_.push_back([this, show] { show(editor_.working()); });
}

} // namespace m27
