// The map's points and features written through GDAL, read back by GDAL's
// own ogrinfo (every feature, attribute and the system) and, for the
// GeoPackage, copied by ogr2ogr without loss.
#include "digitize/core/FeatureExport.h"
#include "digitize/core/Lambert93Sheet.h"
#include "support/MissingTool.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

using features::ColumnType;
using features::Feature;
using features::FeatureSet;
using features::Kind;

namespace {

QPointF pixelOf(double e, double n) { return Lambert93Sheet::PixelOf(e, n); }

// What the map holds: two numbered points, a road, a parcel, a well, and
// an unfinished line that no export writes.
FeatureSet drawing()
{
    FeatureSet set;
    set.columns = {{"owner", ColumnType::Text}, {"width", ColumnType::Number}};
    set.features.push_back({Kind::Line, "Route \"N7\"",
                            {pixelOf(700000, 6600000), pixelOf(701200, 6600800), pixelOf(702500, 6600900)},
                            {"Štěpán", "7.25"}});
    set.features.push_back({Kind::Polygon, "lot 12",
                            {pixelOf(700100, 6600100), pixelOf(700450, 6600080), pixelOf(700470, 6600390)},
                            {"commune", ""}});
    set.features.push_back({Kind::Point, "well", {pixelOf(704000, 6601000)}, {"", "-3"}});
    set.features.push_back({Kind::Line, "unfinished", {pixelOf(704500, 6601500)}, {"", ""}});
    return set;
}

// The road's vertices in WGS84 degrees by `cs2cs -f %.12f EPSG:2154 EPSG:4326`.
const double kRoadWgs84[][2] = {{3.000000000000, 46.500000000000},
                                {3.015649529480, 46.507202523645},
                                {3.032603723468, 46.508099395620}};
// GeoJSON keeps 7 decimals of a degree (1 cm).
constexpr double kDegreeTolerance = 1e-7;

// What ogrinfo prints of every layer of the files; empty when it fails.
QString ogrinfoText(const QString& ogrinfo, const QStringList& files)
{
    QString text;
    for (const QString& file : files) {
        QProcess p;
        p.start(ogrinfo, {"-ro", "-al", file});
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return QString();
        text += QString::fromUtf8(p.readAllStandardOutput());
    }
    return text;
}

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
}

class FeatureExportTools : public Lambert93Sheet {
protected:
    void SetUp() override
    {
        ogrinfo = QStandardPaths::findExecutable("ogrinfo");
        ogr2ogr = QStandardPaths::findExecutable("ogr2ogr");
        if (ogrinfo.isEmpty() || ogr2ogr.isEmpty())
            SKIP_WITHOUT("ogrinfo");
        Lambert93Sheet::SetUp();
        ASSERT_EQ(map.Capture(pixelOf(703000, 6601000)), MapModel::CaptureResult::Captured);
        ASSERT_EQ(map.Capture(pixelOf(703500, 6601200)), MapModel::CaptureResult::Captured);
    }

    QString ogrinfo, ogr2ogr;
};

} // namespace


TEST_F(FeatureExportTools, EveryFormatReadsBackWithItsFeaturesAttributesAndSystem)
{
    QString why;
    int unfinished = 0;
    const auto data = featureexport::MapExportData(drawing(), map, systems.get(), &why, &unfinished);
    ASSERT_TRUE(data) << why.toStdString();
    EXPECT_EQ(unfinished, 1);

    const QString lambert = QStringLiteral("RGF93.Lambert.93");
    const QString wgs84 = QStringLiteral("GEOGCRS[\"WGS 84\"");
    const struct {
        const char* file;
        QStringList read; // the files ogrinfo reads
        QString system;   // a pattern of the system's WKT; "" for none
        bool attributes;  // the format keeps names and attribute values
        bool degrees;     // WGS84 longitudes and latitudes
    } cases[] = {
        {"sheet.gpkg", {"sheet.gpkg"}, lambert, true, false},
        {"sheet.shp", {"sheet_points.shp", "sheet_lines.shp", "sheet_polygons.shp"}, lambert, true, false},
        {"sheet.dxf", {"sheet.dxf"}, "", false, false},
        {"sheet.geojson", {"sheet.geojson"}, QRegularExpression::escape(wgs84), true, true},
        {"sheet.kml", {"sheet.kml"}, QRegularExpression::escape(wgs84), true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = dir.filePath(c.file);
        const QString error = featureexport::Export(path, *featureexport::FormatOfPath(path), *data);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        QStringList files;
        for (const QString& f : c.read)
            files << dir.filePath(f);
        if (QString(c.file).endsWith(".shp")) {
            EXPECT_EQ(featureexport::ShapefilePaths(path, *data), files);
        }
        const QString text = ogrinfoText(ogrinfo, files);
        ASSERT_FALSE(text.isEmpty());

        // Two numbered points, the well, the road and the parcel.
        EXPECT_EQ(text.count(QRegularExpression("^OGRFeature\\(", QRegularExpression::MultilineOption)), 5) << text.toStdString();
        if (c.system.isEmpty())
            EXPECT_TRUE(text.contains("Layer SRS WKT:\n(unknown)"));
        else
            EXPECT_TRUE(text.contains(QRegularExpression(c.system))) << text.toStdString();
        if (c.attributes) {
            for (const char* name : {"Pt 1", "Pt 2", "well", "Route \"N7\"", "lot 12"})
                EXPECT_TRUE(text.contains(QRegularExpression(QString("[nN]ame \\(String\\) = ") + QRegularExpression::escape(name) + "\n")))
                    << name;
            EXPECT_TRUE(text.contains("owner (String) = Štěpán\n"));
            EXPECT_TRUE(text.contains("owner (String) = commune\n"));
            EXPECT_TRUE(text.contains(QRegularExpression("width \\(Real\\) = 7\\.250*\n")));
            EXPECT_TRUE(text.contains(QRegularExpression("width \\(Real\\) = -3(\\.0*)?\n")));
        } else {
            for (const char* layer : {"points", "lines", "polygons"})
                EXPECT_TRUE(text.contains(QString("Layer (String) = ") + layer + "\n")) << layer;
        }

        const QRegularExpressionMatch road = QRegularExpression("LINESTRING \\(([^)]*)\\)").match(text);
        ASSERT_TRUE(road.hasMatch());
        const QStringList vertices = road.captured(1).split(',');
        ASSERT_EQ(vertices.size(), 3);
        for (int v = 0; v < 3; ++v) {
            const QStringList xy = vertices[v].split(' ');
            ASSERT_EQ(xy.size(), 2);
            if (c.degrees) {
                EXPECT_NEAR(xy[0].toDouble(), kRoadWgs84[v][0], kDegreeTolerance);
                EXPECT_NEAR(xy[1].toDouble(), kRoadWgs84[v][1], kDegreeTolerance);
            } else {
                const QPointF expected = *map.MapOf(drawing().features[0].vertices[std::size_t(v)]);
                EXPECT_EQ(xy[0].toDouble(), expected.x());
                EXPECT_EQ(xy[1].toDouble(), expected.y());
            }
        }
        // The parcel is a closed ring (an outline, in DXF).
        EXPECT_TRUE(text.contains(QRegularExpression(
            "(POLYGON \\(\\(700100 6600100,.*,700100 6600100\\)\\))|(POLYGON \\(\\(3.0013\\d* 46.5009\\d*,.*,3.0013\\d* 46.5009\\d*\\)\\))|(LINESTRING \\(700100 6600100,.*,700100 6600100\\))")))
            << text.toStdString();
    }
    // Only the exports are left in the folder: no part files.
    for (const QString& name : entries(dir.path()))
        EXPECT_FALSE(name.startsWith('.')) << name.toStdString();
}

TEST_F(FeatureExportTools, GeoPackageRoundTripsThroughOgr2ogr)
{
    QString why;
    const auto data = featureexport::MapExportData(drawing(), map, systems.get(), &why);
    ASSERT_TRUE(data) << why.toStdString();
    const QString original = dir.filePath("sheet.gpkg");
    const QString copy = dir.filePath("copy.gpkg");
    ASSERT_EQ(featureexport::Export(original, featureexport::Format::GeoPackage, *data), QString());
    ASSERT_EQ(QProcess::execute(ogr2ogr, {"-f", "GPKG", copy, original}), 0);
    // Everything ogrinfo says of the layers, their system, fields and
    // features, but the file's own name.
    auto described = [this](const QString& file) {
        return ogrinfoText(ogrinfo, {file}).remove(QFileInfo(file).fileName());
    };
    const QString before = described(original);
    ASSERT_FALSE(before.isEmpty());
    EXPECT_EQ(described(copy).toStdString(), before.toStdString());
}

// A failed export leaves nothing: no part file, and the file that stood at
// the target as it was.
TEST_F(FeatureExportTools, AFailedExportLeavesNothing)
{
    QString why;
    const auto data = featureexport::MapExportData(drawing(), map, systems.get(), &why);
    ASSERT_TRUE(data);
    featureexport::ExportData noWgs84 = *data;
    noWgs84.wgs84Of = {};
    featureexport::ExportData lostVertex = *data;
    lostVertex.wgs84Of = [](QPointF m) -> std::optional<mapsystem::LonLat> {
        if (m.x() == 702500) // the road's last vertex, after the points were written
            return std::nullopt;
        return mapsystem::LonLat{3, 46.5};
    };
    featureexport::ExportData nothing;

    const QString folder = dir.filePath("out");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString kml = QDir(folder).filePath("sheet.kml");
    {
        QFile f(kml);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("previous");
    }
    ASSERT_TRUE(QDir().mkpath(QDir(folder).filePath("taken.gpkg")));
    const struct {
        const char* what;
        QString path;
        featureexport::Format format;
        const featureexport::ExportData& data;
        QString reason;
    } cases[] = {
        {"nothing to export", kml, featureexport::Format::Kml, nothing, "there is nothing to export"},
        {"WGS84 of a map without a system", kml, featureexport::Format::Kml, noWgs84,
         "the format holds WGS84 and the map has no grid system"},
        {"a vertex without WGS84", kml, featureexport::Format::Kml, lostVertex,
         "a vertex of \"Route \"N7\"\" has no WGS84"},
        {"a folder in the way", QDir(folder).filePath("taken.gpkg"), featureexport::Format::GeoPackage, *data,
         "a folder of that name is in the way"},
        {"a parent that is a file", kml + "/sheet.gpkg", featureexport::Format::GeoPackage, *data, "Not a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(featureexport::Export(c.path, c.format, c.data).toStdString(),
                  ("Unable to export " + c.path + ": " + c.reason).toStdString());
        EXPECT_EQ(entries(folder), QStringList({"sheet.kml", "taken.gpkg"}));
        QFile f(kml);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("previous"));
    }
    // The same export with every vertex known replaces the file, through a
    // link to it too.
    const QString link = dir.filePath("link.kml");
    ASSERT_TRUE(QFile::link(kml, link));
    ASSERT_EQ(featureexport::Export(link, featureexport::Format::Kml, *data), QString());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ogrinfoText(ogrinfo, {kml}).count("OGRFeature("), 5);
}
