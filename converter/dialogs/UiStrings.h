#pragma once
// The string table's texts as the widgets show them.
#include "converter/core/StringTable.h"

#include <QString>
#include <QStringList>

// The text of a string.
QString UiString(int id);
// The text of a string with its conversions filled from args (see FormatString).
QString UiString(int id, const QStringList& args);
