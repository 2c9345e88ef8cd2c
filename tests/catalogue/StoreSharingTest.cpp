// The store shared with other processes and other code of the same one:
// what the program's own file handling does to the store's files, stores on
// network file systems, and stores that can only be read.
#include "TempStore.h"

#include "catalogue/CRegistry.h"
#include "platform/store/StoreFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sqlite3.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const char* const kBase = "Software\\Tarvik";

// Runs the store tool in a process of its own; its standard output, and
// its exit status in *status.
std::string RunTool(const std::vector<std::string>& arguments, int* status)
{
    std::string command = STORE_TOOL;
    for (const std::string& argument : arguments)
        command += " '" + argument + "'";
    std::string out;
    if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        *status = ::pclose(pipe);
    } else {
        *status = -1;
    }
    return out;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Exists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

TEST(StoreSharing, OpeningTheStoresFilesElsewhereInTheProcessLosesNoWrite)
{
    TempStore temp;
    auto store = std::make_shared<regstore::Store>(temp.file());
    CRegistry window;
    window.SetStore(store);
    window.SetRoot(HKEY_CURRENT_USER, kBase);
    ASSERT_TRUE(window.SetValue(nullptr, "Before", "1"));

    // What a file chooser showing the store's folder does: it opens each
    // file to look at it, and closes it again.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        if (const int fd = ::open((temp.file() + suffix).c_str(), O_RDONLY); fd >= 0)
            ::close(fd);

    // Another process saves and ends (a --batch run).
    int status = 0;
    RunTool({temp.file(), "set", kBase, "Other", "2"}, &status);
    ASSERT_EQ(status, 0);

    // What the window writes now must reach the file, for every process.
    ASSERT_TRUE(window.SetValue(nullptr, "After", "3"));
    EXPECT_EQ(RunTool({temp.file(), "get", kBase, "After"}, &status), "3");
    EXPECT_EQ(window.GetValue(nullptr, "Other", ""), "2");
    std::string report;
    EXPECT_EQ(regstore::CheckFile(temp.file(), &report), STORE_OK) << report;
}

TEST(StoreSharing, NoFileOfTheStoreStaysOpenBetweenOperations)
{
    TempStore temp;
    auto store = std::make_shared<regstore::Store>(temp.file());
    CRegistry registry;
    registry.SetStore(store);
    registry.SetRoot(HKEY_CURRENT_USER, kBase);
    auto openDescriptors = [&] {
        int count = 0;
        char target[4096];
        for (int fd = 0; fd < 1024; ++fd) {
            const std::string link = "/proc/self/fd/" + std::to_string(fd);
            const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
            if (n > 0 && std::string(target, std::size_t(n)).rfind(temp.file(), 0) == 0)
                ++count;
        }
        return count;
    };
    registry.SetValue(nullptr, "A", "1");
    registry.GetValue(nullptr, "A", "");
    EXPECT_EQ(openDescriptors(), 0);
    {
        const regstore::Store::Hold held = registry.HoldStore();
        registry.GetValue(nullptr, "A", "");
        EXPECT_GT(openDescriptors(), 0); // a batch opens it once
        registry.SetValue(nullptr, "B", "2");
    }
    EXPECT_EQ(openDescriptors(), 0);
    EXPECT_EQ(registry.GetValue(nullptr, "B", ""), "2");
}

TEST(StoreSharing, JournalFollowsTheFileSystem)
{
    struct Case {
        long type;
        const char* journal;
    };
    const Case cases[] = {
        {0xEF53, "wal"},          // ext4
        {0x01021994, "wal"},      // tmpfs
        {0x6969, "delete"},       // NFS
        {0xFF534D42, "delete"},   // CIFS
        {0xFE534D42, "delete"},   // SMB2
        {0x517B, "delete"},       // SMB
    };
    for (const Case& c : cases) {
        TempStore temp;
        // A store made on a local disk first, then found on the given one.
        regstore::OpenStoreFile(temp.file());
        const auto db = regstore::OpenStoreFile(temp.file(), regstore::StoreAccess::ReadWrite, nullptr, c.type);
        ASSERT_TRUE(db) << std::hex << c.type;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db->Handle(), "PRAGMA journal_mode", -1, &st, nullptr);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), c.journal) << std::hex << c.type;
        sqlite3_finalize(st);
    }
}

TEST(StoreSharing, ReadOnlyStoreWritesNothing)
{
    TempStore temp;
    {
        CRegistry writer = temp.Registry(kBase);
        writer.SetValue(nullptr, "Kept", "yes");
    }
    temp.store().Close();
    const std::string before = ReadFile(temp.file());
    struct stat was;
    ASSERT_EQ(::stat(temp.file().c_str(), &was), 0);

    CRegistry reader;
    reader.SetStore(std::make_shared<regstore::Store>(temp.file(), regstore::StoreAccess::ReadOnly));
    reader.SetRoot(HKEY_CURRENT_USER, kBase);
    EXPECT_EQ(reader.GetValue(nullptr, "Kept", ""), "yes");
    EXPECT_EQ(reader.GetValue(nullptr, "Missing", "default"), "default"); // not created
    EXPECT_FALSE(reader.SetValue(nullptr, "Kept", "no"));
    EXPECT_EQ(reader.FailedWrites(), 1);

    struct stat is;
    ASSERT_EQ(::stat(temp.file().c_str(), &is), 0);
    EXPECT_EQ(ReadFile(temp.file()), before);
    EXPECT_EQ(is.st_mtim.tv_sec, was.st_mtim.tv_sec);
    EXPECT_EQ(is.st_mtim.tv_nsec, was.st_mtim.tv_nsec);
    // SQLite reads a store kept in the write-ahead log through an empty log
    // of its own, which it may leave; nothing is written to it.
    struct stat wal;
    EXPECT_TRUE(::stat((temp.file() + "-wal").c_str(), &wal) != 0 || wal.st_size == 0);
    EXPECT_EQ(temp.Registry(kBase).GetExistingValue(nullptr, "Missing"), "");

    // A read-only run on a machine without a store makes none.
    const std::string absent = temp.dir() + "/none/registry.sqlite";
    regstore::Store nothing(absent, regstore::StoreAccess::ReadOnly);
    EXPECT_EQ(nothing.KeyExists(kBase), STORE_UNAVAILABLE);
    EXPECT_FALSE(Exists(temp.dir() + "/none"));
}

TEST(StoreSharing, StoreInAFolderThatCannotBeWrittenIsRead)
{
    TempStore temp;
    {
        CRegistry writer = temp.Registry(kBase);
        writer.SetValue("Coordonnées", "WGS84", "line");
    }
    temp.store().Close(); // the journals go: only the file is left
    ASSERT_FALSE(Exists(temp.file() + "-shm"));
    ASSERT_EQ(::chmod(temp.dir().c_str(), 0555), 0);
    ASSERT_EQ(::chmod(temp.file().c_str(), 0444), 0);

    // In a child without the right to write there (root writes anywhere).
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(3);
        regstore::Store store(temp.file());
        StoreValue value;
        const bool read = store.QueryValue(std::string(kBase) + "\\Coordonnées", "WGS84", &value) == STORE_OK
            && value.data == "line";
        StoreValue other;
        other.data = "x";
        const bool refused = store.SetValue(kBase, "New", other) == STORE_UNAVAILABLE && !store.IsWritable();
        ::_exit(read ? (refused ? 0 : 2) : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ::chmod(temp.dir().c_str(), 0700);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: not read, 2: the write was not refused";
}

} // namespace
