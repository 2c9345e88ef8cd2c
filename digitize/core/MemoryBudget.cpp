#include "MemoryBudget.h"

#include "numbers/NumberText.h"

#include <QFile>
#include <QList>

namespace memorybudget {

namespace {

constexpr qint64 kBytesPerPixel = 4;
constexpr qint64 kMiB = qint64(1) << 20;
constexpr qint64 kGiB = qint64(1) << 30;
constexpr qint64 kKiB = 1024; // the unit of /proc/meminfo's "kB"

} // namespace

qint64 DecodedImageBytes(QSize size)
{
    if (!size.isValid())
        return 0;
    return qint64(size.width()) * qint64(size.height()) * kBytesPerPixel;
}

qint64 AvailableBytesIn(const QByteArray& meminfo)
{
    static const QByteArray kKey("MemAvailable:");
    for (const QByteArray& line : meminfo.split('\n')) {
        if (!line.startsWith(kKey))
            continue;
        const QByteArray rest = line.mid(kKey.size());
        const numtext::LeadingInteger kib = numtext::ReadLeadingInteger(std::string_view(rest.constData(), size_t(rest.size())));
        if (kib.length == 0 || !kib.inRange || kib.value <= 0 || kib.value > qint64(1) << 40)
            return 0;
        return kib.value * kKiB;
    }
    return 0;
}

qint64 AvailableBytes()
{
    QFile file(QStringLiteral("/proc/meminfo"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return AvailableBytesIn(file.readAll());
}

bool FitsInHalf(qint64 decodedBytes, qint64 availableBytes)
{
    return availableBytes <= 0 || decodedBytes <= availableBytes / 2;
}

QString SizeText(qint64 bytes)
{
    if (bytes < kGiB) {
        const qint64 mib = (bytes + kMiB / 2) / kMiB;
        return QString::fromStdString(numtext::Fixed(double(mib), 0)) + QStringLiteral(" MiB");
    }
    return QString::fromStdString(numtext::Fixed(double(bytes) / double(kGiB), 1)) + QStringLiteral(" GiB");
}

} // namespace memorybudget
