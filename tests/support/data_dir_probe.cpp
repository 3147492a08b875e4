// A program that finds its data files as the window does and reports what it
// found: the directory (raw bytes) on the first line, then the upper deviation
// of H7 at 50 mm in file units, or the input/output error's text.
#include <cstdio>
#include <optional>

#include "engine/calc_state.h"
#include "engine/data_files.h"
#include "engine/executable_dir.h"
#include "engine/proc.h"
#include "engine/record_file.h"

int main(int argc, char** argv) {
    RememberArgv0(argc > 0 ? argv[0] : nullptr);
    FileMode = FileOpenMode::ReadOnly;
    const std::string directory = ExecutableDirectory();
    BindDataFiles(State, directory);
    std::fwrite(directory.data(), 1, directory.size(), stdout);
    std::fputc('\n', stdout);
    try {
        const std::optional<FoundDeviations> found = FindDeviations(State.ToleranceFile, 1, "H", 7, 50.0);
        std::printf("%d\n", static_cast<int>(found ? found->Upper : NoValue));
    } catch (const InOutError& error) {
        std::printf("%s\n", error.what());
    }
    return 0;
}
