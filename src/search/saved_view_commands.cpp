/*
 * Wraps the saved view functions in the questions, messages and windows the user goes through.
 * Saving runs from the name window through the replace question to the store; choosing runs
 * through the choice window, which calls back into the delete and rename functions here. A false
 * result from the asking functions means either that the user declined or that the store reported
 * failure.
 */
#include "search/saved_view_commands.h"

#include "core/user_message.h"
#include "search/saved_view_choice_window.h"
#include "search/saved_view_name_window.h"

namespace m27 {

namespace {

QString nameLine(const QString& name) {
    return QStringLiteral("登録名 ： ") + name + QStringLiteral("\r\n");
}

} // namespace

bool saveViewAsking(TableStore& store, const SavedView& view) {
    // The order matters: the question is asked only when the name is already in the table, so a
    // new name is saved without one.
    if (savedView(store, view.name) &&
        !showUserMessage(MessageKind::Question,
                         nameLine(view.name) + QStringLiteral("は登録済みです。置き換えますか？")))
        return false;
    return saveView(store, view);
}

bool deleteSavedViewAsking(TableStore& store, const QString& name) {
    if (!showUserMessage(MessageKind::Question,
                         nameLine(name) + QStringLiteral("を削除します。よろしいですか？")))
        return false;
    return deleteSavedView(store, name);
}

bool renameSavedViewTelling(TableStore& store, const QString& name, const QString& newName) {
    // renameSavedView() makes the same check but only returns false; testing here first is what
    // lets the user be told the reason.
    if (savedView(store, newName)) {
        showUserMessage(MessageKind::Information,
                        nameLine(name) + QStringLiteral("登録名が重複しています。\r\n"
                                                        "別の名前を付して下さい。"));
        return false;
    }
    return renameSavedView(store, name, newName);
}

bool saveCurrentView(QWidget* parent, TableStore& store, qint64 originX, qint64 originY,
                     qint64 scale) {
    SavedViewNameWindow window(parent);
    // The names in use are offered in the list, so picking one is the way to replace that view.
    window.prepareForSaving(savedViewNames(store));
    if (window.exec() != QDialog::Accepted)
        return false;
    return saveViewAsking(store, {window.name(), originX, originY, scale});
}

std::optional<SavedView> chooseSavedView(QWidget* parent, TableStore& store) {
    if (savedViewNames(store).isEmpty()) {
        showUserMessage(MessageKind::Information,
                        QStringLiteral("登録済みの表示位置はありません。"));
        return std::nullopt;
    }
    SavedViewChoiceWindow window(store, parent);
    // Cancelling gives up only the choice. Renames and deletions made in the window are already in
    // the store and stay.
    if (window.exec() != QDialog::Accepted)
        return std::nullopt;
    return window.chosenView();
}

} // namespace m27
