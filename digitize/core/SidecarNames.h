#pragma once
// Names of the files that belong to a map image: its path less the last
// four characters (the extension with its dot, for a three-letter one),
// followed by the sidecar's extension. The cut never reaches into the name
// before its extension nor into the folder: a shorter extension goes alone
// and a name without one is kept whole, so that every sidecar lies beside
// its own map.
#include <QString>

namespace sidecar {

// Empty for an empty path.
QString Base(const QString& mapPath);

QString XyFileName(const QString& mapPath);   // base + ".txt"
QString InfoFileName(const QString& mapPath); // base + ".info"
QString KmlFileName(const QString& mapPath);  // base + ".kml"

} // namespace sidecar
