#pragma once
// The SQLite file of a store: opening it for use, and checking it.
//
// A file is ours when it carries our application id. A file without it is
// only ever set up when it holds no table at all; one that is damaged or
// belongs to another program is never written.
#include "platform/store/Database.h"

#include <memory>
#include <string>

namespace regstore {

// How long an operation waits for another process's write to finish.
constexpr int kBusyTimeoutMs = 5000;

// Opens a store file for reading and writing: creates it and its folders
// when missing, sets up its tables when it holds none, and checks it.
// nullptr when the file cannot be used: it cannot be opened, is damaged, is
// not a store of ours, or stayed locked too long (the next opening checks it
// again).
std::unique_ptr<Database> OpenStoreFile(const std::string& file);

// Full integrity check of a store file, opened read-only; *report receives
// SQLite's verdict ("ok" when sound). STORE_OK only when the file is sound,
// STORE_UNAVAILABLE otherwise.
int CheckFile(const std::string& file, std::string* report);

} // namespace regstore
