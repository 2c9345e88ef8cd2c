#pragma once
// What the per-user store holds and how its operations end.
#include <string>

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

// What a Store may do to its file.
enum class StoreAccess {
    ReadWrite, // create, set up and write it; read it only when it cannot be written
    ReadOnly,  // read it and never write it, nor make its folders or journals
};

} // namespace regstore
