#include "SaveFile.h"

#include <QFileInfo>
#include <QSaveFile>

namespace digitizefiles {

bool SaveFileWhole(const QString& path, const QByteArray& bytes, QString* reason)
{
    auto fail = [reason](const QString& why) {
        if (reason)
            *reason = why;
        return false;
    };
    if (path.isEmpty())
        return fail(QStringLiteral("no file name"));
    // QSaveFile would write its temporary file and then fail on the rename;
    // saying so at once gives a clearer reason.
    if (QFileInfo(path).isDir())
        return fail(QStringLiteral("a folder of that name is in the way"));

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    if (file.write(bytes) != bytes.size()) {
        QString why = file.errorString();
        file.cancelWriting();
        return fail(why);
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

QString SaveFailureText(const QString& path, const QString& reason, const QString& what)
{
    if (path.isEmpty())
        return QStringLiteral("Unable to save ") + what + QStringLiteral(": no file name");
    const QString why = reason.isEmpty() ? QStringLiteral("the file could not be written") : reason;
    return QStringLiteral("Unable to save ") + path + QStringLiteral(": ") + why;
}

QString SaveFileOrExplain(const QString& path, const QByteArray& bytes, const QString& what)
{
    QString reason;
    if (SaveFileWhole(path, bytes, &reason))
        return QString();
    return SaveFailureText(path, reason, what);
}

} // namespace digitizefiles
