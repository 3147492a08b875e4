#include "engine/data_files.h"

#include "engine/built_data.h"
#include "engine/calc_state.h"

bool CheckBoundDataFiles = true;

void BindDataFiles(const std::string& directory, DataReading reading) {
    State.ToleranceFile.Assign(directory.empty() ? std::string() : directory + ToleranceFileName);
    State.GeneralFile.Assign(directory.empty() ? std::string() : directory + GeneralFileName);
    if (directory.empty() || !CheckBoundDataFiles) return;
    State.ToleranceFile.Expect(BuiltToleranceFile, reading);
    State.GeneralFile.Expect(BuiltGeneralFile, reading);
}
