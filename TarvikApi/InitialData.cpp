// InitRegistry: writes the catalogue of an initial-data file into the store.
//
// The file is text, one setting a line:
//   # comment                 (lines beginning with '#', and blank lines, are skipped)
//   Pivot=<short name>        the pivot system
//   Paris=<angle text>        the Paris meridian, as the pivot dialog shows it
//   <short name>=<definition line>
// Carriage returns are ignored, so files written on Windows read the same.
#include "CRivuzodion.h"

#include "catalogue/CatalogueRecords.h"

#include <fstream>
#include <string>

namespace {

std::string Trim(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

int CRivuzodion::InitRegistry(const char* path)
{
    if (!path || !m_registry.IsBound())
        return 1;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return 1;

    int entries = 0;
    bool pivot = false;
    std::string line;
    bool first = true;
    while (std::getline(file, line)) {
        if (first && line.compare(0, 3, "\xEF\xBB\xBF") == 0)
            line.erase(0, 3); // byte-order mark
        first = false;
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
        if (key == "Pivot") {
            catalogue::WritePivot(m_registry, value);
            pivot = !value.empty();
        } else if (key == "Paris") {
            catalogue::WriteParis(m_registry, value);
        } else {
            catalogue::WriteEntry(m_registry, key, value);
            ++entries;
        }
    }
    return entries > 0 && pivot ? 0 : 1;
}
