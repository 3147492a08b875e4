#pragma once
// The two data files are named once, at start, beside the executable.
#include <string>

inline constexpr const char* ToleranceFileName = "pasmir.dan";
inline constexpr const char* GeneralFileName = "t_ogolne.dan";

// Binds State.ToleranceFile and State.GeneralFile to the two names in
// `directory` (which ends in '/'). An empty directory, an executable whose
// place could not be told, leaves both unbound: the first lookup then reports
// it instead of reading files of some other directory.
void BindDataFiles(const std::string& directory);
