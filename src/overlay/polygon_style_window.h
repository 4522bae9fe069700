#pragma once

#include "data/polygon_data.h"

#include <QDialog>
#include <QStringList>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSlider;

namespace m27 {

class LabelFontBox;

// "ポリゴンデータ取込": the style of polygons about to be imported from a
// GIS file, or of one stored polygon being edited. Modal; the caller stores
// what it gives.
enum class PolygonStyleMode {
    Import = 0, // the file's datum and name field above the style
    Edit = 1,   // the style only
};

class PolygonStyleWindow : public QDialog {
    Q_OBJECT
public:
    explicit PolygonStyleWindow(QWidget* parent = nullptr);

    void setMode(PolygonStyleMode mode);
    PolygonStyleMode mode() const { return mode_; }

    // The defaults of an import: the Tokyo datum, no name field, a red label
    // of 9 points without style flags (the face stays), a red opaque fill
    // and a red solid outline 1 pixel wide.
    void clearForm();
    // The name-field choice: "選択なし" followed by the fields, "選択なし"
    // chosen; disabled when the file has no attribute table.
    void setNameFields(const QStringList& fields, bool enabled);
    // Index into the fields given, -1 for "選択なし".
    int nameField() const;
    void setWorldDatum(bool world);
    bool worldDatum() const;

    void loadStyle(const PolygonStyle& style);
    PolygonStyle style() const;

    // "登録": with a fault the message and the window stays; else accepted.
    void confirm();

    QLineEdit* transparencyEdit() const { return transparencyEdit_; }
    QSlider* transparencySlider() const { return transparencySlider_; }
    QLineEdit* outlineWidthEdit() const { return outlineWidthEdit_; }
    QComboBox* nameFieldChoice() const { return nameFieldChoice_; }
    QButtonGroup* outlineStyleChoice() const { return outlineStyleChoice_; }
    QGroupBox* datumBox() const { return datumBox_; }
    QGroupBox* nameFieldBox() const { return nameFieldBox_; }

private:
    void chooseFont();
    void chooseColor(StoredColor& color);
    void transparencyTyped(const QString& text);
    void refreshFontLabels();
    void refreshSwatches();

    PolygonStyleMode mode_ = PolygonStyleMode::Import;
    PolygonStyle style_; // font and colours as last chosen

    QGroupBox* datumBox_;
    QButtonGroup* datumChoice_;
    QGroupBox* nameFieldBox_;
    QComboBox* nameFieldChoice_;
    LabelFontBox* fontBox_;
    QLabel* fillSwatch_;
    QLineEdit* transparencyEdit_;
    QSlider* transparencySlider_;
    QButtonGroup* outlineStyleChoice_;
    QLabel* outlineSwatch_;
    QLineEdit* outlineWidthEdit_;
};

} // namespace m27
