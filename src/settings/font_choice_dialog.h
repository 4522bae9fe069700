#pragma once

#include "core/font_entry.h"

#include <QDialog>
#include <optional>

class QFontDialog;
class QPushButton;

namespace m27 {

// The font choice of the display-mode windows: face, size and style from
// Qt's font dialog, and below it the colour the label is drawn in.
class FontChoiceDialog : public QDialog {
    Q_OBJECT
public:
    explicit FontChoiceDialog(QWidget* parent = nullptr);

    void setEntry(const FontEntry& entry);
    // The chosen font. A face the dialog could only match to another family
    // stays as it was unless the user chose another family.
    FontEntry entry() const;

    // Opens the dialog preset with `current`; nothing when it is cancelled.
    static std::optional<FontEntry> choose(const FontEntry& current, QWidget* parent);

private:
    void chooseColor();
    void showColor();

    QFontDialog* fontDialog_ = nullptr;
    QPushButton* colorButton_ = nullptr;
    FontEntry preset_;
    QString presetFamily_; // the family the dialog showed for the preset face
    StoredColor color_ = 0;
};

} // namespace m27
