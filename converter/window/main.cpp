// Tarvik: the coordinate converter. With --batch it converts coordinate
// files without opening any window, for scripts and servers.
#include "CConverterApp.h"
#include "CommandLineHelp.h"
#include "converter/core/BatchCommand.h"
#include "platform/ui/DisplayCheck.h"
#include "platform/ui/ProgramInformation.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char* const kNoDisplayMessage =
    "Tarvik: no display to open the window on.\n"
    "To convert coordinate files without a window: Tarvik --batch FILE... (see Tarvik --help)\n";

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
    if (argc > 1 && std::strcmp(argv[1], "--export-catalogue") == 0) {
        if (argc != 3) {
            std::fputs(kCommandLineHelp, stderr);
            return 2;
        }
        return ExportCatalogue(argv[2], stderr);
    }

    if (!platform::DisplayAvailable()) {
        std::fputs(kNoDisplayMessage, stderr);
        return 2;
    }
    platform::LeaveQuietlyWithoutDisplay(kNoDisplayMessage);
    CConverterApp app(argc, argv);
    platform::StopWatchingDisplay();
    QGuiApplication::setDesktopFileName(QStringLiteral(MAPTOOLS_DESKTOP_ID));
    app.InitInstance();
    return 0;
}
