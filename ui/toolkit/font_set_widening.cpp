#include "ui/toolkit/font_set_widening.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFontDatabase>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QRawFont>
#include <QWidget>

#include "ui/sheet/app_font.h"
#include "ui/toolkit/font_configuration.h"

namespace {

bool IsOwnWindowKind(const QWidget* widget) {
    // Menus, lists that drop down and tips show the window's own captions.
    const Qt::WindowType type = widget->windowType();
    return type == Qt::Popup || type == Qt::ToolTip;
}

bool ClipboardCovered(QClipboard::Mode mode) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
    return data == nullptr || !data->hasText() || WindowFontsCover(data->text());
}

class FontSetWidening : public QObject {
public:
    FontSetWidening(QWidget* mainWindow, QString windowFontFile)
        : QObject(qApp), mainWindow_(mainWindow), windowFontFile_(std::move(windowFontFile)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (NeedsWholeSet(watched, event)) {
            // The filter goes first; the event then meets the whole set.
            qApp->removeEventFilter(this);
            WidenFontSet(windowFontFile_);
            deleteLater();
        }
        return false;
    }

private:
    bool IsOtherWindow(const QObject* object) const {
        if (object == nullptr || !object->isWidgetType()) return false;
        const auto* widget = static_cast<const QWidget*>(object);
        return widget->isWindow() && widget != mainWindow_ && !IsOwnWindowKind(widget);
    }

    bool NeedsWholeSet(QObject* watched, QEvent* event) const {
        switch (event->type()) {
        case QEvent::ChildAdded:
            // A dialog is made as a child of its parent, before any of its texts.
            return IsOtherWindow(static_cast<QChildEvent*>(event)->child());
        case QEvent::Polish:
        case QEvent::Show:
            // A window made without a parent is polished before it lays out
            // its texts to take its first size.
            return IsOtherWindow(watched);
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->matches(QKeySequence::Paste) ||
                (key->key() == Qt::Key_Insert && key->modifiers() == Qt::ShiftModifier)) {
                return !ClipboardCovered(QClipboard::Clipboard);
            }
            return !WindowFontsCover(key->text());
        }
        case QEvent::InputMethod: {
            const auto* input = static_cast<QInputMethodEvent*>(event);
            return !WindowFontsCover(input->commitString()) || !WindowFontsCover(input->preeditString());
        }
        case QEvent::ContextMenu:
            return !ClipboardCovered(QClipboard::Clipboard);
        case QEvent::MouseButtonPress:
            return static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
                   QGuiApplication::clipboard()->supportsSelection() && !ClipboardCovered(QClipboard::Selection);
        case QEvent::DragEnter:
        case QEvent::Drop: {
            const QMimeData* data = static_cast<QDropEvent*>(event)->mimeData();
            return data != nullptr && data->hasText() && !WindowFontsCover(data->text());
        }
        default:
            return false;
        }
    }

    QPointer<QWidget> mainWindow_;
    QString windowFontFile_;
};

}  // namespace

void WidenFontSet(const QString& windowFontFile) {
    if (!LoadWholeFontSet()) return;
    const int again = QFontDatabase::addApplicationFont(windowFontFile);
    if (again >= 0) QFontDatabase::removeApplicationFont(again);
}

void WidenFontSetWhenNeeded(QWidget* mainWindow, const QString& windowFontFile) {
    if (!FontSetRestricted()) return;
    qApp->installEventFilter(new FontSetWidening(mainWindow, windowFontFile));
}

bool WindowFontsCover(const QString& text) {
    if (text.isEmpty()) return true;
    // The faces themselves, not what Qt would draw from them: a character one
    // lacks is drawn from a fallback that the whole set may order otherwise.
    const QRawFont faces[] = {QRawFont::fromFont(AppFont(8)), QRawFont::fromFont(AppScalableFont(8))};
    for (const char32_t character : text.toUcs4()) {
        if (character == U'\n' || character == U'\r' || character == U'\t') continue;
        for (const QRawFont& face : faces) {
            if (!face.isValid() || !face.supportsCharacter(character)) return false;
        }
    }
    return true;
}
