#pragma once
// Where the shift grid a catalogue system names is read from. A grid is a
// file name, never a path: it is looked for in PROJ's data folders, then in
// the folder of the running program, so that it reads the same whatever
// the current folder, and only a regular file is taken (a pipe or a device
// would block a run or feed it other data).
#include <string>
#include <vector>

namespace tarvik {

// A bare file name: no folder part, not "." or "..", and nothing that could
// end or extend a PROJ string (blanks, signs, quotes).
bool PlainGridFileName(const std::string& name);

// The folders grids are looked for in, in order: PROJ's (its user folder,
// PROJ_DATA, the installed data), then the program's.
std::vector<std::string> GridFolders();

// The path of the regular file a grid name stands for: the first folder
// holding it under that name, or else under that name in another letter
// case, or else under one of its other names in PROJ's database at projDb
// (a grid PROJ now names "ch_swisstopo_CHENyx06_ETRS.tif" is installed as
// "CHENYX06_etrs.gsb"). "" when there is none or the name is not plain.
std::string FindGridFile(const std::vector<std::string>& folders, const std::string& projDb,
                         const std::string& name);

} // namespace tarvik
