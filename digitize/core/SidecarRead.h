#pragma once
// Reading a map's sidecar files back: only a regular file is read, and no
// more of it than such a file can sensibly hold, so that a pipe, a device
// or a huge file put in a sidecar's place neither holds the window nor
// takes the machine's memory.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace sidecar {

// The most a sidecar may hold. A points file of 16 MiB has some 300,000
// rows; a control-points file of 1 MiB some 20,000 points.
constexpr qint64 kMaxPointsFileBytes = 16 * 1024 * 1024; // XY .txt and .positions
constexpr qint64 kMaxControlPointsFileBytes = 1024 * 1024; // .gcp

enum class ReadStatus {
    Read,    // *bytes holds the whole file
    Missing, // there is no such file: the map has none yet
    Refused, // not read; *reason says why, for the user
};

// What a file longer than the limit gives.
enum class Overflow {
    Refuse,   // nothing: the file is refused
    Truncate, // its first limit bytes
};

// Reads the file at path when it is a regular file: whole when it holds at
// most limit bytes, otherwise as overflow says.
ReadStatus ReadSidecar(const QString& path, qint64 limit, QByteArray* bytes, QString* reason = nullptr,
                       Overflow overflow = Overflow::Refuse);

// The words that tell the user a sidecar was not read: the file, then why.
QString ReadRefusedText(const QString& path, const QString& reason);

} // namespace sidecar
