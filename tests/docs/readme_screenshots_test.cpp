// The README's pictures are what tools/readme-screenshots.sh draws now: the
// drawing tool makes the same bytes each time, and each committed picture has
// the pixels it draws. A change of the window's looks fails here until the
// pictures are drawn again and committed.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/fixture_files.h"
#include "support/run_process.h"

namespace fs = std::filesystem;

namespace {

const fs::path Committed = fs::path(PASMIR_SOURCE_DIR) / "docs" / "screenshots";

std::vector<char> Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> PictureNames(const fs::path& directory) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
        if (entry.path().extension() == ".png") names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Draws the pictures into `directory` as the script does.
void Draw(const fs::path& directory) {
    const ProcessResult r = RunProcess(PASMIR_SCREENSHOT_TOOL, {directory.string()}, {{"QT_QPA_PLATFORM", "offscreen"}});
    ASSERT_EQ(r.ExitStatus, 0) << r.Err;
}

// Where two pictures differ, as a message; empty when their pixels are the same.
std::string Difference(const fs::path& committed, const fs::path& drawn) {
    const QImage a = QImage(QString::fromStdString(committed.string())).convertToFormat(QImage::Format_ARGB32);
    const QImage b = QImage(QString::fromStdString(drawn.string())).convertToFormat(QImage::Format_ARGB32);
    if (a.isNull()) return "cannot read it";
    if (a.size() != b.size()) {
        return "it is " + std::to_string(a.width()) + "x" + std::to_string(a.height()) + ", the tool draws " +
               std::to_string(b.width()) + "x" + std::to_string(b.height());
    }
    int differing = 0;
    std::string first;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) == b.pixel(x, y)) continue;
            if (differing++ == 0) first = " (first at " + std::to_string(x) + "," + std::to_string(y) + ")";
        }
    }
    return differing == 0 ? std::string() : std::to_string(differing) + " pixels differ" + first;
}

TEST(ReadmeScreenshots, TheToolDrawsTheSameBytesEachTime) {
    TempDir first, second;
    Draw(first.Path());
    Draw(second.Path());
    const std::vector<std::string> names = PictureNames(first.Path());
    ASSERT_FALSE(names.empty());
    ASSERT_EQ(names, PictureNames(second.Path()));
    for (const std::string& name : names) {
        EXPECT_TRUE(Bytes(first.Path() / name) == Bytes(second.Path() / name)) << name << " differs between two runs";
    }
}

TEST(ReadmeScreenshots, EachCommittedPictureIsWhatTheToolDrawsNow) {
    TempDir drawn;
    Draw(drawn.Path());
    ASSERT_EQ(PictureNames(Committed), PictureNames(drawn.Path()))
        << "docs/screenshots holds other pictures than the tool draws";
    for (const std::string& name : PictureNames(drawn.Path())) {
        const std::string difference = Difference(Committed / name, drawn.Path() / name);
        EXPECT_EQ(difference, "") << "docs/screenshots/" << name
                                  << " is not what tools/readme-screenshots.sh draws now; run it and commit the pictures";
    }
}

}  // namespace
