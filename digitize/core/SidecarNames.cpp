#include "SidecarNames.h"

namespace sidecar {

namespace {

// Characters dropped from the end of the image path, whatever they are.
constexpr int kDroppedCharacters = 4;

QString withExtension(const QString& mapPath, const char* extension)
{
    if (mapPath.size() < kDroppedCharacters)
        return QString();
    return Base(mapPath) + QLatin1String(extension);
}

} // namespace

QString Base(const QString& mapPath)
{
    if (mapPath.size() < kDroppedCharacters)
        return QString();
    return mapPath.chopped(kDroppedCharacters);
}

QString XyFileName(const QString& mapPath) { return withExtension(mapPath, ".txt"); }
QString InfoFileName(const QString& mapPath) { return withExtension(mapPath, ".info"); }
QString KmlFileName(const QString& mapPath) { return withExtension(mapPath, ".kml"); }

} // namespace sidecar
