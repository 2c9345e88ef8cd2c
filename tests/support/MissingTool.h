#pragma once
// A test that compares with another package's program or data (cct, ogrinfo,
// gdalinfo, python3, PROJ's grids) skips without it on a developer's
// machine. In CI (CI=true), where scripts/setup installs them all, a missing
// one is a fault of the machine: the test fails instead of passing unseen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace testsupport {

inline bool InCi()
{
    const char* ci = std::getenv("CI");
    return ci && std::strcmp(ci, "true") == 0;
}

} // namespace testsupport

// Ends the test: a failure in CI, a skip elsewhere. `what` names the
// missing program or file.
#define SKIP_WITHOUT(what)                                                                          \
    do {                                                                                           \
        if (::testsupport::InCi())                                                                 \
            GTEST_FAIL() << (what) << " is missing; scripts/setup installs it";                   \
        GTEST_SKIP() << (what) << " is missing";                                                   \
    } while (0)
