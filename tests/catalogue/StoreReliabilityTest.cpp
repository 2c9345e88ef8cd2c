// The store under stress: two processes writing at once, a writer killed in
// the middle of its writes, and files that are damaged or not ours, which
// must never be written.
#include "TempStore.h"

#include "catalogue/CRegistry.h"
#include "platform/store/StoreFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

const char* const kBase = "Software\\Tarvik";

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs body in a child process; returns its pid. The child never returns.
template <typename Body>
pid_t Spawn(Body body)
{
    pid_t pid = fork();
    if (pid == 0) {
        body();
        _exit(0);
    }
    return pid;
}

int WaitFor(pid_t pid)
{
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

TEST(StoreReliability, TwoProcessesWritingAtOnceLoseNothing)
{
    TempStore store; // the file does not exist yet: both also race to create it
    constexpr int kPerProcess = 300;
    auto writer = [&store](char tag) {
        return [&store, tag] {
            CRegistry reg = store.Registry(kBase);
            for (int i = 0; i < kPerProcess; ++i) {
                const std::string name = std::string(1, tag) + std::to_string(i);
                reg.SetValue("Coordonnées", name.c_str(), ("line of " + name).c_str());
                // The other process's values must stay readable meanwhile.
                if (i % 50 == 0)
                    reg.ListValueNames("Coordonnées");
            }
        };
    };
    const pid_t a = Spawn(writer('A'));
    const pid_t b = Spawn(writer('B'));
    EXPECT_EQ(WaitFor(a), 0);
    EXPECT_EQ(WaitFor(b), 0);

    std::vector<std::string> names;
    ASSERT_EQ(store.store().ListValueNames(std::string(kBase) + "\\Coordonnées", &names), STORE_OK);
    EXPECT_EQ(names.size(), 2u * kPerProcess);
    CRegistry reg = store.Registry(kBase);
    int missing = 0;
    for (char tag : {'A', 'B'})
        for (int i = 0; i < kPerProcess; ++i) {
            const std::string name = std::string(1, tag) + std::to_string(i);
            missing += reg.GetValue("Coordonnées", name.c_str(), "missing") != "line of " + name;
        }
    EXPECT_EQ(missing, 0);
    std::string report;
    EXPECT_EQ(regstore::CheckFile(store.file(), &report), STORE_OK) << report;
}

TEST(StoreReliability, AKilledWriterLeavesTheOldValueOrTheNew)
{
    TempStore store;
    CRegistry reg = store.Registry(kBase);
    reg.SetValue(nullptr, "Kept", "untouched");
    // Each value is a block of one letter followed by its round number, so a
    // torn write would show as a mixed block or a number that does not match.
    auto valueOf = [](int round) {
        return std::string(4000, static_cast<char>('a' + round % 26)) + std::to_string(round);
    };
    auto wellFormed = [&](const std::string& v) {
        if (v.size() <= 4000)
            return false;
        const int round = std::atoi(v.c_str() + 4000);
        return v == valueOf(round);
    };
    constexpr int kKills = 15;
    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t child = Spawn([&] {
            CRegistry writer = store.Registry(kBase);
            for (int round = 0;; ++round) {
                const std::string section = "Round\\" + std::to_string(round % 7);
                writer.SetValue(section.c_str(), "Big", valueOf(round).c_str());
                writer.SetValue(nullptr, "Last", valueOf(round).c_str());
            }
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + (kill * 7) % 30));
        ::kill(child, SIGKILL);
        const int status = WaitFor(child);
        ASSERT_TRUE(WIFSIGNALED(status));

        std::string report;
        ASSERT_EQ(regstore::CheckFile(store.file(), &report), STORE_OK) << "after kill " << kill << ": " << report;
        EXPECT_EQ(reg.GetValue(nullptr, "Kept", ""), "untouched");
        const std::string last = reg.GetValue(nullptr, "Last", "");
        if (!last.empty()) {
            EXPECT_TRUE(wellFormed(last)) << "after kill " << kill;
        }
        for (int s = 0; s < 7; ++s) {
            const std::string section = "Round\\" + std::to_string(s);
            StoreValue v;
            if (store.store().QueryValue(std::string(kBase) + "\\" + section, "Big", &v) == STORE_OK) {
                EXPECT_TRUE(wellFormed(v.data)) << section << " after kill " << kill;
            }
        }
    }
}

// Files that must be left exactly as they are.
class UnusableStore : public ::testing::Test {
protected:
    void ExpectReadsDefaultAndFileUnchanged()
    {
        const std::string before = ReadFile(store.file());
        CRegistry reg = store.Registry(kBase);
        EXPECT_EQ(reg.GetValue(nullptr, "Version", "default"), "default");
        EXPECT_EQ(reg.GetValue("Coordonnées", "WGS84", ""), "");
        EXPECT_EQ(reg.ListValueNames("Coordonnées"), "");
        reg.SetValue(nullptr, "Version", "2");
        reg.DeleteValue(nullptr, "Version");
        EXPECT_EQ(ReadFile(store.file()), before);
        struct stat st;
        EXPECT_NE(stat((store.file() + "-wal").c_str(), &st), 0) << "a journal was written";
    }
    TempStore store;
};

TEST_F(UnusableStore, FileThatIsNotADatabase)
{
    WriteFile(store.file(), std::string(8192, '\x5a') + "not a database");
    ExpectReadsDefaultAndFileUnchanged();
}

TEST_F(UnusableStore, StoreWithADamagedPage)
{
    {
        CRegistry reg = store.Registry(kBase);
        for (int i = 0; i < 200; ++i)
            reg.SetValue("Coordonnées", ("E" + std::to_string(i)).c_str(), std::string(100, 'x').c_str());
    }
    // Fold the journal into the file, then scribble over a page in the middle.
    std::string report;
    ASSERT_EQ(regstore::CheckFile(store.file(), &report), STORE_OK) << report;
    store.store().Close();
    std::string bytes = ReadFile(store.file());
    ASSERT_GT(bytes.size(), 3u * 4096);
    for (std::size_t i = 2 * 4096 + 8; i < 3 * 4096; ++i)
        bytes[i] = static_cast<char>(i * 31);
    WriteFile(store.file(), bytes);
    ExpectReadsDefaultAndFileUnchanged();
}

TEST_F(UnusableStore, AnotherProgramsDatabase)
{
    // A valid SQLite file without our mark: made with a raw store of ours,
    // whose mark is then cleared (the header's application id, bytes 68-71).
    {
        CRegistry reg = store.Registry(kBase);
        reg.SetValue(nullptr, "Version", "1");
    }
    store.store().Close();
    std::string bytes = ReadFile(store.file());
    ASSERT_GT(bytes.size(), 100u);
    for (int i = 68; i < 72; ++i)
        bytes[i] = 0;
    WriteFile(store.file(), bytes);
    ExpectReadsDefaultAndFileUnchanged();
}

TEST(StoreReliabilityPaths, StoreThatCannotBeOpenedGivesDefaults)
{
    TempStore store;
    mkdir(store.file().c_str(), 0700); // a folder where the file should be
    CRegistry reg = store.Registry(kBase);
    EXPECT_EQ(reg.GetValue(nullptr, "Version", "default"), "default");
    reg.SetValue(nullptr, "Version", "2");
    EXPECT_EQ(reg.ListValueNames(nullptr), "");
    struct stat st;
    ASSERT_EQ(stat(store.file().c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
}

TEST(StoreReliabilityPaths, MissingFoldersAreCreated)
{
    TempStore store;
    const std::string deep = store.dir() + "/a/b/registry.sqlite";
    CRegistry reg;
    reg.SetStore(std::make_shared<regstore::Store>(deep));
    reg.SetRoot(HKEY_CURRENT_USER, kBase);
    reg.SetValue(nullptr, "Version", "2");
    EXPECT_EQ(reg.GetValue(nullptr, "Version", ""), "2");
    std::string report;
    EXPECT_EQ(regstore::CheckFile(deep, &report), STORE_OK) << report;
}

} // namespace
