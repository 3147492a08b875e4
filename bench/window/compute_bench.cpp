// The compute command for a fit (H7/g6 at 50 mm, arbitrary-fit tab), from the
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
#include <stdexcept>
#include <vector>

#include "ui/form1.h"
#include "ui/toolkit/app_font.h"

namespace {

std::vector<double> computeTimes, floorTimes;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void Choose(QComboBox* combo, const char* text) {
    int index = combo->findText(QString::fromUtf8(text));
    if (index < 0) throw std::runtime_error(std::string("no list item ") + text);
    combo->setCurrentIndex(index);
}

void PrepareFit() {
    {
        QSignalBlocker blocker(Form1->PageControl1);
        Form1->PageControl1->setCurrentIndex(2);
    }
    Form1->ZmianaInterfejsu(Form1);
    Form1->Edit1->setText(QStringLiteral("50"));
    Choose(Form1->ComboBox1, "H");
    Choose(Form1->ComboBox2, "7");
    Choose(Form1->ComboBox3, "g");
    Choose(Form1->ComboBox4, "6");
}

void BM_ComputeFit(benchmark::State& state) {
    PrepareFit();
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
}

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
BENCHMARK(BM_ComputeFit)->Unit(benchmark::kMicrosecond);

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
    if (!computeTimes.empty() && !floorTimes.empty()) {
        std::printf("compute (median) %.1f us, floor (median) %.1f us, ratio %.2f (goal <= 3)\n",
                    Median(computeTimes) * 1e6, Median(floorTimes) * 1e6,
                    Median(computeTimes) / Median(floorTimes));
    }
    return 0;
}
