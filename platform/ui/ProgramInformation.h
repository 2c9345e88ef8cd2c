#pragma once
// The answers a program gives on its command line before any window:
// --help and --version need no display, so they are handled before the
// application object exists (which would abort without one).

namespace platform {

// When the first argument is --help (or -h) or --version, prints the usage
// text or "<program> <version>" on standard output and returns true: the
// caller then exits with status 0. Otherwise returns false.
bool AnswerInformationRequest(int argc, char** argv, const char* program, const char* usage);

} // namespace platform
