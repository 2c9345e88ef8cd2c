#pragma once
// Keystroke filter of the map's edge fields: each typed character must be
// one the selected coordinate type can use; a refused key beeps and is
// dropped. Only typed characters are filtered, never the whole text. The
// beep is the caller's (the window passes the platform's).
#include <QString>

class QKeyEvent;

namespace digitizefiles {

// Character codes the filter cares about beside the printable ones.
constexpr int kBackspaceCode = 8;
constexpr int kEnterCode = 13;
constexpr int kEscapeCode = 27;

// Characters each coordinate type can use (backspace comes on top).
extern const QString kMetreCharacters;         // "0123456789"
extern const QString kDegMinSecCharacters;     // ":0123456789"
extern const QString kDecimalDegreeCharacters; // ".0123456789"

// Sounds the beep of a refused key.
using Beep = void (*)();

// keyIn when its character is in validateString (letters compared without
// regard to case; backspace allowed too when editable), else beeps once
// and returns 0.
int ValiText(int keyIn, const QString& validateString, bool editable, Beep beep);

// The filter of one edge field for the selected type: the three tests run
// in order, each for its option button; with none selected every key
// passes. Returns the key code to keep, 0 to drop the key.
int FilterEdgeKey(int keyCode, bool option1, bool option2, bool option3, Beep beep);

// The character code a key press types: its character, 8 for backspace,
// 13 for Enter, 27 for Escape, 1 to 26 for Ctrl with a letter. 0 for keys
// that type nothing (arrows, Delete, Tab, modifiers alone, Alt chords).
int TypedCharacterCode(const QKeyEvent& event);

} // namespace digitizefiles
