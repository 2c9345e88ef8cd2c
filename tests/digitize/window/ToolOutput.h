#pragma once
// The output of a command-line tool (GDAL's, PROJ's) run on its arguments and
// standard input: nullopt when the tool is not installed, an empty text when
// it failed or did not end within a minute.
#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <optional>

inline std::optional<QString> runTool(const QString& tool, const QStringList& arguments,
                                      const QByteArray& input = {})
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return std::nullopt;
    QProcess p;
    p.start(program, arguments);
    p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}
