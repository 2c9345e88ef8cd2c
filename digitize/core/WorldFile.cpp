#include "WorldFile.h"

#include "numbers/NumberText.h"

#include <QFileInfo>
#include <QStringList>

namespace worldfile {

namespace {

// A world file places the centre of a pixel, half a pixel in from its corner.
constexpr double kPixelCentre = 0.5;

QString withoutExtension(const QString& imagePath, const QString& suffix)
{
    return imagePath.left(imagePath.size() - suffix.size() - 1);
}

} // namespace

QPointF GeoTransform::Map(QPointF pixel) const
{
    return {c + a * pixel.x() + b * pixel.y(), f + d * pixel.x() + e * pixel.y()};
}

GeoTransform FromEdges(const calibration::Edges& edges, double widthPixels, double heightPixels)
{
    GeoTransform t;
    t.a = (edges.right - edges.left) / widthPixels;
    t.b = 0;
    t.c = edges.left;
    t.d = 0;
    t.e = (edges.bottom - edges.top) / heightPixels;
    t.f = edges.top;
    return t;
}

QString WorldFileName(const QString& imagePath)
{
    const QString suffix = QFileInfo(imagePath).suffix();
    if (suffix.size() < 2)
        return QString();
    return withoutExtension(imagePath, suffix) + QLatin1Char('.') + suffix.front().toLower()
           + suffix.back().toLower() + QLatin1Char('w');
}

QString PrjFileName(const QString& imagePath)
{
    const QString suffix = QFileInfo(imagePath).suffix();
    if (suffix.isEmpty())
        return QString();
    return withoutExtension(imagePath, suffix) + QStringLiteral(".prj");
}

QString AuxFileName(const QString& imagePath)
{
    return imagePath.isEmpty() ? QString() : imagePath + QStringLiteral(".aux.xml");
}

QByteArray WorldFileText(const GeoTransform& t)
{
    const QPointF centre = t.Map({kPixelCentre, kPixelCentre});
    QByteArray text;
    for (double value : {t.a, t.d, t.b, t.e, centre.x(), centre.y()})
        text += QByteArray::fromStdString(numtext::Shortest(value)) + '\n';
    return text;
}

QByteArray AuxFileText(const QString& wkt)
{
    return (QStringLiteral("<PAMDataset>\n  <SRS>") + wkt.toHtmlEscaped() + QStringLiteral("</SRS>\n</PAMDataset>\n"))
        .toUtf8();
}

} // namespace worldfile
