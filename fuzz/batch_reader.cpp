// Coordinate files through the converter's session, as --batch reads them:
// the input is the file, header lines included; the result is thrown away.
// Each input gets a fresh session on the same store, so that no input's
// header lines carry over to the next.
#include "converter/core/ConverterSession.h"
#include "platform/store/Store.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

std::shared_ptr<regstore::Store> SharedStore()
{
    static const std::shared_ptr<regstore::Store> store = [] {
        char folder[] = "/tmp/fuzz-batch-XXXXXX";
        if (!mkdtemp(folder))
            std::abort();
        return std::make_shared<regstore::Store>(std::string(folder) + "/registry.sqlite");
    }();
    return store;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ConverterSession session(SharedStore());
    if (!session.Start())
        std::abort(); // RegKey.txt and Tarvik.txt lie beside the fuzzer
    std::FILE* in = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    if (size == 0)
        in = std::fopen("/dev/null", "rb");
    std::FILE* out = std::fopen("/dev/null", "wb");
    if (!in || !out)
        std::abort();
    session.ConvertStream(in, out, "fuzz.cvd", [](const std::string&) {});
    std::fclose(in);
    std::fclose(out);
    return 0;
}
