#pragma once
// The features of a map kept beside it, in the map's base name with
// ".features": a JSON document of the attribute columns and of every
// feature with its kind, name, vertices (image pixels, as drawn) and
// values. It is read back with the points and the map's other files, and
// saved whole or not at all; the points' own files are not touched.
//
// A file that is not exactly such a document is refused whole, with the
// reason, rather than read in part: saving what was read would otherwise
// lose the rest.
#include "digitize/core/Features.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace featuresfile {

// 16 MiB hold some 400,000 vertices.
constexpr qint64 kMaxFeaturesFileBytes = 16 * 1024 * 1024;

// base + ".features"; empty for an empty path.
QString FileName(const QString& mapPath);

QByteArray Text(const features::FeatureSet& set);
// The set a text holds, or none with the reason.
std::optional<features::FeatureSet> Parse(const QByteArray& text, QString* reason = nullptr);

enum class LoadStatus { Read, Missing, Refused };
// Reads the features of the map at mapPath (only a regular file, at most
// kMaxFeaturesFileBytes); on refusal message says, for the user, why.
LoadStatus Load(const QString& mapPath, features::FeatureSet* set, QString* message = nullptr);

// Saves the features beside the map: "" when saved, otherwise the words
// that tell the user why not. A map that has no features file and no
// feature gets none.
QString Save(const QString& mapPath, const features::FeatureSet& set);

} // namespace featuresfile
