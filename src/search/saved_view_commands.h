#pragma once

#include "search/place_search.h"

#include <optional>

class QWidget;

// Saving the view under a name and choosing a saved one, with the questions
// and messages the user sees on the way.
namespace m27 {

class TableStore;

// Stores `view` under its name; a name saved already is replaced only when
// the user agrees. True when stored.
bool saveViewAsking(TableStore& store, const SavedView& view);
// Deletes the view after asking; true when deleted.
bool deleteSavedViewAsking(TableStore& store, const QString& name);
// Renames the view, or tells the user that `newName` is saved already (its
// own name too); true when renamed.
bool renameSavedViewTelling(TableStore& store, const QString& name, const QString& newName);

// "表示位置保存": asks for a name and saves the view (origin and scale)
// under it. True when saved.
bool saveCurrentView(QWidget* parent, TableStore& store, qint64 originX, qint64 originY,
                     qint64 scale);
// "表示位置選択": the view chosen from the saved ones; none when there is
// none saved or the user cancelled. The scale is as saved, limits or not.
std::optional<SavedView> chooseSavedView(QWidget* parent, TableStore& store);

} // namespace m27
