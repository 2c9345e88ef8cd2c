#pragma once
// The converter's string table: every user-facing message by identifier,
// as UTF-8 texts. The widgets turn them into QString where they show them.
#include <cstdint>
#include <string>
#include <vector>

enum StringId {
    IDS_ABOUTBOX = 101,          // "&A propos de Tarvik..."
    IDS_OPEN_FAILED = 103,       // "Impossible d'ouvrir le fichier %s."
    IDS_BATCH_DONE = 104,        // "Rivuzodion terminée. ..."
    IDS_BAD_FORMAT = 105,        // "Erreur : Format de fichier incorrect. (Ligne %d)"
    IDS_NAME_EXISTS = 106,       // "Le nom abrégé %s existe déjà."
    IDS_CONFIRM_PIVOT = 107,     // "Confirmer la modification du pivot : %s -> %s ?"
    IDS_CONFIRM_CHANGE = 108,    // "Confirmer la modification de %s ?"
    IDS_CONFIRM_DELETE = 109,    // "Confirmer la suppression de %s ?"
    IDS_CANNOT_DELETE_PIVOT = 110,
    IDS_CANNOT_DELETE_USED = 111,
    IDS_FILE_FILTER = 112,       // "Coordonnées (*.cvd)|*.cvd||"
    IDS_LOAD_FAILED = 113,       // "Erreur : Chargement des paramètres impossible."
    IDS_NAME_BANG = 114,         // "Un nom abrégé ne doit pas commencer par '!'."
    IDS_LOAD_FAILED_WHY = 115,   // 113, then the store's path and the cause
    IDS_UTF16 = 116,             // "... est en UTF-16 ..."
    IDS_BAD_PARIS = 117,         // "La longitude de Paris %s n'est pas un angle ..."
    // Causes of a failed load, the second argument of 115.
    IDS_CAUSE_NO_KEY_FILE = 118,
    IDS_CAUSE_KEY_FILE_UNREADABLE = 119,
    IDS_CAUSE_STORE = 120,
    IDS_CAUSE_NO_INITIAL_DATA = 121,
    IDS_CAUSE_BAD_INITIAL_DATA = 122,
    IDS_WRITE_FAILED = 124,      // "Impossible d'écrire le fichier %s : %s."
    IDS_OUTPUT_IS_INPUT = 125,   // the result would replace its own input
    IDS_SETTINGS_NOT_SAVED = 126,
    IDS_OUTPUT_TAKEN = 127,      // two inputs of one run would give one result file
    IDS_GRID_NOT_FOUND = 140,     // "Grille introuvable : paramètres utilisés"
    IDS_GRID_OUTSIDE = 141,       // "Point hors de la grille : paramètres utilisés"
    IDS_LINE_GRID_NOT_FOUND = 142, // strict: "ligne %d : grille introuvable, pas de résultat"
    IDS_LINE_GRID_OUTSIDE = 143,  // strict: "ligne %d : point hors de la grille, pas de résultat"
    IDS_GEOID_NOT_FOUND = 130,   // "Grille de géoïde introuvable : %s ..."
    // Catalogue entries and catalogue files (numbered apart).
    IDS_ENTRY_NO_RESULT = 150,   // "« %s » (%s) ne donne aucun résultat : %s."
    IDS_ENTRY_NO_RESULT_LINE = 151, // the same, at line %s of a file
};

// The note of a conversion whose shift grid fell back to the parameters,
// by the engine's reason (GRID_NOT_FOUND, GRID_OUTSIDE).
std::string GridFallBackNote(int reason);
// With --strict: the message naming a line left without result.
std::string GridRefusedLineMessage(std::uint64_t line, int reason);

// Message 105 for a faulty line, numbered on 64 bits: files of any length.
std::string FaultyLineMessage(std::uint64_t line);

// Why a system call failed, in French, from its error number: the usual
// causes of a failed write by name, others as the C library words them.
std::string SystemErrorText(int error);

// The text of a string, "" for an identifier the table does not hold.
std::string LoadString(int id);

// The text of a string with its "%s" and "%d" conversions filled in order
// from args (each argument fills one conversion, numbers come as their
// text; "%%" gives "%").
std::string FormatString(int id, const std::vector<std::string>& args);
