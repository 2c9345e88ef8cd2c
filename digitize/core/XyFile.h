#pragma once
// The XY file: the point table as comma-separated text that spreadsheets
// and csv readers take as it is. One line per table row that holds
// anything (the header row, then one line per point), the cells in column
// order, lines ended by CR LF. A cell holding a comma, a double quote or a
// line break is quoted, its quotes doubled.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace digitizefiles {

// One cell as it stands in the file.
QString CsvCell(const QString& text);

// The file's bytes (UTF-8) from the table's rows; rows whose cells are all
// empty get no line.
QByteArray XyFileText(const QList<QStringList>& rows);

// The rows of a file's bytes (UTF-8, or Windows-1252 when they are no
// UTF-8), each as its cells' texts: quoted cells unquoted, CR LF or LF line
// ends. The inverse of XyFileText.
QList<QStringList> ReadXyRows(const QByteArray& bytes);

} // namespace digitizefiles
