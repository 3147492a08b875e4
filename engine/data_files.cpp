/*
 * Gives both data files their paths, then hands each the build's description it is expected to
 * match.
 */
#include "engine/data_files.h"

#include "engine/built_data.h"
#include "engine/calc_state.h"

bool CheckBoundDataFiles = true;

void BindDataFiles(DataFiles& files, const std::string& directory, DataReading reading) {
    // The name is joined without a separator, so "/opt/x" lacking its final slash would give
    // "/opt/xpasmir.dan".
    files.ToleranceFile.Assign(directory.empty() ? std::string() : directory + ToleranceFileName);
    files.GeneralFile.Assign(directory.empty() ? std::string() : directory + GeneralFileName);
    if (directory.empty() || !CheckBoundDataFiles) return;
    files.ToleranceFile.Expect(BuiltToleranceFile, reading);
    files.GeneralFile.Expect(BuiltGeneralFile, reading);
}
