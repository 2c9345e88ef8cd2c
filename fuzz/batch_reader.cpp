// Coordinate files through the converter's session, as --batch reads them:
// the input is the file, header lines included; the result is thrown away.
// One session serves every input: the choices it started with are selected
// again before each, so that no input's header lines carry over to the next.
#include "converter/core/ConverterSession.h"
#include "platform/store/Store.h"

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

Started& Session()
{
    static Started started = [] {
        char folder[] = "/tmp/fuzz-batch-XXXXXX";
        if (!mkdtemp(folder))
            std::abort();
        Started s;
        s.session = std::make_unique<ConverterSession>(
            std::make_shared<regstore::Store>(std::string(folder) + "/registry.sqlite"));
        if (!s.session->Start())
            std::abort(); // RegKey.txt and Tarvik.txt lie beside the fuzzer
        for (Side side : {Side::Source, Side::Target}) {
            const ConverterSession& c = *s.session;
            s.sides[SideIndex(side)] = {c.SystemRow(side), c.AngleUnit(side), c.DistanceUnit(side),
                                                     c.Origin(side)};
        }
        return s;
    }();
    return started;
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Started& started = Session();
    SelectStartChoices(started);
    std::FILE* in = size == 0 ? std::fopen("/dev/null", "rb") : fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    std::FILE* out = std::fopen("/dev/null", "wb");
    if (!in || !out)
        std::abort();
    started.session->ConvertStream(in, out, "fuzz.cvd", [](const std::string&) {});
    std::fclose(in);
    std::fclose(out);
    return 0;
}
