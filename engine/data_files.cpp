#include "engine/data_files.h"

#include "engine/calc_state.h"

void BindDataFiles(const std::string& directory) {
    State.ToleranceFile.Assign(directory.empty() ? std::string() : directory + ToleranceFileName);
    State.GeneralFile.Assign(directory.empty() ? std::string() : directory + GeneralFileName);
}
