#pragma once
// The per-user store behind CRegistry: a SQLite file that holds a tree of
// keys and their named values, with registry semantics. Key paths are names
// separated by '\' (empty names are skipped); key and value names compare
// without regard to ASCII case but are kept as first given; values keep
// their creation order, and replacing a value keeps its place.
//
// The file is $TARVIK_REGISTRY when that is set, otherwise
// $XDG_CONFIG_HOME/Tarvik/registry.sqlite (~/.config when XDG_CONFIG_HOME is
// unset). Every write is one transaction; several processes may use the
// file at once. A file that cannot be opened, is damaged or is not a store
// of ours is never written: every operation on it fails with
// STORE_UNAVAILABLE.
#include "platform/store/RegistryRoot.h"

#include <string>
#include <vector>

// Value types, numbered as the registry numbers them.
constexpr int REG_SZ = 1;
constexpr int REG_EXPAND_SZ = 2;

enum StoreStatus {
    STORE_OK = 0,
    STORE_NOT_FOUND = 1,   // the key or the value does not exist
    STORE_UNAVAILABLE = 2, // the file cannot be used, or stayed locked too long
    STORE_BAD_ROOT = 3,    // a root other than HKEY_CURRENT_USER
};

struct StoreValue {
    int type = REG_SZ;
    std::string data;
};

namespace regstore {

// How long an operation waits for another process's write to finish.
constexpr int kBusyTimeoutMs = 5000;

// The file that the current user's store lives in, as the rules above give it.
std::string StorePath();

// Reads a value. STORE_NOT_FOUND when the key or the value is missing.
int QueryValue(HKEY root, const std::string& keyPath, const std::string& name, StoreValue* out);
// Reads a value, first creating the key when it is missing and storing
// `initial` as REG_SZ when the value is missing (*created is then true).
// Check and creation are one transaction.
int QueryOrCreateValue(HKEY root, const std::string& keyPath, const std::string& name,
                       const std::string& initial, StoreValue* out, bool* created);
// Creates the key (and its parents) when missing, then creates or replaces the value.
int SetValue(HKEY root, const std::string& keyPath, const std::string& name, const StoreValue& value);
// STORE_NOT_FOUND when the key or the value does not exist.
int DeleteValue(HKEY root, const std::string& keyPath, const std::string& name);
// Names of the key's values in creation order. STORE_NOT_FOUND for a missing key.
int ListValueNames(HKEY root, const std::string& keyPath, std::vector<std::string>* names);
// STORE_OK when the key exists.
int KeyExists(HKEY root, const std::string& keyPath);

// Full integrity check of a store file, opened read-only; *report receives
// SQLite's verdict ("ok" when sound). STORE_OK only when the file is sound.
int CheckFile(const std::string& file, std::string* report);

} // namespace regstore
