#include "StringTable.h"

#include "TarvikApi/CRivuzodion.h"

#include "numbers/NumberText.h"

#include <cerrno>
#include <cstring>

namespace {

struct ErrorEntry {
    int error;
    const char* text; // UTF-8
};

const ErrorEntry kErrors[] = {
    {ENOSPC, "disque plein"},
    {EDQUOT, "quota du disque atteint"},
    {EFBIG, "fichier trop grand"},
    {EIO, "erreur d'entrée-sortie"},
    {EACCES, "accès refusé"},
    {EPERM, "opération non permise"},
    {EROFS, "disque en lecture seule"},
    {ENOENT, "dossier introuvable"},
    {EISDIR, "c'est un dossier"},
};

struct Entry {
    int id;
    const char* text; // UTF-8
};

const Entry kStrings[] = {
    {IDS_ABOUTBOX, "&A propos de Tarvik..."},
    {IDS_OPEN_FAILED, "Impossible d'ouvrir le fichier %s."},
    {IDS_BATCH_DONE, "Rivuzodion terminée. Les résultats sont dans le fichier :\n\n%s."},
    {IDS_BAD_FORMAT, "Erreur : Format de fichier incorrect. (Ligne %d)"},
    {IDS_NAME_EXISTS, "Le nom abrégé %s existe déjà."},
    {IDS_CONFIRM_PIVOT, "Confirmer la modification du pivot : %s -> %s ?"},
    {IDS_CONFIRM_CHANGE, "Confirmer la modification de %s ?"},
    {IDS_CONFIRM_DELETE, "Confirmer la suppression de %s ?"},
    {IDS_CANNOT_DELETE_PIVOT, "Impossible de supprimer %s :\nSystème défini comme pivot."},
    {IDS_CANNOT_DELETE_USED, "Impossible de supprimer %s :\nSystème utilisé dans une projection."},
    {IDS_FILE_FILTER, "Coordonnées (*.cvd)|*.cvd||"},
    {IDS_LOAD_FAILED, "Erreur : Chargement des paramètres impossible."},
    {IDS_NAME_BANG, "Un nom abrégé ne doit pas commencer par '!'."},
    {IDS_LOAD_FAILED_WHY, "Erreur : Chargement des paramètres impossible.\n\nBase : %s\nCause : %s"},
    {IDS_UTF16, "Le fichier %s est en UTF-16 : enregistrez-le en UTF-8 pour le convertir."},
    {IDS_BAD_PARIS, "La longitude de Paris « %s » n'est pas un angle en degrés entre -180 et 180 "
                    "(par exemple 2.33722917 ou 2d20m14.025s)."},
    {IDS_CAUSE_NO_KEY_FILE, "fichier RegKey.txt introuvable (ni à côté du programme, ni ici, ni sur le PATH)"},
    {IDS_CAUSE_KEY_FILE_UNREADABLE, "fichier %s illisible"},
    {IDS_CAUSE_STORE, "base inutilisable (%s)"},
    {IDS_CAUSE_NO_INITIAL_DATA, "catalogue vide et fichier Tarvik.txt introuvable"},
    {IDS_CAUSE_BAD_INITIAL_DATA, "catalogue vide et fichier %s inutilisable"},
    {IDS_WRITE_FAILED, "Impossible d'écrire le fichier %s : %s."},
    {IDS_OUTPUT_IS_INPUT, "Le fichier résultat %s est le fichier %s lui-même : rien n'est converti."},
    {IDS_SETTINGS_NOT_SAVED, "Les choix n'ont pas pu être enregistrés dans la base %s : %s."},
    {IDS_OUTPUT_TAKEN, "Le fichier résultat %s est déjà celui de %s : rien n'est converti."},
    {IDS_GRID_NOT_FOUND, "Grille introuvable : paramètres utilisés"},
    {IDS_GRID_OUTSIDE, "Point hors de la grille : paramètres utilisés"},
    {IDS_LINE_GRID_NOT_FOUND, "ligne %d : grille introuvable, pas de résultat"},
    {IDS_LINE_GRID_OUTSIDE, "ligne %d : point hors de la grille, pas de résultat"},
    {IDS_GEOID_NOT_FOUND, "Grille de géoïde introuvable : %s. Les hauteurs sont ELL (ellipsoïdales) ou le nom "
                          "d'une grille présente dans les dossiers de données de PROJ (par exemple egm96_15.gtx)."},
    {IDS_ENTRY_NO_RESULT, "« %s » (%s) ne donne aucun résultat : %s."},
    {IDS_ENTRY_NO_RESULT_LINE, "Ligne %s : « %s » (%s) ne donne aucun résultat : %s."},
};

} // namespace

std::string FaultyLineMessage(std::uint64_t line)
{
    return FormatString(IDS_BAD_FORMAT, {numtext::Integer(static_cast<long long>(line))});
}

std::string GridFallBackNote(int reason)
{
    return LoadString(reason == GRID_OUTSIDE ? IDS_GRID_OUTSIDE : IDS_GRID_NOT_FOUND);
}

std::string GridRefusedLineMessage(std::uint64_t line, int reason)
{
    return FormatString(reason == GRID_OUTSIDE ? IDS_LINE_GRID_OUTSIDE : IDS_LINE_GRID_NOT_FOUND,
                        {numtext::Integer(static_cast<long long>(line))});
}

std::string SystemErrorText(int error)
{
    for (const ErrorEntry& entry : kErrors)
        if (entry.error == error)
            return entry.text;
    if (error == 0)
        return "cause inconnue";
    return std::strerror(error);
}

std::string LoadString(int id)
{
    for (const Entry& e : kStrings)
        if (e.id == id)
            return e.text;
    return std::string();
}

std::string FormatString(int id, const std::vector<std::string>& args)
{
    // The conversions are ASCII, so walking the UTF-8 bytes finds them.
    const std::string format = LoadString(id);
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '%' && i + 1 < format.size()) {
            const char conversion = format[i + 1];
            if (conversion == '%') {
                out += '%';
                ++i;
                continue;
            }
            if (conversion == 's' || conversion == 'd') {
                if (next < args.size())
                    out += args[next];
                ++next;
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}
