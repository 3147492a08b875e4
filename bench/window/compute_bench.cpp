// What a user waits for after pressing "Przelicz" for a fit (arbitrary-fit tab):
// from the click until the result panel has been painted, beside a null click
// (a button of the same size in the same window that does nothing, timed until
// its own repaint), and beside the figures alone: the same fits computed by the
// core without a window (what the click adds to them is the window's work).
//
// On an X server (DISPLAY set, e.g. under Xvfb) every timed click ends with the
// server's acknowledgement that the window's new pixels reached it. Without one
// the window is drawn offscreen; where no paint event arrives by itself, the
// watched widget is repainted by force, so that a run always pays for one paint.
// The paint events seen and the ones forced are printed with the ratios.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "median.h"
#include "core/computed_result.h"
#include "ui/form1.h"
#include "ui/results/panel_labels.h"
#include "ui/sheet/app_font.h"

namespace {

using Clock = std::chrono::steady_clock;

// Counts the paint events one widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) : widget_(widget) { widget_->installEventFilter(this); }
    ~PaintCounter() override {
        if (widget_) widget_->removeEventFilter(this);
    }
    int Count() const { return count_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget_ && event->type() == QEvent::Paint) ++count_;
        return false;
    }

private:
    QPointer<QWidget> widget_;
    int count_ = 0;
};

// Paint events that arrived by themselves, and forced repaints, over all runs.
struct PaintTally {
    long seen = 0;
    long forced = 0;
};
std::map<std::string, PaintTally> tallies;
std::map<std::string, double> lastMedian;  // per benchmark, of its last call
std::vector<double> floorTimes;

// Hands the queued events to the window, and on an X server waits until the
// server has handled everything sent so far, the window's new pixels included.
void SettleWithWindowSystem() { QGuiApplication::sync(); }

constexpr int SettleRoundsBeforeForcing = 20;

// One timed click: from the press of the button until `painted` has been
// repainted and the window system has the result. A button repaints itself
// within the click, before the click returns; the window system has its pixels
// only after a settling round, so every click settles at least once.
double TimedClick(QPushButton* button, QWidget* painted, PaintTally& tally) {
    SettleWithWindowSystem();  // nothing of the previous run is left to paint
    PaintCounter counter(painted);
    const auto start = Clock::now();
    QTest::mouseClick(button, Qt::LeftButton);
    int round = 0;
    do {
        SettleWithWindowSystem();
    } while (++round < SettleRoundsBeforeForcing && counter.Count() == 0);
    if (counter.Count() == 0) {
        painted->repaint();
        SettleWithWindowSystem();
        ++tally.forced;
    }
    const auto stop = Clock::now();
    tally.seen += counter.Count();
    return std::chrono::duration<double>(stop - start).count();
}

void Choose(QComboBox* combo, const char* text) {
    const int index = combo->findText(QString::fromUtf8(text));
    if (index < 0) throw std::runtime_error(std::string("no list item ") + text);
    combo->setCurrentIndex(index);
}

struct Fit {
    const char* size;
    const char* holeLetter;
    const char* holeGrade;
    const char* shaftLetter;
    const char* shaftGrade;
};

void ShowArbitraryFitTab() {
    {
        QSignalBlocker blocker(Form1->PageControl1);
        Form1->PageControl1->setCurrentIndex(2);
    }
    Form1->ZmianaInterfejsu(Form1);
}

// The choices of a fit, made from code (no handler runs) before the timed click.
void ChooseFit(const Fit& fit) {
    Form1->Edit1->setText(QString::fromUtf8(fit.size));
    Choose(Form1->ComboBox1, fit.holeLetter);
    Choose(Form1->ComboBox2, fit.holeGrade);
    Choose(Form1->ComboBox3, fit.shaftLetter);
    Choose(Form1->ComboBox4, fit.shaftGrade);
    Form1->Button1->setEnabled(true);  // a choice changed, as a user's would
}

// Two fits computed in turn, so that every click changes what the panel shows,
// as a user's click after a new choice does. The fit's value label is the last
// thing the command writes, so its repaint is the panel's.
void ComputeFits(benchmark::State& state, const std::string& name, const Fit& first, const Fit& second) {
    std::vector<double> times;
    ShowArbitraryFitTab();
    PaintTally& tally = tallies[name];
    bool useFirst = true;
    for (auto _ : state) {
        ChooseFit(useFirst ? first : second);
        useFirst = !useFirst;
        QLabel* const fitValue = FitLabels(*Form1).First;
        const double seconds = TimedClick(Form1->Button1, fitValue, tally);
        if (fitValue->text().isEmpty()) {
            state.SkipWithError("the fit line stayed empty: no data files beside the benchmark?");
            break;
        }
        state.SetIterationTime(seconds);
        times.push_back(seconds);
    }
    // The library calls a benchmark several times with growing iteration counts;
    // the last call is the measured one.
    lastMedian[name] = Median(times);
}

// Common fits, whose records the data file holds early.
void BM_ComputeFit_Common(benchmark::State& state) {
    ComputeFits(state, "compute, common fits", {"50", "H", "7", "g", "6"}, {"40", "H", "8", "f", "7"});
}
// Fits of the finest grades and the last letters, whose records come near the
// end of the file: the scan reads almost all of it, twice.
void BM_ComputeFit_LateRecords(benchmark::State& state) {
    ComputeFits(state, "compute, late records", {"2", "ZC", "4", "zc", "4"}, {"2.5", "ZB", "4", "zb", "4"});
}

// A button of the compute button's size and place that does nothing: what any
// click costs, its own repaint included.
void BM_NullClick(benchmark::State& state) {
    QPushButton null(QStringLiteral("Przelicz"), Form1->Client);
    null.setGeometry(Form1->Button1->geometry());
    null.show();
    null.raise();
    std::vector<double> times;
    PaintTally& tally = tallies["null click"];
    for (auto _ : state) {
        const double seconds = TimedClick(&null, &null, tally);
        state.SetIterationTime(seconds);
        times.push_back(seconds);
    }
    lastMedian["null click"] = Median(times);
}

// The same fits computed by the core, without the window, in turn.
void BM_FiguresAlone(benchmark::State& state) {
    const std::vector<ComputeRequest> fits = {
        {ComputeMode::ArbitraryFit, "50", true, false, "H", "7", "g", "6"},
        {ComputeMode::ArbitraryFit, "40", true, false, "H", "8", "f", "7"}};
    std::size_t next = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const ComputedResult result = ComputeResult(fits[next]);
        const auto stop = Clock::now();
        next = 1 - next;
        if (!result.Fit) {
            state.SkipWithError("no fit computed: no data files beside the benchmark?");
            break;
        }
        benchmark::DoNotOptimize(result);
        floorTimes.push_back(std::chrono::duration<double>(stop - start).count());
    }
}

BENCHMARK(BM_FiguresAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NullClick)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComputeFit_Common)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComputeFit_LateRecords)->UseManualTime()->Unit(benchmark::kMicrosecond);

void PrintSummary() {
    std::printf("platform %s\n", qPrintable(QGuiApplication::platformName()));
    for (const auto& [name, tally] : tallies) {
        std::printf("%-22s paint events %ld, forced repaints %ld\n", name.c_str(), tally.seen, tally.forced);
    }
    const double nullClick = lastMedian["null click"];
    const double floor = Median(floorTimes);
    for (const auto& [name, median] : lastMedian) {
        if (name == "null click" || median <= 0) continue;
        std::printf("%-22s median %.1f us: %.2f x the null click (%.1f us; goal <= 2), %.2f x the figures alone (%.1f us)\n",
                    name.c_str(), median * 1e6, nullClick > 0 ? median / nullClick : 0.0, nullClick * 1e6,
                    floor > 0 ? median / floor : 0.0, floor * 1e6);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // An X server is used when there is one; otherwise the window is drawn offscreen.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr && std::getenv("DISPLAY") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication app(argc, argv);
    UseApplicationStyle();
    TForm1 window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) std::fprintf(stderr, "the window was not exposed\n");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintSummary();
    return 0;
}
