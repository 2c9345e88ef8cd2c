// Tarvik: the coordinate converter. With --batch it converts coordinate
// files without opening any window, for scripts and servers.
#include "CConverterApp.h"
#include "CommandLineHelp.h"
#include "DisplayCheck.h"
#include "converter/core/BatchCommand.h"
#include "platform/ui/ProgramInformation.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The arguments from `first` on are those of --batch.
int Batch(int argc, char** argv, int first)
{
    BatchRequest request;
    std::string error;
    if (!ParseBatchArguments(std::vector<std::string>(argv + first, argv + argc), request, error)) {
        std::fprintf(stderr, "Tarvik: %s\n\n", error.c_str());
        std::fputs(kCommandLineHelp, stderr);
        return 2;
    }
    return RunBatch(request, stdin, stdout, stderr);
}

} // namespace

int main(int argc, char** argv)
{
    if (platform::AnswerInformationRequest(argc, argv, "Tarvik", kCommandLineHelp))
        return 0;
    if (argc > 1 && std::strcmp(argv[1], "--batch") == 0)
        return Batch(argc, argv, 2);
    // Listing the catalogue opens no window either: --list is --batch --list.
    if (argc > 1 && std::strcmp(argv[1], "--list") == 0)
        return Batch(argc, argv, 1);

    if (!DisplayAvailable()) {
        std::fputs(kNoDisplayMessage, stderr);
        return 2;
    }
    LeaveQuietlyWithoutDisplay();
    CConverterApp app(argc, argv);
    StopWatchingDisplay();
    app.InitInstance();
    return 0;
}
