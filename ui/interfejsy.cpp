// Placement of the shared input controls per mode. Each mode sets, in this
// order, the visibility of the second to fourth list, the enabled states of the
// radio buttons and check boxes, the captions it needs, then the positions. Not
// every mode sets every caption: the arbitrary fit leaves the radio buttons'
// and the check boxes' captions, and the general tolerance the check boxes',
// as the previous mode left them (they are disabled there).
#include "ui/interfejsy.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QString>

#include "ui/access/accessibility.h"
#include "ui/form1.h"

namespace {

constexpr int ListWidth = 49;
constexpr int Gap = 2;         // between neighbouring controls of a row
constexpr int RowSpacing = 4;  // between the hole row and the shaft row of mode 2

// The right edge of a control as the layout counts it: left plus width.
int RightEdge(const QWidget* w) { return w->x() + w->width(); }

void SetVisibility(TForm1& w, bool list2, bool lists34) {
    w.ComboBox2->setVisible(list2);
    w.ComboBox3->setVisible(lists34);
    w.ComboBox4->setVisible(lists34);
}

void SetEnabled(TForm1& w, bool radios, bool check1, bool check2) {
    w.RadioButton1->setEnabled(radios);
    w.RadioButton2->setEnabled(radios);
    w.CheckBox1->setEnabled(check1);
    w.CheckBox2->setEnabled(check2);
}

void SetRadioCaptions(TForm1& w, const QString& first, const QString& second) {
    w.RadioButton1->setText(first);
    w.RadioButton2->setText(second);
}

void SetFilterCaptions(TForm1& w) {
    w.CheckBox1->setText(QStringLiteral("Tylko normalne"));
    w.CheckBox2->setText(QStringLiteral("Tylko uprzywilejowane"));
}

// Edit1 and the first two lists in one row.
void PlaceOneRow(TForm1& f) {
    f.Edit1->setGeometry(8, 96, 49, 21);
    f.ComboBox1->setGeometry(RightEdge(f.Edit1) + Gap, f.Edit1->y(), ListWidth, f.Edit1->height());
    f.ComboBox2->setGeometry(RightEdge(f.ComboBox1) + Gap, f.Edit1->y(), ListWidth, f.Edit1->height());
}

// The hole's lists on the first row, the shaft's lists below them, Edit1 between.
void PlaceTwoRows(TForm1& f) {
    f.Edit1->setGeometry(8, 108, 49, 21);
    f.ComboBox1->setGeometry(RightEdge(f.Edit1) + Gap, 96, ListWidth, f.Edit1->height());
    f.ComboBox2->setGeometry(RightEdge(f.ComboBox1) + Gap, f.ComboBox1->y(), ListWidth,
                             f.ComboBox1->height());
    f.ComboBox3->setGeometry(f.ComboBox1->x(), f.ComboBox1->y() + f.ComboBox1->height() + RowSpacing,
                             f.ComboBox1->width(), f.ComboBox1->height());
    f.ComboBox4->setGeometry(f.ComboBox2->x(), f.ComboBox3->y(), f.ComboBox2->width(),
                             f.ComboBox3->height());
}

}  // namespace

void ArrangeControls(TForm1& w, std::uint8_t Mode) {
    switch (Mode) {
        case 0:
            SetVisibility(w, true, false);
            SetEnabled(w, true, true, true);
            SetRadioCaptions(w, QStringLiteral("Otwór"), QStringLiteral("Wałek"));
            SetFilterCaptions(w);
            PlaceOneRow(w);
            break;
        case 1:
            // The normal fits are filtered by the preferred box alone.
            SetVisibility(w, true, false);
            SetEnabled(w, true, false, true);
            SetRadioCaptions(w, QStringLiteral("Stały otwór"), QStringLiteral("Stały wałek"));
            SetFilterCaptions(w);
            PlaceOneRow(w);
            break;
        case 2:
            SetVisibility(w, true, true);
            SetEnabled(w, false, false, false);
            PlaceTwoRows(w);
            break;
        case 3:
            // The radio buttons name the two kinds of general tolerance; neither is read.
            SetVisibility(w, false, false);
            SetEnabled(w, false, false, false);
            SetRadioCaptions(w, QStringLiteral("Wymiary liniowe"), QStringLiteral("Wymiary kątowe"));
            PlaceOneRow(w);
            break;
        default:
            return;
    }
    NameTheInputs(w, Mode);
}
