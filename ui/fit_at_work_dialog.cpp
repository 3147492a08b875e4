/*
 * Lets the user enter a fit, the materials and temperatures of its two parts and, when ticked, a
 * press joint, then shows the computed text and two drawings. ComputeClick turns the boxes into
 * inputs, has the core check and compute them, fills ResultView and hands numbers to the zone view
 * and the stress view, which store them and repaint from them alone. An input that is refused ends
 * the click with an error box before any result changes. The menu handler at the end keeps to one
 * dialog by looking at FitAtWorkWindow, which is set on construction and cleared on destruction.
 */
#include "ui/fit_at_work_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <algorithm>
#include <optional>
#include <string>

#include "core/class_request.h"
#include "core/computed_result.h"
#include "core/fit_at_work_figures.h"
#include "core/materials.h"
#include "core/message_texts.h"
#include "core/press_fit.h"
#include "core/press_fit_filter.h"
#include "core/work_request.h"
#include "core/work_text.h"
#include "ui/form1.h"
#include "ui/toolkit/dialog_look.h"
#include "ui/toolkit/error_boundary.h"
#include "ui/window_routines.h"
#include "ui/window_separator.h"

// Not an owner, only a marker of the open dialog: while it is set, the menu handler raises that
// dialog instead of making another.
FitAtWorkDialog* FitAtWorkWindow = nullptr;

namespace {

constexpr int kClientWidth = 470;
constexpr int kClientHeight = 640;
constexpr int kZonesTop = 284;
constexpr int kZonesHeight = 92;

QString Text(const std::string& text) { return QString::fromStdString(text); }

QLabel* MakeLabel(QWidget* parent, const QString& text, int left, int top, int width) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(left, top, width, 13);
    return label;
}

// A box with its caption above it (none for an empty caption) and its name for a screen reader.
QLineEdit* MakeEdit(QWidget* parent, const QString& caption, const QString& accessibleName, int left, int top,
                    int width, const QString& text = QString()) {
    auto* edit = new QLineEdit(text, parent);
    // The given top is the caption's. The box starts 15 pixels lower, 2 below the 13-pixel label,
    // so a caption and its box take 15 + 21 = 36 pixels of height.
    edit->setGeometry(left, top + 15, width, 21);
    edit->setAccessibleName(accessibleName);
    if (!caption.isEmpty()) MakeLabel(parent, caption, left, top, width + 8)->setBuddy(edit);
    return edit;
}

// The input of a box: its text, the decimal comma read as the builder reads it.
std::string Typed(const QLineEdit* edit) { return edit->text().trimmed().toStdString(); }

// The figures of "własny" as the builder's material text, with points.
std::string CustomMaterial(const FitAtWorkDialog::MaterialControls& c) {
    // Gives ",name=value", or nothing for an empty box. The comma separates the entries in the
    // joined text, so a decimal comma inside a figure has to become a point first.
    auto figure = [](const char* name, const QLineEdit* edit) {
        QString text = edit->text().trimmed();
        text.replace(QLatin1Char(','), QLatin1Char('.'));
        return text.isEmpty() ? std::string() : std::string(",") + name + "=" + text.toStdString();
    };
    // With alpha "11,5e-6" and E "210000" the joined text is ",alpha=11.5e-6,E=210000", and
    // dropping its first character gives "alpha=11.5e-6,E=210000". The leading comma is there
    // whichever box is the first one filled.
    std::string text = figure("alpha", c.Alpha) + figure("E", c.E) + figure("nu", c.Nu) + figure("Re", c.Re);
    // Without alpha the builder says so.
    return text.empty() ? std::string("alpha=") : text.substr(1);
}

// Relies on the list holding the table's materials in the table's order with "własny" after them:
// an index inside the table gives that material's key, and the one past it, or no selection, gives
// the typed figures.
std::string MaterialText(const FitAtWorkDialog::MaterialControls& c) {
    const int index = c.List->currentIndex();
    if (index >= 0 && index < static_cast<int>(MaterialTable().size())) return std::string(MaterialTable()[static_cast<std::size_t>(index)].Key);
    return CustomMaterial(c);
}

// An empty box leaves its key out of the inputs altogether, so the builder sees a value that was
// not given rather than an empty text.
void AddIfTyped(InputValues& inputs, const char* key, const QLineEdit* edit) {
    if (!edit->text().trimmed().isEmpty()) inputs.push_back({key, Typed(edit)});
}

}  // namespace

FitAtWorkDialog::FitAtWorkDialog(QWidget* parent) : QWidget(parent, Qt::Dialog) {
    FitAtWorkWindow = this;
    UseDialogLook(this, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint,
                  QStringLiteral("Pasowanie w pracy"), kClientWidth, kClientHeight);
    setObjectName(QStringLiteral("FitAtWork"));

    SizeEdit = MakeEdit(this, QStringLiteral("Wymiar [mm]:"), QStringLiteral("Wymiar nominalny"), 8, 4, 64);
    HoleEdit = MakeEdit(this, QStringLiteral("Otwór:"), QStringLiteral("Klasa otworu"), 80, 4, 48, QStringLiteral("H7"));
    ShaftEdit = MakeEdit(this, QStringLiteral("Wałek:"), QStringLiteral("Klasa wałka"), 136, 4, 48, QStringLiteral("s6"));
    ComputeButton = new QPushButton(QStringLiteral("Przelicz"), this);
    ComputeButton->setGeometry(kClientWidth - 88, 18, 80, 25);

    auto* materials = new QGroupBox(QStringLiteral("Materiały i temperatury"), this);
    materials->setGeometry(8, 48, kClientWidth - 16, 112);
    const QString parts[] = {QStringLiteral("otworu (piasty)"), QStringLiteral("wałka")};
    // Runs parallel to parts and to the captions chosen by i: 0 is the hole, 1 the shaft. A change
    // of order has to be made in all of them.
    MaterialControls* controls[] = {&Hole, &Shaft};
    for (int i = 0; i < 2; ++i) {
        MaterialControls& c = *controls[i];
        // The rows stand 46 pixels apart, with captions at 16 and 62. The lower boxes end at 62 +
        // 36 = 98, inside the 112-pixel group.
        const int top = 16 + i * 46;
        MakeLabel(materials, i == 0 ? QStringLiteral("Otwór:") : QStringLiteral("Wałek:"), 8, top, 110);
        c.List = new QComboBox(materials);
        c.List->setGeometry(8, top + 15, 110, 21);
        for (const Material& m : MaterialTable()) c.List->addItem(QString::fromUtf8(m.Name.data(), static_cast<qsizetype>(m.Name.size())));
        // Has to stay the last entry: its index, equal to the table's size, is how MaterialText
        // and UpdateCustomFields recognise it.
        c.List->addItem(QStringLiteral("własny"));
        c.List->setAccessibleName(QStringLiteral("Materiał ") + parts[i]);
        c.Alpha = MakeEdit(materials, QStringLiteral("alfa [1/K]:"), QStringLiteral("Współczynnik rozszerzalności ") + parts[i],
                           126, top, 64);
        c.E = MakeEdit(materials, QStringLiteral("E [MPa]:"), QStringLiteral("Moduł Younga ") + parts[i], 198, top, 56);
        c.Nu = MakeEdit(materials, QStringLiteral("Poisson:"), QStringLiteral("Liczba Poissona ") + parts[i], 262, top, 40);
        c.Re = MakeEdit(materials, QStringLiteral("Re [MPa]:"), QStringLiteral("Granica plastyczności ") + parts[i], 310, top,
                        48);
        c.Temp = MakeEdit(materials, QStringLiteral("T [°C]:"), QStringLiteral("Temperatura ") + parts[i], 370, top, 70,
                          QStringLiteral("20"));
        // Connected only after the list is filled. The first item added to an empty combo box
        // becomes current and sends this signal, and UpdateCustomFields touches both parts, while
        // the shaft's controls do not exist yet in the first pass.
        connect(c.List, &QComboBox::currentIndexChanged, this, [this] { UpdateCustomFields(); });
    }

    // Made without a caption because MakeEdit would give the label only 80 + 8 = 88 pixels, and
    // this text is given 240. The label made next still becomes the box's buddy.
    AssemblyEdit = MakeEdit(this, QString(), QStringLiteral("Luz montażowy"), 8, 164, 80);
    MakeLabel(this, QStringLiteral("Luz montażowy [mm] (puste: 0,001·d):"), 8, 164, 240)->setBuddy(AssemblyEdit);

    PressCheck = new QCheckBox(QStringLiteral("Połączenie wciskowe"), this);
    PressCheck->setGeometry(8, 204, 200, 17);
    auto* joint = new QGroupBox(this);
    joint->setGeometry(8, 222, kClientWidth - 16, 56);
    HubDiameterEdit = MakeEdit(joint, QStringLiteral("D [mm]:"), QStringLiteral("Średnica zewnętrzna piasty"), 8, 2, 52);
    ShaftBoreEdit = MakeEdit(joint, QStringLiteral("d_i [mm]:"), QStringLiteral("Średnica otworu wałka drążonego"), 66, 2,
                             52, QStringLiteral("0"));
    LengthEdit = MakeEdit(joint, QStringLiteral("L [mm]:"), QStringLiteral("Długość połączenia"), 124, 2, 52);
    FrictionEdit = MakeEdit(joint, QStringLiteral("μ:"), QStringLiteral("Współczynnik tarcia"), 182, 2, 44,
                            QStringLiteral("0,12"));
    PressFrictionEdit = MakeEdit(joint, QStringLiteral("μ wcisk.:"), QStringLiteral("Współczynnik tarcia przy wciskaniu"),
                                 232, 2, 52);
    RzBoreEdit = MakeEdit(joint, QStringLiteral("Rz otw. [µm]:"), QStringLiteral("Chropowatość Rz otworu"), 290, 2, 60,
                          QStringLiteral("0"));
    RzShaftEdit = MakeEdit(joint, QStringLiteral("Rz wał. [µm]:"), QStringLiteral("Chropowatość Rz wałka"), 358, 2, 60,
                           QStringLiteral("0"));
    // A new check box is unticked and toggled is sent only on a change, so the starting state of
    // the joint's boxes has to be set here.
    for (QLineEdit* edit : {HubDiameterEdit, ShaftBoreEdit, LengthEdit, FrictionEdit, PressFrictionEdit, RzBoreEdit, RzShaftEdit}) {
        edit->setEnabled(false);
    }
    // Disabling a box keeps its text, so unticking and ticking again brings back what was typed.
    // While the box is unticked ComputeClick passes none of these values on.
    connect(PressCheck, &QCheckBox::toggled, this, [this](bool on) {
        for (QLineEdit* edit : {HubDiameterEdit, ShaftBoreEdit, LengthEdit, FrictionEdit, PressFrictionEdit, RzBoreEdit,
                                RzShaftEdit}) {
            edit->setEnabled(on);
        }
    });

    ResultView = new QPlainTextEdit(this);
    ZonesView = new ZonesAtWorkView(this);
    ZonesView->setGeometry(8, kZonesTop, kClientWidth - 16, kZonesHeight);
    ZonesView->setObjectName(QStringLiteral("ZonesView"));
    StressView = new HubStressView(this);
    StressView->setGeometry(8, kZonesTop + kZonesHeight + 6, kClientWidth - 16, kZonesHeight);
    StressView->setObjectName(QStringLiteral("StressView"));
    // Two drawings, each followed by a 6-pixel gap, put the results at 284 + 2 * 98 = 480, which
    // leaves 640 - 480 - 8 = 152 pixels for the text. A change to the drawings' height moves the
    // text with it.
    const int resultsTop = kZonesTop + 2 * (kZonesHeight + 6);
    ResultView->setGeometry(8, resultsTop, kClientWidth - 16, kClientHeight - resultsTop - 8);
    ResultView->setReadOnly(true);
    ResultView->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    ResultView->setAccessibleName(QStringLiteral("Wyniki pasowania w pracy"));

    SizeEdit->setObjectName(QStringLiteral("SizeEdit"));
    HoleEdit->setObjectName(QStringLiteral("HoleEdit"));
    ShaftEdit->setObjectName(QStringLiteral("ShaftEdit"));
    ComputeButton->setObjectName(QStringLiteral("ComputeButton"));
    ResultView->setObjectName(QStringLiteral("ResultView"));
    PressCheck->setObjectName(QStringLiteral("PressCheck"));
    ComputeButton->setAccessibleName(QStringLiteral("Przelicz pasowanie w pracy"));
    PressCheck->setAccessibleName(QStringLiteral("Oblicz połączenie wciskowe"));

    // The order of reading: the fit, each part's material, figures and
    // temperature, the assembly clearance, the joint, the button, the results.
    QWidget* const order[] = {SizeEdit,    HoleEdit,       ShaftEdit,   Hole.List,     Hole.Alpha,   Hole.E,
                              Hole.Nu,     Hole.Re,        Hole.Temp,   Shaft.List,    Shaft.Alpha,  Shaft.E,
                              Shaft.Nu,    Shaft.Re,       Shaft.Temp,  AssemblyEdit,  PressCheck,   HubDiameterEdit,
                              ShaftBoreEdit, LengthEdit,   FrictionEdit, PressFrictionEdit, RzBoreEdit, RzShaftEdit,
                              ComputeButton, ResultView};
    // Without this chain Tab would follow the order of creation, in which the button comes right
    // after the three boxes of the fit. Each call places the second widget after the first, so the
    // pairs are linked from the front.
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    // Run once by hand, now that both parts' controls exist: the lists took their first entry
    // before their signal was connected, so nothing has filled in the figures yet.
    UpdateCustomFields();
    connect(ComputeButton, &QAbstractButton::clicked, this, [this] { Guarded([this] { ComputeClick(); }); });
    // Qt tells the main Return key from the keypad's Enter, so each needs a shortcut of its own.
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* enter = new QShortcut(QKeySequence(key), this);
        connect(enter, &QShortcut::activated, this, [this] { Guarded([this] { ComputeClick(); }); });
    }
    // As in the fit finder: a box that has the key takes it itself when the
    // shortcut does not (the dialog not active), so that Enter computes once.
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        connect(edit, &QLineEdit::returnPressed, this, [this] { Guarded([this] { ComputeClick(); }); });
    }
    // The dialog is a plain QWidget with dialog flags, not a QDialog, so Escape does not close it
    // by itself.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    // The signal comes from QObject's destructor, when the dialog's own members are already gone,
    // so the handler may compare the pointer but must not use the dialog through it. The
    // comparison leaves the marker alone if it has come to name another dialog.
    connect(this, &QObject::destroyed, [this] {
        if (FitAtWorkWindow == this) FitAtWorkWindow = nullptr;
    });
}

// The figures of a table's material are shown, not typed; "własny" takes them.
void FitAtWorkDialog::UpdateCustomFields() {
    const std::string separator = WindowDecimalSeparator();
    for (MaterialControls* c : {&Hole, &Shaft}) {
        const int index = c->List->currentIndex();
        // No selection (index -1) counts as custom too, which also keeps the table from being read
        // outside its range.
        const bool custom = index < 0 || index >= static_cast<int>(MaterialTable().size());
        for (QLineEdit* edit : {c->Alpha, c->E, c->Nu, c->Re}) edit->setReadOnly(!custom);
        // The boxes keep their texts when "własny" is chosen, so the figures of the material shown
        // before become the starting point for editing.
        if (custom) continue;
        const Material& m = MaterialTable()[static_cast<std::size_t>(index)];
        // An alpha of 0.0000115 is scaled to 11.5 and gets "e-6" back as text. The window's
        // separator may put a comma in it, which CustomMaterial turns into a point again if the
        // figure is later used as a custom one.
        c->Alpha->setText(Text(SignificantText(m.Alpha * 1e6, 4, separator) + "e-6"));
        // E, Nu and Re may be missing from a table entry. The box is then emptied, so that a
        // figure of the material chosen before does not stay under the new name.
        c->E->setText(m.E ? Text(SignificantText(*m.E, 6, separator)) : QString());
        c->Nu->setText(m.Nu ? Text(FixedText(*m.Nu, 3, separator)) : QString());
        c->Re->setText(m.Re ? Text(SignificantText(*m.Re, 6, separator)) : QString());
    }
}

void FitAtWorkDialog::TakePanelFit() {
    // The fit of the window that opened the dialog.
    const auto* window = qobject_cast<const TForm1*>(parentWidget());
    // The cast gives null both for no parent and for a parent that is not the main window; the
    // boxes then keep what they hold.
    if (window == nullptr) return;
    const TForm1& f = *window;
    const int mode = f.PageControl1->currentIndex();
    SizeEdit->setText(f.Edit1->text());
    // An arbitrary fit has letter and grade in separate lists, so "H" and "7" are joined to "H7",
    // while in a normal fit one list entry is the whole class. In any other mode only the size is
    // taken, and a new dialog keeps H7 and s6.
    if (mode == ComputeMode::ArbitraryFit) {
        HoleEdit->setText(f.ComboBox1->currentText() + f.ComboBox2->currentText());
        ShaftEdit->setText(f.ComboBox3->currentText() + f.ComboBox4->currentText());
    } else if (mode == ComputeMode::NormalFit) {
        HoleEdit->setText(f.ComboBox1->currentText());
        ShaftEdit->setText(f.ComboBox2->currentText());
    }
}

void FitAtWorkDialog::ComputeClick() {
    // The two boxes are joined with a slash, as in "H7/s6", so that the core reads the pair as one
    // fit.
    const std::string classes = Typed(HoleEdit) + "/" + Typed(ShaftEdit);
    const std::optional<ComputeRequest> request = ClassRequest(Typed(SizeEdit), classes);
    // A text that can be read but gives a mode other than an arbitrary fit is refused as well,
    // because the drawing below needs a hole and a shaft.
    if (!request || request->Mode != ComputeMode::ArbitraryFit) {
        ShowErrorText(QStringLiteral("Podaj klasę otworu i klasę wałka pasowania (np. H7 i s6)"), parentWidget());
        return;
    }
    // Both temperatures are passed even when their boxes are empty, unlike the values added
    // through AddIfTyped, so an emptied temperature reaches the builder as an empty text.
    InputValues inputs = {{"hole_material", MaterialText(Hole)},
                          {"shaft_material", MaterialText(Shaft)},
                          {"hole_temp", Typed(Hole.Temp)},
                          {"shaft_temp", Typed(Shaft.Temp)}};
    AddIfTyped(inputs, "assembly_clearance", AssemblyEdit);
    const bool press = PressCheck->isChecked();
    if (press) {
        // Only the first entry spells out std::pair; the type of the list is deduced from it and
        // the remaining entries are converted to it.
        for (const auto& [key, edit] : {std::pair{"hub_diameter", HubDiameterEdit}, {"shaft_bore", ShaftBoreEdit},
                                        {"length", LengthEdit}, {"friction", FrictionEdit},
                                        {"press_friction", PressFrictionEdit}, {"rz_bore", RzBoreEdit},
                                        {"rz_shaft", RzShaftEdit}}) {
            AddIfTyped(inputs, key, edit);
        }
    }
    const double nominal = InputNumber(request->SizeText).value_or(0.0);
    // Materials, temperatures and joint are checked before the fit is computed, so a mistake in
    // them is reported first, even if the size or a class would fail later.
    const WorkSearchBuild built = BuildWorkSearch(inputs, nominal, press);
    if (!built.Request) {
        ShowErrorText(Text(built.Error.Message), parentWidget());
        return;
    }
    const ComputedResult result = ComputeResult(*request);
    // Only the first error is shown, and returning here leaves the text and drawings of the
    // previous computation in place.
    if (!result.Errors.empty()) {
        ShowError(result.Errors.front(), parentWidget());
        return;
    }
    const std::string separator = WindowDecimalSeparator();
    const WorkFigures figures = WorkFiguresOf(result, built.Request->Work, built.Request->Joint);
    ResultView->setPlainText(Text(ResultText(result, separator) + WorkText(figures, separator)));
    if (figures.Work) {
        const double d = figures.Sizes.Nominal;
        // Turns a size in millimetres into its deviation from the nominal in micrometres: for a
        // nominal of 50, a size of 50.025 gives 25. The warm sizes are measured from the same
        // nominal as the cold ones, so all four bars share one zero line.
        const auto um = [d](double size) { return (size - d) * 1000.0; };
        const FitSizes& cold = figures.Sizes;
        const FitAtWork& warm = *figures.Work;
        ZonesView->SetZones({{QStringLiteral("Otwór 20 °C"), um(cold.HoleMax), um(cold.HoleMin), true},
                             {QStringLiteral("Wałek 20 °C"), um(cold.ShaftMax), um(cold.ShaftMin), false},
                             {QStringLiteral("Otwór w pracy"), um(warm.HoleMax), um(warm.HoleMin), true},
                             {QStringLiteral("Wałek w pracy"), um(warm.ShaftMax), um(warm.ShaftMin), false}});
    }
    // Stays empty without a press result or without pressure, and SetJoint then clears the curves
    // of an earlier computation. The pressure must be above zero for the stress view: with a
    // pressure of 0 and no Re its scale would run from 0 to 0, and it divides by that range.
    std::optional<HubStressView::Joint> joint;
    if (figures.Press && figures.Joint && figures.Press->PressureMax > 0.0) {
        joint = HubStressView::Joint{figures.Press->PressureMax, figures.Sizes.Nominal, figures.Joint->HubDiameter,
                                     figures.Conditions.Hole.Re.value_or(0.0)};
    }
    StressView->SetJoint(joint);
}

HubStressView::HubStressView(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("Naprężenia w piaście przy największym wcisku"));
}

void HubStressView::SetJoint(const std::optional<Joint>& joint) {
    joint_ = joint;
    // Left empty when there is no joint, so a screen reader does not go on reading the stresses of
    // the joint shown before.
    QString description;
    if (joint_) {
        const std::string separator = WindowDecimalSeparator();
        // HubStressesAt takes the two diameters but a radius for the place, hence the halves: the
        // bore lies at half the nominal size, the outside at half the hub's diameter.
        const HubStresses bore = HubStressesAt(joint_->Pressure, joint_->Nominal, joint_->HubDiameter, joint_->Nominal / 2.0);
        const HubStresses outside =
            HubStressesAt(joint_->Pressure, joint_->Nominal, joint_->HubDiameter, joint_->HubDiameter / 2.0);
        description = QStringLiteral("nacisk ") + Text(SignificantText(joint_->Pressure, 4, separator)) +
                      QStringLiteral(" MPa; σt od ") + Text(SignificantText(bore.Tangential, 4, separator)) +
                      QStringLiteral(" do ") + Text(SignificantText(outside.Tangential, 4, separator)) +
                      QStringLiteral(" MPa");
    }
    setAccessibleDescription(description);
    update();
}

// σ_t (solid) and σ_r (dashed) from the bore to the outside of the hub, on a
// scale from −p to the largest of σ_t and Re; Re as a dotted line.
void HubStressView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& colours = palette();
    painter.fillRect(rect(), colours.color(QPalette::Base));
    painter.setPen(colours.color(QPalette::Mid));
    // A one-pixel pen draws a rectangle's right and bottom edges one pixel beyond its width and
    // height, so without the -1 they would fall outside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (!joint_) {
        painter.setPen(colours.color(QPalette::Text));
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Naprężenia w piaście: połączenie wciskowe"));
        return;
    }
    const Joint& j = *joint_;
    const double inner = j.Nominal / 2.0, outer = j.HubDiameter / 2.0;
    // A tenth more than the largest, so that Re's line stands clear of the frame.
    const double top = 1.1 * std::max(HubStressesAt(j.Pressure, j.Nominal, j.HubDiameter, inner).Tangential, j.Re);
    const double bottom = -j.Pressure;
    const int left = 40, right = width() - 6, plotTop = 6, plotBottom = height() - 18;
    // Maps the bore to 40 and the outside to the right end, 448 in a view 454 pixels wide. It
    // divides by the wall's thickness, so the hub's diameter must differ from the nominal size.
    const auto x = [&](double r) { return left + static_cast<int>((r - inner) / (outer - inner) * (right - left)); };
    // Larger stresses lie higher. With a pressure of 100 and a top of 330 the scale covers 430
    // MPa; in a view 92 pixels high the plot has 68 pixels, and zero falls at 6 + 52 = 58.
    const auto y = [&](double mpa) {
        return plotTop + static_cast<int>((top - mpa) / (top - bottom) * (plotBottom - plotTop));
    };
    painter.setPen(colours.color(QPalette::Text));
    painter.drawText(QRect(2, 2, 36, 14), Qt::AlignRight | Qt::AlignTop, QStringLiteral("MPa"));
    painter.drawText(QRect(2, y(0.0) - 7, 34, 14), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("0"));
    painter.drawLine(left, y(0.0), right, y(0.0));
    painter.drawText(QRect(left, height() - 16, right - left, 14), Qt::AlignLeft, QStringLiteral("d/2"));
    painter.drawText(QRect(left, height() - 16, right - left, 14), Qt::AlignRight, QStringLiteral("D/2"));
    painter.drawText(QRect(left, height() - 16, right - left, 14), Qt::AlignHCenter, QStringLiteral("σt, σr, Re"));
    // Forty steps need 41 points, which is why the loop runs up to and including kSteps: the last
    // point lies exactly on the hub's outside. Over 408 pixels each straight piece is about 10
    // pixels long.
    constexpr int kSteps = 40;
    for (const bool tangential : {true, false}) {
        QPen pen(colours.color(QPalette::Text), 1, tangential ? Qt::SolidLine : Qt::DashLine);
        painter.setPen(pen);
        QPoint previous;
        for (int i = 0; i <= kSteps; ++i) {
            const double r = inner + (outer - inner) * i / kSteps;
            const HubStresses s = HubStressesAt(j.Pressure, j.Nominal, j.HubDiameter, r);
            const QPoint point(x(r), y(tangential ? s.Tangential : s.Radial));
            // The first point has no predecessor; a line drawn then would start at the widget's
            // corner, where a default QPoint lies.
            if (i > 0) painter.drawLine(previous, point);
            previous = point;
        }
    }
    // A missing Re arrives as 0 and gets no line, since one drawn there would cover the zero axis
    // and read as a limit of 0 MPa.
    if (j.Re > 0.0) {
        painter.setPen(QPen(colours.color(QPalette::Text), 1, Qt::DotLine));
        painter.drawLine(left, y(j.Re), right, y(j.Re));
    }
}

ZonesAtWorkView::ZonesAtWorkView(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("Pola tolerancji w 20 °C i w pracy"));
}

void ZonesAtWorkView::SetZones(std::vector<Zone> zones) {
    zones_ = std::move(zones);
    // What the picture shows, for a screen reader: each zone's deviations.
    const std::string separator = WindowDecimalSeparator();
    // Built anew from the zones just stored, with the deviations in the window's separator, so
    // that the spoken text and the picture describe the same values.
    QString description;
    for (const Zone& zone : zones_) {
        description += zone.Caption + QStringLiteral(": ") + Text(SignificantText(zone.Lower, 4, separator)) +
                       QStringLiteral(" do ") + Text(SignificantText(zone.Upper, 4, separator)) + QStringLiteral(" µm; ");
    }
    setAccessibleDescription(description);
    update();
}

// Four columns on one scale of micrometres, the zero line (the nominal size)
// across them, each zone a framed bar: the hole's hatched as the main
// window's diagram does not, so that the two parts tell apart without colour.
void ZonesAtWorkView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& colours = palette();
    painter.fillRect(rect(), colours.color(QPalette::Base));
    painter.setPen(colours.color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    // Leaves only the frame before the first computation. It also protects the column width below,
    // which divides by the number of zones.
    if (zones_.empty()) return;
    // Starting both ends at 0 keeps the zero line inside the plot even when every zone lies on one
    // side of it: zones between 43 and 59 still give a scale from 0 to 59.
    double top = 0.0, bottom = 0.0;
    for (const Zone& zone : zones_) {
        top = std::max(top, zone.Upper);
        bottom = std::min(bottom, zone.Lower);
    }
    // If every deviation is 0 the scale would have no height and y would divide by zero, so it is
    // given one micrometre.
    if (top - bottom <= 0.0) top = bottom + 1.0;
    const int captionHeight = 14;
    const int plotTop = 6, plotBottom = height() - captionHeight - 4;
    // On a scale from 0 to 59 in a view 92 pixels high, a deviation of 25 lies at 6 + 34 / 59 *
    // 68, cut to 45, and the zero line at 74.
    const auto y = [&](double um) {
        return plotTop + static_cast<int>((top - um) / (top - bottom) * (plotBottom - plotTop));
    };
    const int columns = static_cast<int>(zones_.size());
    // The first 40 pixels are kept for the scale's labels. In a view 454 pixels wide four zones
    // get 414 / 4 = 103 pixels each, and a bar takes the middle half, 51 pixels, beginning 25 into
    // its column.
    const int columnWidth = (width() - 40) / columns;
    painter.setPen(colours.color(QPalette::Text));
    painter.drawText(QRect(2, y(0.0) - 7, 34, 14), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("0"));
    painter.drawText(QRect(2, 2, 34, 14), Qt::AlignRight | Qt::AlignTop, QStringLiteral("µm"));
    painter.drawLine(38, y(0.0), width() - 4, y(0.0));
    for (int i = 0; i < columns; ++i) {
        const Zone& zone = zones_[static_cast<std::size_t>(i)];
        const int left = 40 + i * columnWidth + columnWidth / 4;
        // A zone too narrow for the scale would have a height of 0 once both ends are cut to the
        // same pixel, so a bar is at least one pixel high.
        const QRect bar(left, y(zone.Upper), columnWidth / 2, std::max(1, y(zone.Lower) - y(zone.Upper)));
        painter.setBrush(QBrush(colours.color(QPalette::Text), zone.Hole ? Qt::BDiagPattern : Qt::Dense5Pattern));
        painter.drawRect(bar);
        painter.drawText(QRect(40 + i * columnWidth, height() - captionHeight - 2, columnWidth, captionHeight),
                         Qt::AlignCenter, zone.Caption);
    }
}

void TForm1::PasowanieWPracy1Click(QObject*) {
    // An open dialog is only brought forward. TakePanelFit is not called again, so what the user
    // has typed there is not overwritten by the panel's fit.
    if (FitAtWorkWindow != nullptr) {
        FitAtWorkWindow->raise();
        FitAtWorkWindow->activateWindow();
        return;
    }
    // The parent matters twice: the main window deletes the dialog along with itself, and
    // TakePanelFit finds the panel's controls through parentWidget().
    auto* dialog = new FitAtWorkDialog(this);
    dialog->TakePanelFit();
    dialog->show();
    dialog->activateWindow();
}
