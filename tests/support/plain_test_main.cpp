// Test entry point for tests without widgets. The process's default store
// (whose file is found once, from TARVIK_REGISTRY) is a fresh temporary
// file, so that no test, nor a program a test starts, ever touches the
// user's real settings. Tests that need a store of their own open one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
    std::string dir;
    if (!std::getenv("TARVIK_REGISTRY")) {
        char pattern[] = "/tmp/maptools-test-XXXXXX";
        if (mkdtemp(pattern)) {
            dir = pattern;
            setenv("TARVIK_REGISTRY", (dir + "/registry.sqlite").c_str(), 1);
        }
    }
    ::testing::InitGoogleTest(&argc, argv);
    int rc = RUN_ALL_TESTS();
    if (!dir.empty())
        std::system(("rm -rf '" + dir + "'").c_str());
    return rc;
}
