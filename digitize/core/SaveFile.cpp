#include "SaveFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace digitizefiles {

namespace {

QString SystemWords(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The permissions a new file gets here: the usual 0666 less the umask.
mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Writes all the bytes to fd; false with errno set when any write fails.
bool WriteAll(int fd, const QByteArray& bytes)
{
    const char* at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, at, std::size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        at += n;
        left -= n;
    }
    return true;
}

} // namespace

bool SaveFileWhole(const QString& path, const QByteArray& bytes, QString* reason)
{
    auto fail = [reason](const QString& why) {
        if (reason)
            *reason = why;
        return false;
    };
    if (path.isEmpty())
        return fail(QStringLiteral("no file name"));
    const QFileInfo info(path);
    // Saying so at once gives a clearer reason than the rename would.
    if (info.isDir())
        return fail(QStringLiteral("a folder of that name is in the way"));
    // A link is followed, so that the file it leads to gets the bytes.
    const QString target = info.isSymLink() && info.exists() ? info.canonicalFilePath() : path;
    const QByteArray targetName = QFile::encodeName(target);

    // Every step is checked by hand: a full disk or a file-size limit can
    // refuse the last bytes, and the file that stood there must stay whole.
    QByteArray temporary = targetName + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return fail(SystemWords(errno));
    struct stat existing;
    const mode_t mode = ::stat(targetName.constData(), &existing) == 0 ? existing.st_mode & 07777 : NewFileMode();
    bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temporary.constData(), targetName.constData()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temporary.constData());
        return fail(SystemWords(error));
    }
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
