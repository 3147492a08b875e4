#pragma once
// What a saved or printed sheet of results holds, with no Qt: the lines of
// text (the size and the classes, then the panel's figures, as the clipboard
// copies them) and the diagram as the window draws it, in the window's client
// coordinates, with the texts it writes beside the bars. The window fills it
// from what it shows; pasmir-calc from a computation, as the window would
// show it with the diagram open.
#include <string>
#include <string_view>
#include <vector>

#include "core/computed_result.h"
#include "core/diagram_geometry.h"
#include "core/tolerance_chain.h"

struct DiagramTexts {
    std::string Caption;     // "wym. nomin. = " and the size as typed
    std::string HoleUpper;   // the deviation labels of the panel
    std::string HoleLower;
    std::string ShaftUpper;
    std::string ShaftLower;
    std::string HoleClass;   // the classes a sheet writes on the bars ("H7", "g6"); the window writes none
    std::string ShaftClass;
};

struct SheetContent {
    std::vector<std::string> Lines;  // the first names the size and the classes
    DiagramInputs Diagram;
    DiagramTexts Texts;
};

// The other kind of sheet: a tolerance chain's results as the dialog
// "Łańcuch wymiarowy" shows them, its figures as lines of text, then each
// row's shares as bars and the histogram of the sums, drawn from Figures.
struct ChainSheetContent {
    std::vector<std::string> Lines;  // the title, then the dialog's lines of figures
    ChainFigures Figures;
    std::string Separator;           // the decimal separator the pictures write their numbers with
};

// The title of a chain's sheet.
inline constexpr const char* ChainSheetTitle = "Łańcuch wymiarowy";

// The sheet of the chain's figures as the dialog shows them, with Separator.
ChainSheetContent ChainSheetOf(const ChainFigures& Figures, std::string_view Separator);

// "wym. nomin. = " followed by the size box's text as typed.
std::string DiagramCaption(std::string_view SizeText);

// The diagram of the window of the usual size with the diagram open (client
// 293 x 612 pixels, the diagram area from 356 down, the zero line at 484),
// with the flags and the deviations of Figures.
DiagramInputs OpenDiagram(const DiagramFigures& Figures);

// What the compute command leaves for the diagram when it ran from the
// start-up state and showed Result: a side's zone where its column is shown;
// the last lookup found a value unless the shaft's (the last one of a fit) or
// the single field's found none.
DiagramFigures FreshDiagramOf(const ComputedResult& Result);

// The lines of a result: ResultText's, one string each.
std::vector<std::string> SheetLines(const ComputedResult& Result, std::string_view Separator);

// The classes of the result's sides, for the bars of a sheet: a fit's two, a
// single class on its side, a general tolerance's class on both.
void AddBarClasses(DiagramTexts& Texts, const ComputedResult& Result);

// The sheet of a computation run from the start-up state (pasmir-calc): its
// lines, its open diagram, and the texts the panel and the size box would hold.
SheetContent SheetOfComputation(const ComputedResult& Result, std::string_view SizeText,
                                std::string_view Separator);
