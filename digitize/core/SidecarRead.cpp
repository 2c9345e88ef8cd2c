#include "SidecarRead.h"

#include "numbers/NumberText.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sidecar {

namespace {

constexpr qint64 kBytesPerMiB = 1024 * 1024;

QString SizeLimitText(qint64 limit)
{
    return QString::fromStdString(numtext::Integer(limit / kBytesPerMiB)) + QStringLiteral(" MiB");
}

} // namespace

ReadStatus ReadSidecar(const QString& path, qint64 limit, QByteArray* bytes, QString* reason, Overflow overflow)
{
    bytes->clear();
    auto refuse = [reason](const QString& why) {
        if (reason)
            *reason = why;
        return ReadStatus::Refused;
    };
    if (path.isEmpty())
        return ReadStatus::Missing;
    // Non-blocking, so that a pipe put there cannot hold the open; the type
    // is then judged on what was opened, not on the name.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return ReadStatus::Missing;
        return refuse(QString::fromLocal8Bit(std::strerror(errno)));
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return refuse(QStringLiteral("it is not a regular file"));
    }
    const QString tooLarge = QStringLiteral("it is larger than ") + SizeLimitText(limit);
    const bool refuseLonger = overflow == Overflow::Refuse;
    if (refuseLonger && st.st_size > limit) {
        ::close(fd);
        return refuse(tooLarge);
    }
    // Read to the limit and one byte past it: a file that grew meanwhile
    // is refused too.
    bytes->reserve(qsizetype(std::min<qint64>(st.st_size, limit)));
    char chunk[64 * 1024];
    int error = 0;
    while (bytes->size() <= limit) {
        const qint64 want = std::min<qint64>(qint64(sizeof chunk), limit + 1 - bytes->size());
        const ssize_t n = ::read(fd, chunk, std::size_t(want));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            error = errno;
        if (n <= 0)
            break;
        bytes->append(chunk, qsizetype(n));
    }
    ::close(fd);
    if (error == 0 && !refuseLonger && bytes->size() > limit)
        bytes->truncate(qsizetype(limit));
    if (error != 0 || bytes->size() > limit) {
        bytes->clear();
        return refuse(error != 0 ? QString::fromLocal8Bit(std::strerror(error)) : tooLarge);
    }
    return ReadStatus::Read;
}

QString ReadRefusedText(const QString& path, const QString& reason)
{
    return path + QStringLiteral(" was not read: ") + reason + QLatin1Char('.');
}

} // namespace sidecar
