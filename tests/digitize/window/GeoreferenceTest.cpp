// A map in a grid system through the window: a Lambert 93 sheet whose
// points get their WGS84 columns, whose KML, GeoJSON and GPX are read by
// GDAL's ogrinfo with every point, and whose scan GDAL opens in place from
// the world file and the system's WKT (gdalinfo, gdaltransform). A map
// without a system writes the files it wrote before choosing one.
#include "ToolOutput.h"
#include "digitize/window/Form1.h"
#include "digitize/window/UserInput.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Shell.h"
#include "platform/ui/Twips.h"
#include "support/MissingTool.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <fstream>
#include <memory>
#include <optional>

namespace {

// The sheet: 1000 x 800 pixels, 10 m a pixel, its top-left corner at
// (700000, 6608000) in Lambert 93.
constexpr int kWidth = 1000;
constexpr int kHeight = 800;
constexpr double kMetresPerPixel = 10;
const QStringList kEdges = {"700000", "710000", "6608000", "6600000"};
const QPoint kClicks[] = {{100, 200}, {500, 400}, {999, 1}, {3, 797}, {640, 123}};

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class Georeference : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        mapPath = dir.filePath("sheet.jpg");
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        image.fill(Qt::white);
        ASSERT_TRUE(image.save(mapPath, "JPG"));
        keyFile = dir.filePath("RegKey.txt").toStdString();
        std::ofstream(keyFile) << "DigitizerGeoreferenceTest\r\n";

        platform::setFileScript([this](const platform::FileRequest&) { return platform::FileChoice{true, mapPath}; });
        platform::setMessageScript([this](const platform::MessageRequest& r) {
            messages << r.text;
            return r.buttons == platform::MessageButtons::Ok ? platform::MessageAnswer::Ok
                                                             : platform::MessageAnswer::No;
        });
        platform::setShellScript([](const platform::ShellRequest&) { return true; });
    }

    void TearDown() override
    {
        platform::setFileScript({});
        platform::setMessageScript({});
        platform::setShellScript({});
    }

    // The window on the sheet, the catalogue read, the edges typed and the
    // points captured.
    std::unique_ptr<Form1> digitizeSheet(const QString& system)
    {
        auto form = std::make_unique<Form1>();
        form->SetAppPath(dir.path());
        form->Form_Load();
        form->OpenMapSystems(keyFile, std::string(MAPTOOLS_BIN_DIR) + "/Tarvik.txt");
        form->SelectSystem(system);
        TypeEdges(form->controls(), kEdges);
        form->Image1_MouseMove(0, 0, 0, 0);
        form->controls().SSTab1->setCurrentIndex(0);
        for (const QPoint& click : kClicks)
            QTest::mouseClick(form->controls().Picture1, Qt::LeftButton, {}, click);
        EXPECT_EQ(form->points().Count(), int(std::size(kClicks)));
        messages.clear();
        return form;
    }

    // Where point n was clicked, in image pixels.
    static QPointF pixelOf(const Form1& form, int n) { return form.points().At(n).position; }

    QTemporaryDir dir;
    QString mapPath;
    std::string keyFile;
    QStringList messages;
};

} // namespace

TEST_F(Georeference, ALambert93SheetShowsWgs84AndExportsKmlGeoJsonAndGpxThatOgrReads)
{
    auto form = digitizeSheet("LAMB93");
    const Form1::Controls& ui = form->controls();
    EXPECT_EQ(ui.Combo1->currentData().toString(), "LAMB93");
    ASSERT_EQ(ui.XY_Grid->Cols(), int(PointTable::ShownColumnCount));
    EXPECT_EQ(ui.XY_Grid->TextMatrix(0, PointTable::LongitudeColumn), " Lon. WGS84");
    for (int n = 1; n <= form->points().Count(); ++n) {
        EXPECT_NEAR(ui.XY_Grid->TextMatrix(n, PointTable::LongitudeColumn).toDouble(), form->points().At(n).longitude,
                    1e-8);
        EXPECT_NEAR(form->points().At(n).longitude, 3.0, 0.2);
        EXPECT_NEAR(form->points().At(n).latitude, 46.55, 0.1);
    }

    // Saving a metres map with a system offers the globe: the KML is written.
    form->Command3_Click();
    EXPECT_TRUE(messages.contains(QStringLiteral("Display the points on GOOGLES EARTH?")));
    form->Export_KML();
    form->Command10_Click();
    EXPECT_EQ(messages.constLast(), dir.filePath("sheet.geojson") + "\n" + dir.filePath("sheet.gpx") + "\nhave been saved");
    EXPECT_TRUE(fileBytes(dir.filePath("sheet.info")).endsWith("Y Coord. NORTH\r\nLAMB93\r\n"));

    static const QRegularExpression ogrPoint(QStringLiteral("POINT \\(([-0-9.e]+) ([-0-9.e]+)\\)"));
    for (const char* file : {"sheet.kml", "sheet.geojson", "sheet.gpx"}) {
        SCOPED_TRACE(file);
        const std::optional<QString> read = runTool("ogrinfo", {"-ro", "-al", "-q", dir.filePath(file)});
        if (!read)
            SKIP_WITHOUT("ogrinfo");
        QList<QPointF> points;
        for (auto it = ogrPoint.globalMatch(*read); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            points << QPointF(m.captured(1).toDouble(), m.captured(2).toDouble());
        }
        ASSERT_EQ(points.size(), form->points().Count()) << read->toStdString();
        for (int n = 1; n <= form->points().Count(); ++n) {
            EXPECT_NEAR(points[n - 1].x(), form->points().At(n).longitude, 1e-9) << n;
            EXPECT_NEAR(points[n - 1].y(), form->points().At(n).latitude, 1e-9) << n;
        }
    }

    // The point numbers and map coordinates are the GeoJSON's properties.
    const std::optional<QString> json = runTool("ogrinfo", {"-ro", "-al", "-q", dir.filePath("sheet.geojson")});
    EXPECT_TRUE(json->contains(QStringLiteral("number (Integer) = 5")));
    EXPECT_TRUE(json->contains(QRegularExpression(QStringLiteral("x \\((Real|Integer)\\) = ")
                                                  + ui.XY_Grid->TextMatrix(5, PointTable::XColumn) + "\n")))
        << json->toStdString();
}

// The status line under the map gives, under the pointer, the coordinates
// and the WGS84 a capture there gives; without a system, no WGS84.
TEST_F(Georeference, TheStatusLineShowsWgs84WhenTheMapHasASystem)
{
    auto form = digitizeSheet("LAMB93");
    const Form1::Controls& ui = form->controls();
    QTest::mouseMove(ui.Picture1, kClicks[0] + QPoint(1, 1));
    QTest::mouseMove(ui.Picture1, kClicks[0]);
    const PointTable::Point& first = form->points().At(1);
    EXPECT_EQ(ui.Label6->text(), QStringLiteral("X 701005   Y 6605995      WGS84 longitude %1  latitude %2")
                                     .arg(QString::number(first.longitude, 'f', 6),
                                          QString::number(first.latitude, 'f', 6)));
    form->SelectSystem(QString());
    EXPECT_EQ(ui.Label6->text(), "X 701005   Y 6605995") << "the line follows the calibration";
}

TEST_F(Georeference, GdalOpensTheScanInPlaceFromItsWorldFileAndSystem)
{
    auto form = digitizeSheet("LAMB93");
    form->Command9_Click();
    ASSERT_TRUE(QFile::exists(dir.filePath("sheet.jgw")));
    ASSERT_TRUE(QFile::exists(dir.filePath("sheet.prj")));
    EXPECT_EQ(fileBytes(dir.filePath("sheet.jgw")), QByteArray("10\n0\n0\n-10\n700005\n6607995\n"));

    const std::optional<QString> info = runTool("gdalinfo", {mapPath});
    if (!info)
        SKIP_WITHOUT("gdalinfo");
    EXPECT_TRUE(info->contains(QStringLiteral("Origin = (700000.000000000000000,6608000.000000000000000)"))) << info->toStdString();
    EXPECT_TRUE(info->contains(QStringLiteral("Pixel Size = (10.000000000000000,-10.000000000000000)")));
    EXPECT_TRUE(info->contains(QStringLiteral("Lambert Conic Conformal"))) << info->toStdString();
    EXPECT_TRUE(info->contains(QStringLiteral("RGF93 Lambert 93"))) << info->toStdString();

    // Five captured pixels through GDAL land within half a pixel of the
    // digitizer's coordinates.
    QByteArray pixels;
    for (int n = 1; n <= 5; ++n)
        pixels += QByteArray::number(pixelOf(*form, n).x(), 'f', 6) + ' ' + QByteArray::number(pixelOf(*form, n).y(), 'f', 6) + '\n';
    const std::optional<QString> mapped = runTool("gdaltransform", {mapPath}, pixels);
    const QStringList lines = mapped->split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 5) << mapped->toStdString();
    for (int n = 1; n <= 5; ++n) {
        const QStringList xy = lines[n - 1].split(' ', Qt::SkipEmptyParts);
        EXPECT_NEAR(xy[0].toDouble(), form->points().At(n).x, kMetresPerPixel / 2) << n;
        EXPECT_NEAR(xy[1].toDouble(), form->points().At(n).y, kMetresPerPixel / 2) << n;
    }
}

TEST_F(Georeference, WithoutASystemTheFilesAreThoseOfBefore)
{
    // Choosing a system and going back to None leaves no trace in the
    // files: the same bytes as a map that never had one.
    QByteArray before[3];
    const auto forgetSavedPoints = [this] {
        for (const char* file : {"sheet.txt", "sheet.positions", "sheet.info"})
            QFile::remove(dir.filePath(file));
    };
    for (bool detour : {false, true}) {
        forgetSavedPoints();
        auto form = digitizeSheet(detour ? QStringLiteral("LAMB93") : QString());
        form->SelectSystem(QString());
        EXPECT_EQ(form->controls().XY_Grid->Cols(), int(PointTable::ColumnCount));
        EXPECT_FALSE(form->controls().Command10->isEnabled());
        form->Command3_Click();
        EXPECT_EQ(messages.size(), 1) << "no KML offered for metres without a system";
        const QByteArray files[3] = {fileBytes(dir.filePath("sheet.txt")), fileBytes(dir.filePath("sheet.positions")),
                                     fileBytes(dir.filePath("sheet.info"))};
        if (!detour) {
            std::copy(std::begin(files), std::end(files), std::begin(before));
            EXPECT_EQ(files[2].count("\r\n"), 10);
            EXPECT_FALSE(files[0].contains("WGS84"));
            continue;
        }
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(files[i], before[i]) << i;
    }
    // The world file needs no system; the .prj does.
    forgetSavedPoints();
    auto form = digitizeSheet(QString());
    form->Command9_Click();
    EXPECT_TRUE(QFile::exists(dir.filePath("sheet.jgw")));
    EXPECT_FALSE(QFile::exists(dir.filePath("sheet.prj")));
}

TEST_F(Georeference, TheSystemComesBackWithTheMap)
{
    {
        auto form = digitizeSheet("LAMB93");
        form->Command3_Click();
    }
    auto form = std::make_unique<Form1>();
    form->OpenMapSystems(keyFile, std::string(MAPTOOLS_BIN_DIR) + "/Tarvik.txt");
    form->OpenMap(mapPath);
    EXPECT_EQ(form->controls().Combo1->currentData().toString(), "LAMB93");
    ASSERT_EQ(form->points().Count(), int(std::size(kClicks)));
    EXPECT_TRUE(form->points().At(3).hasWgs84) << "restored points get their WGS84";
    EXPECT_FALSE(form->points().HasUnsavedPoints());
}
