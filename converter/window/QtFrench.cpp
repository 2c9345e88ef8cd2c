#include "QtFrench.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstring>

namespace {

// The texts the converter's windows show when Qt's translation is missing.
struct Text {
    const char* context;
    const char* source;
    const char* french;
};
const Text kTexts[] = {
    {"QPlatformTheme", "OK", "OK"},
    {"QPlatformTheme", "Cancel", "Annuler"},
    {"QPlatformTheme", "&Yes", "&Oui"},
    {"QPlatformTheme", "&No", "&Non"},
    {"QPlatformTheme", "Open", "Ouvrir"},
    {"QPlatformTheme", "Save", "Enregistrer"},
    {"QPlatformTheme", "Close", "Fermer"},
    {"QFileDialog", "Look in:", "Voir dans :"},
    {"QFileDialog", "File &name:", "&Nom de fichier :"},
    {"QFileDialog", "Files of type:", "Fichiers de type :"},
    {"QFileDialog", "&Open", "&Ouvrir"},
    {"QFileDialog", "Open", "Ouvrir"},
    {"QFileDialog", "Cancel", "Annuler"},
    {"QFileDialog", "Back", "Précédent"},
    {"QFileDialog", "Forward", "Suivant"},
    {"QFileDialog", "Parent Directory", "Dossier parent"},
    {"QFileDialog", "Create New Folder", "Créer un nouveau dossier"},
    {"QFileDialog", "List View", "Affichage liste"},
    {"QFileDialog", "Detail View", "Affichage détaillé"},
    {"QFileSystemModel", "Name", "Nom"},
    {"QFileSystemModel", "Size", "Taille"},
    {"QFileSystemModel", "Type", "Type"},
    {"QFileSystemModel", "Date Modified", "Dernière modification"},
};

class OwnFrench : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* /*disambiguation*/,
                      int /*n*/) const override
    {
        for (const Text& t : kTexts)
            if (std::strcmp(t.context, context) == 0 && std::strcmp(t.source, source) == 0)
                return QString::fromUtf8(t.french);
        return QString();
    }
};

} // namespace

QTranslator* InstallQtFrench(QCoreApplication& app)
{
    auto* shipped = new QTranslator(&app);
    if (shipped->load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        app.installTranslator(shipped);
        return shipped;
    }
    delete shipped;
    auto* own = new OwnFrench(&app);
    app.installTranslator(own);
    return own;
}
