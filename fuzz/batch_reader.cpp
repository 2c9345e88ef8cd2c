// Coordinate files through the converter's session, as --batch reads them:
// the input is the file, header lines included. Each input goes through two
// sessions: one reads it line by line, the other hands its lines to two
// threads from the first line on, in chunks of eight lines, as a large file
// goes; both must write the same result. Each session serves every input:
// the choices it started with are selected again before each, so that no
// input's header lines carry over to the next.
#include "converter/core/ConverterSession.h"
#include "platform/store/Store.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// The choices of one side, as the session started with them.
struct SideChoices {
    int row, angleUnit, distanceUnit, origin;
};

struct Started {
    std::unique_ptr<ConverterSession> session;
    SideChoices sides[2];
};

Started Start(const std::string& folder)
{
    Started s;
    s.session = std::make_unique<ConverterSession>(std::make_shared<regstore::Store>(folder + "/registry.sqlite"));
    if (!s.session->Start())
        std::abort(); // RegKey.txt and Tarvik.txt lie beside the fuzzer
    for (Side side : {Side::Source, Side::Target}) {
        const ConverterSession& c = *s.session;
        s.sides[SideIndex(side)] = {c.SystemRow(side), c.AngleUnit(side), c.DistanceUnit(side), c.Origin(side)};
    }
    return s;
}

// The serial session, then the threaded one.
std::array<Started, 2>& Sessions()
{
    static std::array<Started, 2> sessions = [] {
        char folder[] = "/tmp/fuzz-batch-XXXXXX";
        if (!mkdtemp(folder))
            std::abort();
        std::array<Started, 2> s{Start(folder), Start(folder)};
        s[1].session->UseThreads(2);
        s[1].session->UseParallelAfter(0, 8);
        return s;
    }();
    return sessions;
}

void SelectStartChoices(Started& started)
{
    ConverterSession& session = *started.session;
    for (Side side : {Side::Source, Side::Target}) {
        const SideChoices& c = started.sides[SideIndex(side)];
        session.SelectRow(side, c.row);
        session.SelectAngleUnit(side, c.angleUnit);
        session.SelectDistanceUnit(side, c.distanceUnit);
        session.SelectOrigin(side, c.origin);
    }
    session.OnSourceChanged();
    session.OnTargetChanged();
}

// The result of one session on the input, and its status.
std::string Convert(Started& started, const std::uint8_t* data, std::size_t size, int* status)
{
    SelectStartChoices(started);
    std::FILE* in = size == 0 ? std::fopen("/dev/null", "rb") : fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    char* bytes = nullptr;
    std::size_t length = 0;
    std::FILE* out = open_memstream(&bytes, &length);
    if (!in || !out)
        std::abort();
    *status = started.session->ConvertStream(in, out, "fuzz.cvd", [](const std::string&) {});
    std::fclose(in);
    std::fclose(out);
    std::string result(bytes, length);
    std::free(bytes);
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::array<Started, 2>& sessions = Sessions();
    int serialStatus = 0, threadedStatus = 0;
    const std::string serial = Convert(sessions[0], data, size, &serialStatus);
    const std::string threaded = Convert(sessions[1], data, size, &threadedStatus);
    if (serial != threaded || serialStatus != threadedStatus)
        std::abort(); // the threads must write what one reader writes
    return 0;
}
