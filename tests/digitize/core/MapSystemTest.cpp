// A map in a grid system: the WGS84 of its points through the engine and
// the converter's catalogue, the exports that carry them (KML, GeoJSON,
// GPX), and the world file, .prj and GDAL side file of its scan.
#include "digitize/core/InfoFile.h"
#include "digitize/core/KmlDocument.h"
#include "digitize/core/MapSystem.h"
#include "digitize/core/PointExports.h"
#include "digitize/core/PointTable.h"
#include "digitize/core/WorldFile.h"
#include "platform/store/Store.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>
#include <fstream>

namespace {

// A Lambert 93 sheet's points and their WGS84 degrees as
// `cs2cs -f %.10f EPSG:2154 EPSG:4326` gives them.
struct Lambert93Point {
    double x, y;
    double longitude, latitude;
};
const Lambert93Point kLambert93[] = {
    {700000, 6600000, 3.0000000000, 46.5000000000},
    {701000, 6608000, 3.0130568009, 46.5720347845},
    {705000, 6605000, 3.0652516215, 46.5450037137},
    {709990, 6600010, 3.1302652201, 46.5000158452},
    {703333, 6609999, 3.0435327030, 46.5900269831},
};
constexpr double kDegreeTolerance = 1e-7;

// A catalogue of the programs' own data in a store of the test's own, with
// a key file beside it.
class MapSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const std::string keyFile = dir.filePath("RegKey.txt").toStdString();
        std::ofstream(keyFile) << "DigitizerTest\r\n";
        store = std::make_shared<regstore::Store>(dir.filePath("store.sqlite").toStdString());
        systems = std::make_unique<mapsystem::MapSystems>(store);
        std::string cause;
        ASSERT_TRUE(systems->Open(keyFile, std::string(MAPTOOLS_BIN_DIR) + "/Tarvik.txt", &cause)) << cause;
    }

    // The Lambert 93 points in a table, with their WGS84 from the engine.
    void FillTable(PointTable& table)
    {
        for (const Lambert93Point& p : kLambert93)
            table.Append(PointTable::MakePoint(calibration::CoordinateType::Meters, "E",
                                               QString::number(p.x, 'f', 0), "N", QString::number(p.y, 'f', 0)));
        table.SetWgs84([this](double x, double y, double* lon, double* lat) {
            mapsystem::LonLat ll;
            if (!systems->ToWgs84("LAMB93", x, y, &ll))
                return false;
            *lon = ll.longitude;
            *lat = ll.latitude;
            return true;
        });
    }

    QTemporaryDir dir;
    std::shared_ptr<regstore::Store> store;
    std::unique_ptr<mapsystem::MapSystems> systems;
};

// Every "lon,lat" pair a text holds under a pattern.
std::vector<std::pair<double, double>> pairsIn(const QString& text, const QString& pattern)
{
    std::vector<std::pair<double, double>> pairs;
    QRegularExpressionMatchIterator it = QRegularExpression(pattern).globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        pairs.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    return pairs;
}

void expectLambert93(const std::vector<std::pair<double, double>>& lonLat, const char* what)
{
    ASSERT_EQ(lonLat.size(), std::size(kLambert93)) << what;
    for (size_t i = 0; i < lonLat.size(); ++i) {
        EXPECT_NEAR(lonLat[i].first, kLambert93[i].longitude, kDegreeTolerance) << what << " point " << i + 1;
        EXPECT_NEAR(lonLat[i].second, kLambert93[i].latitude, kDegreeTolerance) << what << " point " << i + 1;
    }
}

} // namespace

TEST_F(MapSystemTest, TheConvertersCatalogueListsProjectionsAndSystems)
{
    EXPECT_TRUE(systems->Holds("LAMB93"));
    EXPECT_TRUE(systems->IsProjected("LAMB93"));
    EXPECT_FALSE(systems->IsProjected("WGS84"));
    EXPECT_FALSE(systems->Holds("NOSUCH"));
    const std::vector<mapsystem::SystemName> names = systems->Names();
    ASSERT_GT(names.size(), 10u);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(),
                               [](const auto& a, const auto& b) { return a.fullName < b.fullName; }));

    // A second opening finds the catalogue the first one filled.
    mapsystem::MapSystems again(store);
    EXPECT_TRUE(again.Open(dir.filePath("RegKey.txt").toStdString(), dir.filePath("absent.txt").toStdString()));
    EXPECT_TRUE(again.Holds("LAMB93"));
}

TEST_F(MapSystemTest, WithoutKeyFileOrCatalogueThereIsNoSystem)
{
    mapsystem::MapSystems none(std::make_shared<regstore::Store>(dir.filePath("other.sqlite").toStdString()));
    std::string cause;
    EXPECT_FALSE(none.Open(dir.filePath("absent.txt").toStdString(), std::string(), &cause));
    EXPECT_FALSE(cause.empty());
    EXPECT_FALSE(none.Open(dir.filePath("RegKey.txt").toStdString(), dir.filePath("absent.txt").toStdString()));
    mapsystem::LonLat ll;
    EXPECT_FALSE(none.ToWgs84("LAMB93", 700000, 6600000, &ll));
    EXPECT_TRUE(none.Names().empty());
}

TEST_F(MapSystemTest, Lambert93PointsGiveTheWgs84OfProj)
{
    PointTable table;
    FillTable(table);
    std::vector<std::pair<double, double>> shown;
    for (int n = 1; n <= table.Count(); ++n)
        shown.emplace_back(table.CellText(n, PointTable::LongitudeColumn).toDouble(),
                           table.CellText(n, PointTable::LatitudeColumn).toDouble());
    expectLambert93(shown, "table");
    EXPECT_EQ(table.RowTexts().constFirst().size(), PointTable::ColumnCount) << "the XY file keeps its columns";

    const QString kml = QString::fromUtf8(digitizefiles::KmlWgs84DocumentText(table.Wgs84Points()));
    expectLambert93(pairsIn(kml, QStringLiteral("<coordinates>([-0-9.e]+),([-0-9.e]+)</coordinates>")), "KML");
    EXPECT_TRUE(kml.contains(QStringLiteral("<name>Pt 5</name>")));

    std::vector<digitizefiles::ExportPoint> points;
    for (const PointTable::Wgs84Point& p : table.Wgs84Points())
        points.push_back({p.number, p.longitude, p.latitude, table.At(p.number).x, table.At(p.number).y});
    const QString json = QString::fromUtf8(digitizefiles::GeoJsonText(points));
    expectLambert93(pairsIn(json, QStringLiteral("\"coordinates\": \\[([-0-9.e]+), ([-0-9.e]+)\\]")), "GeoJSON");
    EXPECT_TRUE(json.contains(QStringLiteral("\"number\": 4, \"x\": 709990, \"y\": 6600010")));
    const QString gpx = QString::fromUtf8(digitizefiles::GpxText(points));
    std::vector<std::pair<double, double>> latLon = pairsIn(gpx, QStringLiteral("lat=\"([-0-9.e]+)\" lon=\"([-0-9.e]+)\""));
    for (auto& p : latLon)
        std::swap(p.first, p.second);
    expectLambert93(latLon, "GPX");

    // Without a system the points have no WGS84 and the columns stay empty.
    table.SetWgs84({});
    EXPECT_TRUE(table.Wgs84Points().empty());
    EXPECT_EQ(table.CellText(1, PointTable::LongitudeColumn), "");
}

TEST_F(MapSystemTest, TheSystemsWktNamesItsProjectionAndDatum)
{
    const QString esri = QString::fromStdString(systems->Wkt("LAMB93", true));
    EXPECT_TRUE(esri.startsWith(QStringLiteral("PROJCS["))) << esri.toStdString();
    EXPECT_TRUE(esri.contains(QStringLiteral("Lambert_Conformal_Conic"))) << esri.toStdString();
    EXPECT_TRUE(esri.contains(QStringLiteral("700000"))) << esri.toStdString();
    // A system PROJ's database holds is written as that system, so that GIS
    // programs find its code; GDAL's WKT keeps the catalogue's name.
    EXPECT_TRUE(esri.startsWith(QStringLiteral("PROJCS[\"RGF_1993_Lambert_93\""))) << esri.toStdString();
    EXPECT_TRUE(QString::fromStdString(systems->Wkt("LAMB93", false)).contains(QStringLiteral("RGF93 Lambert 93")));
    EXPECT_TRUE(QString::fromStdString(systems->Wkt("WGS84", false)).startsWith(QStringLiteral("GEOGCS[")));
    EXPECT_EQ(systems->Wkt("NOSUCH", true), "");
}

TEST(WorldFile, NamesFollowTheImagesExtension)
{
    const struct {
        const char* image;
        const char* world;
        const char* prj;
    } cases[] = {
        {"/maps/a.jpg", "/maps/a.jgw", "/maps/a.prj"},   {"/maps/a.JPEG", "/maps/a.jgw", "/maps/a.prj"},
        {"/maps/b.png", "/maps/b.pgw", "/maps/b.prj"},   {"/maps/c.tif", "/maps/c.tfw", "/maps/c.prj"},
        {"/maps/d.tiff", "/maps/d.tfw", "/maps/d.prj"},  {"/maps/e.bmp", "/maps/e.bpw", "/maps/e.prj"},
        {"/maps.v2/noext", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(worldfile::WorldFileName(c.image), c.world) << c.image;
        EXPECT_EQ(worldfile::PrjFileName(c.image), c.prj) << c.image;
    }
    EXPECT_EQ(worldfile::AuxFileName("/maps/a.jpg"), "/maps/a.jpg.aux.xml");
}

TEST(WorldFile, LinesPlaceTheCentreOfTheTopLeftPixel)
{
    // A sheet of 1000 x 500 pixels, 10 m a pixel across, 20 m down.
    const worldfile::GeoTransform t = worldfile::FromEdges({700000, 710000, 6610000, 6600000}, 1000, 500);
    EXPECT_EQ(worldfile::WorldFileText(t), QByteArray("10\n0\n0\n-20\n700005\n6609990\n"));
    EXPECT_EQ(t.Map({1000, 500}), QPointF(710000, 6600000));
    EXPECT_TRUE(worldfile::AuxFileText(QStringLiteral("PROJCS[\"a&b\"]"))
                    .contains("<SRS>PROJCS[&quot;a&amp;b&quot;]</SRS>"));
}

TEST(InfoFileSystem, ASystemIsAnEleventhLineAndNoneWritesTheTenOfBefore)
{
    infofile::MapInfo info;
    info.option1 = true;
    info.mapPath = QStringLiteral("/m/a.jpg");
    info.xLeft = QStringLiteral("1");
    const QByteArray ten = infofile::InfoFileText(info);
    EXPECT_EQ(ten.count("\r\n"), 10);
    info.system = QStringLiteral("LAMB93");
    const QByteArray eleven = infofile::InfoFileText(info);
    EXPECT_EQ(eleven, ten + "LAMB93\r\n");

    QTemporaryDir dir;
    const QString path = dir.filePath("a.info");
    ASSERT_TRUE(infofile::WriteInfoFile(path, info));
    infofile::MapInfo back;
    ASSERT_TRUE(infofile::ReadInfoFile(path, &back));
    EXPECT_EQ(back.system, "LAMB93");
    info.system.clear();
    ASSERT_TRUE(infofile::WriteInfoFile(path, info));
    ASSERT_TRUE(infofile::ReadInfoFile(path, &back));
    EXPECT_EQ(back.system, "");
}
