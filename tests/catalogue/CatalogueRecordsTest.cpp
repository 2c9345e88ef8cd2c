// Catalogue records: field access, the two line forms, the templates, the
// consistency of the constant tables, and the registry layout.
#include "TempStore.h"

#include "catalogue/CRegistry.h"
#include "catalogue/CatalogueRecords.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

using namespace catalogue;

namespace {

TEST(CatalogueFields, FieldAccess)
{
    struct Case {
        const char* line;
        int index;
        const char* text;
        bool exists;
    };
    const Case cases[] = {
        {"a,b,c", 0, "a", true},
        {"a,b,c", 2, "c", true},
        {"a,b,c", 3, "", false},
        {"a,b,", 2, "", true}, // after the last comma: exists, empty
        {"", 0, "", true},
        {"", 1, "", false},
        {",,x", 2, "x", true},
        {"a,b", -1, "", false},
    };
    for (const Case& c : cases) {
        bool exists = !c.exists;
        EXPECT_EQ(Field(c.line, c.index, &exists), c.text) << c.line << " #" << c.index;
        EXPECT_EQ(exists, c.exists) << c.line << " #" << c.index;
    }
    const std::vector<std::string> fields = {"n", "", "x", ""};
    EXPECT_EQ(SplitFields("n,,x,"), fields);
    EXPECT_EQ(JoinFields(fields), "n,,x,");
}

TEST(CatalogueFields, KindAndSevenParameterForm)
{
    struct Case {
        const char* line;
        int kind;
    };
    const Case cases[] = {
        {"WGS 84,0,WGS84,12,0,0,0,0,0", 0},
        {"x,,X,0", 0},
        {"x,abc,X", 0},
        {"x", 0},
        {"x, -80,X,0,0,0", -80},
        {"x,-200abc,X", -200},
        {"x,1,X,0,0,0", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KindOf(c.line), c.kind) << c.line;
    EXPECT_FALSE(IsProjection("x,0,X"));
    EXPECT_TRUE(IsProjection("x,-80,X"));
    EXPECT_EQ(LeadingInt("99999999999999999999999"), LONG_MAX); // saturates, no overflow

    EXPECT_FALSE(HasSevenParameters("N,0,S,12,0,0,1,2,3"));
    EXPECT_TRUE(HasSevenParameters("N,0,S,12,0,0,1,2,3,"));
    EXPECT_TRUE(HasSevenParameters("N,0,S,12,0,0,1,2,3,0.1,0.2,0.3,1.5"));
}

TEST(CatalogueLines, TemplatesCopyNamesVerbatim)
{
    EXPECT_EQ(NewSystemLine("NTF"), "Nouveau système géodésique (NTF),0,NTF,0,0,0,0,0,0");
    EXPECT_EQ(NewProjectionLine("L2E", "WGS84"), "Nouvelle projection (L2E),1,WGS84,0,0,0");
    // Names are never formatted: a "%" stays a "%".
    EXPECT_EQ(NewSystemLine("%S%N"), "Nouveau système géodésique (%S%N),0,%S%N,0,0,0,0,0,0");
    EXPECT_EQ(SplitFields(NewSystemLine("A")).size(), 9u);
    EXPECT_EQ(KindOf(NewProjectionLine("P", "Q")), 1);
}

TEST(CatalogueTables, EllipsoidsAreUniqueAndFound)
{
    std::set<int> codes;
    std::set<std::string> labels;
    for (int i = 0; i < kEllipsoidCount; ++i) {
        codes.insert(kEllipsoids[i].code);
        labels.insert(kEllipsoids[i].label);
        EXPECT_EQ(EllipsoidRow(kEllipsoids[i].code), i);
    }
    EXPECT_EQ(codes.size(), static_cast<size_t>(kEllipsoidCount));
    EXPECT_EQ(labels.size(), static_cast<size_t>(kEllipsoidCount));
    // Every GCTP spheroid 0..31 plus the user-defined one.
    EXPECT_EQ(*codes.begin(), -1);
    EXPECT_EQ(*codes.rbegin(), 31);
    EXPECT_EQ(EllipsoidRow(0), 7);
    EXPECT_STREQ(kEllipsoids[7].label, "Clarke 1866");
    EXPECT_STREQ(kEllipsoids[32].label, "Définie par l'utilisateur");
    EXPECT_EQ(EllipsoidRow(32), -1);
}

TEST(CatalogueTables, ProjectionRowsAgreeWithTheirFixedValuesAndLast)
{
    std::set<int> codes;
    int fixedCount = 0;
    for (int i = 0; i < kProjectionCount; ++i) {
        const ProjectionType& t = kProjectionTypes[i];
        codes.insert(t.code);
        EXPECT_NE(t.code, 0) << t.label;
        EXPECT_EQ(ProjectionRow(t.code), i);
        int highestUsed = 0;
        for (int k = 1; k <= kParamCount; ++k) {
            const int use = t.use[k - 1];
            if (use != PARAM_UNUSED)
                highestUsed = k;
            EXPECT_EQ(use == PARAM_FIXED, FixedValue(t.code, k) != nullptr) << t.label << " #" << k;
            fixedCount += use == PARAM_FIXED;
        }
        EXPECT_EQ(t.last, highestUsed) << t.label;
        EXPECT_EQ(t.takesSystem, t.code != 2) << t.label;
    }
    EXPECT_EQ(codes.size(), static_cast<size_t>(kProjectionCount));
    EXPECT_EQ(fixedCount, kFixedParamCount);
    EXPECT_STREQ(kProjectionTypes[ProjectionRow(1)].label, "UTM (Universal Transverse Mercator)");
    EXPECT_STREQ(FixedValue(-221, 11), "1");
    EXPECT_EQ(FixedValue(-221, 7), nullptr);
    EXPECT_EQ(ProjectionRow(0), -1);
}

TEST(CatalogueRegistry, EntriesLiveUnderCoordonneesAndSettingsInTheBaseKey)
{
    TempStore store;
    CRegistry reg = store.Registry("Software\\Tarvik\\Engine");
    EXPECT_TRUE(ListEntries(reg).empty());
    WriteEntry(reg, "WGS84", "WGS 84,0,WGS84,12,0,0,0,0,0");
    WriteEntry(reg, "NTF", NewSystemLine("NTF"));
    WriteEntry(reg, "WGS84", "WGS 84,0,WGS84,12,0,0,0,0,0,0,0,0,0");
    WritePivot(reg, "WGS84");
    WriteParis(reg, "2.337229166666667");

    EXPECT_EQ(ListEntries(reg), (std::vector<std::string>{"WGS84", "NTF"}));
    EXPECT_EQ(reg.ListValueNames("Coordonnées"), "WGS84|NTF");
    EXPECT_EQ(reg.ListValueNames(nullptr), "Pivot|Paris");
    EXPECT_EQ(ReadEntry(reg, "wgs84"), "WGS 84,0,WGS84,12,0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(ReadPivot(reg), "WGS84");
    EXPECT_EQ(ReadParis(reg), "2.337229166666667");

    DeleteEntry(reg, "NTF");
    EXPECT_EQ(ListEntries(reg), std::vector<std::string>{"WGS84"});
}

} // namespace
