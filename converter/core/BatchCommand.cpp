#include "BatchCommand.h"

#include "ConverterSession.h"
#include "StringTable.h"
#include "platform/store/Store.h"

int RunBatch(const std::vector<std::string>& files, std::FILE* err)
{
    ConverterSession session(regstore::Store::Default());
    if (!session.Start()) {
        std::fprintf(err, "Tarvik: %s\n", session.LoadFailureMessage().c_str());
        return 1;
    }
    int status = 0;
    for (const std::string& file : files) {
        const int result = session.ConvertFile(file, true, [&](const std::string& message) {
            std::fprintf(err, "Tarvik: %s: %s\n", file.c_str(), message.c_str());
        });
        if (result != 0)
            status = 1;
    }
    session.Save();
    return status;
}
