/*
 * Builds a modal dialog of five check boxes and ties each to one bool of the display settings
 * through the binder it is given. The constructor does all the work; no slot here handles clicks,
 * since moving the values is left to the binder.
 */
#include "settings/in_house_display_window.h"

#include "settings/display_control_binder.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

namespace m27 {

InHouseDisplayWindow::InHouseDisplayWindow(DisplayControlBinder& controls, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("InHouseDisplayWindow"));
    setWindowTitle(QStringLiteral("表示モード（社内用）"));
    auto* group = new QGroupBox(QStringLiteral("社内用"), this);
    auto* boxes = new QVBoxLayout(group);
    // Creates one box, stores it in the member passed by reference and binds it; the order of the
    // calls is the order on screen.
    const auto box = [&](QCheckBox*& member, const char* name, const QString& caption,
                         DisplayControlBinder::Field<bool> field) {
        member = new QCheckBox(caption, group);
        member->setObjectName(QString::fromLatin1(name));
        boxes->addWidget(member);
        controls.bindSwitch(member, std::move(field));
    };
    // The accessor returns a reference, so one function serves for reading and for writing the
    // option.
    box(unassignedRoutesBox_, "unassignedRoutesBox_", QStringLiteral("未設定路線のみ"),
        [](DisplaySettings& d) -> bool& { return d.unassignedRoutesOnly; });
    box(addedLinksBox_, "addedLinksBox_", QStringLiteral("追加リンク色付け"),
        [](DisplaySettings& d) -> bool& { return d.colorAddedLinks; });
    box(routeNumbersBox_, "routeNumbersBox_", QStringLiteral("国道路線番号"),
        [](DisplaySettings& d) -> bool& { return d.showNationalRouteNumbers; });
    box(meshCodesBox_, "meshCodesBox_", QStringLiteral("２次ﾒｯｼｭｺｰﾄﾞ"),
        [](DisplaySettings& d) -> bool& { return d.showMeshCodes; });
    box(copySectionBox_, "copySectionBox_", QStringLiteral("選択時区間コピー"),
        [](DisplaySettings& d) -> bool& { return d.copySectionOnPick; });
    // The route numbers come from the settings file alone.
    routeNumbersBox_->setEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    setModal(true);
}

} // namespace m27
