// The georeferenced GeoTIFF: warped, in place or with its points, it
// carries the system, tiles, compression and overviews, and its dots lie
// where the fit puts them; a cancelled or failed write leaves no file
// behind and keeps the one it was to replace.
#include "digitize/core/GeoTiffWriter.h"

#include "DotScan.h"

#include <gdal.h>
#include <gtest/gtest.h>
#include <ogr_srs_api.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cmath>

using geotiff::Placement;
using georef::Method;

namespace {

const QList<QPointF> kDots = {{100.5, 80.5}, {250.5, 300.5}, {420.5, 120.5}, {520.5, 330.5}, {330.5, 200.5}};

// A 600 x 400 pixel sheet of some 2.5 m a pixel, slightly bent.
QPointF sheet(QPointF p)
{
    const double u = p.x() / 600, v = p.y() / 400;
    return QPointF(650000 + 2.5 * p.x() + 0.2 * p.y() + 9 * u * u - 6 * u * v,
                   6800000 + 0.1 * p.x() - 2.5 * p.y() + 7 * v * v + 5 * u * v);
}

QList<controlpoints::ControlPoint> controlPoints()
{
    QList<controlpoints::ControlPoint> points;
    for (const QPointF& p : QList<QPointF>{{20, 20}, {300, 15}, {580, 25}, {585, 200}, {575, 385}, {300, 390},
                                           {15, 380}, {25, 200}, {160, 250}, {450, 260}})
        points.push_back({p, sheet(p)});
    return points;
}

struct Fixture {
    QTemporaryDir dir;
    geotiff::Request request;
    Fixture()
    {
        request.source = dir.filePath(QStringLiteral("sheet.png"));
        request.target = dir.filePath(QStringLiteral("sheet.tif"));
        request.system = QStringLiteral("EPSG:2154");
        request.points = controlPoints();
        dotscan::Scan(600, 400, kDots).save(request.source);
    }
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
};

} // namespace

TEST(GeoTiffWriter, EachPlacementGivesATiledCompressedGeoTiffInItsSystem)
{
    struct Case {
        Placement placement;
        Method method;
    } const cases[] = {
        {Placement::Warped, Method::Polynomial2},
        {Placement::Warped, Method::Projective},
        {Placement::Warped, Method::ThinPlateSpline},
        {Placement::InPlace, Method::Affine},
        {Placement::WithControlPoints, Method::Polynomial2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.placement) * 10 + int(c.method));
        Fixture f;
        f.request.placement = c.placement;
        f.request.method = c.method;
        double last = -1;
        bool forward = true;
        const geotiff::Outcome outcome = geotiff::Write(f.request, [&](double done) {
            forward = forward && done >= last;
            last = done;
            return true;
        });
        ASSERT_TRUE(outcome.written) << outcome.reason.toStdString();
        EXPECT_TRUE(forward);
        EXPECT_DOUBLE_EQ(last, 1.0);
        EXPECT_EQ(f.files(), QStringList({QStringLiteral("sheet.png"), QStringLiteral("sheet.tif")}));

        GDALDatasetH out = GDALOpen(QFile::encodeName(f.request.target).constData(), GA_ReadOnly);
        ASSERT_NE(out, nullptr);
        GDALRasterBandH band = GDALGetRasterBand(out, 1);
        int blockX = 0, blockY = 0;
        GDALGetBlockSize(band, &blockX, &blockY);
        EXPECT_EQ(blockX, 256);
        EXPECT_EQ(blockY, 256);
        EXPECT_STREQ(GDALGetMetadataItem(out, "COMPRESSION", "IMAGE_STRUCTURE"), "DEFLATE");
        EXPECT_GE(GDALGetOverviewCount(band), 1);

        const bool withPoints = c.placement == Placement::WithControlPoints;
        OGRSpatialReferenceH srs = withPoints ? GDALGetGCPSpatialRef(out) : GDALGetSpatialRef(out);
        ASSERT_NE(srs, nullptr);
        EXPECT_STREQ(OSRGetAuthorityCode(srs, nullptr), "2154");
        if (withPoints) {
            EXPECT_EQ(GDALGetGCPCount(out), f.request.points.size());
            EXPECT_EQ(GDALGetGCPs(out)[3].dfGCPX, f.request.points[3].map.x());
            GDALClose(out);
            continue;
        }
        const georef::Transformation fit = georef::Transformation::Fit(c.method, f.request.points);
        dotscan::ExpectDotsWhereTheFitPutsThem(out, fit, kDots);
        GDALClose(out);
    }
}

TEST(GeoTiffWriter, APaletteScanKeepsItsColoursWhenWarped)
{
    Fixture f;
    QImage scan(600, 400, QImage::Format_Indexed8);
    scan.setColorTable({qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(255, 255, 255)});
    for (int y = 0; y < scan.height(); ++y)
        for (int x = 0; x < scan.width(); ++x)
            scan.setPixel(x, y, (x / 40 + y / 40) % 2 ? 3 : 0); // black and white squares only
    ASSERT_TRUE(scan.save(f.request.source));
    f.request.method = Method::Polynomial2;
    ASSERT_TRUE(geotiff::Write(f.request).written);
    GDALDatasetH out = GDALOpen(QFile::encodeName(f.request.target).constData(), GA_ReadOnly);
    ASSERT_NE(out, nullptr);
    EXPECT_NE(GDALGetRasterColorTable(GDALGetRasterBand(out, 1)), nullptr);
    dotscan::Band band;
    ASSERT_TRUE(dotscan::Read(out, &band));
    GDALClose(out);
    int blended = 0;
    for (float v : band.values)
        blended += v != 0 && v != 3;
    EXPECT_EQ(blended, 0) << "colour numbers between black and white were made up";
}

TEST(GeoTiffWriter, ACancelledOrFailedWriteLeavesNoFileAndKeepsThePreviousOne)
{
    struct Case {
        const char* what;
        double cancelAt; // 2: never
        QString system;
        bool cancelled;
        const char* reasonHolds;
    } const cases[] = {
        {"cancelled at once", 0, QStringLiteral("EPSG:2154"), true, ""},
        {"cancelled while warping", 0.3, QStringLiteral("EPSG:2154"), true, ""},
        {"cancelled at the overviews", 0.9, QStringLiteral("EPSG:2154"), true, ""},
        {"an unknown system", 2, QStringLiteral("EPSG:99999999"), false, "not one GDAL knows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.request.method = Method::Polynomial2;
        f.request.system = c.system;
        QFile previous(f.request.target);
        ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
        previous.write("the previous GeoTIFF");
        previous.close();
        const geotiff::Outcome outcome =
            geotiff::Write(f.request, [&](double done) { return done < c.cancelAt; });
        EXPECT_FALSE(outcome.written);
        EXPECT_EQ(outcome.cancelled, c.cancelled);
        EXPECT_TRUE(outcome.reason.contains(QLatin1String(c.reasonHolds))) << outcome.reason.toStdString();
        EXPECT_EQ(f.files(), QStringList({QStringLiteral("sheet.png"), QStringLiteral("sheet.tif")}));
        ASSERT_TRUE(previous.open(QIODevice::ReadOnly));
        EXPECT_EQ(previous.readAll(), "the previous GeoTIFF");
    }
    Fixture f;
    f.request.target = f.dir.filePath(QStringLiteral("no such folder/sheet.tif"));
    const geotiff::Outcome outcome = geotiff::Write(f.request);
    EXPECT_FALSE(outcome.written);
    EXPECT_TRUE(outcome.reason.contains(QLatin1String("could not be created"))) << outcome.reason.toStdString();
}
