#pragma once
// Key paths of the store: names separated by '\', empty names skipped.
// Names compare without regard to ASCII case, so every key and value name
// is looked up by its folded form.
#include <string>
#include <vector>

namespace regstore {

// ASCII letters in lower case; other bytes (accented letters included) as they are.
std::string FoldCase(const std::string& text);

// The names of a key path, empty names dropped.
std::vector<std::string> SplitKeyPath(const std::string& path);
// The first count names joined by '\'.
std::string JoinKeyPath(const std::vector<std::string>& names, std::size_t count);

// The folded form of a key path, under which the key is stored.
std::string KeyFold(const std::string& keyPath);

} // namespace regstore
