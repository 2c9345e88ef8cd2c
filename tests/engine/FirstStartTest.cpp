// The first start writes the starter catalogue whole or not at all: a start
// killed at any moment, several starts at once, a full disk and a short
// catalogue left by an earlier version all end, at the next start, with the
// whole catalogue.
#include "EngineFixture.h"
#include "catalogue/TempStore.h"

#include "platform/store/Store.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <random>
#include <set>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using enginetest::StarterCataloguePath;

const char* const kKeyName = "Tarvik";

// Exit codes of a start in a child process.
enum StartOutcome {
    STARTED_WHOLE = 0,    // loaded, with the whole catalogue
    STARTED_SHORT = 2,    // loaded, but the catalogue is short: data lost
    FAILED_REPORTED = 3,  // failed, and the store said why
    FAILED_SILENTLY = 4,  // failed without a cause
};

// The start as the converter makes it: load, and without a whole catalogue
// write the starter one and load again.
bool Start(CRivuzodion& engine)
{
    if (engine.LoadRegistry() == 0)
        return true;
    return engine.InitRegistry(StarterCataloguePath().c_str()) == 0 && engine.LoadRegistry() == 0;
}

std::set<std::string> Names(const CRivuzodion& engine)
{
    std::set<std::string> names;
    for (const auto& [name, entry] : engine.m_catalogue)
        names.insert(name);
    return names;
}

class FirstStart : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TempStore store;
        CRivuzodion engine;
        const auto begin = std::chrono::steady_clock::now();
        Bind(engine, store.file());
        ASSERT_TRUE(Start(engine));
        s_startTime = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - begin);
        s_whole = new std::set<std::string>(Names(engine));
        ASSERT_GT(s_whole->size(), 30u);
    }
    static void TearDownTestSuite()
    {
        delete s_whole;
        s_whole = nullptr;
    }

    static void Bind(CRivuzodion& engine, const std::string& file)
    {
        engine.m_registry.SetStore(std::make_shared<regstore::Store>(file));
        engine.SetRegistry(HKEY_CURRENT_USER, kKeyName);
    }

    // A start on the store file in a child process; returns its pid. The
    // child exits with a StartOutcome. prepare runs first in the child; the
    // start waits for a byte (or the end) on goFd, and writes one on
    // startedFd as it begins.
    template <typename Prepare>
    static pid_t SpawnStart(const std::string& file, Prepare prepare, int goFd = -1, int startedFd = -1)
    {
        const pid_t pid = fork();
        if (pid != 0)
            return pid;
        prepare();
        char byte = 0;
        if (goFd >= 0)
            while (read(goFd, &byte, 1) < 0 && errno == EINTR) {
            }
        if (startedFd >= 0 && write(startedFd, &byte, 1) != 1)
            _exit(FAILED_SILENTLY);
        CRivuzodion engine;
        Bind(engine, file);
        if (Start(engine))
            _exit(Names(engine) == *s_whole ? STARTED_WHOLE : STARTED_SHORT);
        _exit(engine.m_registry.FailedWrites() > 0 && !engine.m_registry.LastWriteError().empty() ? FAILED_REPORTED
                                                                                                  : FAILED_SILENTLY);
    }
    static pid_t SpawnStart(const std::string& file)
    {
        return SpawnStart(file, [] {});
    }

    static int Wait(pid_t pid)
    {
        int status = 0;
        waitpid(pid, &status, 0);
        return status;
    }
    static int ExitCode(pid_t pid)
    {
        const int status = Wait(pid);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    static std::set<std::string>* s_whole;
    static std::chrono::microseconds s_startTime; // of a whole first start
};

std::set<std::string>* FirstStart::s_whole = nullptr;
std::chrono::microseconds FirstStart::s_startTime{0};

TEST_F(FirstStart, AStartKilledAtAnyMomentLeavesTheNextOneTheWholeCatalogue)
{
    std::mt19937 random(13);
    std::uniform_int_distribution<long> moment(0, s_startTime.count());
    // Starts that end before their kill count as rounds, not as kills.
    constexpr int kKills = 50;
    constexpr int kMaxRounds = 1000;
    int killed = 0, rounds = 0;
    while (killed < kKills && rounds < kMaxRounds) {
        ++rounds;
        TempStore store;
        int started[2];
        ASSERT_EQ(pipe(started), 0);
        const pid_t child = SpawnStart(store.file(), [&] { close(started[0]); }, -1, started[1]);
        close(started[1]);
        char byte;
        ASSERT_EQ(read(started[0], &byte, 1), 1);
        close(started[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        ::kill(child, SIGKILL);
        killed += WIFSIGNALED(Wait(child));
        // The next start, and the one after it, find the whole catalogue.
        ASSERT_EQ(ExitCode(SpawnStart(store.file())), STARTED_WHOLE) << "after round " << rounds;
        ASSERT_EQ(ExitCode(SpawnStart(store.file())), STARTED_WHOLE) << "after round " << rounds;
    }
    EXPECT_EQ(killed, kKills) << "in " << rounds << " rounds";
    RecordProperty("kills", killed);
    RecordProperty("rounds", rounds);
}

TEST_F(FirstStart, EightStartsAtOnceOnANewStoreAllSucceed)
{
    constexpr int kRounds = 10;
    constexpr int kStarts = 8;
    for (int round = 0; round < kRounds; ++round) {
        TempStore store;
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        std::vector<pid_t> children;
        for (int i = 0; i < kStarts; ++i)
            children.push_back(SpawnStart(store.file(), [&] { close(go[1]); }, go[0]));
        close(go[0]);
        close(go[1]); // every child starts now
        for (pid_t child : children)
            EXPECT_EQ(ExitCode(child), STARTED_WHOLE) << "round " << round;
    }
}

TEST_F(FirstStart, AFullDiskFailsTheStartWithItsCauseAndLeavesNoShortCatalogue)
{
    // A file size limit stands for a full disk: every write past it fails.
    int failed = 0;
    for (rlim_t limit : {4096, 8192, 16384, 24576, 32768, 49152, 65536, 98304, 131072, 262144}) {
        TempStore store;
        const int outcome = ExitCode(SpawnStart(store.file(), [limit] {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit fileSize{limit, limit};
            setrlimit(RLIMIT_FSIZE, &fileSize);
        }));
        EXPECT_TRUE(outcome == STARTED_WHOLE || outcome == FAILED_REPORTED) << "limit " << limit << ": " << outcome;
        failed += outcome == FAILED_REPORTED;
        EXPECT_EQ(ExitCode(SpawnStart(store.file())), STARTED_WHOLE) << "limit " << limit;
    }
    EXPECT_GT(failed, 2);
}

TEST_F(FirstStart, AShortCatalogueOfAnEarlierVersionIsCompletedKeepingTheUsersEntries)
{
    // An earlier version wrote the pivot first, then the entries one by one,
    // and was killed after the first few.
    TempStore store;
    CRivuzodion earlier;
    Bind(earlier, store.file());
    catalogue::WritePivot(earlier.m_registry, "WGS84");
    std::ifstream file(StarterCataloguePath());
    std::string line;
    int written = 0;
    while (written < 4 && std::getline(file, line)) {
        const std::size_t equals = line.find('=');
        if (line.empty() || line[0] == '#' || equals == std::string::npos || line.compare(0, 6, "Pivot=") == 0
            || line.compare(0, 6, "Paris=") == 0)
            continue;
        catalogue::WriteEntry(earlier.m_registry, line.substr(0, equals), line.substr(equals + 1));
        ++written;
    }
    // Meanwhile the user made an entry, and changed one of the starter's.
    const std::string mine = "Mon système,0,MINE,12,0,0,1,2,3";
    const std::string changed = "WGS 84 (mine),0,WGS84,12,0,0,0,0,0";
    catalogue::WriteEntry(earlier.m_registry, "MINE", mine);
    catalogue::WriteEntry(earlier.m_registry, "WGS84", changed);

    CRivuzodion engine;
    Bind(engine, store.file());
    ASSERT_TRUE(Start(engine));
    std::set<std::string> expected = *s_whole;
    expected.insert("MINE");
    EXPECT_EQ(Names(engine), expected);
    EXPECT_EQ(catalogue::ReadEntry(engine.m_registry, "MINE"), mine);
    EXPECT_EQ(catalogue::ReadEntry(engine.m_registry, "WGS84"), changed);
    EXPECT_FALSE(catalogue::ReadParis(engine.m_registry).empty());
}

TEST_F(FirstStart, ShortNamesThatTheStoreCannotHoldAreSkippedWithTheirLine)
{
    TempStore store;
    const std::string path = store.dir() + "/Tarvik.txt";
    std::ofstream(path) << "Pivot=WGS84\n"
                        << "WGS84=WGS 84,0,WGS84,12,0,0,0,0,0\n"
                        << "A|B=Barre,0,A|B,12,0,0,0,0,0\n"
                        << "# a comment\n"
                        << "C,D=Virgule,0,C,12,0,0,0,0,0\n"
                        << "NTF=NTF,0,NTF,-1,6378249.2,6356515,-168,-60,320\n";
    CRivuzodion engine;
    Bind(engine, store.file());
    ::testing::internal::CaptureStderr();
    const int rc = engine.InitRegistry(path.c_str());
    const std::string warnings = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(rc, 0);
    ASSERT_EQ(engine.LoadRegistry(), 0);
    EXPECT_EQ(Names(engine), (std::set<std::string>{"WGS84", "NTF"}));
    EXPECT_EQ(engine.m_registry.ListValueNames(catalogue::kSection), "WGS84|NTF");
    EXPECT_NE(warnings.find(path + ":3:"), std::string::npos) << warnings;
    EXPECT_NE(warnings.find("A|B"), std::string::npos) << warnings;
    EXPECT_NE(warnings.find(path + ":5:"), std::string::npos) << warnings;
    EXPECT_EQ(warnings.find(":2:"), std::string::npos) << warnings;
}

} // namespace
