/*
 * Reads a catalogue text file into a CatalogueFile, and writes a store's catalogue out as such a
 * file. ReadCatalogueFile parses "key=value" lines: the first Pivot and Paris are kept, names
 * holding '|' or ',' go to skipped, and every other name goes to entries in file order. Out is
 * filled only when the file was read to its end. WriteCatalogueFile builds its text with
 * CatalogueFileText, writes it to a ".part" file beside the target and renames that file over the
 * target.
 */
#include "catalogue/CatalogueFile.h"

#include "catalogue/CatalogueRecords.h"

#include <cerrno>
#include <cstdio>
#include <fstream>

namespace catalogue {

namespace {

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

} // namespace

bool ReadCatalogueFile(const std::string& path, CatalogueFile* out)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    CatalogueFile data;
    std::string line;
    long long lineNumber = 0;
    while (std::getline(file, line)) {
        // Only the first line can carry the byte-order mark. On a line shorter than three bytes
        // the compare simply fails.
        if (++lineNumber == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0)
            line.erase(0, 3); // byte-order mark
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string content = Trim(line);
        if (content.empty() || content[0] == '#')
            continue;
        // A line is split at its first '=', so a definition line may itself contain '='. A line
        // without '=' is dropped without a note in skipped.
        const std::size_t equals = content.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string key = Trim(content.substr(0, equals));
        const std::string value = Trim(content.substr(equals + 1));
        if (key.empty() || key[0] == '!')
            continue;
        // As in the store, the first value given for a name is the one kept.
        if (key == kPivotValue) {
            if (data.pivot.empty())
                data.pivot = value;
        } else if (key == kParisValue) {
            // hasParis is set even for "Paris=" with an empty value, so any later Paris line is
            // ignored.
            if (!data.hasParis)
                data.paris = value;
            data.hasParis = true;
        } else if (key.find_first_of(kForbiddenInShortName) != std::string::npos) {
            data.skipped.push_back(std::to_string(lineNumber) +
                                   ": nom abrégé ignoré, il contient « | » ou « , » : " + key);
        } else {
            data.entries.emplace_back(key, value);
        }
    }
    // getline stops at end of file or on an error. Only a clean end with no bad stream counts as a
    // whole read; otherwise *out is left untouched.
    if (!file.eof() || file.bad())
        return false;
    *out = std::move(data);
    return true;
}

std::string CatalogueFileText(CRegistry& registry)
{
    std::string text = "# Catalogue de Tarvik : Pivot, Paris, puis une ligne par entrée\n";
    text += std::string(kPivotValue) + "=" + ReadPivot(registry) + "\n";
    text += std::string(kParisValue) + "=" + ReadParis(registry) + "\n";
    for (const std::string& name : ListEntries(registry))
        text += name + "=" + ReadEntry(registry, name) + "\n";
    return text;
}

bool WriteCatalogueFile(CRegistry& registry, const std::string& path, int* error)
{
    const std::string text = CatalogueFileText(registry);
    const std::string part = path + ".part";
    // A stale ".part" is removed first because "wbx" opens only a file that does not already
    // exist.
    std::remove(part.c_str());
    errno = 0;
    std::FILE* file = std::fopen(part.c_str(), "wbx");
    bool written = file && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // A flush failure is caught here, before fclose, while errno still holds its cause.
    written = file && std::fflush(file) == 0 && written;
    int why = errno;
    // A close error replaces the cause only when every earlier step succeeded, so the first
    // failure's errno is the one reported.
    if (file && std::fclose(file) != 0 && written) {
        written = false;
        why = errno;
    }
    if (written && std::rename(part.c_str(), path.c_str()) != 0) {
        written = false;
        why = errno;
    }
    if (!written) {
        // The ".part" file is removed only when this call created it. The target path is never
        // touched on failure.
        if (file)
            std::remove(part.c_str());
        if (error)
            *error = why;
    }
    return written;
}

} // namespace catalogue
