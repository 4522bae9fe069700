#pragma once

#include "data/position_markers.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace m27 {

class LabelFontBox;
class TableStore;

// "位置データ登録": one position marker's name, label font, symbol and item
// rows. It serves four callers, which decide how it is shown and who saves:
enum class MarkerWindowMode {
    Register = 0,     // a click on the map in register mode: modal, the caller saves
    EditFromList = 1, // the list's edit: modal, the caller saves
    ImportStyle = 2,  // the list's import: modal, no name or items; the style for
                      // lines without one, whether the file has styles, its datum
    ShowPicked = 3,   // a marker picked on the map: not modal, saves itself
};

class PositionMarkerWindow : public QDialog {
    Q_OBJECT
public:
    explicit PositionMarkerWindow(QWidget* parent = nullptr);

    void setStore(TableStore* store) { store_ = store; }

    // Shows the controls of the mode (name and items, or the import choices).
    void setMode(MarkerWindowMode mode);
    MarkerWindowMode mode() const { return mode_; }

    // The defaults of a new marker: no name, a red label of 9 points, a red
    // unfilled circle of size 6, no items. The label's face stays.
    void clearForm();
    // Loads a marker; its key is the one a save replaces.
    void loadMarker(const PositionMarker& marker);
    const PositionMarkerKey& loadedKey() const { return loadedKey_; }

    // The window's contents: the loaded key's point with the name typed, the
    // style and the item rows as they stand (rows without a name included).
    PositionMarker marker() const;
    PositionMarkerStyle style() const;

    // The import choices: take each line's style from the file, and the file
    // is in the world geodetic system (else the Tokyo datum).
    bool useFileStyle() const;
    bool fileInWorldDatum() const;

    // The faults that keep "登録" from closing or saving, each line preceded
    // by "\r\n"; empty when there are none.
    QString faults() const;
    // "登録": with faults, the message and the window stays; else in
    // ShowPicked mode the marker is saved (and markerSaved sent), in the
    // other modes the dialog is accepted for the caller to save.
    void confirm();

    QLineEdit* nameEdit() const { return nameEdit_; }
    QLineEdit* pointerSizeEdit() const { return pointerSizeEdit_; }
    QTableWidget* itemGrid() const { return itemGrid_; }
    QButtonGroup* shapeChoice() const { return shapeChoice_; }
    QButtonGroup* fillChoice() const { return fillChoice_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // A marker saved by the window itself (ShowPicked): the map shows it anew.
    void markerSaved(const PositionMarkerKey& key);

private:
    void chooseFont();
    void choosePointerColor();
    void refreshFontLabels();
    void refreshColorSwatch();
    void removeItemRow(int row);
    void refreshRemoveCells();
    void moveAfterEdit();

    TableStore* store_ = nullptr;
    MarkerWindowMode mode_ = MarkerWindowMode::Register;
    PositionMarkerKey loadedKey_;
    PositionMarkerStyle style_; // font and colours as last chosen

    QLabel* nameLabel_;
    QLineEdit* nameEdit_;
    LabelFontBox* fontBox_;
    QLabel* colorSwatch_;
    QLineEdit* pointerSizeEdit_;
    QButtonGroup* shapeChoice_;
    QButtonGroup* fillChoice_;
    QLabel* itemsLabel_;
    QTableWidget* itemGrid_;
    QCheckBox* useFileStyleBox_;
    QGroupBox* datumBox_;
    QButtonGroup* datumChoice_;
};

} // namespace m27
