#pragma once
// The states in which the windows show their captions: every mode with a
// computed fit or field, a fit with interference (its own fit captions) and the
// About window; the captions cut in any of them, each with the state it was
// seen in, or the state that could not be reached.
#include <QAction>
#include <QTest>
#include <string>
#include <vector>

#include "gui/caption_fit.h"
#include "gui/compute_user_actions.h"
#include "ui/about.h"

inline std::string Listed(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "\n  " + line;
    return text;
}

inline std::vector<std::string> CutCaptionsInEveryState(TForm1& w) {
    std::vector<std::string> cut;
    const auto collect = [&cut](QWidget* window, const std::string& state) {
        for (const std::string& line : CutCaptions(window)) cut.push_back(state + ": " + line);
    };
    w.show();
    if (!QTest::qWaitForWindowExposed(&w)) return {"the main window was never shown"};
    collect(&w, "start");
    for (int mode = 0; mode < 4; ++mode) {
        user::ChooseTab(w, mode);
        user::TypeSize(w, QStringLiteral("50"));
        user::ChooseH7G6(w, mode);
        user::Compute(w);
        collect(&w, "mode " + std::to_string(mode));
    }
    user::ChooseTab(w, 2);
    user::ChooseArbitraryFit(w, "H", "7", "u", "6");
    user::Compute(w);
    if (w.StaticText11->text() != QStringLiteral("Wmin=") || w.StaticText12->text() != QStringLiteral("Wmax=")) {
        cut.push_back("interference fit: not shown (the fit captions read \"" + w.StaticText11->text().toStdString() +
                      "\", \"" + w.StaticText12->text().toStdString() + "\")");
    }
    collect(&w, "interference fit");

    w.Oprogramie1->trigger();
    if (Form2 == nullptr) return {"no About window"};
    TForm2* about = Form2;
    collect(about, "About window");
    about->close();
    return cut;
}
