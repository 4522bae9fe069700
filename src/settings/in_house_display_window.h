#pragma once

#include <QDialog>

class QCheckBox;

namespace m27 {

class DisplayControlBinder;

// The five in-house options of the display settings. It has no buttons: its
// check boxes edit the working copy directly and its close box closes it.
class InHouseDisplayWindow : public QDialog {
    Q_OBJECT
public:
    InHouseDisplayWindow(DisplayControlBinder& controls, QWidget* parent = nullptr);

private:
    QCheckBox* unassignedRoutesBox_ = nullptr;
    QCheckBox* addedLinksBox_ = nullptr;
    QCheckBox* routeNumbersBox_ = nullptr; // shown but never editable here
    QCheckBox* meshCodesBox_ = nullptr;
    QCheckBox* copySectionBox_ = nullptr;
};

} // namespace m27
