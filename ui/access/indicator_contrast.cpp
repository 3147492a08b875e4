/*
 * Measures how well the shades around a button's indicator stand out from the window colour and,
 * where none does so enough, gives the button a palette whose dark edges take the text colour. A
 * helper object owned by the button does this once at the start and again, as its event filter,
 * when the palette changes from outside. Each pass begins from the inherited palette, so edges set
 * earlier don't distort the next measurement.
 */
#include "ui/access/indicator_contrast.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <algorithm>

#include "core/colour_contrast.h"
#include "ui/sheet/rgb8_of.h"

namespace {

// The indicator is drawn with these roles around a box of the base colour.
bool IndicatorIsFaint(const QPalette& palette) {
    const Rgb8 face = Rgb8Of(palette.color(QPalette::Active, QPalette::Window));
    double best = 1.0;
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Light, QPalette::Midlight, QPalette::Dark,
                                     QPalette::Shadow}) {
        // One shade that stands out is enough: ratios of 1.2, 1.5 and 2.0 count as 2.0.
        best = std::max(best, ContrastRatio(Rgb8Of(palette.color(QPalette::Active, role)), face));
    }
    return best < kShapeContrast;
}

class IndicatorContrast : public QObject {
public:
    explicit IndicatorContrast(QAbstractButton* button) : QObject(button), button_(button) {}

    void Adjust() {
        // setPalette sends PaletteChange to the button at once; without this flag the filter would
        // call Adjust again from within itself.
        adjusting_ = true;
        // Starts again from what the button inherits, so that a theme changed to a
        // light one gets its own shades back.
        if (button_->testAttribute(Qt::WA_SetPalette)) button_->setPalette(QPalette());
        const QPalette inherited = button_->palette();
        if (IndicatorIsFaint(inherited)) {
            QPalette edged = inherited;
            for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
                const QColor text = inherited.color(group, QPalette::WindowText);
                edged.setColor(group, QPalette::Dark, text);
                edged.setColor(group, QPalette::Shadow, text);
            }
            button_->setPalette(edged);
        }
        adjusting_ = false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == button_ && !adjusting_ &&
            (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)) {
            Adjust();
        }
        // Returns false, so the button still handles the change itself.
        return QObject::eventFilter(watched, event);
    }

private:
    QAbstractButton* button_;
    bool adjusting_ = false;
};

}  // namespace

void KeepIndicatorVisible(QAbstractButton& button) {
    auto* contrast = new IndicatorContrast(&button);
    contrast->Adjust();
    button.installEventFilter(contrast);
}
