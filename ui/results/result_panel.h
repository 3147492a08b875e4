#pragma once
// The result panel of one window: it writes the hole's and the shaft's columns
// and the fit line from the figures the compute command hands over, with the
// general number format and the user's decimal separator, and keeps what it
// shows: the deviation texts the diagram labels its bars with, and the result
// the clipboard, the callout and the sheet are made from.
#include <QString>
#include <optional>

#include "core/compute_core.h"
#include "core/panel_texts.h"
#include "ui/results/window_diagram.h"

class TForm1;

class ResultPanel {
public:
    // The labels are the window's (results/panel_labels.h); they are looked
    // up when written, so the panel may be made before them.
    explicit ResultPanel(TForm1& Window) : window_(Window) {}
    ResultPanel(const ResultPanel&) = delete;
    ResultPanel& operator=(const ResultPanel&) = delete;

    // A side's column shows its figures, or is blanked without them.
    void ShowHoleResult(const std::optional<SideValues>& Values);
    void ShowShaftResult(const std::optional<SideValues>& Values);
    void ShowFitResult(const FitValues& Values);
    // The size box's text in the hole's size field, until the lookup's outcome replaces it.
    void ShowTypedSize(const QString& Text);
    // Every value blanked; the fit captions stay (an interference caption of
    // an earlier fit remains visible until the next fit is shown).
    void ClearResults();
    // Whether any of its values is written: every handler that empties the
    // panel empties all of them.
    bool ShowsResults() const;

    // The deviations the panel writes, as it wrote them.
    ShownDeviations Shown;
    // What the compute command last put on the panel (compute.cpp keeps it).
    RecordingSink Kept;

private:
    TForm1& window_;
};
