#pragma once
// Routines that reach the window's controls through Form1.
#include <cstdint>
#include <string>

class QString;
class QWidget;

// Start-up set-up of the tab captions and the inputs (reset_interface.cpp).
void ResetInterface();

// Lists of letters and grades (ui/fill_lists.cpp).
void FillDeviationList(std::uint8_t Hole, std::uint8_t OnlyNormal, std::uint8_t OnlyPreferred);
void FillGradeList(std::uint8_t Hole, std::uint8_t OnlyNormal, std::uint8_t OnlyPreferred,
                   const std::string& Letter);
// Lists of recommended fits and general-tolerance classes (ui/fill_lists.cpp).
void FillBaseFieldList(std::uint8_t HoleBasis, std::uint8_t OnlyPreferred);
void FillMatingFieldList(std::uint8_t HoleBasis, std::uint8_t OnlyPreferred);
void FillGeneralClassList();

// The result panel (results/result_panel.cpp) and the error messages (results/messages.cpp).
void ShowHoleResult(std::uint8_t Show);
void ShowShaftResult(std::uint8_t Show);
void ShowFitResult();
void ShowError(std::uint8_t Kind);
// The same error box with a text of its own (the fit finder's input messages),
// over Owner (the main window when null).
void ShowErrorText(const QString& Text, QWidget* Owner = nullptr);
void ClearResults();
