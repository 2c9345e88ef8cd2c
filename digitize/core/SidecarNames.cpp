#include "SidecarNames.h"

namespace sidecar {

namespace {

// Characters the rule drops from the end of the image path: a three-letter
// extension with its dot.
constexpr int kDroppedCharacters = 4;

QString withExtension(const QString& mapPath, const char* extension)
{
    const QString base = Base(mapPath);
    return base.isEmpty() ? QString() : base + QLatin1String(extension);
}

} // namespace

QString Base(const QString& mapPath)
{
    if (mapPath.isEmpty())
        return QString();
    const qsizetype nameStart = mapPath.lastIndexOf(QLatin1Char('/')) + 1;
    const qsizetype dot = mapPath.lastIndexOf(QLatin1Char('.'));
    // A name without an extension (a leading dot marks a hidden file, not
    // one) keeps all of it: cutting would reach other maps' names or the
    // folder.
    if (dot <= nameStart)
        return mapPath;
    // The four characters go as long as they lie within the extension, as
    // files saved before expect ("alps.jpeg" gives "alps..txt"); a shorter
    // extension goes alone, so that the name itself is never cut.
    const qsizetype cut = mapPath.size() - kDroppedCharacters;
    return mapPath.left(cut >= dot ? cut : dot);
}

QString XyFileName(const QString& mapPath) { return withExtension(mapPath, ".txt"); }
QString InfoFileName(const QString& mapPath) { return withExtension(mapPath, ".info"); }
QString KmlFileName(const QString& mapPath) { return withExtension(mapPath, ".kml"); }

} // namespace sidecar
