#pragma once
// Order of the converter's sorted lists (systems, short names): as a French
// reader expects, letters first, then accents, then case, so that "École"
// stands with the E's and not after "Z".
#include <QString>

#include <string>

class QComboBox;

bool ListTextLess(const QString& a, const QString& b);
bool ListTextLess(const std::string& a, const std::string& b); // UTF-8 texts

// Inserts text where the sorted list puts it (after equal texts), without
// notifying, and returns its row.
int InsertSorted(QComboBox* list, const QString& text);
