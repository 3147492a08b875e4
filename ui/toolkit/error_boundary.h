#pragma once
// The boundary between Qt and our handlers: an error that escapes a handler is
// reported in the default error box and never unwinds through the event loop.
#include <QString>
#include <exception>
#include <utility>

// Error icon, the message followed by a period, one OK button; waits for the user.
void ShowDefaultErrorBox(const QString& message);

template <class Handler>
void Guarded(Handler&& handler) noexcept {
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& error) {
        ShowDefaultErrorBox(QString::fromUtf8(error.what()));
    } catch (...) {
        ShowDefaultErrorBox(QStringLiteral("Unknown error"));
    }
}
