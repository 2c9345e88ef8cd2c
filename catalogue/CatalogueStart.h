#pragma once
// The start-up of the catalogue, the same for both programs: the key name
// from the key-name file (RegKey.txt), the store checked, the engine bound
// to the key, and the catalogue loaded, filled from the initial-data file
// (Tarvik.txt) when the store holds none yet. Each program tells the
// failure in its own language.
#include <functional>
#include <string>

class CRegistry;

namespace catalogue {

// At most this many characters of the key-name file's first line count.
constexpr std::size_t kMaxKeyName = 79;

// The key name: the first line of the key-name file, at most kMaxKeyName
// characters, with every CR and LF removed (nothing else is trimmed). False
// when the file cannot be read.
bool ReadKeyName(const std::string& path, std::string& keyName);

enum class StartFailure {
    None,
    NoKeyFile,          // the key-name file was found nowhere
    KeyFileUnreadable,  // detail: its path
    StoreUnusable,      // detail: the store's own words
    NoInitialData,      // the store holds no catalogue, and no initial-data file was found
    BadInitialData,     // detail: the initial-data file's path
    StoreRefusedData,   // the store refused the catalogue's writes (full, read-only); detail: its words
};

struct StartResult {
    StartFailure failure = StartFailure::None;
    std::string detail;
    std::string keyName;
    bool ok() const { return failure == StartFailure::None; }
};

// What the start-up needs of the engine, which lies above this layer.
struct CatalogueEngine {
    std::function<void(const std::string& keyName)> bind; // binds the engine (and settings) to the key
    std::function<int()> load;                            // loads the catalogue; 0 on success
    std::function<int(const std::string& path)> fill;     // fills the store from a file; 0 on success
};

// Runs the start-up on the engine whose catalogue accessor is registry (its
// store must be set). keyFile and initialData name the files; an empty
// name is searched beside the program, here, then on PATH. The store is
// opened once for the whole start-up.
StartResult StartCatalogue(CRegistry& registry, const CatalogueEngine& engine, const std::string& keyFile = std::string(),
                           const std::string& initialData = std::string());

} // namespace catalogue
