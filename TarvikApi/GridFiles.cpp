#include "GridFiles.h"

#include "platform/store/GridAlternatives.h"
#include "platform/store/SearchPath.h"

#include <proj.h>

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

namespace tarvik {

namespace {

bool IsRegularFile(const std::string& path)
{
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// The file of that name in the folder, letter case aside, exact first.
std::string InFolder(const std::string& folder, const std::string& name)
{
    const std::string exact = folder + "/" + name;
    if (IsRegularFile(exact))
        return exact;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
    if (!dir)
        return std::string();
    while (const dirent* entry = readdir(dir.get())) {
        if (strcasecmp(entry->d_name, name.c_str()) != 0)
            continue;
        const std::string path = folder + "/" + entry->d_name;
        if (IsRegularFile(path))
            return path;
    }
    return std::string();
}

std::string InFolders(const std::vector<std::string>& folders, const std::string& name)
{
    for (const std::string& folder : folders) {
        const std::string path = InFolder(folder, name);
        if (!path.empty())
            return path;
    }
    return std::string();
}

} // namespace

bool PlainGridFileName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    for (const unsigned char c : name)
        if (c < 0x20 || c == 0x7f || std::string_view(" +=\"'@,/\\:").find(char(c)) != std::string_view::npos)
            return false;
    return true;
}

std::vector<std::string> GridFolders()
{
    std::vector<std::string> folders;
    const std::string known = proj_info().searchpath ? proj_info().searchpath : "";
    std::size_t start = 0;
    while (start <= known.size()) {
        const std::size_t end = std::min(known.find(':', start), known.size());
        if (end > start)
            folders.push_back(known.substr(start, end - start));
        start = end + 1;
    }
    const std::string program = platform::ProgramDirectory();
    if (!program.empty())
        folders.push_back(program);
    return folders;
}

std::string FindGridFile(const std::vector<std::string>& folders, const std::string& projDb,
                         const std::string& name)
{
    if (!PlainGridFileName(name))
        return std::string();
    std::string path = InFolders(folders, name);
    if (!path.empty())
        return path;
    for (const std::string& other : regstore::GridAlternatives(projDb, name)) {
        if (!PlainGridFileName(other))
            continue;
        path = InFolders(folders, other);
        if (!path.empty())
            return path;
    }
    return std::string();
}

} // namespace tarvik
