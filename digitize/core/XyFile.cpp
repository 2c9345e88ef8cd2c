#include "XyFile.h"

namespace digitizefiles {

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

bool needsQuotes(const QString& text)
{
    for (QChar c : text)
        if (c == QLatin1Char(',') || c == QLatin1Char('"') || c == QLatin1Char('\r')
            || c == QLatin1Char('\n'))
            return true;
    return false;
}

bool isEmptyRow(const QStringList& row)
{
    for (const QString& cell : row)
        if (!cell.isEmpty())
            return false;
    return true;
}

} // namespace

QString CsvCell(const QString& text)
{
    if (!needsQuotes(text))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QByteArray XyFileText(const QList<QStringList>& rows)
{
    QString text;
    for (const QStringList& row : rows) {
        if (isEmptyRow(row))
            continue;
        QStringList cells;
        for (const QString& cell : row)
            cells << CsvCell(cell);
        text += cells.join(QLatin1Char(',')) + kLineEnd;
    }
    return text.toUtf8();
}

} // namespace digitizefiles
