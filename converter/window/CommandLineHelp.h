#pragma once
// What Tarvik --help prints: every form of the command line and every
// option, in French like the window. An option added to the program is
// described here (and in the manual page, resources/man/).

extern const char* const kCommandLineHelp;
