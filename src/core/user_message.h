#pragma once

#include <QString>
#include <functional>

namespace m27 {

// The kinds of modal message box the program shows. The library folders that
// know no widgets report through showUserMessage(); the application installs a
// handler that turns each call into a message box, and tests install one that
// records what would have been shown.
enum class MessageKind { Error, Warning, Information, Question };

using UserMessageHandler = std::function<bool(MessageKind kind, const QString& text)>;

// Shows a message to the user and returns the answer: true for OK or "はい",
// false for "いいえ". Without a handler the message goes to stderr and the
// answer is true.
bool showUserMessage(MessageKind kind, const QString& text);

// Installs a handler and returns the one it replaces.
UserMessageHandler setUserMessageHandler(UserMessageHandler handler);

} // namespace m27
