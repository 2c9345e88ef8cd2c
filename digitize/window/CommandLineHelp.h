#pragma once
// What digitize --help prints: the command line and every option. An option
// added to the program is described here (and in the manual page,
// resources/man/).

extern const char* const kCommandLineHelp;
