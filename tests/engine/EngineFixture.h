#pragma once
// A fresh engine bound to a key of its own in the test store, with helpers to
// write catalogue lines and to convert in degrees.
#include "catalogue/CatalogueRecords.h"
#include "TarvikApi/CRivuzodion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

namespace enginetest {

// The rows of a fixture of tests/engine/fixtures: each data line ('#' starts
// a comment line) is read as a stream in the "C" locale, and the rows that
// `read` fills are kept.
template <typename Row, typename Read>
std::vector<Row> ReadFixture(const std::string& name, Read read)
{
    std::vector<Row> rows;
    std::ifstream file(std::string(MAPTOOLS_SOURCE_DIR) + "/tests/engine/fixtures/" + name);
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream in(line);
        in.imbue(std::locale::classic());
        Row row;
        if (read(in, row))
            rows.push_back(row);
    }
    return rows;
}

constexpr double kDeg = M_PI / 180.0;

// The starter catalogue as it lies beside the programs.
inline std::string StarterCataloguePath()
{
    return std::string(MAPTOOLS_BIN_DIR) + "/Tarvik.txt";
}

// Distance in metres between two nearby geographic points (radians).
inline double GroundDistance(double lat1, double lon1, double lat2, double lon2)
{
    constexpr double kRadius = 6378137.0;
    const double dLon = std::remainder(lon2 - lon1, 2 * M_PI);
    return kRadius * std::hypot(lat2 - lat1, dLon * std::cos(lat1));
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string key = std::string("EngineTest\\") + info->test_suite_name() + "." + info->name();
        for (char& c : key)
            if (c == '/')
                c = '_';
        engine.SetRegistry(HKEY_CURRENT_USER, key.c_str());
    }

    void Write(const std::string& shortName, const std::string& line)
    {
        catalogue::WriteEntry(engine.m_registry, shortName, line);
    }
    // Sets the pivot of a catalogue written by hand, and marks that
    // catalogue whole, as a first start that ended marks the one it writes.
    void SetPivot(const std::string& shortName)
    {
        catalogue::WritePivot(engine.m_registry, shortName);
        engine.m_registry.SetValue(nullptr, catalogue::kCompleteValue, catalogue::kCompleteText);
    }

    // Loads the starter catalogue into this test's key.
    void LoadStarter()
    {
        ASSERT_EQ(engine.InitRegistry(StarterCataloguePath().c_str()), 0);
        ASSERT_EQ(engine.LoadRegistry(), 0);
    }

    // Loads the starter catalogue with its systems' parameters alone: the
    // shift grids some of them name are left out.
    void LoadStarterWithoutGrids()
    {
        LoadStarter();
        constexpr std::size_t kFieldsWithoutGrid = 13;
        for (const std::string& name : catalogue::ListEntries(engine.m_registry)) {
            std::vector<std::string> fields = catalogue::SplitFields(catalogue::ReadEntry(engine.m_registry, name));
            if (fields.size() > kFieldsWithoutGrid && !catalogue::IsProjection(catalogue::JoinFields(fields))) {
                fields.resize(kFieldsWithoutGrid);
                Write(name, catalogue::JoinFields(fields));
            }
        }
        ASSERT_EQ(engine.LoadRegistry(), 0);
    }

    CCoord* Entry(const char* shortName)
    {
        CCoord* entry = engine.GetpCoordFromName(shortName);
        EXPECT_NE(entry, nullptr) << shortName;
        return entry;
    }

    // Converts between two entries with the caller's conventions: a geodetic
    // side in radians (latitude, longitude), a projection in metres. Returns
    // false when the engine gives no result.
    bool Convert(const char* from, const double in[2], const char* to, double out[2],
                 double* convergence = nullptr, int fromOrigin = ORIGIN_GREENWICH,
                 int toOrigin = ORIGIN_GREENWICH)
    {
        CCoord* s = Entry(from);
        CCoord* t = Entry(to);
        if (!s || !t)
            return false;
        out[0] = out[1] = NO_RESULT;
        double gamma = 0;
        engine.DoCalcul(in, s, s->m_isProjection ? 5 : 4, s->m_isProjection ? ORIGIN_NONE : fromOrigin,
                        out, t, t->m_isProjection ? 5 : 4, t->m_isProjection ? ORIGIN_NONE : toOrigin,
                        &gamma, 4);
        if (convergence)
            *convergence = gamma;
        return out[0] != NO_RESULT && out[1] != NO_RESULT;
    }

    CRivuzodion engine;
};

} // namespace enginetest
