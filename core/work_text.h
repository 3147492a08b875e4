#pragma once
// The fit at work's and the press fit's lines in Polish, for pasmir-calc's
// text output and the window's dialog; the caller passes the decimal separator
// of the user's regional settings, as for the panel's texts.
//
//   Pasowanie prawdopodobne (rozkład normalny, σ = T/6, pole tolerancji ±3σ): luz od -0,0123 do 0,0173; P(wcisk)=0,3067 P(luz)=0,6933
//   W pracy: otwór stal 80 °C, wałek aluminium 20 °C
//   Otwór w pracy: Nmax=50,048 Nmin=50,023
//   ...
#include <string>
#include <string_view>

#include "core/fit_at_work_figures.h"

// Every line the figures hold, each ending in "\n"; empty for no figures.
std::string WorkText(const WorkFigures& Figures, std::string_view Separator);

// The parts alone, for the window's sections.
std::string ProbableLines(const ProbableFit& Fit, std::string_view Separator);
std::string WorkLines(const WorkConditions& Conditions, const FitAtWork& Work, std::string_view Separator);
std::string AssemblyLines(const AssemblyTemperatures& Assembly, std::string_view Separator);
std::string PressLines(const PressJoint& Joint, const PressFigures& Press, std::string_view Separator);

// The table for pasmir-calc --materials: one line a material.
//   steel  stal  α=12·10⁻⁶/K  E=210000 MPa  ν=0,3  Re=235 MPa  (S235 ...)
std::string MaterialsText(std::string_view Separator);

// A value in fixed notation rounded to Decimals decimals, trailing zeros
// dropped, with Separator; "-" only before a value that is not zero.
std::string FixedText(double Value, int Decimals, std::string_view Separator);
// The same rounded to Digits significant digits (never an exponent).
std::string SignificantText(double Value, int Digits, std::string_view Separator);
