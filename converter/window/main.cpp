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
    "       Tarvik --batch [OPTION...] INPUT...\n"
    "       Tarvik --batch --list\n"
    "       Tarvik --help\n"
    "\n"
    "Converts map coordinates between the geodetic systems and projections\n"
    "of its catalogue.\n"
    "\n"
    "  FILE             convert this coordinate file at start-up and quit; on an\n"
    "                   error the message is shown and the window stays open\n"
    "  --batch INPUT... convert each input without opening any window (no\n"
    "                   display needed); messages go to standard error. An\n"
    "                   input is a coordinate file, or - to read standard input\n"
    "                   and write the result to standard output (a filter)\n"
    "  --help           show this text\n"
    "\n"
    "Options of --batch, the choices a coordinate file's header lines make;\n"
    "they apply at the top of every input, so its own header lines still win:\n"
    "  --from NAME         source system or projection (short name)   Depart=\n"
    "  --to NAME           target system or projection (short name)   Arrivee=\n"
    "  --from-unit U       DMS, DMN, DDEC or GRAD; M or KM             UniteDepart=\n"
    "  --to-unit U         the same for the target                    UniteArrivee=\n"
    "  --from-origin O     GR (Greenwich) or PA (Paris)                OrigineDepart=\n"
    "  --to-origin O       the same for the target                    OrigineArrivee=\n"
    "  --decimals N        decimals of the results, 0 to 15 (8)       Decimales=\n"
    "  --convergence-unit U DMS, DMN, DDEC or GRAD                    UniteConvergence=\n"
    "  --from-height H     ELL, or a geoid grid (egm96_15.gtx): the   HauteurDepart=\n"
    "                      third value of a line is a height\n"
    "  --to-height H       the same for the target                    HauteurArrivee=\n"
    "  --list              print the catalogue: short name, tab, full name\n"
    "\n"
    "A coordinate file NAME.cvd is converted into NAME.cva (any other name gets\n"
    ".cva appended); the result replaces an earlier one only once complete.\n"
    "Its header lines set the choices (Depart=, Arrivee=, UniteDepart=,\n"
    "UniteArrivee=, OrigineDepart=, OrigineArrivee=); each data line holds two\n"
    "coordinates and is written back followed by the two converted values and\n"
    "the meridian convergence. A UTF-8 byte-order mark is skipped; UTF-16 text\n"
    "is refused. Runs with options or with - leave the saved choices as they\n"
    "were; a run of files alone saves the choices the last file left.\n"
    "\n"
    "Example, a filter in a pipeline (each line of points.txt: latitude longitude):\n"
    "  cut -d' ' -f1,2 points.txt | Tarvik --batch --from WGS84 --from-unit DDEC \\\n"
    "      --to LAMB93 --to-unit M - | cut -d' ' -f3,4\n"
    "\n"
    "Exit status with --batch: 0 when every input converted, 1 when any failed,\n"
    "2 for a fault of the command (no input, an unknown option, value or\n"
    "system). Without --batch and without a display: 2.\n";

bool IsHelp(const char* argument)
{
    return std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0;
}

int Batch(int argc, char** argv)
{
    BatchRequest request;
    std::string error;
    if (!ParseBatchArguments(std::vector<std::string>(argv + 2, argv + argc), request, error)) {
        std::fprintf(stderr, "Tarvik: %s\n\n", error.c_str());
        std::fputs(kUsage, stderr);
        return 2;
    }
    return RunBatch(request, stdin, stdout, stderr);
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
