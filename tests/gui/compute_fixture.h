#pragma once
// A fresh main window per case, a comma as the decimal separator, a watcher that
// answers every error box, and small data files written by the case itself.
#include <QLocale>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/records.h"
#include "gui/compute_user_actions.h"
#include "gui/gui_support.h"
#include "support/fixture_files.h"

// Size ranges of the nominal sizes the cases use.
inline constexpr std::uint8_t Range0_3 = 1;     // up to 3 mm (0,3 and 0,5)
inline constexpr std::uint8_t Range24_30 = 7;   // 25 mm
inline constexpr std::uint8_t Range40_50 = 9;   // 50 mm
inline constexpr std::uint8_t Range2800_3150 = 41;
inline constexpr std::uint8_t General0_3 = 1;
inline constexpr std::uint8_t General30_120 = 4;
inline constexpr std::uint8_t General2000_4000 = 8;

class WindowCase : public ::testing::Test {
protected:
    WindowCase() { QLocale::setDefault(QLocale(QLocale::Polish)); }

    void UseData(const std::vector<ToleranceRecord>& tolerances,
                 const std::vector<GeneralRecord>& generals = {}) {
        WriteToleranceFile(TolerancePath(), tolerances);
        WriteGeneralFile(GeneralPath(), generals);
        BindDataFiles(TolerancePath(), GeneralPath());
    }
    std::string TolerancePath() const { return dir_.File("pasmir.dan"); }
    std::string GeneralPath() const { return dir_.File("t_ogolne.dan"); }
    std::string MissingPath() const { return dir_.File("absent.dan"); }

    TForm1& W() { return *window_; }
    std::vector<QString> BoxTexts() const { return boxes_.Texts(); }
    const ModalBoxWatcher& Boxes() const { return boxes_; }

private:
    TempDir dir_;
    WindowUnderTest window_;
    ModalBoxWatcher boxes_;
};

// The hole H7 and the shaft g6 at 50 mm, as ISO 286 gives them.
inline ToleranceRecord H7At50() { return MakeToleranceRecord(1, 7, "H", Range40_50, 25, 0); }
inline ToleranceRecord G6At50() { return MakeToleranceRecord(0, 6, "g", Range40_50, -9, -25); }
inline const SideTexts H7At50Column{.Nominal = "50", .Upper = "+0,025", .Lower = "0", .Tolerance = "0,025", .Max = "50,025", .Min = "50"};
inline const SideTexts G6At50Column{.Nominal = "50", .Upper = "-0,009", .Lower = "-0,025", .Tolerance = "0,016", .Max = "49,991", .Min = "49,975"};

// The fit H8/f7 at 25 mm, as ISO 286 gives it: a clearance on both ends.
inline ToleranceRecord H8At25() { return MakeToleranceRecord(1, 8, "H", Range24_30, 33, 0); }
inline ToleranceRecord F7At25() { return MakeToleranceRecord(0, 7, "f", Range24_30, -20, -41); }
inline const SideTexts H8At25Column{.Nominal = "25", .Upper = "+0,033", .Lower = "0", .Tolerance = "0,033", .Max = "25,033", .Min = "25"};
inline const SideTexts F7At25Column{.Nominal = "25", .Upper = "-0,02", .Lower = "-0,041", .Tolerance = "0,021", .Max = "24,98", .Min = "24,959"};
inline const QStringList H8F7At25FitLine{"Lmax=", "0,074", "Lmin=", "0,02"};
