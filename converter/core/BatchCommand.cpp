#include "BatchCommand.h"

#include "ConverterSession.h"
#include "CoordinateFile.h"
#include "StringTable.h"
#include "catalogue/CatalogueFile.h"
#include "platform/store/Store.h"
#include "platform/store/StoreValue.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdlib.h>
#include <system_error>
#include <utility>

namespace {

// The options that stand for header lines, and the key each one sets.
struct PresetOption {
    const char* option;
    const char* key;
    bool (*valid)(const std::string& value); // null: checked against the catalogue
};

bool IsUnit(const std::string& value)
{
    return AngleUnitIndex(value) >= 0 || DistanceUnitIndex(value) >= 0;
}

bool IsOrigin(const std::string& value)
{
    return OriginIndex(value) >= 0;
}

bool IsDecimals(const std::string& value)
{
    return DecimalsValue(value) >= 0;
}

bool IsAngleUnit(const std::string& value)
{
    return AngleUnitIndex(value) >= 0;
}

const PresetOption kPresets[] = {
    {"--from", "Depart", nullptr},         {"--to", "Arrivee", nullptr},
    {"--from-unit", "UniteDepart", IsUnit}, {"--to-unit", "UniteArrivee", IsUnit},
    {"--from-origin", "OrigineDepart", IsOrigin}, {"--to-origin", "OrigineArrivee", IsOrigin},
    {"--decimals", "Decimales", IsDecimals}, {"--convergence-unit", "UniteConvergence", IsAngleUnit},
    // ELL or a geoid grid, checked where PROJ looks.
    {"--from-height", "HauteurDepart", nullptr}, {"--to-height", "HauteurArrivee", nullptr},
};

const char* const kStandardStream = "-";
const char* const kCatalogueOption = "--catalogue";

void Print(std::FILE* err, const std::string& text)
{
    std::fprintf(err, "Tarvik: %s\n", text.c_str());
}

} // namespace

bool ParseBatchArguments(const std::vector<std::string>& arguments, BatchRequest& request,
                         std::string& error)
{
    request = BatchRequest();
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--list") {
            request.list = true;
            continue;
        }
        if (argument == "--strict") {
            request.strict = true;
            continue;
        }
        if (argument == kCatalogueOption) {
            if (i + 1 == arguments.size()) {
                error = argument + " needs a value";
                return false;
            }
            request.catalogue = arguments[++i];
            continue;
        }
        if (argument.size() > 1 && argument[0] == '-' && argument != kStandardStream) {
            const auto* preset = std::find_if(std::begin(kPresets), std::end(kPresets),
                                              [&](const PresetOption& p) { return argument == p.option; });
            if (preset == std::end(kPresets)) {
                error = "unknown option " + argument;
                return false;
            }
            if (i + 1 == arguments.size()) {
                error = argument + " needs a value";
                return false;
            }
            const std::string& value = arguments[++i];
            // A header line ends its value at the next '=': such a value
            // would be taken for a shorter one.
            if (value.find('=') != std::string::npos || (preset->valid && !preset->valid(value))) {
                error = argument + ": unknown value " + value;
                return false;
            }
            request.presets.push_back(std::string(preset->key) + "=" + value);
            continue;
        }
        request.inputs.push_back(argument);
    }
    if (!request.list && request.inputs.empty()) {
        error = "no input named (a file, or - for standard input)";
        return false;
    }
    return true;
}

namespace {

void ListCatalogue(ConverterSession& session, std::FILE* out)
{
    for (const auto& [shortName, entry] : session.Engine().m_catalogue)
        std::fprintf(out, "%s\t%s\n", shortName.c_str(), entry->m_fullName.c_str());
}

// Whether two result paths name one file, existing or to be.
bool SameResult(const std::string& a, const std::string& b)
{
    std::error_code error;
    const std::filesystem::path pa = std::filesystem::weakly_canonical(a, error);
    if (error)
        return a == b;
    const std::filesystem::path pb = std::filesystem::weakly_canonical(b, error);
    return error ? a == b : pa == pb;
}

// A folder of the run's own under the temporary folder, removed with
// everything in it at the end.
class RunFolder {
public:
    RunFolder()
    {
        std::error_code error;
        std::string pattern = (std::filesystem::temp_directory_path(error) / "tarvik-XXXXXX").string();
        if (!error && mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~RunFolder()
    {
        std::error_code error;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, error);
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// A session on a catalogue file: the file goes into a store of the run's
// own in folder, so that the user's store is neither read nor written and
// runs at once on one machine (a cluster's workers) share nothing.
std::unique_ptr<ConverterSession> StartOnCatalogueFile(const std::string& file, const RunFolder& folder)
{
    auto session = std::make_unique<ConverterSession>(
        std::make_shared<regstore::Store>(folder.Path() + "/catalogue.db"));
    session->UseCatalogueFile(file);
    if (!folder.Path().empty())
        session->Start();
    return session;
}

// A session started on the user's store. A run that saves nothing opens the
// store for reading only, so that it writes nothing and waits for no other
// process; a store that holds no catalogue yet is filled once, as any first
// start fills it.
std::unique_ptr<ConverterSession> StartSession(bool readOnly)
{
    if (readOnly) {
        auto session = std::make_unique<ConverterSession>(
            std::make_shared<regstore::Store>(regstore::Store::Default()->File(), regstore::StoreAccess::ReadOnly));
        if (session->Start())
            return session;
    }
    auto session = std::make_unique<ConverterSession>(regstore::Store::Default());
    session->Start();
    return session;
}

} // namespace

int RunBatch(const BatchRequest& request, std::FILE* in, std::FILE* out, std::FILE* err)
{
    // Runs with options or standard input, and lists, leave the saved
    // choices as they were.
    // A run on a catalogue file touches no store of the user's.
    const bool pipeline = !request.presets.empty() || !request.catalogue.empty()
                          || std::find(request.inputs.begin(), request.inputs.end(), kStandardStream)
                                 != request.inputs.end();
    // Declared first, so that it outlives the session on its store.
    const std::unique_ptr<RunFolder> folder = request.catalogue.empty() ? nullptr : std::make_unique<RunFolder>();
    const std::unique_ptr<ConverterSession> started =
        folder ? StartOnCatalogueFile(request.catalogue, *folder) : StartSession(pipeline || request.inputs.empty());
    ConverterSession& session = *started;
    if (!session.Started()) {
        Print(err, session.LoadFailureMessage());
        return 1;
    }
    if (request.list) {
        ListCatalogue(session, out);
        if (request.inputs.empty())
            return 0;
    }
    // A system the catalogue lacks is a fault of the command, found before any input.
    for (const std::string& preset : request.presets) {
        if (!session.ApplyHeaderLine(preset)) {
            Print(err, "unknown system or geoid grid in " + preset + " (Tarvik --batch --list shows the systems)");
            return 2;
        }
    }
    int status = 0;
    // Each result is written once: an input whose result an earlier one of
    // this run gave is that input again, or another that would replace it.
    std::vector<std::pair<std::string, std::string>> results; // (result, input)
    for (const std::string& input : request.inputs) {
        auto report = [&](const std::string& message) { Print(err, input + ": " + message); };
        if (input != kStandardStream) {
            const std::string result = OutputPathFor(input);
            const auto earlier = std::find_if(results.begin(), results.end(),
                                              [&](const auto& r) { return SameResult(r.first, result); });
            if (earlier != results.end()) {
                if (!SameResult(earlier->second, input)) {
                    report(FormatString(IDS_OUTPUT_TAKEN, {result, earlier->second}));
                    status = 1;
                }
                continue;
            }
            results.emplace_back(result, input);
        }
        for (const std::string& preset : request.presets)
            session.ApplyHeaderLine(preset);
        bool refused = false;
        if (request.strict)
            session.SetStrictGrids([&](std::uint64_t line, int reason) {
                refused = true;
                report(GridRefusedLineMessage(line, reason));
            });
        const int result = input == kStandardStream
                               ? session.ConvertStream(in, out, input, report)
                               : session.ConvertFile(input, true, report);
        if (result != ConverterSession::FILE_CONVERTED || refused)
            status = 1;
        // Once per input and reason, whichever of its lines and threads met
        // it; strict runs named each line.
        for (const int reason : {GRID_NOT_FOUND, GRID_OUTSIDE})
            if (!request.strict && (session.FileGridFellBack() & FallBackBit(reason)))
                report(GridFallBackNote(reason));
    }
    // The conversions stand; the choices not saved are told, once.
    if (!pipeline && !session.Save())
        Print(err, session.SaveFailureMessage());
    return status;
}

int ExportCatalogue(const std::string& path, std::FILE* err)
{
    const std::unique_ptr<ConverterSession> session = StartSession(true);
    if (!session->Started()) {
        Print(err, session->LoadFailureMessage());
        return 1;
    }
    int error = 0;
    if (!catalogue::WriteCatalogueFile(session->Engine().m_registry, path, &error)) {
        Print(err, FormatString(IDS_WRITE_FAILED, {path, SystemErrorText(error)}));
        return 1;
    }
    return 0;
}
