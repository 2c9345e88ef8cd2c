#include "StringTable.h"

#include <QStringList>

namespace {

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
};

} // namespace

QString LoadString(int id)
{
    for (const Entry& e : kStrings)
        if (e.id == id)
            return QString::fromUtf8(e.text);
    return QString();
}

QString FormatString(int id, const QStringList& args)
{
    const QString format = LoadString(id);
    QString out;
    int next = 0;
    for (int i = 0; i < format.size(); ++i) {
        QChar c = format[i];
        if (c == QLatin1Char('%') && i + 1 < format.size()) {
            QChar conv = format[i + 1];
            if (conv == QLatin1Char('%')) {
                out += QLatin1Char('%');
                ++i;
                continue;
            }
            if (conv == QLatin1Char('s') || conv == QLatin1Char('d')) {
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
