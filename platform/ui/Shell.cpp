#include "Shell.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTextStream>
#include <QUrl>

namespace platform {

const QString kTextEditor = QStringLiteral("<text-editor>");

namespace {

// How long the query of the desktop's handler table may take.
constexpr int kQueryTimeoutMs = 5000;

ShellScript& script()
{
    static ShellScript s;
    return s;
}

// The value of a key in one group of a desktop-entry style file.
QString iniValue(const QString& path, const QString& group, const QString& key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream in(&file);
    bool inGroup = false;
    const QString prefix = key + QLatin1Char('=');
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1Char('[')))
            inGroup = line == QLatin1Char('[') + group + QLatin1Char(']');
        else if (inGroup && line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed();
    }
    return QString();
}

// The desktop's default application for a MIME type, as a desktop file id:
// xdg-mime when installed, else the mimeapps lists in XDG order.
QString defaultHandler(const QString& mimeType)
{
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (!xdgMime.isEmpty()) {
        QProcess query;
        query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), mimeType});
        if (query.waitForFinished(kQueryTimeoutMs) && query.exitStatus() == QProcess::NormalExit)
            return QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed().section(QLatin1Char(';'), 0, 0);
        query.kill();
        query.waitForFinished();
        return QString();
    }
    QStringList lists;
    for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        lists << dir + QStringLiteral("/mimeapps.list");
    for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation))
        lists << dir + QStringLiteral("/mimeapps.list") << dir + QStringLiteral("/defaults.list");
    for (const QString& list : lists) {
        const QString id = iniValue(list, QStringLiteral("Default Applications"), mimeType);
        if (!id.isEmpty())
            return id.section(QLatin1Char(';'), 0, 0);
    }
    return QString();
}

// Splits an Exec line into arguments (double quotes with backslash
// escapes, as desktop entries write them).
QStringList execArguments(const QString& exec)
{
    QStringList args;
    QString current;
    bool quoted = false;
    bool any = false;
    for (int i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted) {
            if (c == QLatin1Char('\\') && i + 1 < exec.size())
                current += exec[++i];
            else if (c == QLatin1Char('"'))
                quoted = false;
            else
                current += c;
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            any = true;
        } else if (c.isSpace()) {
            if (any || !current.isEmpty())
                args << current;
            current.clear();
            any = false;
        } else {
            current += c;
        }
    }
    if (any || !current.isEmpty())
        args << current;
    return args;
}

// The command that opens a file or URL with a desktop application.
QStringList handlerCommand(const QString& desktopId, const QString& argument)
{
    const QString desktopFile = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, desktopId);
    if (desktopFile.isEmpty())
        return {};
    const QString group = QStringLiteral("Desktop Entry");
    QStringList command;
    bool placed = false;
    for (const QString& arg : execArguments(iniValue(desktopFile, group, QStringLiteral("Exec")))) {
        if (arg == QLatin1String("%f") || arg == QLatin1String("%F") || arg == QLatin1String("%u")
            || arg == QLatin1String("%U")) {
            if (!argument.isEmpty())
                command << argument;
            placed = true;
        } else if (arg == QLatin1String("%i") || arg == QLatin1String("%c") || arg == QLatin1String("%k")) {
            continue;
        } else {
            QString plain = arg;
            command << plain.replace(QStringLiteral("%%"), QStringLiteral("%"));
        }
    }
    if (command.isEmpty())
        return {};
    if (!placed && !argument.isEmpty())
        command << argument;
    if (iniValue(desktopFile, group, QStringLiteral("Terminal")) == QLatin1String("true")) {
        const QString terminal = QStandardPaths::findExecutable(QStringLiteral("x-terminal-emulator"));
        if (terminal.isEmpty())
            return {};
        command.prepend(QStringLiteral("-e"));
        command.prepend(terminal);
    }
    return command;
}

bool startDetached(const QStringList& command, const QString& directory)
{
    if (command.isEmpty())
        return false;
    const QString program = QFileInfo(command.first()).isAbsolute()
        ? command.first()
        : QStandardPaths::findExecutable(command.first());
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(program, command.mid(1), directory);
}

bool openWithHandler(const QString& mimeType, const QString& argument, const QString& directory)
{
    const QString id = defaultHandler(mimeType);
    if (id.isEmpty())
        return false;
    return startDetached(handlerCommand(id, argument), directory);
}

// "mailto:x", "http://x": a scheme of two letters or more (a one-letter
// scheme would be a drive).
bool isUrl(const QString& target)
{
    const QUrl url(target, QUrl::StrictMode);
    return url.isValid() && url.scheme().size() > 1 && !url.isLocalFile();
}

} // namespace

bool shellOpen(QWidget*, const ShellRequest& request)
{
    if (script())
        return script()(request);

    if (request.target == kTextEditor)
        return openWithHandler(QStringLiteral("text/plain"), request.parameters, request.directory);

    const QFileInfo file(request.target);
    if (file.exists()) {
        if (file.isFile() && file.isExecutable()) {
            QStringList command{file.absoluteFilePath()};
            if (!request.parameters.isEmpty())
                command << request.parameters;
            return startDetached(command, request.directory);
        }
        const QMimeType mime = QMimeDatabase().mimeTypeForFile(file);
        return openWithHandler(mime.name(), file.absoluteFilePath(), request.directory);
    }
    if (isUrl(request.target)) {
        const QString scheme = QUrl(request.target).scheme().toLower();
        return openWithHandler(QStringLiteral("x-scheme-handler/") + scheme, request.target, request.directory);
    }
    return false;
}

void setShellScript(ShellScript s) { script() = std::move(s); }

} // namespace platform
