// InitRegistry: writes the catalogue of an initial-data file into the store.
//
// The file is text, one setting a line:
//   # comment                 (lines beginning with '#', and blank lines, are skipped)
//   Pivot=<short name>        the pivot system
//   Paris=<angle text>        the Paris meridian, as the pivot dialog shows it
//   <short name>=<definition line>
// Carriage returns are ignored, so files written on Windows read the same.
//
// The whole file goes into the store in one transaction, with the mark of a
// whole catalogue last: a start that is killed or meets a full disk leaves
// the store as it was. Values that already hold something are kept, so a
// short catalogue of an earlier version is completed without touching what
// the user made; several first starts at once each find the catalogue whole.
#include "InitialData.h"

#include "CRivuzodion.h"

#include "catalogue/CatalogueFile.h"
#include "catalogue/CatalogueRecords.h"

#include <iostream>
#include <string>
#include <vector>

namespace {

using catalogue::kCompleteText;
using catalogue::kCompleteValue;

CRegistry::Write Value(const char* section, const std::string& name, const std::string& text)
{
    CRegistry::Write write;
    write.section = section ? section : "";
    write.valueName = name;
    write.text = text;
    write.keepExisting = true;
    return write;
}

} // namespace

namespace tarvik {

bool IsCatalogueComplete(CRegistry& registry)
{
    return registry.GetExistingValue(nullptr, kCompleteValue) == kCompleteText;
}

} // namespace tarvik

int CRivuzodion::InitRegistry(const char* path)
{
    if (!path || !m_registry.IsBound())
        return 1;
    catalogue::CatalogueFile file;
    if (!catalogue::ReadCatalogueFile(path, &file) || file.entries.empty() || file.pivot.empty())
        return 1;
    for (const std::string& skipped : file.skipped)
        std::cerr << path << ':' << skipped << '\n';
    std::vector<CRegistry::Write> writes;
    writes.push_back(Value(nullptr, catalogue::kPivotValue, file.pivot));
    if (file.hasParis)
        writes.push_back(Value(nullptr, catalogue::kParisValue, file.paris));
    for (const auto& [name, line] : file.entries)
        writes.push_back(Value(catalogue::kSection, name, line));
    CRegistry::Write mark;
    mark.valueName = kCompleteValue;
    mark.text = kCompleteText;
    writes.push_back(mark);
    return m_registry.SetValues(writes) ? 0 : 1;
}
