// The compute command of the window: the controls' texts and check states make
// the request, and the command's steps are shown on the panel as they happen.
// The same steps are also kept for the clipboard (copy_results.cpp).
//
// Errors of the file and conversion layer (a missing or broken data file, a missing record, a
// grade text that is not a whole number) are deliberately not caught here: they
// end the command where they arise, so the button stays enabled and the
// diagram is not redrawn, and the window's error boundary reports them. What
// the command had written to the panel before the error is shown (the batch of
// panel texts is flushed as the error leaves): a hole found before the shaft's
// record failed stays on the panel.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <string>

#include "core/compute_core.h"
#include "core/computed_result.h"
#include "core/data_binding.h"
#include "ui/results/result_panel.h"
#include "ui/form1.h"
#include "ui/window_routines.h"
#include "ui/results/panel_labels.h"
#include "ui/results/panel_writes.h"

namespace {

std::string TextOf(const QComboBox* list) { return list->currentText().toStdString(); }

ComputeRequest RequestFromControls(const TForm1& f) {
    ComputeRequest request;
    request.Mode = f.PageControl1->currentIndex();
    request.SizeText = f.Edit1->text().toStdString();
    request.FirstOption = f.RadioButton1->isChecked();
    request.SecondOption = f.RadioButton2->isChecked();
    request.List1 = TextOf(f.ComboBox1);
    request.List2 = TextOf(f.ComboBox2);
    request.List3 = TextOf(f.ComboBox3);
    request.List4 = TextOf(f.ComboBox4);
    return request;
}

// The window's panel, with every step also kept for copying.
class PanelSink : public ComputeSink {
public:
    PanelSink(TForm1& window, PanelWriteBatch& batch) : window_(window), panel_(window.Panel), batch_(batch) {}

    void ClearResults() override {
        panel_.ClearResults();
        panel_.Kept.ClearResults();
    }
    // The size box's own text, as it stands.
    void ShowTypedSize(const std::string&) override { panel_.ShowTypedSize(window_.Edit1->text()); }
    void ShowHoleResult(const std::optional<SideValues>& Values) override {
        panel_.ShowHoleResult(Values);
        panel_.Kept.ShowHoleResult(Values);
    }
    void ShowShaftResult(const std::optional<SideValues>& Values) override {
        panel_.ShowShaftResult(Values);
        panel_.Kept.ShowShaftResult(Values);
    }
    void ShowFitResult(const FitValues& Values) override {
        panel_.ShowFitResult(Values);
        panel_.Kept.ShowFitResult(Values);
    }
    // The error box shows the panel as the computation has written it so far.
    void ShowError(std::uint8_t Kind) override {
        panel_.Kept.ShowError(Kind);
        batch_.Flush();
        ::ShowError(Kind, &window_);
    }

private:
    TForm1& window_;
    ResultPanel& panel_;
    PanelWriteBatch& batch_;
};

}  // namespace

void TForm1::Button1Click(QObject*) {
    const ComputeRequest request = RequestFromControls(*this);
    Panel.Kept.Begin(RequestDesignation(request));
    {
        PanelWriteBatch batch;  // the labels get their texts when it ends, also on an error
        PanelSink sink(*this, batch);
        RunCompute(ProgramDataFiles(), request, sink, Diagram.Figures);
    }
    Button1->setEnabled(false);
    FormPaint(this);
}
