/*
 * Finds a companion file by trying fileName plus extension in each directory of an ordered list
 * and taking the first regular file. The list is built again on every search: the program's
 * directory read from /proc/self/exe, then the getcwd directory, then each non-empty PATH entry. A
 * directory may appear more than once.
 */
#include "SearchPath.h"

#include <cstdlib>
#include <string>
#include <vector>

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

bool IsRegularFile(const std::string& path)
{
    struct stat st;
    // stat follows symbolic links, so a link to a regular file counts as a match, while
    // directories and missing paths do not.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string CurrentDirectory()
{
    char buffer[PATH_MAX];
    return ::getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

std::string Join(const std::string& directory, const std::string& name)
{
    // An empty directory leaves the name as it is, and a trailing slash, as in "/", is not
    // doubled.
    if (directory.empty() || directory.back() == '/')
        return directory + name;
    return directory + '/' + name;
}

std::vector<std::string> SearchDirectories()
{
    std::vector<std::string> directories;
    const std::string program = ProgramDirectory();
    if (!program.empty())
        directories.push_back(program);
    const std::string current = CurrentDirectory();
    if (!current.empty())
        directories.push_back(current);
    if (const char* path = std::getenv("PATH")) {
        std::string list(path);
        std::string::size_type start = 0;
        // Example: a PATH of "/bin::/usr/bin:" adds "/bin" and "/usr/bin"; the empty middle and
        // trailing entries add nothing.
        while (start <= list.size()) {
            std::string::size_type end = list.find(':', start);
            if (end == std::string::npos)
                end = list.size();
            // An empty entry of PATH means the current directory, already searched.
            if (end > start)
                directories.push_back(list.substr(start, end - start));
            start = end + 1;
        }
    }
    return directories;
}

} // namespace

std::string ProgramDirectory()
{
    char buffer[PATH_MAX];
    // readlink writes no terminating zero, so n alone gives the length, and one byte of the buffer
    // is kept spare.
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return std::string();
    std::string exe(buffer, static_cast<std::size_t>(n));
    const std::string::size_type slash = exe.rfind('/');
    // A program at "/prog" has its slash at index 0, so a length of 1 keeps "/" and avoids an
    // empty string.
    return slash == std::string::npos ? std::string() : exe.substr(0, slash == 0 ? 1 : slash);
}

bool SearchPath(const std::string& fileName, const std::string& extension, std::string& fullPath)
{
    const std::string name = fileName + extension;
    for (const std::string& directory : SearchDirectories()) {
        const std::string candidate = Join(directory, name);
        if (IsRegularFile(candidate)) {
            fullPath = candidate;
            return true;
        }
    }
    return false;
}

} // namespace platform
