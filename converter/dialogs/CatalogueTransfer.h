#pragma once
// The catalogue to and from a file in the form of Tarvik.txt, from the main
// window: export writes the whole catalogue; import adds the file's
// entries, asking before one replaces an entry of the same short name that
// holds something else.
class CRegistry;
class QWidget;

// Asks for a file and writes the catalogue to it; a failure is told.
void ExportCatalogue(QWidget* owner, CRegistry* registry);

// Asks for a file and adds its entries to the catalogue. An entry whose
// short name exists with another line is replaced only if the user agrees
// (the question names both); the file's pivot and Paris meridian are not
// taken, as they would change every conversion. True when the catalogue
// changed.
bool ImportCatalogue(QWidget* owner, CRegistry* registry);
