// The line edits behind the dialogs: number reading and printing, the
// re-expression of systems relative to a new pivot, and the propagation of
// a system's ellipsoid into its projections.
#include "DialogFixture.h"

#include "converter/dialogs/CatalogueEdits.h"

#include "support/CommaLocale.h"
#include "support/MissingTool.h"

using namespace catalogue;

namespace {

TEST(CatalogueEdits, LeadingDouble)
{
    const std::pair<const char*, double> cases[] = {
        {"", 0}, {"abc", 0}, {"  12.5xyz", 12.5}, {"-40", -40}, {"+3", 3},
        {".5", 0.5}, {"1e3", 1000}, {"1e", 1}, {"-", 0}, {"--1", 0},
    };
    for (const auto& [text, value] : cases)
        EXPECT_DOUBLE_EQ(LeadingDouble(text), value) << text;
}

TEST(CatalogueEdits, AxisTextDropsTrailingZerosAndPoint)
{
    const std::pair<double, const char*> cases[] = {
        {6378137.0, "6378137"}, {12.5, "12.5"}, {6356752.314245179, "6356752.314245"},
        {100.0, "100"}, {0.0, "0"}, {0.0000001, "0"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(AxisText(value), text) << value;
}

TEST(CatalogueEdits, NumbersKeepTheirPointUnderACommaLocale)
{
    // The lines are comma-separated: a locale's decimal comma would split
    // every number in two.
    std::string axis, rebased;
    double read = 0;
    {
        CommaLocale locale;
        if (!locale.active())
            SKIP_WITHOUT("a locale with a decimal comma (package locales)");
        axis = AxisText(12.5);
        read = LeadingDouble("2.5");
        const PivotParams pivot = ReadPivotParams("P,0,P,0,0,0,1.5,0,0");
        rebased = RebasedSystemLine("S,0,S,0,0,0,3,0,0", pivot);
    }
    EXPECT_EQ(axis, "12.5");
    EXPECT_DOUBLE_EQ(read, 2.5);
    EXPECT_EQ(rebased, "S,0,S,0,0,0,1.5,0,0");
}

TEST(CatalogueEdits, RebasedSystemLine)
{
    struct Case {
        const char* line;
        const char* newPivot;
        const char* expected;
    };
    const Case cases[] = {
        // Translations subtract, written in full.
        {"B,0,B,4,0,0,100,0,0", "C,0,C,1,0,0,40,0,0", "B,0,B,4,0,0,60,0,0"},
        // The new pivot itself becomes zero, the old one the negated pivot.
        {"C,0,C,1,0,0,40,-5.5,7", "C,0,C,1,0,0,40,-5.5,7", "C,0,C,1,0,0,0,0,0"},
        {"A,0,A,12,0,0,0,0,0", "C,0,C,1,0,0,40,-5.5,7", "A,0,A,12,0,0,-40,5.5,-7"},
        // Every decimal is kept: a rounded parameter would move the points.
        {"D,0,D,-1,6378000,6357000,1.23456,0,0", "A,0,A,12,0,0,0,0,0",
         "D,0,D,-1,6378000,6357000,1.23456,0,0"},
        // A system with field 9 keeps the 13-field form, even an empty field 9.
        {"E,0,E,4,0,0,1,2,3,0.1,0.2,0.3,1.5", "A,0,A,12,0,0,0,0,0",
         "E,0,E,4,0,0,1,2,3,0.1,0.2,0.3,1.5"},
        {"F,0,F,4,0,0,1,2,3,", "A,0,A,12,0,0,0,0,0",
         "F,0,F,4,0,0,1,2,3,0,0,0,0"},
        // A seven-parameter pivot gives every system the seven-parameter
        // form; one without rotations counts them as zero.
        {"G,0,G,4,0,0,10,20,30", "H,0,H,4,0,0,1,2,3,0.5,-0.25,1,2",
         "G,0,G,4,0,0,9,18,27,-0.5,0.25,-1,-2"},
        {"I,0,I,4,0,0,10,20,30,1,1,1,1", "H,0,H,4,0,0,1,2,3,0.5,-0.25,1,2",
         "I,0,I,4,0,0,9,18,27,0.5,1.25,0,-1"},
        // Empty parameters read as zero.
        {"J,0,J,4,0,0,,,", "C,0,C,1,0,0,40,0,0", "J,0,J,4,0,0,-40,0,0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RebasedSystemLine(c.line, ReadPivotParams(c.newPivot)), c.expected) << c.line;
}

class CatalogueEditsStore : public DialogFixture {};

TEST_F(CatalogueEditsStore, PropagateEllipsoidRewritesOnlyThatSystemsProjections)
{
    Catalogue({{"NTF", "NTF,0,NTF,1,0,0,-168,-60,320"},
               {"LAMB", "Lambert,4,NTF,1,0,0,1,2,3,4,5,6"},
               {"UTM", "UTM,1,ED50,4,0,0,31,0,0"},
               {"SHORT", "Short,26,NTF"}},
              "WGS84");
    PropagateEllipsoid(registry, "NTF", -1, "6378249.2", "6356515");
    EXPECT_EQ(Line("LAMB"), "Lambert,4,NTF,-1,6378249.2,6356515,1,2,3,4,5,6");
    EXPECT_EQ(Line("SHORT"), "Short,26,NTF,-1,6378249.2,6356515");
    EXPECT_EQ(Line("UTM"), "UTM,1,ED50,4,0,0,31,0,0");
    EXPECT_EQ(Line("NTF"), "NTF,0,NTF,1,0,0,-168,-60,320");
    EXPECT_EQ(FirstProjectionOn(registry, "NTF"), "LAMB");
    EXPECT_EQ(FirstProjectionOn(registry, "WGS84"), "");
}

} // namespace
