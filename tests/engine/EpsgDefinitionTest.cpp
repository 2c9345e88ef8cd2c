// Catalogue records filled from EPSG codes: entries made from PROJ's database
// convert as cs2cs does between the same codes, and codes the catalogue
// cannot hold are refused with a message that says why.
#include "EngineFixture.h"

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using enginetest::EngineTest;
using enginetest::ReadFixture;

using EpsgDefinition = EngineTest;

const int kCodes[] = {2154, 27572, 32631, 31370, 27700, 21781, 2056, 3035, 25830};

struct EpsgPoint {
    int from, to;
    double x, y, expectedX, expectedY;
};

std::vector<EpsgPoint> ReadEpsgPoints()
{
    return ReadFixture<EpsgPoint>("epsg_points.txt", [](std::istream& in, EpsgPoint& p) {
        return bool(in >> p.from >> p.to >> p.x >> p.y >> p.expectedX >> p.expectedY);
    });
}

TEST_F(EpsgDefinition, EntriesFromCodesConvertAsCs2csDoes)
{
    // The records of every code, with their systems and the systems their
    // grids lead to, in a catalogue of their own on WGS 84.
    Write("EPSG4326", "WGS 84,0,EPSG4326,12,0,0,0,0,0");
    SetPivot("EPSG4326");
    for (int code : kCodes) {
        EpsgRecord record;
        ASSERT_TRUE(engine.DefinitionFromEpsg(code, &record)) << code << ": " << record.message;
        EXPECT_EQ(record.name, "EPSG" + std::to_string(code));
        EXPECT_TRUE(record.message.empty());
        ASSERT_FALSE(record.systemLine.empty()) << code;
        Write(record.systemName, record.systemLine);
        if (!record.gridSystemName.empty())
            Write(record.gridSystemName, record.gridSystemLine);
        Write(record.name, record.line);
    }
    ASSERT_EQ(engine.LoadRegistry(), 0);

    const std::vector<EpsgPoint> points = ReadEpsgPoints();
    ASSERT_EQ(points.size(), 160u);
    std::set<std::pair<int, int>> pairs;
    double worst = 0;
    for (const EpsgPoint& p : points) {
        const std::string from = "EPSG" + std::to_string(p.from), to = "EPSG" + std::to_string(p.to);
        const double in[2] = {p.x, p.y};
        double out[2];
        ASSERT_TRUE(Convert(from.c_str(), in, to.c_str(), out)) << from << " -> " << to;
        EXPECT_FALSE(engine.GridFellBack()) << from << " -> " << to;
        const double miss = std::hypot(out[0] - p.expectedX, out[1] - p.expectedY);
        EXPECT_LT(miss, 0.001) << from << " -> " << to << " at " << p.x << ", " << p.y;
        worst = std::max(worst, miss);
        pairs.insert({p.from, p.to});
    }
    EXPECT_EQ(pairs.size(), 8u);
    RecordProperty("worst_miss_mm", std::to_string(worst * 1000));
}

TEST_F(EpsgDefinition, RecordsHoldTheCataloguesTypesAndShifts)
{
    const struct {
        int code;
        const char* line;       // the record's line
        const char* systemLine; // its system's
    } cases[] = {
        // A grid toward WGS 84, with NTF's parameters where it gives nothing;
        // the Paris meridian is added to the central meridian.
        {27572, "NTF (Paris) / Lambert zone II,34,EPSG4275,-1,6378249.2,6356515,0.99987742,0,2.33722917,46.8,600000,"
                "2200000",
         "NTF,0,EPSG4275,-1,6378249.2,6356515,-168,-60,320,0,0,0,0,ntf_r93.gsb,EPSG4326"},
        // UTM by its zone.
        {32631, "WGS 84 / UTM zone 31N,1,EPSG4326,12,0,0,31,0,0", "WGS 84,0,EPSG4326,12,0,0,0,0,0"},
        // Coordinate frame rotations turned to position vector ones.
        {31370, nullptr, "BD72,0,EPSG4313,26,0,0,-106.8686,52.2978,-103.7239,0.3366,-0.457,1.8422,-1.2747"},
        // swisstopo's oblique projection.
        {21781, "CH1903 / LV03,31,EPSG4149,2,0,0,0,0,7.43958333333333,46.9524055555556,600000,200000",
         "CH1903,0,EPSG4149,2,0,0,674.374,15.056,405.346"},
        // A geographic code is a system.
        {4326, "WGS 84,0,EPSG4326,12,0,0,0,0,0", ""},
    };
    for (const auto& c : cases) {
        EpsgRecord record;
        ASSERT_TRUE(engine.DefinitionFromEpsg(c.code, &record)) << c.code;
        if (c.line) {
            EXPECT_EQ(record.line, c.line);
        }
        EXPECT_EQ(record.systemLine, c.systemLine);
    }
    EpsgRecord ntf;
    ASSERT_TRUE(engine.DefinitionFromEpsg(27572, &ntf));
    EXPECT_EQ(ntf.gridSystemName, "EPSG4326");
    EXPECT_EQ(ntf.gridSystemLine, "WGS 84,0,EPSG4326,12,0,0,0,0,0");
}

TEST_F(EpsgDefinition, CodesTheCatalogueCannotHoldAreRefusedWithTheReason)
{
    const struct {
        int code;
        const char* says;
    } cases[] = {
        {22700, "La méthode de projection « Lambert Conic Near-Conformal » n'a pas de type dans le catalogue."},
        {99999, "Le code EPSG 99999 n'est pas un système de coordonnées connu de PROJ."},
        {-4326, "Le code EPSG -4326 n'est pas un système de coordonnées connu de PROJ."},
        {4978, "« WGS 84 » n'est ni un système géographique à deux dimensions ni une projection."},
        {2227, "Les coordonnées de « NAD83 / California zone 3 (ftUS) » ne sont pas en mètres : le catalogue ne les "
               "décrit pas."},
    };
    for (const auto& c : cases) {
        EpsgRecord record;
        record.line = "untouched";
        EXPECT_FALSE(engine.DefinitionFromEpsg(c.code, &record)) << c.code;
        EXPECT_EQ(record.message, c.says);
        EXPECT_EQ(record.line, "untouched");
    }
}

} // namespace
