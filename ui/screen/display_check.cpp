#include "ui/screen/display_check.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
bool starting = false;
std::vector<HeldMessage> held;

// What the platform loader says when no plugin could start (the plugin's own
// complaints, such as a refused connection, come before it as warnings).
bool IsPlatformFailure(const QString& text) {
    return text.contains(QLatin1String("platform plugin"), Qt::CaseInsensitive);
}

void HoldingHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (!starting) {
        if (previousHandler != nullptr) previousHandler(type, context, text);
        return;
    }
    if (type == QtFatalMsg && IsPlatformFailure(text)) {
        std::fputs(kNoDisplayMessage, stderr);
        std::fflush(stderr);
        std::fflush(stdout);
        // Nothing of the toolkit was started that would need an orderly end.
        std::_Exit(kNoDisplayExitStatus);
    }
    if (type == QtFatalMsg) {
        // Any other fatal message goes on as Qt would have it, after what came before it.
        EndToolkitStart();
        if (previousHandler != nullptr) previousHandler(type, context, text);
        return;
    }
    held.push_back({type, context.category != nullptr ? context.category : "", text});
}

}  // namespace

void BeginToolkitStart() {
    starting = true;
    previousHandler = qInstallMessageHandler(HoldingHandler);
}

void EndToolkitStart() {
    if (!starting) return;
    starting = false;
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
        if (previousHandler != nullptr) previousHandler(message.type, context, message.text);
    }
    held.clear();
    qInstallMessageHandler(previousHandler);
}
