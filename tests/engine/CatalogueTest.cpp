// The catalogue: loading from the store, initialising from the initial-data
// file, look-ups, and what unusable lines give.
#include "EngineFixture.h"

#include "platform/store/Store.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>

namespace {

using enginetest::EngineTest;
using enginetest::kDeg;

using CatalogueTest = EngineTest;

TEST_F(CatalogueTest, EmptyStoreOrMissingPivotIsNoCatalogue)
{
    EXPECT_NE(engine.LoadRegistry(), 0);
    EXPECT_EQ(engine.m_pPivot, nullptr);

    Write("WGS84", "WGS 84,0,WGS84,12,0,0,0,0,0");
    EXPECT_NE(engine.LoadRegistry(), 0) << "entries but no pivot";
    SetPivot("NOPE");
    EXPECT_NE(engine.LoadRegistry(), 0) << "a pivot that names no entry";
    Write("UTM31", "UTM 31,1,WGS84,12,0,0,31,0,0");
    SetPivot("UTM31");
    EXPECT_NE(engine.LoadRegistry(), 0) << "a projection cannot be the pivot";

    SetPivot("WGS84");
    EXPECT_EQ(engine.LoadRegistry(), 0);
    ASSERT_NE(engine.m_pPivot, nullptr);
    EXPECT_EQ(engine.m_pPivot->m_shortName, "WGS84");
}

TEST_F(CatalogueTest, StarterCatalogueHoldsEveryNamedEntryAndAllConvert)
{
    LoadStarter();
    std::set<std::string> expected = {"WGS84", "RGF93", "ETRS89", "NTF", "ED50", "OSGB36", "CH1903", "BD72",
                                      "LAMBI", "LAMBII", "LAMBIII", "LAMBIV", "LAMBIIE", "LAMB93", "BNG",
                                      "LV03", "LAMB72", "ED50UTM30", "ED50UTM31", "ED50UTM32"};
    for (int z = 42; z <= 50; ++z)
        expected.insert("CC" + std::to_string(z));
    for (int z = 28; z <= 38; ++z)
        expected.insert("UTM" + std::to_string(z) + "N");
    // ED50's national transformations.
    expected.insert({"ED50FR", "ED50ES", "ED50ESNO"});
    std::set<std::string> loaded;
    for (const auto& [name, entry] : engine.m_catalogue)
        loaded.insert(name);
    EXPECT_EQ(loaded, expected);
    ASSERT_NE(engine.m_pPivot, nullptr);
    EXPECT_EQ(engine.m_pPivot->m_shortName, "WGS84");

    // Every entry converts a point of France from and to WGS 84 (LV03 and
    // BNG included: the point is only a few hundred kilometres away).
    const double paris[2] = {48.85 * kDeg, 2.35 * kDeg};
    for (const auto& [name, entry] : engine.m_catalogue) {
        double out[2];
        EXPECT_TRUE(Convert("WGS84", paris, name.c_str(), out)) << name;
    }
    EXPECT_FALSE(engine.GetpCoordFromName("NTF")->m_isProjection);
    EXPECT_TRUE(engine.GetpCoordFromName("LAMBIIE")->m_isProjection);
}

TEST_F(CatalogueTest, InitialDataFileFormat)
{
    const std::string path = ::testing::TempDir() + "tarvik-init-test.txt";
    {
        std::ofstream file(path, std::ios::binary);
        file << "\xEF\xBB\xBF# comment\r\n"
             << "\r\n"
             << "Pivot=WGS84\r\n"
             << "Paris=2d20m14.025s\r\n"
             << "  # indented comment\n"
             << "WGS84=WGS 84,0,WGS84,12,0,0,0,0,0\n"
             << "NTF=NTF (Paris),0,NTF,-1,6378249.2,6356515,-168,-60,320\n"
             << "a line without an equals sign\n";
    }
    EXPECT_EQ(engine.InitRegistry(path.c_str()), 0);
    EXPECT_EQ(catalogue::ReadPivot(engine.m_registry), "WGS84");
    EXPECT_EQ(catalogue::ReadParis(engine.m_registry), "2d20m14.025s");
    EXPECT_EQ(catalogue::ReadEntry(engine.m_registry, "NTF"), "NTF (Paris),0,NTF,-1,6378249.2,6356515,-168,-60,320");
    EXPECT_EQ(catalogue::ListEntries(engine.m_registry).size(), 2u);
    ASSERT_EQ(engine.LoadRegistry(), 0);

    EXPECT_NE(engine.InitRegistry((path + ".missing").c_str()), 0);
    {
        std::ofstream file(path, std::ios::binary);
        file << "# no pivot\nWGS84=WGS 84,0,WGS84,12,0,0,0,0,0\n";
    }
    EXPECT_NE(engine.InitRegistry(path.c_str()), 0);
    std::remove(path.c_str());
}

TEST_F(CatalogueTest, LookupsAndEmptyListe)
{
    LoadStarter();
    CCoord* ntf = engine.GetpCoordFromName("NTF");
    ASSERT_NE(ntf, nullptr);
    EXPECT_EQ(engine.GetpCoordFromFullName(ntf->m_fullName.c_str()), ntf);
    EXPECT_EQ(engine.GetpCoordFromName("ntf"), nullptr);
    EXPECT_EQ(engine.GetpCoordFromFullName("no such system"), nullptr);
    EXPECT_EQ(engine.GetpCoordFromName(nullptr), nullptr);

    engine.EmptyListe();
    EXPECT_TRUE(engine.m_catalogue.empty());
    EXPECT_EQ(engine.m_pPivot, nullptr);
    EXPECT_EQ(engine.GetpCoordFromName("NTF"), nullptr);
    EXPECT_EQ(engine.LoadRegistry(), 0);
}

TEST_F(CatalogueTest, UnusableLinesStillGiveEntriesButNoResult)
{
    Write("WGS84", "WGS 84,0,WGS84,12,0,0,0,0,0");
    SetPivot("WGS84");
    const struct {
        const char* name;
        const char* line;
    } lines[] = {
        {"SHORT", "Too short,0,SHORT,12,0,0,0,0"},                     // a missing field
        {"BADELL", "Unknown ellipsoid,0,BADELL,77,0,0,0,0,0"},
        {"NOELL", "Ellipsoid missing,0,NOELL,,0,0,0,0,0"},
        {"ELLTEXT", "Ellipsoid not a code,0,ELLTEXT,12abc,0,0,0,0,0"},   // not WGS 84 by its first digits
        {"BADAXES", "User axes missing,0,BADAXES,-1,0,0,0,0,0"},
        {"BADNUM", "Translation not a number,0,BADNUM,12,0,0,1x,0,0"},
        {"BADTYPE", "Unknown projection,99,WGS84,12,0,0,1,2,3,4,5,6"},
        {"NOSYS", "System missing,9,NOWHERE,12,0,0,1,0,0,0,0,0"},
        {"NOPARAM", "Parameters missing,9,WGS84,12,0,0,1,0,0"},
        {"BADANGLE", "Angle unreadable,9,WGS84,12,0,0,1,0,abc,0,0,0"},
        {"NEWPROJ", "Nouvelle projection (NEWPROJ),1,WGS84,0,0,0"},   // the dialog's template
        {"STATE", "State plane,2,,0,0,0"},
        {"SOMA", "Space oblique A,-220,WGS84,12,0,0,0,99,100,0,0,0,0,98.9,0.5,0,0"},
    };
    for (const auto& l : lines)
        Write(l.name, l.line);
    ASSERT_EQ(engine.LoadRegistry(), 0);

    const double point[2] = {10 * kDeg, 10 * kDeg};
    const double metres[2] = {500000, 1000000};
    for (const auto& l : lines) {
        CCoord* entry = engine.GetpCoordFromName(l.name);
        ASSERT_NE(entry, nullptr) << l.name;
        double out[2];
        EXPECT_FALSE(Convert("WGS84", point, l.name, out)) << l.name;
        EXPECT_EQ(out[0], NO_RESULT) << l.name;
        EXPECT_FALSE(Convert(l.name, entry->m_isProjection ? metres : point, "WGS84", out)) << l.name;
    }
    // A 13-field line with empty rotation fields is a usable 7-parameter system.
    Write("EMPTY7", "Empty rotations,0,EMPTY7,12,0,0,0,0,0,,,,");
    ASSERT_EQ(engine.LoadRegistry(), 0);
    double out[2];
    EXPECT_TRUE(Convert("WGS84", point, "EMPTY7", out));
}

TEST(EngineStore, AnEngineReadsAndWritesTheStoreItIsGiven)
{
    char folder[] = "/tmp/engine-store-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const auto store = std::make_shared<regstore::Store>(std::string(folder) + "/registry.sqlite");
    const char* const key = "EngineStore";
    {
        CRivuzodion writer;
        writer.m_registry.SetStore(store);
        writer.SetRegistry(HKEY_CURRENT_USER, key);
        ASSERT_EQ(writer.InitRegistry(enginetest::StarterCataloguePath().c_str()), 0);
    }
    CRivuzodion reader;
    reader.m_registry.SetStore(store);
    reader.SetRegistry(HKEY_CURRENT_USER, key);
    EXPECT_EQ(reader.LoadRegistry(), 0);
    EXPECT_NE(reader.GetpCoordFromName("LAMB93"), nullptr);
    // The same key in the process's default store holds nothing.
    CRivuzodion other;
    other.SetRegistry(HKEY_CURRENT_USER, key);
    EXPECT_NE(other.LoadRegistry(), 0);
    store->Close();
    std::system((std::string("rm -rf '") + folder + "'").c_str());
}

TEST_F(CatalogueTest, ParisValueIsReadWithAtofDeg)
{
    Write("WGS84", "WGS 84,0,WGS84,12,0,0,0,0,0");
    SetPivot("WGS84");
    catalogue::WriteParis(engine.m_registry, "2:00:00");
    ASSERT_EQ(engine.LoadRegistry(), 0);
    const double fromParis[2] = {45 * kDeg, 1 * kDeg};
    double out[2];
    ASSERT_TRUE(Convert("WGS84", fromParis, "WGS84", out, nullptr, ORIGIN_PARIS, ORIGIN_GREENWICH));
    EXPECT_NEAR(out[1], 3 * kDeg, 1e-15);

    // An unreadable text keeps the meridian as it was.
    catalogue::WriteParis(engine.m_registry, "not an angle");
    ASSERT_EQ(engine.LoadRegistry(), 0);
    ASSERT_TRUE(Convert("WGS84", fromParis, "WGS84", out, nullptr, ORIGIN_PARIS, ORIGIN_GREENWICH));
    EXPECT_NEAR(out[1], 3 * kDeg, 1e-15);
}

} // namespace
