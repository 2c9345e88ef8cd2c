#pragma once
// Writes a whole file or nothing: the bytes go to a temporary file beside
// the target, every write, the flush to disk and the close are checked, and
// only then does the temporary file replace the target in one rename. A
// failed save (a full disk, a quota, a file-size limit) therefore never
// leaves a truncated file where a good one stood, and says why.
#include <QByteArray>
#include <QString>

namespace digitizefiles {

// Returns true when the file now holds exactly the bytes. On failure the
// target is untouched and reason (when given) receives the system's words.
bool SaveFileWhole(const QString& path, const QByteArray& bytes, QString* reason = nullptr);

// The words that tell the user a save failed: the file, then the reason.
// A file without a name is called by what it holds (e.g. "the XY file").
QString SaveFailureText(const QString& path, const QString& reason, const QString& what);

// Saves the bytes whole: "" when the file was written, otherwise the words
// of SaveFailureText that tell the user why not.
QString SaveFileOrExplain(const QString& path, const QByteArray& bytes, const QString& what);

} // namespace digitizefiles
