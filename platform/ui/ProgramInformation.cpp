#include "ProgramInformation.h"

#include "MapToolsVersion.h"

#include <cstdio>
#include <cstring>

namespace platform {

bool AnswerInformationRequest(int argc, char** argv, const char* program, const char* usage)
{
    if (argc < 2)
        return false;
    const char* request = argv[1];
    if (std::strcmp(request, "--help") == 0 || std::strcmp(request, "-h") == 0) {
        std::fputs(usage, stdout);
        return true;
    }
    if (std::strcmp(request, "--version") == 0) {
        std::printf("%s %s\n", program, MAPTOOLS_VERSION_TEXT);
        return true;
    }
    return false;
}

} // namespace platform
