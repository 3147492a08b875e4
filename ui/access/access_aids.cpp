#include "ui/access/access_aids.h"

#include <QCheckBox>
#include <QPushButton>
#include <QEvent>
#include <QPalette>
#include <QRadioButton>
#include <initializer_list>

#include "ui/access/accessibility.h"
#include "ui/access/announcement.h"
#include "ui/access/indicator_contrast.h"
#include "ui/access/keyboard.h"
#include "core/computed_result.h"
#include "ui/copy_results.h"
#include "ui/form1.h"
#include "ui/window_separator.h"

namespace {

// The window's face is the theme's button colour (the window sets it so when
// it is made); a theme changed while the program runs brings its own.
class FaceFollowsTheTheme : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::PaletteChange) {
            auto* window = static_cast<QWidget*>(watched);
            QPalette face = window->palette();
            if (face.color(QPalette::Window) != face.color(QPalette::Button)) {
                face.setColor(QPalette::Window, face.color(QPalette::Button));
                window->setPalette(face);
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

// After "Przelicz", the results as the clipboard has them, a line a sentence;
// a message box speaks for itself.
void AnnounceTheResult(TForm1& w) {
    if (!w.Panel.ShowsResults()) return;
    QString text = QString::fromStdString(ResultText(w.Panel.Kept.Result(), WindowDecimalSeparator())).trimmed();
    text.replace(QLatin1Char('\n'), QStringLiteral(". "));
    if (!text.isEmpty()) Announce(w, text);
}

}  // namespace

void InstallAccessAids(TForm1& w) {
    w.installEventFilter(new FaceFollowsTheTheme(&w));
    InstallKeyboardUse(w);
    InstallAccessibility(w);
    // Connected after the compute handler: the panel holds the new results.
    QObject::connect(w.Button1, &QAbstractButton::clicked, &w, [&w] { AnnounceTheResult(w); });
    const std::initializer_list<QAbstractButton*> indicators{w.RadioButton1, w.RadioButton2, w.CheckBox1,
                                                            w.CheckBox2};
    for (QAbstractButton* button : indicators) KeepIndicatorVisible(*button);
}
