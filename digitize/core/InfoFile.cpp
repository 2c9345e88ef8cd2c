#include "InfoFile.h"

#include "digitize/core/SaveFile.h"
#include "digitize/core/SidecarRead.h"
#include "digitize/core/QtNumberText.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringList>

#include <cmath>

namespace infofile {

namespace {

constexpr int kLineCount = 10;
// The most of a file that is read: ten short lines need far less.
constexpr qint64 kReadBytes = 64 * 1024;

// The file's lines: UTF-8, or Windows-1252 for files written elsewhere;
// CR LF or LF line ends.
QStringList fileLines(const QByteArray& data)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(data);
    if (utf8.hasError()) {
        QStringDecoder ansi("windows-1252");
        text = ansi.isValid() ? ansi.decode(data) : QString::fromLatin1(data);
    }
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast(); // the end of the last line, not a line
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return lines;
}

// A value starts after its leading blanks.
QString textField(const QString& line)
{
    int i = 0;
    while (i < line.size() && (line[i] == QLatin1Char(' ') || line[i] == QLatin1Char('\t')))
        ++i;
    return line.mid(i);
}

// A type line selects its button when it holds the whole number 1.
bool selectsButton(const QString& line)
{
    if (!numbertext::IsNumber(line))
        return false;
    return std::nearbyint(numbertext::LeadingNumber(line)) == 1.0;
}

QString numberField(const QString& line)
{
    const QString text = textField(line);
    if (!numbertext::IsNumber(text))
        return text;
    return numbertext::DecimalText(numbertext::LeadingNumber(text));
}

QString typeLine(bool selected)
{
    return selected ? QStringLiteral(" 1 ") : QStringLiteral(" 0 ");
}

} // namespace

bool ReadInfoFile(const QString& path, MapInfo* info)
{
    *info = MapInfo();
    // Ten short lines: a regular file, of which the first 64 KiB count (a
    // pipe or a device in its place is not read at all).
    QByteArray data;
    if (sidecar::ReadSidecar(path, kReadBytes, &data, nullptr, sidecar::Overflow::Truncate) != sidecar::ReadStatus::Read)
        return false;
    const QStringList lines = fileLines(data);
    auto line = [&lines](int n) { return n <= lines.size() ? lines[n - 1] : QString(); };

    // The three buttons form one group: a 1 selects its button and
    // unselects the others, a 0 unselects its own.
    bool* buttons[] = {&info->option1, &info->option2, &info->option3};
    for (int n = 1; n <= 3; ++n) {
        if (selectsButton(line(n))) {
            for (bool* b : buttons)
                *b = false;
            *buttons[n - 1] = true;
        } else {
            *buttons[n - 1] = false;
        }
    }

    info->mapPath = textField(line(4));
    QString* edges[] = {&info->xLeft, &info->xRight, &info->yTop, &info->yBottom};
    for (int n = 5; n <= 8; ++n) {
        if (n > lines.size())
            break;
        *edges[n - 5] = info->option2 ? textField(line(n)) : numberField(line(n));
        // A number beyond a double's range would be taken as 0: the edge is
        // left for the user to enter again.
        if (numbertext::LeadingNumberOverflows(*edges[n - 5]))
            edges[n - 5]->clear();
    }
    info->xCaption = textField(line(9));
    info->yCaption = textField(line(10));
    info->system = textField(line(11)).trimmed();
    return true;
}

QByteArray InfoFileText(const MapInfo& info)
{
    const QString lines[kLineCount] = {
        typeLine(info.option1), typeLine(info.option2), typeLine(info.option3),
        info.mapPath, info.xLeft, info.xRight, info.yTop, info.yBottom,
        info.xCaption, info.yCaption,
    };
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    if (!info.system.isEmpty())
        text += info.system + QStringLiteral("\r\n");
    return text.toUtf8();
}

bool WriteInfoFile(const QString& path, const MapInfo& info, QString* error)
{
    return digitizefiles::SaveFileWhole(path, InfoFileText(info), error);
}

} // namespace infofile
