/*
 * Each function shows a file chooser and hands the chosen path to the catalogue file writer or
 * reader. Failures are reported through platform::showMessage. Import compares each file entry
 * with the stored line of the same short name. Identical lines are skipped, new names are written
 * directly, and differing lines are written only after a Yes.
 */
#include "CatalogueTransfer.h"

#include "DialogControls.h"
#include "catalogue/CatalogueFile.h"
#include "catalogue/CatalogueRecords.h"
#include "converter/core/StringTable.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/MessageBox.h"

#include <QString>

namespace {

// Label and pattern pairs separated by '|', ending with '||': catalogue text files first, then
// every file.
const char* const kFilter = "Catalogue (*.txt)|*.txt|Tous les fichiers (*.*)|*||";

QString Text(const std::string& s) { return QString::fromStdString(s); }

void Tell(QWidget* owner, const QString& text, platform::MessageIcon icon)
{
    platform::MessageRequest request;
    request.text = text;
    request.icon = icon;
    platform::showMessage(owner, request);
}

// An entry as the question shows it: its full name and its definition line.
QString Described(const std::string& line)
{
    return QStringLiteral("« %1 »\n%2").arg(Text(catalogue::Field(line, 0)), Text(line));
}

} // namespace

void ExportCatalogue(QWidget* owner, CRegistry* registry)
{
    platform::FileRequest request;
    request.mode = platform::FileRequest::Mode::SaveAs;
    request.filter = QString::fromUtf8(kFilter);
    request.defaultName = QStringLiteral("catalogue.txt");
    request.defaultExtension = QStringLiteral("txt");
    request.title = QStringLiteral("Exporter le catalogue");
    request.overwritePrompt = true;
    const platform::FileChoice choice = platform::chooseFile(owner, request);
    if (!choice.accepted)
        return;
    // On failure, error receives the system error code, which is shown as text together with the
    // path.
    int error = 0;
    if (!catalogue::WriteCatalogueFile(*registry, choice.path.toStdString(), &error))
        Tell(owner,
             Text(FormatString(IDS_WRITE_FAILED, {choice.path.toStdString(), SystemErrorText(error)})),
             platform::MessageIcon::Critical);
}

bool ImportCatalogue(QWidget* owner, CRegistry* registry)
{
    platform::FileRequest request;
    request.filter = QString::fromUtf8(kFilter);
    request.title = QStringLiteral("Importer un catalogue");
    const platform::FileChoice choice = platform::chooseFile(owner, request);
    if (!choice.accepted)
        return false;
    catalogue::CatalogueFile file;
    // A file that reads correctly but holds no entries gets the same message as an unreadable one.
    if (!catalogue::ReadCatalogueFile(choice.path.toStdString(), &file) || file.entries.empty()) {
        Tell(owner, QStringLiteral("Le fichier %1 ne contient pas de catalogue lisible.").arg(choice.path),
             platform::MessageIcon::Critical);
        return false;
    }
    bool changed = false;
    for (const auto& [name, line] : file.entries) {
        const std::string existing = catalogue::ReadEntry(*registry, name);
        if (existing == line)
            continue;
        // An empty stored line counts as no entry, so the file's line is written without asking. A
        // No keeps the stored line.
        if (!existing.empty() &&
            !AskYesNo(owner, QStringLiteral("Le nom abrégé %1 existe déjà :\n%2\n\nLe fichier le définit "
                                            "autrement :\n%3\n\nRemplacer l'entrée du catalogue par celle du "
                                            "fichier ?")
                                 .arg(Text(name), Described(existing), Described(line))))
            continue;
        catalogue::WriteEntry(*registry, name, line);
        changed = true;
    }
    // False when the chooser was cancelled, the file was unreadable, or every entry was identical
    // or declined.
    return changed;
}
