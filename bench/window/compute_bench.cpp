// The compute command for a fit (arbitrary-fit tab), from the
// click on "Przelicz" to the updated panel, through the real window offscreen,
// beside its floor: reading the tolerance data file twice (a fit looks up two
// records, each by a scan of the file).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <stdexcept>
#include <vector>

#include "ui/form1.h"
#include "ui/toolkit/app_font.h"

namespace {

std::vector<double> computeTimes, floorTimes;
std::map<std::string, double> lastMedian;  // per benchmark, of its last run

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void Choose(QComboBox* combo, const char* text) {
    int index = combo->findText(QString::fromUtf8(text));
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

void PrepareFit(const Fit& fit) {
    {
        QSignalBlocker blocker(Form1->PageControl1);
        Form1->PageControl1->setCurrentIndex(2);
    }
    Form1->ZmianaInterfejsu(Form1);
    Form1->Edit1->setText(QString::fromUtf8(fit.size));
    Choose(Form1->ComboBox1, fit.holeLetter);
    Choose(Form1->ComboBox2, fit.holeGrade);
    Choose(Form1->ComboBox3, fit.shaftLetter);
    Choose(Form1->ComboBox4, fit.shaftGrade);
}

void ComputeFit(benchmark::State& state, const std::string& name, const Fit& fit) {
    computeTimes.clear();
    PrepareFit(fit);
    for (auto _ : state) {
        Form1->Button1->setEnabled(true);
        Form1->Label13->clear();
        auto start = std::chrono::steady_clock::now();
        QTest::mouseClick(Form1->Button1, Qt::LeftButton);
        auto stop = std::chrono::steady_clock::now();
        if (Form1->Label13->text().isEmpty()) {
            state.SkipWithError("the fit line stayed empty: no data files beside the benchmark?");
            break;
        }
        computeTimes.push_back(std::chrono::duration<double>(stop - start).count());
    }
    // The library calls a benchmark several times with growing iteration counts;
    // the last call is the measured one.
    lastMedian[name] = Median(computeTimes);
}

// A common fit, whose records the data file holds early.
void BM_ComputeFit_Common(benchmark::State& state) { ComputeFit(state, "common", {"50", "H", "7", "g", "6"}); }
// A fit of the finest grades and the last letters, whose records come near the
// end of the file: the scan reads almost all of it, twice.
void BM_ComputeFit_LateRecords(benchmark::State& state) { ComputeFit(state, "late records", {"2", "ZC", "4", "zc", "4"}); }

void BM_FloorReadFileTwice(benchmark::State& state) {
    const std::string path = QCoreApplication::applicationDirPath().toStdString() + "/pasmir.dan";
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        std::size_t total = 0;
        for (int pass = 0; pass < 2; ++pass) {
            std::ifstream in(path, std::ios::binary | std::ios::ate);
            std::vector<char> bytes(static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)));
            in.seekg(0);
            in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            total += static_cast<std::size_t>(in.gcount());
            benchmark::DoNotOptimize(bytes.data());
        }
        auto stop = std::chrono::steady_clock::now();
        if (total == 0) {
            state.SkipWithError("pasmir.dan is missing beside the benchmark");
            break;
        }
        floorTimes.push_back(std::chrono::duration<double>(stop - start).count());
    }
}

BENCHMARK(BM_FloorReadFileTwice)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComputeFit_Common)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComputeFit_LateRecords)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    UseApplicationStyle();
    TForm1 window;
    window.show();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    double worstCompute = 0;
    for (const auto& [name, median] : lastMedian) worstCompute = std::max(worstCompute, median);
    if (worstCompute > 0 && !floorTimes.empty()) {
        std::printf("slowest compute (median) %.1f us, floor (median) %.1f us, ratio %.2f (goal <= 3)\n",
                    worstCompute * 1e6, Median(floorTimes) * 1e6, worstCompute / Median(floorTimes));
    }
    return 0;
}
