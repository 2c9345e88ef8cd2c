#include "ConverterSettings.h"

#include "StringTable.h"
#include "TarvikApi/CRivuzodion.h"
#include "numbers/NumberText.h"
#include "platform/store/SearchPath.h"
#include "platform/store/Store.h"

#include <climits>
#include <cstdio>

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

// The key-name line is read into a buffer of this size, terminator
// included, so at most 79 characters of it count.
constexpr int kKeyNameBuffer = 80;

std::string StoredText(int value)
{
    return numtext::Integer(value);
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
    for (int s = 0; s < 2; ++s) {
        const SideValueNames& names = kValueNames[s];
        const SideSettings& side = choices.side[s];
        settings.SetValue(nullptr, names.system, side.system.c_str());
        settings.SetValue(nullptr, names.angleUnit, StoredText(side.angleUnit).c_str());
        settings.SetValue(nullptr, names.distanceUnit, StoredText(side.distanceUnit).c_str());
        settings.SetValue(nullptr, names.origin, StoredText(side.origin).c_str());
    }
}

bool ReadKeyName(const std::string& path, std::string& keyName)
{
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (!file)
        return false;
    char buffer[kKeyNameBuffer] = "";
    if (!std::fgets(buffer, sizeof buffer, file))
        buffer[0] = '\0'; // an empty file names the key "" as an empty line does
    std::fclose(file);
    keyName.clear();
    for (const char* p = buffer; *p; ++p)
        if (*p != '\r' && *p != '\n')
            keyName += *p;
    return true;
}

bool StartSettingsAndEngine(CRegistry& settings, CRivuzodion& engine, std::string* cause,
                            std::string* keyNameOut, const std::string& catalogueFile)
{
    auto fail = [cause](int id, const std::string& detail = std::string()) {
        if (cause)
            *cause = FormatString(id, {detail});
        return false;
    };
    std::string keyFile;
    if (!platform::SearchPath("RegKey", ".txt", keyFile))
        return fail(IDS_CAUSE_NO_KEY_FILE);
    std::string keyName;
    if (!ReadKeyName(keyFile, keyName))
        return fail(IDS_CAUSE_KEY_FILE_UNREADABLE, keyFile);
    // A store that cannot be used at all (not a database, damaged, locked,
    // in a folder that cannot be written) fails every read the same way.
    if (const auto& store = settings.GetStore();
        store && store->KeyExists("Software") == STORE_UNAVAILABLE)
        return fail(IDS_CAUSE_STORE, "illisible, endommagée, verrouillée ou impossible à créer");

    if (keyNameOut)
        *keyNameOut = keyName;
    settings.SetRoot(HKEY_CURRENT_USER, ("Software\\" + keyName).c_str());
    engine.SetRegistry(HKEY_CURRENT_USER, keyName.c_str());
    settings.SetValue(nullptr, "Version", kSettingsVersion);

    if (catalogueFile.empty() && engine.LoadRegistry() == 0)
        return true;
    std::string initialData = catalogueFile;
    if (initialData.empty() && !platform::SearchPath("Tarvik", ".txt", initialData))
        return fail(IDS_CAUSE_NO_INITIAL_DATA);
    if (engine.InitRegistry(initialData.c_str()) != 0 || engine.LoadRegistry() != 0) {
        // A store that refused the writes (a full disk) is the cause, not the file.
        if (engine.m_registry.FailedWrites() > 0)
            return fail(IDS_CAUSE_STORE, engine.m_registry.LastWriteError());
        return fail(IDS_CAUSE_BAD_INITIAL_DATA, initialData);
    }
    return true;
}
