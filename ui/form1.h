#pragma once
// The main window. One member per control, in the order of the design; the
// handlers are spread over the files named beside them.
//
// Control map. The design names stay (tests and tools find the controls by
// them); this is what each one is. The four modes are the four tabs:
// 0 "otwory/walki" (one tolerance field), 1 "pas. normalne" (a fit of the
// normal lists), 2 "pas. dowolne" (any hole with any shaft), 3 "pasmir ogólne"
// (ISO 2768-1 general tolerances). The input controls belong to the client
// area, not to a tab page; ui/interfejsy.cpp places them per mode.
//
//   name          kind          mode 0            mode 1               mode 2              mode 3
//   PageControl1  tabs          the four modes (TabSheet1..TabSheet4, empty pages)
//   Edit1         line edit     the nominal size in millimetres, in every mode
//   RadioButton1  radio         "Otwór": a hole   "Stały otwór":       disabled, caption   "Wymiary liniowe",
//                                                 hole-basis system    of the last mode    disabled, not read
//   RadioButton2  radio         "Wałek": a shaft  "Stały wałek":       disabled            "Wymiary kątowe",
//                                                 shaft-basis system                       disabled, not read
//   CheckBox1     check box     "Tylko normalne"  disabled             disabled            disabled
//   CheckBox2     check box     "Tylko uprzywi-   "Tylko uprzywi-      disabled            disabled
//                               lejowane", only   lejowane": only the
//                               with CheckBox1    preferred fits
//   ComboBox1     list          deviation letter  hole field ("H7"):   hole's letter       the class: f, m, c, v
//                                                 basic or mating
//   ComboBox2     list          grade             shaft field ("g6"):  hole's grade        hidden
//                                                 mating or basic
//   ComboBox3     list          hidden            hidden               shaft's letter      hidden
//   ComboBox4     list          hidden            hidden               shaft's grade       hidden
//   Button1       button        "Przelicz": computes; enabled again by every change of the choice
//   BitBtn1       button        "Graficznie": opens or closes the diagram below the panel
//   GroupBox2     group box     "Wyniki", the result panel, the same in every mode:
//     StaticText8/9/10          the headings "Otwór:", "Wałek:", "Luzy i wciski:"
//     Label1..Label6            the hole's nominal size, ES, EI, T, Nmax, Nmin
//     Label7..Label12           the shaft's nominal size, es, ei, T, Nmax, Nmin
//     StaticText1..3, 4..6      the captions "T=", "Nmax=", "Nmin=" of the hole's and the shaft's column
//     StaticText11, Label13     FitMax: "Lmax=" (clearance) or "Wmin=" (interference) and its value
//     StaticText12, Label14     FitMin: "Lmin=" (clearance) or "Wmax=" (interference) and its value
//   MainMenu1     menu bar      Oprogramie1 "O programie": the About window;
//                               DoborPasowania1 "Dobór pasowania": the fit finder;
//                               Narzedzia1 "Narzędzia", a menu: LancuchWymiarowy1
//                               "Łańcuch wymiarowy", tolerance chains, and
//                               PasowanieWPracy1 "Pasowanie w pracy", the fit at work
// Mode 3 fills both columns with the general tolerance, the hole's and the
// shaft's alike. Which value label shows which figure is written once, in
// ui/results/panel_labels.cpp; the panel's code goes through it.
#include <QMainWindow>

#include "ui/results/result_panel.h"
#include "ui/results/window_diagram.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPainter;
class QPushButton;
class QRadioButton;
class QTabWidget;

// The window's client area (below the menu bar). Its paint event draws the
// tolerance-zone diagram through TForm1::PaintDiagram.
class ClientArea : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override;  // form1.cpp
};

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);  // form1.cpp: builds the controls, runs FormCreate

    ClientArea* Client = nullptr;  // the client area; every control below lives in it

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QWidget* TabSheet3 = nullptr;
    QWidget* TabSheet4 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QPushButton* Button1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* StaticText3 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* StaticText4 = nullptr;
    QLabel* StaticText5 = nullptr;
    QLabel* StaticText6 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QLabel* StaticText8 = nullptr;
    QLabel* StaticText9 = nullptr;
    QLabel* StaticText10 = nullptr;
    QLabel* StaticText11 = nullptr;
    QLabel* StaticText12 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label14 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QComboBox* ComboBox3 = nullptr;
    QComboBox* ComboBox4 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    QAction* Oprogramie1 = nullptr;
    QAction* DoborPasowania1 = nullptr;
    QMenu* Narzedzia1 = nullptr;
    QAction* LancuchWymiarowy1 = nullptr;
    QAction* PasowanieWPracy1 = nullptr;

    // Event handlers. None uses its sender; each acts on its own window.
    void FormCreate(QObject* Sender);         // form1.cpp
    void RadioButton1Click(QObject* Sender);  // handlers.cpp
    void Button1Click(QObject* Sender);       // compute.cpp
    void CheckBox1Click(QObject* Sender);     // handlers.cpp
    void ComboBox1Change(QObject* Sender);    // handlers.cpp
    void ZmianaInterfejsu(QObject* Sender);   // mode_switch.cpp
    void ComboBox2Change(QObject* Sender);    // handlers.cpp
    void Edit1Change(QObject* Sender);        // handlers.cpp
    void BitBtn1Click(QObject* Sender);       // results/diagram.cpp
    void FormPaint(QObject* Sender);          // results/diagram.cpp: repaints the diagram area now
    void Oprogramie1Click(QObject* Sender);   // about.cpp
    void DoborPasowania1Click(QObject* Sender);  // fit_finder_dialog.cpp
    void LancuchWymiarowy1Click(QObject* Sender);  // chain_dialog.cpp
    void PasowanieWPracy1Click(QObject* Sender);  // fit_at_work_dialog.cpp
    void ComboBox3Change(QObject* Sender);    // handlers.cpp

    // Client area height (pixels) below the menu bar; the window's size follows it.
    void SetClientHeight(int height);  // form1.cpp
    int ClientHeight() const;          // form1.cpp
    int ClientWidth() const;           // form1.cpp

    // Draws the diagram area; called only from ClientArea's paint event.
    void PaintDiagram(QPainter& painter);  // results/diagram.cpp

    // The diagram's place and figures, and the result panel of the labels above.
    WindowDiagram Diagram;
    ResultPanel Panel{*this};
};

// The main window instance; set before FormCreate runs.
extern TForm1* Form1;
