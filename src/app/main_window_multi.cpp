// The main window's part in the multiple selection: the mode button and its
// window, picks on the map and in the section list that collect sections, and
// the highlights that follow every change of the selection.

#include "app/main_window.h"
#include "app/map_controller.h"
#include "app/map_image_widget.h"
#include "app/map_option_panel.h"
#include "app/viewer_state.h"
#include "app/wait_box.h"
#include "map/highlight.h"
#include "views/item_choice_window.h"
#include "views/multi_selection_window.h"
#include "views/section_list_window.h"

#include <QAction>
#include <QMenu>
#include <QSet>

namespace m27 {

// Keeps the multiple selection, the map and the section list in step. The selection window holds
// the chosen sections: toggles from the section list are passed to it, and its signals come back
// as highlights on the map and as marks in the list. Closing the window undoes both and leaves the
// mode. The section list must exist before this runs, as its signals are connected here.
void MainWindow::buildMultiSelection() {
    multiSelection_ = new MultiSelectionWindow(this);
    auto* action = new QAction(QStringLiteral("選択区間出力(&M)"), this);
    windowMenu_->insertAction(debugAction_, action);
    connect(action, &QAction::triggered, this,
            [this] { chooseMode(PickButton::MultipleSections); });

    connect(multiSelection_, &MultiSelectionWindow::highlightAll, this,
            &MainWindow::highlightMultiSelection);
    connect(multiSelection_, &MultiSelectionWindow::highlightOne, this, [this](const QString& s) {
        announce(highlight([&](SectionHighlighter& h) { return h.markSection(s); }));
    });
    connect(multiSelection_, &MultiSelectionWindow::restoreMap, this,
            &MainWindow::restoreSavedImage);
    connect(multiSelection_, &MultiSelectionWindow::sectionClicked, this, [this](const QString& s) {
        announce(highlight([&](SectionHighlighter& h) { return h.announceSection(s); }));
        // The section list may come to the front here, so the selection window is raised after it.
        if (state_.settings.checkBoxes.sectionListShown)
            sectionList_->show();
        multiSelection_->raise();
    });
    // The whole set is sent on each change, so the list needs no record of single additions or
    // removals.
    connect(multiSelection_, &MultiSelectionWindow::selectionChanged, this, [this] {
        const QStringList sections = multiSelection_->sections();
        sectionList_->setMarkedSections(QSet<QString>(sections.begin(), sections.end()));
    });
    connect(multiSelection_, &MultiSelectionWindow::closed, this, [this] {
        restoreSavedImage();
        // The window can also close when the mode has already been left; the test keeps that from
        // replacing the user's new mode with section picking. The multiple selection is left
        // before the new mode is chosen.
        if (pointer_.pickMode().multipleSelection) {
            pointer_.leaveMultiSelection();
            chooseMode(PickButton::Section);
        }
        sectionList_->setMarkedSections({});
    });

    // Sections the section list gives do not refill the list.
    connect(sectionList_, &SectionListWindow::sectionToggled, this, [this](const QString& s) {
        listDrivesMap_ = true;
        multiSelection_->toggleSection(s);
        listDrivesMap_ = false;
    });
    connect(sectionList_, &SectionListWindow::sectionsToggled, this,
            [this](const QStringList& sections) {
                // One raised flag covers the whole batch, including the highlights that toggling
                // sets off before it returns.
                listDrivesMap_ = true;
                multiSelection_->toggleSections(sections);
                listDrivesMap_ = false;
            });
    connect(sectionList_, &SectionListWindow::itemChoiceRequested, this, [this] {
        // The list is refilled only if the choice window reports true.
        if (chooseShownItems(this, ItemChoiceTarget::SectionList, state_.parameters,
                             state_.settings.sectionList.maxItems))
            sectionList_->refill();
    });
}

void MainWindow::startMultiSelection() {
    multiSelection_->setStore(state_.store());
    multiSelection_->setParameters(&state_.parameters);
    // The limit is shared with the section list; the selection has none of its own.
    multiSelection_->setMaxItems(state_.settings.sectionList.maxItems);
    multiSelection_->applySettings(state_.settings.multiSelection);
}

void MainWindow::highlightMultiSelection(const QStringList& sections) {
    // Restoring comes before the empty test, so emptying the selection also takes its highlights
    // off the map.
    restoreSavedImage();
    if (sections.isEmpty())
        return;
    const WaitBoxScope waiting(*waitBox_, *this);
    // The index is that of the last section, 3 for four sections. The outcome is dropped, so the
    // lists do not follow.
    highlight(
        [&](SectionHighlighter& h) { return h.markSections(sections, int(sections.size()) - 1); });
    // Set after the marking, and not reached for an empty selection.
    selection_.multiSelectionHighlighted = true;
}

} // namespace m27
