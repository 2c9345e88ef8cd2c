#pragma once
// The definition line of a catalogue entry, read once when the catalogue is
// loaded. A line that misses a field or holds a number that does not read
// still gives a definition; it is only marked unusable, and conversions with
// it give no result.
#include <string>
#include <vector>

struct CCoordDefinition {
    int code = 0;          // field 1: 0 for a geodetic system, the projection code otherwise
    bool usable = false;   // every field the kind needs is present and readable

    // Geodetic system: ellipsoid and transformation to the pivot.
    long ellipsoidCode = 0;
    double a = 0, b = 0;       // semi-axes in metres (from the table, or fields 4 and 5 for code -1)
    double helmert[7] = {};    // Tx Ty Tz (m), Rx Ry Rz (arc-seconds), scale (ppm)
    bool sevenParameters = false;
    // A horizontal shift grid (fields 13 and 14, after the seven parameters):
    // the grid file and the catalogue system it leads to. The parameters
    // above stay the way to the pivot wherever the grid gives nothing.
    std::string grid;
    std::string gridSystem;
    // The shift the system was defined by, when it leads to another system
    // than the pivot (kept through changes of pivot): that system's short
    // name and the parameters toward it. Empty: fields 6 to 12 lead to the
    // pivot. Naming the system itself marks the frame all others lead to.
    std::string frame;
    double frameShift[7] = {};
    bool frameSevenParameters = false;

    // Projection: its geodetic system and the parameter texts.
    std::string systemName;
    std::vector<std::string> params; // parameter k is params[k - 1]
};

namespace tarvik {

// Parses a definition line (see the catalogue records for the layout).
CCoordDefinition ParseDefinition(const std::string& line);

// Reads a decimal text; blanks around it are allowed and an empty text reads
// as 0. Returns false for anything else.
bool ReadDecimal(const std::string& text, double* value);

} // namespace tarvik
