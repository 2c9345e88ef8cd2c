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

#include "catalogue/CatalogueRecords.h"

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

using catalogue::kCompleteText;
using catalogue::kCompleteValue;

// Characters a short name cannot hold: the store lists names joined by '|',
// and definition lines separate fields with ','.
const char* const kForbiddenInShortName = "|,";

std::string Trim(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The values an initial-data file gives, in the file's order.
struct InitialData {
    std::vector<CRegistry::Write> writes;
    int entries = 0;
    bool pivot = false;

    void Add(const char* section, const std::string& name, const std::string& text)
    {
        CRegistry::Write write;
        write.section = section ? section : "";
        write.valueName = name;
        write.text = text;
        write.keepExisting = true;
        writes.push_back(std::move(write));
    }
};

// Reads the file; false when it cannot be read to its end.
bool ReadInitialData(const char* path, InitialData* data)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::string line;
    long long lineNumber = 0;
    while (std::getline(file, line)) {
        if (++lineNumber == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0)
            line.erase(0, 3); // byte-order mark
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string content = Trim(line);
        if (content.empty() || content[0] == '#')
            continue;
        const std::size_t equals = content.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string key = Trim(content.substr(0, equals));
        const std::string value = Trim(content.substr(equals + 1));
        if (key.empty() || key[0] == '!')
            continue;
        if (key == catalogue::kPivotValue) {
            data->pivot = !value.empty();
            if (data->pivot)
                data->Add(nullptr, key, value);
        } else if (key == catalogue::kParisValue) {
            data->Add(nullptr, key, value);
        } else if (key.find_first_of(kForbiddenInShortName) != std::string::npos) {
            std::cerr << path << ':' << lineNumber << ": nom abrégé ignoré, il contient « | » ou « , » : " << key
                      << '\n';
        } else {
            data->Add(catalogue::kSection, key, value);
            ++data->entries;
        }
    }
    return file.eof() && !file.bad();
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
    InitialData data;
    if (!ReadInitialData(path, &data) || data.entries == 0 || !data.pivot)
        return 1;
    CRegistry::Write mark;
    mark.valueName = kCompleteValue;
    mark.text = kCompleteText;
    data.writes.push_back(mark);
    return m_registry.SetValues(data.writes) ? 0 : 1;
}
