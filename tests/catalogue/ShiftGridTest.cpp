// A system line's shift grid: read, set and cleared without touching the
// rest of the line.
#include "catalogue/CatalogueRecords.h"

#include <gtest/gtest.h>

namespace {

using catalogue::GridOf;
using catalogue::ShiftGrid;
using catalogue::WithGrid;

TEST(ShiftGrid, ReadFromTheFieldsAfterTheParameters)
{
    const struct {
        const char* line;
        const char* file;
        const char* system;
    } cases[] = {
        {"NTF,0,NTF,-1,6378249.2,6356515,-168,-60,320,0,0,0,0,ntf_r93.gsb,RGF93", "ntf_r93.gsb", "RGF93"},
        {"NTF,0,NTF,-1,6378249.2,6356515,-168,-60,320,0,0,0,0, ntf_r93.gsb , RGF93 ", "ntf_r93.gsb", "RGF93"},
        {"NTF,0,NTF,-1,6378249.2,6356515,-168,-60,320", "", ""},
        {"NTF,0,NTF,-1,6378249.2,6356515,-168,-60,320,0,0,0,0", "", ""},
        {"NTF,0,NTF,-1,6378249.2,6356515,-168,-60,320,0,0,0,0,ntf_r93.gsb", "", ""}, // no system: no grid
        {"NTF,0,NTF,-1,6378249.2,6356515,-168,-60,320,0,0,0,0,,RGF93", "", ""},
        {"NTF,0,NTF,-1,6378249.2,6356515,-168,-60,320,0,0,0,0,  ,RGF93", "", ""},
    };
    for (const auto& c : cases) {
        const ShiftGrid grid = GridOf(c.line);
        EXPECT_EQ(grid.file, c.file) << c.line;
        EXPECT_EQ(grid.system, c.system) << c.line;
    }
}

TEST(ShiftGrid, SetAndClearedKeepingEveryOtherField)
{
    const ShiftGrid ntf{"ntf_r93.gsb", "RGF93"};
    const struct {
        const char* line;
        ShiftGrid grid;
        const char* expected;
    } cases[] = {
        // Three parameters get zero rotations and scale.
        {"N,0,N,-1,6378249.2,6356515,-168,-60,320", ntf, "N,0,N,-1,6378249.2,6356515,-168,-60,320,0,0,0,0,ntf_r93.gsb,RGF93"},
        {"S,0,S,4,0,0,1,2,3,0.1,,0.3,", ntf, "S,0,S,4,0,0,1,2,3,0.1,0,0.3,0,ntf_r93.gsb,RGF93"},
        {"N,0,N,1,0,0,1,2,3,0,0,0,0,old.gsb,ETRS89", ntf, "N,0,N,1,0,0,1,2,3,0,0,0,0,ntf_r93.gsb,RGF93"},
        // Cleared: the parameters stay, seven of them.
        {"N,0,N,1,0,0,1,2,3,0,0,0,0,ntf_r93.gsb,RGF93", ShiftGrid(), "N,0,N,1,0,0,1,2,3,0,0,0,0"},
        {"N,0,N,1,0,0,1,2,3", ShiftGrid(), "N,0,N,1,0,0,1,2,3"},
        {"N,0,N,1,0,0,1,2,3", ShiftGrid{"ntf_r93.gsb", ""}, "N,0,N,1,0,0,1,2,3"},
    };
    for (const auto& c : cases) {
        const std::string line = WithGrid(c.line, c.grid);
        EXPECT_EQ(line, c.expected) << c.line;
        EXPECT_EQ(GridOf(line).file, c.grid.empty() ? "" : c.grid.file);
    }
}

} // namespace
