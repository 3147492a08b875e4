#include "ui/access/access_aids.h"

#include <QCheckBox>
#include <QEvent>
#include <QPalette>
#include <QRadioButton>
#include <initializer_list>

#include "ui/access/accessibility.h"
#include "ui/access/indicator_contrast.h"
#include "ui/access/keyboard.h"
#include "ui/form1.h"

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

}  // namespace

void InstallAccessAids(TForm1& w) {
    w.installEventFilter(new FaceFollowsTheTheme(&w));
    InstallKeyboardUse(w);
    InstallAccessibility(w);
    const std::initializer_list<QAbstractButton*> indicators{w.RadioButton1, w.RadioButton2, w.CheckBox1,
                                                            w.CheckBox2};
    for (QAbstractButton* button : indicators) KeepIndicatorVisible(*button);
}
