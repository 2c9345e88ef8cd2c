/*
 * Turns key paths into the folded strings that the store uses as keys. SplitKeyPath drops empty
 * names, JoinKeyPath rebuilds a prefix with single backslashes, and KeyFold lower-cases the ASCII
 * letters of the rebuilt path.
 */
#include "platform/store/KeyPath.h"

namespace regstore {

std::string FoldCase(const std::string& text)
{
    std::string folded = text;
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

std::vector<std::string> SplitKeyPath(const std::string& path)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    // Example: "\A\\b\" yields {"A", "b"}, because each empty stretch between backslashes has end
    // == start and is skipped, so KeyFold gives "a\b".
    while (start <= path.size()) {
        const std::size_t bs = path.find('\\', start);
        const std::size_t end = bs == std::string::npos ? path.size() : bs;
        if (end > start)
            names.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

std::string JoinKeyPath(const std::vector<std::string>& names, std::size_t count)
{
    std::string path;
    for (std::size_t i = 0; i < count; ++i) {
        if (i)
            path += '\\';
        path += names[i];
    }
    return path;
}

std::string KeyFold(const std::string& keyPath)
{
    const std::vector<std::string> names = SplitKeyPath(keyPath);
    return FoldCase(JoinKeyPath(names, names.size()));
}

} // namespace regstore
