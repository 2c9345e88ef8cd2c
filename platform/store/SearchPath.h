#pragma once
// Finds a data file the way the program expects its companions to be
// found: in the program's own directory, then in the current directory,
// then in each directory of PATH.
#include <string>

namespace platform {

// The directory that holds the running program ("" when unknown).
std::string ProgramDirectory();

// Looks for fileName followed by extension (for example "RegKey", ".txt").
// On success stores the full path of the first regular file found and
// returns true.
bool SearchPath(const std::string& fileName, const std::string& extension, std::string& fullPath);

} // namespace platform
