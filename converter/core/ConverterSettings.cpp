#include "ConverterSettings.h"

#include "StringTable.h"
#include "TarvikApi/CRivuzodion.h"
#include "catalogue/CatalogueStart.h"
#include "numbers/NumberText.h"
#include "platform/store/Store.h"

#include <climits>
#include <vector>

const char* const kSettingsVersion = "2.6";

namespace {

// Names of the stored values, source side then target side.
struct SideValueNames {
    const char* system;
    const char* angleUnit;
    const char* distanceUnit;
    const char* origin;
};
const SideValueNames kValueNames[2] = {
    {"Départ", "Unité Départ A", "Unité Départ D", "Origine Départ"},
    {"Arrivée", "Unité Arrivée A", "Unité Arrivée D", "Origine Arrivée"},
};

const char* const kVersionValue = "Version";

std::string StoredText(int value)
{
    return numtext::Integer(value);
}

// The cause of a failed start-up, in the window's words.
std::string FailureCause(const catalogue::StartResult& result)
{
    using catalogue::StartFailure;
    switch (result.failure) {
    case StartFailure::None: break;
    case StartFailure::NoKeyFile: return FormatString(IDS_CAUSE_NO_KEY_FILE, {});
    case StartFailure::KeyFileUnreadable: return FormatString(IDS_CAUSE_KEY_FILE_UNREADABLE, {result.detail});
    case StartFailure::StoreUnusable:
        return FormatString(IDS_CAUSE_STORE, {"illisible, endommagée, verrouillée ou impossible à créer"});
    case StartFailure::NoInitialData: return FormatString(IDS_CAUSE_NO_INITIAL_DATA, {});
    case StartFailure::BadInitialData: return FormatString(IDS_CAUSE_BAD_INITIAL_DATA, {result.detail});
    case StartFailure::StoreRefusedData: return FormatString(IDS_CAUSE_STORE, {result.detail});
    }
    return std::string();
}

} // namespace

int StoredInt(const std::string& text)
{
    // Beyond the range of an int the value saturates, where atoi's is undefined.
    const long long value = numtext::ReadLeadingInteger(text).value;
    return int(value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : value);
}

SavedChoices LoadChoices(CRegistry& settings)
{
    SavedChoices choices;
    for (int s = 0; s < 2; ++s) {
        const SideValueNames& names = kValueNames[s];
        SideSettings& side = choices.side[s];
        side.system = settings.GetValue(nullptr, names.system, "WGS84");
        side.angleUnit = StoredInt(settings.GetValue(nullptr, names.angleUnit, "0"));
        side.distanceUnit = StoredInt(settings.GetValue(nullptr, names.distanceUnit, "0"));
        side.origin = StoredInt(settings.GetValue(nullptr, names.origin, "0"));
    }
    return choices;
}

void SaveChoices(CRegistry& settings, const SavedChoices& choices)
{
    // One transaction: all eight or none, and a store another process
    // holds is waited for once.
    std::vector<CRegistry::Write> writes;
    for (int s = 0; s < 2; ++s) {
        const SideValueNames& names = kValueNames[s];
        const SideSettings& side = choices.side[s];
        writes.push_back({"", names.system, side.system});
        writes.push_back({"", names.angleUnit, StoredText(side.angleUnit)});
        writes.push_back({"", names.distanceUnit, StoredText(side.distanceUnit)});
        writes.push_back({"", names.origin, StoredText(side.origin)});
    }
    settings.SetValues(writes);
}

bool StartSettingsAndEngine(CRegistry& settings, CRivuzodion& engine, std::string* cause,
                            std::string* keyNameOut, const std::string& catalogueFile)
{
    catalogue::CatalogueEngine calls;
    calls.bind = [&](const std::string& keyName) {
        settings.SetRoot(HKEY_CURRENT_USER, ("Software\\" + keyName).c_str());
        engine.SetRegistry(HKEY_CURRENT_USER, keyName.c_str());
        // Written only where it would change something: a run that only
        // reads, or a store another process holds, writes nothing.
        const auto& store = settings.GetStore();
        if ((!store || store->IsWritable()) && settings.GetExistingValue(nullptr, kVersionValue) != kSettingsVersion)
            settings.SetValue(nullptr, kVersionValue, kSettingsVersion);
    };
    calls.load = [&] { return engine.LoadRegistry(); };
    calls.fill = [&](const std::string& path) { return engine.InitRegistry(path.c_str()); };
    const catalogue::StartResult result = catalogue::StartCatalogue(engine.m_registry, calls, std::string(), catalogueFile);
    if (keyNameOut && (result.ok() || !result.keyName.empty()))
        *keyNameOut = result.keyName;
    if (result.ok())
        return true;
    if (cause)
        *cause = FailureCause(result);
    return false;
}
