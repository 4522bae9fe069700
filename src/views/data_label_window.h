#pragma once

#include "map/render_snapshot.h"
#include "views/data_label_rules.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;

namespace m27 {

class TableStore;

// "表示データ指定": the items whose values label the sections on the map, in
// an upper and a lower row, each with the value of the section picked last.
// It stays on top of the main window and is shown and hidden; its boxes and
// lists are the settings of the labels.
class DataLabelWindow : public QWidget {
    Q_OBJECT
public:
    explicit DataLabelWindow(QWidget* parent = nullptr);

    void setStore(const TableStore* store) { store_ = store; }
    // The item lists (catalogue names, then user items), keeping the chosen
    // positions.
    void setItems(const QStringList& names);
    void setItemIndexes(int upper, int lower);
    int upperItemIndex() const;
    int lowerItemIndex() const;

    // The section shown in the main window's panel, picked as `kind`.
    void setSelectedSection(const QString& sectionNumber, int kind);

    // The rows as a draw takes them (kinds looked up while a row is on).
    DataLabelRow upperRow() const;
    DataLabelRow lowerRow() const;
    DataLabelSwitches switches() const;

    // The traffic-volume labels of the main window were switched on: both
    // rows go off.
    void switchRowsOff();

    QCheckBox* upperBox() const { return upperBox_; }
    QCheckBox* lowerBox() const { return lowerBox_; }
    QComboBox* upperChoice() const { return upperChoice_; }
    QComboBox* lowerChoice() const { return lowerChoice_; }
    // The note that the rows are shown per basic section.
    bool kindNoteShown() const;

signals:
    // A row was switched on: the traffic-volume labels go off.
    void rowSwitchedOn();
    // "<< 再表示".
    void redrawRequested();

private:
    void showValue(bool upper);
    void updateNote();

    const TableStore* store_ = nullptr;
    QString selectedSection_;
    int selectedKind_ = 1;
    QCheckBox* upperBox_;
    QComboBox* upperChoice_;
    QLabel* upperValue_;
    QCheckBox* lowerBox_;
    QComboBox* lowerChoice_;
    QLabel* lowerValue_;
    QLabel* noteLine1_;
    QLabel* noteLine2_;
};

} // namespace m27
