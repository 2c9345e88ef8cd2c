// Coordinate files at full precision: every digit of an input converted,
// the decimals and the convergence unit a file chooses, and heights, each
// against PROJ's cs2cs.
#include "ProgramFixture.h"

#include "converter/core/ConverterSession.h"
#include "converter/dialogs/UiStrings.h"

#include <QProcess>
#include <QRegularExpression>

#include <cmath>

namespace {

constexpr double kDeg = M_PI / 180;

struct Plane {
    double x, y;
};

// Runs cs2cs on lines of text; the first two numbers of each result line.
std::vector<Plane> Cs2cs(const QStringList& arguments, const QStringList& lines)
{
    QProcess cs2cs;
    cs2cs.start("cs2cs", QStringList{"-f", "%.12f"} + arguments);
    cs2cs.write((lines.join('\n') + '\n').toUtf8());
    cs2cs.closeWriteChannel();
    std::vector<Plane> results;
    if (!cs2cs.waitForFinished(30000))
        return results;
    for (const QString& line : QString::fromUtf8(cs2cs.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
        if (fields.size() >= 2)
            results.push_back({fields[0].toDouble(), fields[1].toDouble()});
    }
    return results;
}

// A packed or plain angle text back to degrees, as a user reads it.
double Degrees(const QString& text, const QString& unit)
{
    const double v = text.toDouble();
    const double a = std::fabs(v);
    const double sign = v < 0 ? -1 : 1;
    if (unit == "DDEC")
        return v;
    if (unit == "GRAD")
        return v * 0.9;
    const double d = std::floor(a);
    if (unit == "DMN")
        return sign * (d + (a - d) * 100 / 60);
    const double m = std::floor((a - d) * 100 + 1e-9);
    return sign * (d + m / 60 + ((a - d) * 100 - m) * 100 / 3600);
}

// Metres on the ground between two nearby points in degrees.
double Apart(double lat1, double lon1, double lat2, double lon2)
{
    return 6378137.0 * std::hypot((lat2 - lat1) * kDeg, (lon2 - lon1) * kDeg * std::cos(lat1 * kDeg));
}

class FilePrecisionTest : public ProgramFixture {
protected:
    // The data lines of a file converted by a fresh session, split in fields.
    QList<QStringList> Convert(const QString& content, QString* whole = nullptr)
    {
        UseFreshKey();
        WriteFile("points.cvd", content);
        ConverterSession session(m_store);
        EXPECT_TRUE(session.Start());
        EXPECT_EQ(session.ConvertFile(Path("points.cvd").toStdString(), true, [](const std::string&) {}), 0);
        const QString output = ReadFile("points.cva");
        if (whole)
            *whole = output;
        QList<QStringList> rows;
        for (const QString& line : output.split('\n', Qt::SkipEmptyParts))
            if (!line.contains('='))
                rows << line.split(' ');
        return rows;
    }
};

// Three points in RGF93, as decimal degrees and the same to a micrometre
// in each unit, with nine to twelve decimals.
const struct {
    const char* unit;
    const char* points[3][2];
} kInputs[] = {
    {"DDEC", {{"45.442996589", "0.131368804"}, {"48.858370123457", "-2.294481234567"}, {"43.12345678912", "7.5432109876"}}},
    {"DMS", {{"45.263478772040", "0.075292769440"}, {"48.513013244445", "-2.174013244444"}, {"43.072444444083", "7.323555955536"}}},
    {"DMN", {{"45.26579795340", "0.07882128240"}, {"48.51502207407", "-2.17668874074"}, {"43.07407407347", "7.32592659256"}}},
    {"GRAD", {{"50.4922184322", "0.1459653378"}, {"54.2870779150", "-2.5494235940"}, {"47.9149519879", "8.3813455418"}}},
};

} // namespace

// Inputs of nine to twelve decimals in every unit convert as PROJ does to
// a hundredth of a millimetre, on the quick path and through the session
// (a comment after the point); so do the Lambert 93 results read back.
TEST_F(FilePrecisionTest, EveryDigitOfAnInputIsConverted)
{
    const QStringList reference = {"45.442996589 0.131368804", "48.858370123457 -2.294481234567",
                                   "43.12345678912 7.5432109876"};
    const std::vector<Plane> lambert = Cs2cs({"EPSG:4171", "EPSG:2154"}, reference);
    if (lambert.size() != 3)
        GTEST_SKIP() << "cs2cs is not installed";
    for (const auto& input : kInputs) {
        SCOPED_TRACE(input.unit);
        QString content = QString("Depart=RGF93\nUniteDepart=%1\nArrivee=LAMB93\nUniteArrivee=M\nDecimales=6\n")
                              .arg(input.unit);
        for (const auto& point : input.points)
            content += QString("%1 %2\n%1 %2 comment\n").arg(point[0], point[1]);
        const QList<QStringList> rows = Convert(content);
        ASSERT_EQ(rows.size(), 6);
        for (int i = 0; i < 6; ++i) {
            const QStringList& row = rows[i];
            const int values = row.size() - 3;
            EXPECT_NEAR(row[values].toDouble(), lambert[i / 2].x, 1e-5) << i;
            EXPECT_NEAR(row[values + 1].toDouble(), lambert[i / 2].y, 1e-5) << i;
        }
    }

    // Back from Lambert 93 in metres and kilometres with twelve decimals out.
    QString content = "Depart=LAMB93\nUniteDepart=KM\nArrivee=RGF93\nUniteArrivee=DDEC\nDecimales=12\n";
    for (const Plane& p : lambert)
        content += QString::number(p.x / 1000, 'f', 12) + ' ' + QString::number(p.y / 1000, 'f', 12) + '\n';
    const QList<QStringList> rows = Convert(content);
    ASSERT_EQ(rows.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QStringList expected = reference[i].split(' ');
        EXPECT_LT(Apart(rows[i][2].toDouble(), rows[i][3].toDouble(), expected[0].toDouble(), expected[1].toDouble()),
                  1e-5) << i;
    }
}

// Results written with twelve decimals hold a point to a hundredth of a
// millimetre in every angle unit, the packed ones carrying only where
// their written digits reach 60.
TEST_F(FilePrecisionTest, TwelveDecimalsOutInEveryUnit)
{
    const QStringList lambert = {"475790.326956361 6486690.893115678", "652469.021234567 6862035.261234567",
                                 "1000000.123456789 6200000.987654321"};
    const std::vector<Plane> geographic = Cs2cs({"EPSG:2154", "EPSG:4171"}, lambert);
    if (geographic.size() != 3)
        GTEST_SKIP() << "cs2cs is not installed";
    for (const char* unit : {"DMS", "DMN", "DDEC", "GRAD"}) {
        SCOPED_TRACE(unit);
        const QList<QStringList> rows =
            Convert(QString("Depart=LAMB93\nArrivee=RGF93\nUniteArrivee=%1\nDecimales=12\n").arg(unit) +
                    lambert.join('\n') + '\n');
        ASSERT_EQ(rows.size(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(rows[i][2].section('.', 1).size(), 12);
            EXPECT_LT(Apart(Degrees(rows[i][2], unit), Degrees(rows[i][3], unit), geographic[i].x, geographic[i].y),
                      1e-5) << i;
        }
    }
}

// The convergence unit a file chooses does not depend on what the store
// saved last; a file that does not choose states the one it used, again
// whenever it changes.
TEST_F(FilePrecisionTest, ConvergenceUnitIsChosenOrStated)
{
    const QString point = "Depart=WGS84\nUniteDepart=DDEC\nArrivee=LAMB93\n48.8583 2.2945\n";
    auto convertAfter = [&](int savedTargetAngleUnit, const QString& content) {
        WriteFile("points.cvd", content);
        ConverterSession session(m_store);
        EXPECT_TRUE(session.Start());
        session.SelectAngleUnit(Side::Target, savedTargetAngleUnit);
        EXPECT_TRUE(session.Save());
        ConverterSession next(m_store); // the next run, on what the first saved
        EXPECT_TRUE(next.Start());
        EXPECT_EQ(next.ConvertFile(Path("points.cvd").toStdString(), true, [](const std::string&) {}), 0);
        return ReadFile("points.cva");
    };
    UseFreshKey();
    const QString chosen = "UniteConvergence=DDEC\n" + point;
    const QString afterDms = convertAfter(0, chosen);
    EXPECT_EQ(convertAfter(3, chosen), afterDms);
    EXPECT_TRUE(afterDms.endsWith(" -0.51191628\n")) << afterDms.toStdString();

    // Not chosen: stated before the first data line and at each change.
    const QString stated = convertAfter(3, point + "UniteArrivee=DMS\n\n48.8583 2.2945\n48.8583 2.2945\n");
    EXPECT_EQ(stated, point.section('\n', 0, 2) + "\nUniteConvergence=GRAD\n48.8583 2.2945 648237.20220180 "
                                                     "6862260.56247851 -0.56879586\nUniteArrivee=DMS\n\n"
                                                     "UniteConvergence=DMS\n48.8583 2.2945 648237.20220180 "
                                                     "6862260.56247851 -0.30428986\n48.8583 2.2945 648237.20220180 "
                                                     "6862260.56247851 -0.30428986\n");
}

// Header lines that are wrong end the file at their line.
TEST_F(FilePrecisionTest, FormatHeadersThatAreWrong)
{
    for (const char* header : {"Decimales=16", "Decimales=-1", "Decimales=", "Decimales=8.5", "UniteConvergence=dms",
                               "UniteConvergence=M", "HauteurDepart=absent_geoid.gtx", "HauteurArrivee=",
                               "HauteurDepart=egm96_15.gtx +proj=noop"}) {
        SCOPED_TRACE(header);
        UseFreshKey();
        WriteFile("points.cvd", QString("48.8583 2.2945\n") + header + "\n48.8583 2.2945\n");
        ConverterSession session(m_store);
        ASSERT_TRUE(session.Start());
        QStringList messages;
        EXPECT_EQ(session.ConvertFile(Path("points.cvd").toStdString(), true,
                                      [&](const std::string& m) { messages << QString::fromStdString(m); }),
                  1);
        EXPECT_EQ(messages, QStringList{UiString(IDS_BAD_FORMAT, {"2"})});
    }
}

// Heights: with a header line per side, the third value of a line is a
// height, converted and written after the two results; lines without one,
// and files without those headers, convert as before.
TEST_F(FilePrecisionTest, HeightsInFiles)
{
    QString whole;
    const QString header = "Depart=WGS84\nUniteDepart=DDEC\nArrivee=WGS84\nUniteArrivee=DDEC\n";
    Convert(header + "48.8583 2.2945 100.0\n", &whole);
    EXPECT_TRUE(whole.endsWith("48.8583 2.2945 100.0 48.85830000 2.29450000 0.00000000\n")) << whole.toStdString();

    Convert(header + "HauteurArrivee=egm96_15.gtx\n48.8583 2.2945 100.0\n48.8583 2.2945 tower\n"
                     "HauteurDepart=egm96_15.gtx\nHauteurArrivee=ELL\n48.8583 2.2945 55.42107097 back\n",
            &whole);
    const QStringList lines = whole.split('\n');
    ASSERT_GE(lines.size(), 10) << whole.toStdString();
    EXPECT_EQ(lines[6], "48.8583 2.2945 100.0 48.85830000 2.29450000 55.42107097 0.00000000");
    EXPECT_EQ(lines[7], "48.8583 2.2945 tower 48.85830000 2.29450000 0.00000000");
    EXPECT_EQ(lines[10], "48.8583 2.2945 55.42107097 back 48.85830000 2.29450000 100.00000000 0.00000000");
}
