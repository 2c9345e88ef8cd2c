// The KML document: its exact text, the number format, the signs and the
// degrees of the table's coordinates in the two degree forms.
#include "digitize/core/KmlDocument.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace digitizefiles;

namespace {

QByteArray head()
{
    return QByteArray(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\r\n"
        "<extrude>0</extrude>\r\n"
        "<tessellate>0</tessellate>\r\n"
        "<Document>\r\n"
        "     <IconStyle>\r\n"
        "<Icon>\r\n"
        "<href>") + kKmlIconHref.toUtf8() + QByteArray("</href>\r\n"
        "<scale>0.05</scale>\r\n"
        "</Icon>\r\n"
        "</IconStyle>\r\n");
}

const QByteArray kTail = "</Document>\r\n</kml>\r\n";

QByteArray placemark(int n, const char* coordinates)
{
    return "<Placemark>\r\n<name>Pt " + QByteArray::number(n) + "</name>\r\n"
           "<description>Pt</description>\r\n<Point>\r\n<coordinates>" + coordinates
           + "</coordinates>\r\n</Point>\r\n</Placemark>\r\n";
}

// Degrees of a table text as the document places them: the table reads the
// text in the coordinate type of the form, the document takes the degrees
// of that value.
double degreesOf(const char* text, KmlAngleForm form)
{
    using calibration::CoordinateType;
    const CoordinateType type = form == KmlAngleForm::DegMinSec        ? CoordinateType::DegMinSec
                                : form == KmlAngleForm::DecimalDegrees ? CoordinateType::DecimalDegrees
                                                                       : CoordinateType::Meters;
    return KmlDegrees(calibration::ReadTableText(type, QString::fromUtf8(text)), form);
}

// Compared as text so that a failure shows the lines.
std::string text(const QByteArray& bytes)
{
    return bytes.toStdString();
}

} // namespace

TEST(KmlDocument, WholeDocument)
{
    const std::vector<std::pair<double, double>> points = {{6.12345, 46.5}, {0.5, 12}};
    EXPECT_EQ(text(KmlDocumentText(points, KmlAngleForm::DecimalDegrees, "X Coord. EAST", "Y Coord. NORTH")),
              text(head() + placemark(1, "6.12345,46.5") + placemark(2, ".5,12") + kTail));
    EXPECT_EQ(text(KmlDocumentText({}, KmlAngleForm::DecimalDegrees, "X Coord. EAST", "Y Coord. NORTH")),
              text(head() + kTail));
    EXPECT_TRUE(kKmlIconHref.endsWith("/mapfiles/kml/pushpin/ylw-pushpin.png"));
}

TEST(KmlDocument, SignsComeFromTheCaptions)
{
    const struct {
        const char* label1;
        const char* label2;
        const char* coordinates;
    } cases[] = {
        {"X Coord. EAST", "Y Coord. NORTH", "6.5,46.5"},
        {"X Coord. WEST", "Y Coord. NORTH", "-6.5,46.5"},
        {"X Coord. EAST", "Y Coord. SOUTH", "6.5,-46.5"},
        {"X Coord. NORTH", "Y Coord. EAST", "-6.5,46.5"}, // design captions
        {"x coord. east", "y coord. south", "-6.5,46.5"}, // compared exactly
    };
    for (const auto& c : cases)
        EXPECT_EQ(text(KmlDocumentText({{6.5, 46.5}}, KmlAngleForm::DecimalDegrees, c.label1, c.label2)),
                  text(head() + placemark(1, c.coordinates) + kTail))
            << c.label1 << " / " << c.label2;
}

TEST(KmlDocument, NumberFormat)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {6.12345, "6.12345"}, {46.5, "46.5"}, {0.5, ".5"}, {-0.25, "-.25"},
        {0.0, "0"},           {-0.0, "0"},    {180, "180"}, {-179.99999, "-179.99999"},
        {45.50416666666667, "45.5041666666667"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KmlNumber(c.value), QString::fromLatin1(c.text)) << c.value;
    EXPECT_EQ(KmlCoordinatesLine(-0.5, 0.25), QStringLiteral("<coordinates>-.5,.25</coordinates>"));
}

TEST(KmlDocument, ReadingTheValueTexts)
{
    const struct {
        const char* text;
        KmlAngleForm form;
        double degrees;
    } cases[] = {
        {"6.12345", KmlAngleForm::DecimalDegrees, 6.12345},
        {"46.5 N", KmlAngleForm::DecimalDegrees, 46.5},  // leading number only
        {"abc", KmlAngleForm::DecimalDegrees, 0.0},
        {"45:30:15", KmlAngleForm::DegMinSec, 45.50416}, // cut, not rounded (45.504166..)
        {"6:15:00", KmlAngleForm::DegMinSec, 6.25},
        {"0:00:36", KmlAngleForm::DegMinSec, 0.01},
        {"-45:30:00", KmlAngleForm::DegMinSec, -44.5},
        {"6.12345", KmlAngleForm::None, 0.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(degreesOf(c.text, c.form), c.degrees) << c.text;

    // A negative d:m:s value is cut toward minus infinity.
    EXPECT_EQ(KmlNumber(degreesOf("-45:30:15", KmlAngleForm::DegMinSec)), QStringLiteral("-44.49584"));
}

// The points of the Deg:Min:Sec type are cut after five decimals; a value
// a hair below a fifth decimal from the noise of the arithmetic is that
// decimal, a real fraction is still cut.
TEST(KmlDocument, DmsDegreesAreCutButNotByNoise)
{
    EXPECT_EQ(KmlNumber(KmlDegrees(std::nextafter(6.25, 0.0), KmlAngleForm::DegMinSec)), QStringLiteral("6.25"));
    EXPECT_EQ(KmlNumber(KmlDegrees(6.0 + 0.15 / 60, KmlAngleForm::DegMinSec)), QStringLiteral("6.0025"));
    EXPECT_EQ(KmlNumber(KmlDegrees(6.2499999, KmlAngleForm::DegMinSec)), QStringLiteral("6.24999"));
    EXPECT_EQ(KmlNumber(KmlDegrees(-6.0000001, KmlAngleForm::DegMinSec)), QStringLiteral("-6.00001"));
}
