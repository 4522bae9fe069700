/*
 * Keeps one message handler for the whole program and passes each message to it, or to stderr when
 * none is set.
 */
#include "core/user_message.h"

#include <cstdio>
#include <utility>

namespace m27 {

namespace {
UserMessageHandler& currentHandler() {
    // Built on first use, so it exists even for calls made during static initialisation.
    static UserMessageHandler handler;
    return handler;
}
} // namespace

bool showUserMessage(MessageKind kind, const QString& text) {
    if (const auto& handler = currentHandler())
        return handler(kind, text);
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    return true;
}

UserMessageHandler setUserMessageHandler(UserMessageHandler handler) {
    return std::exchange(currentHandler(), std::move(handler));
}

} // namespace m27
