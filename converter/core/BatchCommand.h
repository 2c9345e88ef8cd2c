#pragma once
// Tarvik --batch: converts coordinate files without any window, for
// scripts and servers, and filters standard input into standard output
// for pipelines.
#include <cstdio>
#include <string>
#include <vector>

// What the arguments after --batch ask for.
struct BatchRequest {
    std::vector<std::string> inputs;  // files in turn; "-" is standard input
    std::vector<std::string> presets; // header lines the options stand for
    bool list = false;                // --list: the catalogue's names
    bool strict = false;              // --strict: no result where a grid falls back
    std::string catalogue;            // --catalogue FILE: the catalogue to use instead of the store's
};

// Reads the arguments after --batch: inputs, and the options --from NAME,
// --to NAME, --from-unit U, --to-unit U, --from-origin GR|PA,
// --to-origin GR|PA, --decimals N, --convergence-unit DMS|DMN|DDEC|GRAD,
// --from-height H, --to-height H (ELL or a geoid grid), --list, --strict,
// --catalogue FILE. false with error set for an argument it
// cannot take (an unknown option, a missing or unknown value, no input).
bool ParseBatchArguments(const std::vector<std::string>& arguments, BatchRequest& request,
                         std::string& error);

// Runs a request with one session. Before each input the options apply
// as header lines at its top, so the input's own header lines still win.
// A file NAME.cvd is converted into NAME.cva; "-" is converted from in to
// out. Each failure's message goes to err. The choices are saved only by
// a run of files without options: a pipeline leaves them as they were.
// 0 when every input converted, 1 when any failed, 2 for an unknown
// system or geoid grid in an option. With a catalogue file the run reads
// that catalogue into a store of its own, removed at the end: no store of
// the user's is read or written, and no choice is saved.
int RunBatch(const BatchRequest& request, std::FILE* in, std::FILE* out, std::FILE* err);

// Tarvik --export-catalogue FILE: writes the store's whole catalogue (pivot,
// Paris meridian and every entry) in the form of the initial-data file. 0
// when written, 1 when not (the message goes to err).
int ExportCatalogue(const std::string& path, std::FILE* err);
