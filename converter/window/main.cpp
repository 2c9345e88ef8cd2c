// Tarvik: the coordinate converter. With --batch it converts coordinate
// files without opening any window, for scripts and servers.
#include "CConverterApp.h"
#include "DisplayCheck.h"
#include "converter/core/BatchCommand.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char* const kUsage =
    "Usage: Tarvik [FILE]\n"
    "       Tarvik --batch FILE...\n"
    "       Tarvik --help\n"
    "\n"
    "Converts map coordinates between the geodetic systems and projections\n"
    "of its catalogue.\n"
    "\n"
    "  FILE             convert this coordinate file at start-up and quit; on an\n"
    "                   error the message is shown and the window stays open\n"
    "  --batch FILE...  convert each coordinate file without opening any window\n"
    "                   (no display needed); messages go to standard error\n"
    "  --help           show this text\n"
    "\n"
    "A coordinate file NAME.cvd is converted into NAME.cva (any other name gets\n"
    ".cva appended). Its header lines set the choices (Depart=, Arrivee=,\n"
    "UniteDepart=, UniteArrivee=, OrigineDepart=, OrigineArrivee=); each data\n"
    "line holds two coordinates and is written back followed by the two\n"
    "converted values and the meridian convergence.\n"
    "\n"
    "Exit status with --batch: 0 when every file converted, 1 when any failed,\n"
    "2 when no file was named. Without --batch and without a display: 2.\n";

bool IsHelp(const char* argument)
{
    return std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0;
}

int Batch(int argc, char** argv)
{
    const std::vector<std::string> files(argv + 2, argv + argc);
    if (files.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    return RunBatch(files, stderr);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && IsHelp(argv[1])) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc > 1 && std::strcmp(argv[1], "--batch") == 0)
        return Batch(argc, argv);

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
