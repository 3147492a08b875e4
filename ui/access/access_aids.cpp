#include "ui/access/access_aids.h"

#include <QCheckBox>
#include <QRadioButton>

#include "ui/access/accessibility.h"
#include "ui/access/indicator_contrast.h"
#include "ui/access/keyboard.h"
#include "ui/form1.h"

void InstallAccessAids(TForm1& w) {
    InstallKeyboardUse(w);
    InstallAccessibility(w);
    for (QAbstractButton* button : {static_cast<QAbstractButton*>(w.RadioButton1), static_cast<QAbstractButton*>(w.RadioButton2),
                                    static_cast<QAbstractButton*>(w.CheckBox1), static_cast<QAbstractButton*>(w.CheckBox2)}) {
        KeepIndicatorVisible(*button);
    }
}
