#pragma once
// The SQLite file of a store: opening it for use, and checking it.
//
// A file is ours when it carries our application id. A file without it is
// only ever set up when it holds no table at all; one that is damaged or
// belongs to another program is never written.
#include "platform/store/Database.h"
#include "platform/store/StoreValue.h"

#include <memory>
#include <string>

namespace regstore {

// How long an operation waits for another process's write to finish.
constexpr int kBusyTimeoutMs = 5000;

// The file system type of the folder that holds file, as statfs(2) gives it
// (0 when unknown).
long FileSystemTypeOf(const std::string& file);

// True for the file system types whose files other machines share (NFS,
// SMB, CIFS): there SQLite's write-ahead log cannot work, for its readers
// share memory through a mapped file that each machine maps on its own.
bool IsNetworkFileSystem(long fileSystemType);

// The journal a store on that file system keeps: "wal", which lets readers
// go on while another process writes, or on a network file system "delete",
// the rollback journal, which needs no shared memory.
const char* JournalModeFor(long fileSystemType);

// Opens a store file. ReadWrite: creates it and its folders when missing,
// sets up its tables when it holds none, checks it, and sets its journal
// for the file system it lies on (fileSystemType; 0 asks the system); when
// the file or its folder cannot be written it is opened for reading only
// (*writable false). ReadOnly: opens it for reading and checks it.
// nullptr when the file cannot be used: it cannot be opened, is damaged, is
// not a store of ours, or stayed locked too long (the next opening checks it
// again).
std::unique_ptr<Database> OpenStoreFile(const std::string& file, StoreAccess access = StoreAccess::ReadWrite,
                                        bool* writable = nullptr, long fileSystemType = 0);

// Full integrity check of a store file, opened read-only; *report receives
// SQLite's verdict ("ok" when sound). STORE_OK only when the file is sound,
// STORE_UNAVAILABLE otherwise.
int CheckFile(const std::string& file, std::string* report);

} // namespace regstore
