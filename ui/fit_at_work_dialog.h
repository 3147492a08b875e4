#pragma once
// "Pasowanie w pracy": the fit at work in the window. The fit on the panel (or
// one typed in the dialog), the two materials (the table's, or "własny" with
// its figures), the two temperatures and the assembly clearance; optionally the
// joint of a press fit. "Przelicz" (or Enter) shows the fit at 20 °C, the
// probable fit, the fit at temperature with its change temperature, the
// assembly temperatures with their warnings and the press fit's figures, in
// the lines pasmir-calc writes (core/work_text.h). The inputs go to the same
// builder as pasmir-calc's options (core/press_fit_filter.h).
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

// The press fit's hub across its wall at the largest interference: the
// tangential and radial stresses from the bore (d/2) to the outside (D/2), the
// joint pressure at the bore, and the hub's yield strength when it is known.
class HubStressView : public QWidget {
    Q_OBJECT
public:
    struct Joint {
        double Pressure = 0.0;       // MPa, at the largest interference
        double Nominal = 0.0;        // d, mm
        double HubDiameter = 0.0;    // D, mm
        double Re = 0.0;             // MPa; 0 unknown
    };
    explicit HubStressView(QWidget* parent = nullptr);
    // None clears the drawing (no press fit computed).
    void SetJoint(const std::optional<Joint>& joint);
    const std::optional<Joint>& Shown() const { return joint_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<Joint> joint_;
};

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The tolerance zones of the fit at 20 °C beside those at work: for each part
// its zone as deviations from the nominal size in micrometres (at work the
// sizes at temperature less the nominal size), on one scale with the zero line.
class ZonesAtWorkView : public QWidget {
    Q_OBJECT
public:
    struct Zone {
        QString Caption;  // "Otwór 20 °C"
        double Upper = 0.0, Lower = 0.0;  // µm
        bool Hole = true;
    };
    explicit ZonesAtWorkView(QWidget* parent = nullptr);
    void SetZones(std::vector<Zone> zones);
    const std::vector<Zone>& Zones() const { return zones_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<Zone> zones_;
};

class FitAtWorkDialog : public QWidget {
    Q_OBJECT
public:
    explicit FitAtWorkDialog(QWidget* parent = nullptr);

    QLineEdit* SizeEdit = nullptr;
    QLineEdit* HoleEdit = nullptr;   // "H7"
    QLineEdit* ShaftEdit = nullptr;  // "s6"
    // Per part: the material list and the figures of "własny".
    struct MaterialControls {
        QComboBox* List = nullptr;
        QLineEdit* Alpha = nullptr;
        QLineEdit* E = nullptr;
        QLineEdit* Nu = nullptr;
        QLineEdit* Re = nullptr;
        QLineEdit* Temp = nullptr;
    };
    MaterialControls Hole, Shaft;
    QLineEdit* AssemblyEdit = nullptr;  // empty: 0,001·d
    QCheckBox* PressCheck = nullptr;
    QLineEdit* HubDiameterEdit = nullptr;
    QLineEdit* ShaftBoreEdit = nullptr;
    QLineEdit* LengthEdit = nullptr;
    QLineEdit* FrictionEdit = nullptr;
    QLineEdit* PressFrictionEdit = nullptr;
    QLineEdit* RzBoreEdit = nullptr;
    QLineEdit* RzShaftEdit = nullptr;
    QPushButton* ComputeButton = nullptr;
    QPlainTextEdit* ResultView = nullptr;
    ZonesAtWorkView* ZonesView = nullptr;
    HubStressView* StressView = nullptr;

    // "Przelicz": a refusal in the program's error box, which then changes nothing.
    void ComputeClick();
    // Takes the fit the panel's mode shows ("pas. normalne", "pas. dowolne").
    void TakePanelFit();

private:
    void UpdateCustomFields();
};

// The dialog while it is open, or null.
extern FitAtWorkDialog* FitAtWorkWindow;
