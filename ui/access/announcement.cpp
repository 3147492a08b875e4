#include "ui/access/announcement.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>
#include <QWidget>

namespace {

// A notification of AT-SPI: screen readers (Orca among them) speak its name
// when it is shown. It is a child of the window that draws nothing and takes
// no click, one pixel in the corner, so that the window looks as before.
class Announcer : public QWidget {
public:
    Announcer(QWidget* parent, const QString& first) : QWidget(parent), text(first) {
        setObjectName(QStringLiteral("Announcer"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 1, 1);
        lower();
        show();
    }
    QString text;
};

class AnnouncerInterface : public QAccessibleWidget {
public:
    explicit AnnouncerInterface(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Notification) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return static_cast<const Announcer*>(widget())->text;
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* AnnouncerInterfaces(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr || className != QLatin1String("QWidget")) return nullptr;
    if (widget->objectName() != QLatin1String("Announcer") || dynamic_cast<Announcer*>(widget) == nullptr) {
        return nullptr;
    }
    return new AnnouncerInterface(widget);
}

// The window's announcer is a direct child of it, made at the first announcement.
Announcer* AnnouncerOf(const QWidget& window) {
    for (QObject* child : window.children()) {
        if (auto* announcer = dynamic_cast<Announcer*>(child)) return announcer;
    }
    return nullptr;
}

}  // namespace

void Announce(QWidget& window, const QString& text) {
    static const bool installed = [] {
        QAccessible::installFactory(AnnouncerInterfaces);
        return true;
    }();
    (void)installed;
    Announcer* announcer = AnnouncerOf(window);
    if (announcer == nullptr) {
        // Shown with its text: the showing is the first announcement.
        new Announcer(&window, text);
        return;
    }
    announcer->text = text;
    // The new name first, so that a reader asking for it on the show hears it;
    // then the notification "appears", as a new one does.
    QAccessibleEvent named(announcer, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    QAccessibleEvent shown(announcer, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

QString LastAnnouncement(const QWidget& window) {
    const Announcer* announcer = AnnouncerOf(window);
    return announcer != nullptr ? announcer->text : QString();
}
