// The store says when it could not save: a write that fails is counted by
// the accessor with its cause, and a batch of values is stored whole or not
// at all.
#include "TempStore.h"

#include "catalogue/CRegistry.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const char* const kBase = "Software\\Tarvik";

// Runs body in a child process and returns its exit code (-1 when it did not exit).
template <typename Body>
int InChild(Body body)
{
    const pid_t pid = fork();
    if (pid == 0)
        _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Writes past this many bytes of any file fail, as on a full disk.
void LimitFileSize(rlim_t bytes)
{
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_FSIZE, &limit);
}

TEST(StoreFailure, AWriteThatFailsIsCountedWithItsCause)
{
    TempStore store;
    store.Registry(kBase).SetValue(nullptr, "Kept", "before");
    const std::string big(1 << 20, 'x');
    // 0: the failure was reported as expected.
    EXPECT_EQ(InChild([&] {
                  LimitFileSize(256 * 1024);
                  CRegistry reg = store.Registry(kBase);
                  if (!reg.SetValue(nullptr, "Small", "fits") || reg.FailedWrites() != 0)
                      return 1;
                  if (reg.SetValue(nullptr, "Big", big.c_str()))
                      return 2;
                  if (reg.FailedWrites() != 1 || reg.LastWriteError().empty())
                      return 3;
                  reg.DeleteValue(nullptr, "Nothing"); // not there: no failure
                  return reg.FailedWrites() == 1 ? 0 : 4;
              }),
              0);
    CRegistry reg = store.Registry(kBase);
    EXPECT_EQ(reg.GetExistingValue(nullptr, "Kept"), "before");
    EXPECT_EQ(reg.GetExistingValue(nullptr, "Small"), "fits");
    EXPECT_EQ(reg.GetExistingValue(nullptr, "Big"), "");
    EXPECT_EQ(reg.FailedWrites(), 0);
}

TEST(StoreFailure, AStoreThatCannotBeWrittenIsReported)
{
    TempStore store;
    store.Registry(kBase).SetValue(nullptr, "Kept", "before");
    store.store().Close();
    // Read-only for the user who runs the program (root writes anything, so
    // the child becomes another user).
    ASSERT_EQ(chmod(store.dir().c_str(), 0755), 0);
    ASSERT_EQ(chmod(store.file().c_str(), 0444), 0);
    EXPECT_EQ(InChild([&] {
                  if (geteuid() == 0 && setuid(65534) != 0)
                      return 1;
                  CRegistry reg = store.Registry(kBase);
                  if (reg.SetValue(nullptr, "Version", "2"))
                      return 2;
                  return reg.FailedWrites() == 1 && !reg.LastWriteError().empty() ? 0 : 3;
              }),
              0);
    // A file that is not a store at all.
    const std::string notAStore = store.dir() + "/not-a-store";
    std::ofstream(notAStore) << std::string(4096, 'x');
    CRegistry reg;
    reg.SetStore(std::make_shared<regstore::Store>(notAStore));
    reg.SetRoot(HKEY_CURRENT_USER, kBase);
    EXPECT_FALSE(reg.SetValue(nullptr, "Version", "2"));
    EXPECT_FALSE(reg.SetValues({{"", "A", "1", false}}));
    EXPECT_EQ(reg.FailedWrites(), 2);
    EXPECT_FALSE(reg.LastWriteError().empty());
}

TEST(StoreFailure, ABatchIsStoredWholeOrNotAtAll)
{
    TempStore store;
    CRegistry reg = store.Registry(kBase);
    reg.SetValue("Coordonnées", "Mine", "my line");
    reg.SetValue("Coordonnées", "Empty", "");
    // Values that hold text are kept when asked; empty or missing ones written.
    ASSERT_TRUE(reg.SetValues({{"Coordonnées", "Mine", "starter line", true},
                               {"Coordonnées", "Empty", "filled", true},
                               {"Coordonnées", "New", "new line", true},
                               {"", "Replaced", "yes", false}}));
    EXPECT_EQ(reg.GetValue("Coordonnées", "Mine", ""), "my line");
    EXPECT_EQ(reg.GetValue("Coordonnées", "Empty", ""), "filled");
    EXPECT_EQ(reg.GetValue("Coordonnées", "New", ""), "new line");
    EXPECT_EQ(reg.GetValue(nullptr, "Replaced", ""), "yes");
    EXPECT_EQ(reg.ListValueNames("Coordonnées"), "Mine|Empty|New");

    // A batch whose last value does not fit leaves none of its values.
    const std::string big(1 << 20, 'x');
    EXPECT_EQ(InChild([&] {
                  LimitFileSize(256 * 1024);
                  CRegistry child = store.Registry(kBase);
                  return child.SetValues({{"Batch", "First", "1", false},
                                          {"Batch", "Second", "2", false},
                                          {"Batch", "Big", big, false}})
                      ? 1
                      : 0;
              }),
              0);
    EXPECT_EQ(reg.ListValueNames("Batch"), "");
    EXPECT_EQ(reg.GetExistingValue("Batch", "First"), "");
}

} // namespace
