#include "BatchCommand.h"

#include "ConverterSession.h"
#include "CoordinateFile.h"
#include "StringTable.h"
#include "platform/store/Store.h"

#include <algorithm>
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
            if (preset->valid && !preset->valid(value)) {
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

} // namespace

int RunBatch(const BatchRequest& request, std::FILE* in, std::FILE* out, std::FILE* err)
{
    ConverterSession session(regstore::Store::Default());
    if (!session.Start()) {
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
    for (const std::string& input : request.inputs) {
        for (const std::string& preset : request.presets)
            session.ApplyHeaderLine(preset);
        auto report = [&](const std::string& message) { Print(err, input + ": " + message); };
        const int result = input == kStandardStream
                               ? session.ConvertStream(in, out, input, report)
                               : session.ConvertFile(input, true, report);
        if (result != ConverterSession::FILE_CONVERTED)
            status = 1;
        // Once per input, whichever of its lines and threads met it.
        if (session.FileGridFellBack())
            report(LoadString(IDS_GRID_FELL_BACK));
    }
    const bool pipeline = !request.presets.empty()
                          || std::find(request.inputs.begin(), request.inputs.end(), kStandardStream)
                                 != request.inputs.end();
    // The conversions stand; the choices not saved are told, once.
    if (!pipeline && !session.Save())
        Print(err, session.SaveFailureMessage());
    return status;
}
