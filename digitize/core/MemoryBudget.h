#pragma once
// How much memory a map image needs once decoded, against what the
// machine can still give: a scan of a few megabytes may declare billions
// of pixels, and decoding it would take the machine's memory.
#include <QByteArray>
#include <QSize>
#include <QString>

namespace memorybudget {

// Four bytes a pixel, as the image is held once decoded; 0 for an
// invalid size.
qint64 DecodedImageBytes(QSize size);

// The memory the system can still give, from the MemAvailable line of
// /proc/meminfo; 0 when it is unknown.
qint64 AvailableBytes();
// The same from the text of such a file.
qint64 AvailableBytesIn(const QByteArray& meminfo);

// An image may be decoded without asking when it takes at most half of
// the available memory; an unknown available memory (0) asks nothing.
bool FitsInHalf(qint64 decodedBytes, qint64 availableBytes);

// "12 MiB" below one gibibyte, "3.4 GiB" from there up.
QString SizeText(qint64 bytes);

} // namespace memorybudget
