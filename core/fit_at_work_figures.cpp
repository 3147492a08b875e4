/*
 * Gathers the figures of a fit in one pass: the sizes come first, the fit at temperature is
 * computed from them, and the press fit from that in turn. The overload for a whole result only
 * filters, then hands its two sides on.
 */
#include "core/fit_at_work_figures.h"

WorkFigures WorkFiguresOf(const SideValues& Hole, const SideValues& Shaft, const WorkRequest& Work,
                          const std::optional<PressJoint>& Joint) {
    WorkFigures figures;
    figures.Conditions = Work.Conditions;
    figures.Sizes = FitSizesOf(Hole, Shaft);
    figures.Probable = ProbableFitOf(Hole, Shaft);
    // A joint alone also switches this on, which guarantees that figures.Work holds a value when
    // the press fit dereferences it.
    const bool atWork = Work.Given || Joint.has_value();
    if (atWork) {
        figures.Work = FitAtTemperature(figures.Sizes, Work.Conditions);
        figures.Assembly = AssemblyTemperaturesOf(figures.Sizes, Work.Conditions);
    }
    if (Joint) {
        figures.Joint = Joint;
        figures.Press = PressFiguresOf(*figures.Work, figures.Sizes.Nominal, *Joint, Work.Conditions);
    }
    return figures;
}

WorkFigures WorkFiguresOf(const ComputedResult& Result, const WorkRequest& Work, const std::optional<PressJoint>& Joint) {
    // A general class shows two columns and a line too; only a fit of two classes has a fit at work.
    const bool fitOfTwoClasses = Result.Designation.find('/') != std::string::npos;
    if (!fitOfTwoClasses || !Result.Hole || !Result.Shaft || !Result.Fit) return {};
    return WorkFiguresOf(*Result.Hole, *Result.Shaft, Work, Joint);
}
