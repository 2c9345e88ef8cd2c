#pragma once
// Names of the files that belong to a map image: its path less the last
// four characters (the extension with its dot, for a three-letter one),
// followed by the sidecar's extension.
#include <QString>

namespace sidecar {

// Empty when the path is shorter than four characters.
QString Base(const QString& mapPath);

QString XyFileName(const QString& mapPath);   // base + ".txt"
QString InfoFileName(const QString& mapPath); // base + ".info"
QString KmlFileName(const QString& mapPath);  // base + ".kml"

} // namespace sidecar
