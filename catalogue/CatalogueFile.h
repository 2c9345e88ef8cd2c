#pragma once
// The catalogue as a text file, the form of the initial-data file Tarvik.txt:
// one setting a line, "#" comments and blank lines skipped, carriage returns
// and a UTF-8 byte-order mark ignored.
//   Pivot=<short name of the pivot system>
//   Paris=<longitude of the Paris meridian, an angle text>
//   <short name>=<definition line>
// A catalogue written from a store reads back into the same values, so that
// it can travel to another machine (a cluster's workers) and convert there
// exactly as at home.
#include <string>
#include <utility>
#include <vector>

class CRegistry;

namespace catalogue {

struct CatalogueFile {
    std::string pivot;                                        // "" when the file names none
    bool hasParis = false;
    std::string paris;
    // Short name and definition line, in file order; a name given twice is
    // kept twice, and the first one counts.
    std::vector<std::pair<std::string, std::string>> entries;
    std::vector<std::string> skipped;                         // "line N: why", lines that were left out
};

// Reads a catalogue file; false when it cannot be read to its end.
bool ReadCatalogueFile(const std::string& path, CatalogueFile* file);

// The whole catalogue of a store as the file's text: pivot, Paris, then
// every entry in the store's order.
std::string CatalogueFileText(CRegistry& registry);

// Writes that text to path, replacing the file only once it is whole. False
// with the system's error number in *error when it cannot.
bool WriteCatalogueFile(CRegistry& registry, const std::string& path, int* error);

} // namespace catalogue
