// Test entry point for tests without widgets. The per-user store points to a
// fresh temporary file so that no test ever touches the user's real settings.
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
