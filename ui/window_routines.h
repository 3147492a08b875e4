#pragma once
// Routines that set up the controls of the window they are given.
#include <cstdint>
#include <string>

class QString;
class QWidget;
class TForm1;

// Start-up set-up of the tab captions and the inputs (reset_interface.cpp).
void ResetInterface(TForm1& Window);

// Lists of letters and grades (ui/fill_lists.cpp).
void FillDeviationList(TForm1& Window, std::uint8_t Hole, std::uint8_t OnlyNormal, std::uint8_t OnlyPreferred);
void FillGradeList(TForm1& Window, std::uint8_t Hole, std::uint8_t OnlyNormal, std::uint8_t OnlyPreferred,
                   const std::string& Letter);
// Lists of recommended fits and general-tolerance classes (ui/fill_lists.cpp).
void FillBaseFieldList(TForm1& Window, std::uint8_t HoleBasis, std::uint8_t OnlyPreferred);
void FillMatingFieldList(TForm1& Window, std::uint8_t HoleBasis, std::uint8_t OnlyPreferred);
void FillGeneralClassList(TForm1& Window);

// The error messages (results/messages.cpp); the result panel is the window's
// ResultPanel (results/result_panel.h).
void ShowError(std::uint8_t Kind, QWidget* Owner = nullptr);
// The same error box with a text of its own (the fit finder's input messages),
// over Owner (the main window when null).
void ShowErrorText(const QString& Text, QWidget* Owner = nullptr);
