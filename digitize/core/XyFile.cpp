#include "XyFile.h"

#include <QStringDecoder>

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

QList<QStringList> ReadXyRows(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        QStringDecoder ansi("windows-1252");
        text = ansi.isValid() ? ansi.decode(bytes) : QString::fromLatin1(bytes);
    }
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    bool quoted = false;
    bool rowStarted = false;
    auto endRow = [&] {
        if (rowStarted || !cell.isEmpty()) {
            row << cell;
            rows << row;
        }
        row.clear();
        cell.clear();
        rowStarted = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c != QLatin1Char('"'))
                cell += c;
            else if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"'))
                cell += text[++i];
            else
                quoted = false;
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            rowStarted = true;
        } else if (c == QLatin1Char(',')) {
            row << cell;
            cell.clear();
            rowStarted = true;
        } else if (c == QLatin1Char('\n')) {
            endRow();
        } else if (c != QLatin1Char('\r')) {
            cell += c;
            rowStarted = true;
        }
    }
    endRow();
    return rows;
}

} // namespace digitizefiles
