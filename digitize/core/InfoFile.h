#pragma once
// The map information file: ten lines beside the map image that keep the
// map's calibration.
//
//   1-3   " 1 " or " 0 ": the coordinate type buttons (metres, Deg:Min:Sec,
//         decimal degrees), 1 for the selected one
//   4     map image path, where the map was when the file was written
//         (the window keeps the map it opened, wherever it was copied to)
//   5-8   X of the left edge, X of the right edge, Y of the top edge, Y of
//         the bottom edge
//   9-10  the X and Y orientation captions
//   11    the short name of the map's grid system ("LAMB93"), only for a
//         map that has one: a map without a system has ten lines as before
//
// Lines end with CR LF; each line is one value taken whole, so texts with
// commas or quotes come back unchanged.
#include <QByteArray>
#include <QString>

namespace infofile {

struct MapInfo {
    // At most one is set after reading: a later 1 wins over an earlier one.
    bool option1 = false; // metres
    bool option2 = false; // Deg:Min:Sec
    bool option3 = false; // decimal degrees
    QString mapPath;
    QString xLeft, xRight, yTop, yBottom;
    QString xCaption, yCaption;
    QString system; // "" for none
};

// Reads the file. Missing lines give empty texts and unselected buttons. In
// every type but Deg:Min:Sec an edge that has the form of a number comes
// back in its shortest number text ("10000.50" gives "10000.5"). An edge
// whose number is too large for a double ("1e400") comes back empty. Returns
// false, with all values empty, when the file cannot be read.
bool ReadInfoFile(const QString& path, MapInfo* info);

// Writes the file under a temporary name and renames it over the old one,
// so a failed save never leaves a half-written file. The texts are written
// in UTF-8.
bool WriteInfoFile(const QString& path, const MapInfo& info, QString* error = nullptr);

// The file's bytes for these values: the ten lines, CR LF ended, in UTF-8.
QByteArray InfoFileText(const MapInfo& info);

} // namespace infofile
