#pragma once
// The converter's saved choices and the start-up that binds the settings
// and loads the catalogue.
#include "catalogue/CRegistry.h"
#include "catalogue/CatalogueStart.h"

#include <string>

class CRivuzodion;

// Settings version written at each start.
extern const char* const kSettingsVersion; // "2.6"

// Identifier of the first origin button of each side, source then target.
// The stored origin is the checked button's identifier less this one; with
// no button checked that is 0 less it, a value no button has, so the
// group reads back with none checked.
constexpr int kFirstOriginButton[2] = {1022, 1024};

// Choices of one side as stored: the system's short name, the list indexes
// and the origin button's index within its group.
struct SideSettings {
    std::string system = "WGS84";
    int angleUnit = 0;
    int distanceUnit = 0;
    int origin = 0;
};

struct SavedChoices {
    SideSettings side[2]; // source, target
};

// Reads a stored number as the C library's atoi does: blanks, a sign,
// then the leading digits; 0 when there are none.
int StoredInt(const std::string& text);

// Reads the eight values, creating each absent one with its default.
SavedChoices LoadChoices(CRegistry& settings);
// Writes the eight values in their fixed order.
void SaveChoices(CRegistry& settings, const SavedChoices& choices);

// The key name, read as both programs read it.
using catalogue::ReadKeyName;

// Start-up of the settings and the engine (catalogue::StartCatalogue):
// finds the key-name file, binds the settings store to Software\K and the
// engine to K, writes "Version" when the store holds another, then loads the catalogue (initialising it from the initial-data file when
// the store holds none). false on any failure, and then cause (unless null)
// tells in French what failed; keyName (unless null) gets the key name.
// With a catalogue file, the store (a fresh one of the run's own) is filled
// from that file instead of the initial-data file.
bool StartSettingsAndEngine(CRegistry& settings, CRivuzodion& engine, std::string* cause = nullptr,
                            std::string* keyName = nullptr, const std::string& catalogueFile = std::string());
