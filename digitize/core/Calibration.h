#pragma once
// The map calibration: how a position on the map picture becomes map
// coordinates, how those are rounded and written for each coordinate type,
// and how the nearest point of the table is found for removal. Plain
// functions, no widgets: the window's handlers call them with the texts and
// sizes they read from their controls.
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace calibration {

// The three coordinate types, as the option buttons of the window offer them.
enum class CoordinateType {
    Meters,         // whole metres, UTM style
    DegMinSec,      // degrees:minutes:seconds texts
    DecimalDegrees, // degrees with five decimals
    // No option selected (a map information file may unselect all three):
    // plain numbers as for metres, but nothing is rounded.
    Unselected,
};

// Captions of the orientation labels; the hemisphere letters are read back
// from them, so they are compared exactly.
extern const QString kEastCaption;  // "X Coord. EAST"
extern const QString kWestCaption;  // "X Coord. WEST"
extern const QString kNorthCaption; // "Y Coord. NORTH"
extern const QString kSouthCaption; // "Y Coord. SOUTH"

// A removal click takes the nearest point only when it is at most this far,
// in map units of the current type (metres or degrees).
constexpr double kRemovalThreshold = 29999.0;

// Map coordinates of the four edges of the image: left and right X (Text2,
// Text3), top and bottom Y (Text4, Text5).
struct Edges {
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
};

struct EdgeTexts {
    QString left, right, top, bottom;
};

// Whether an edge text gives a number in the given type. Metres and decimal
// degrees: the whole text, blanks at both ends aside, is one number ("12.5",
// "-3", "1e4"). Deg:Min:Sec: an optional sign, then digits, blanks and at
// most two ":" (degrees, minutes, seconds), with at least one digit
// ("45:30:15", "-6:00:00", "45:30", "45").
bool EdgeGivesNumber(CoordinateType type, const QString& text);

// The number of an edge text: Deg:Min:Sec texts through Degre2Decimal, the
// other types as the leading number of the text. Never fails; check
// EdgeGivesNumber first where a text that is no number must be refused.
double EdgeValue(CoordinateType type, const QString& text);

// Reads the four edges strictly: nullopt when any text gives no number.
std::optional<Edges> ReadEdges(CoordinateType type, const EdgeTexts& texts);
// Reads the four edges by the reading rule, whatever they hold.
Edges ReadEdgesLeniently(CoordinateType type, const EdgeTexts& texts);

// Map coordinate at position `position` on an axis `extent` long whose
// ends have the map coordinates `atStart` and `atEnd`, evaluated in this order:
// atStart + ((atEnd - atStart) / extent) * position. nullopt when the extent
// is not positive (no image, so there is nothing to calibrate).
std::optional<double> Interpolate(double atStart, double atEnd, double extent, double position);

// The type's rounding of a captured coordinate: floor for metres, floor to
// five decimals for decimal degrees, none for Deg:Min:Sec.
double RoundForType(CoordinateType type, double value);

// The table text of a rounded coordinate: its DMS text, or the shortest text
// showing it to 15 significant digits.
QString TableText(CoordinateType type, double value);

// A coordinate of the point table read back: Degre2Decimal of the text in
// the Deg:Min:Sec type, its leading number otherwise.
double ReadTableText(CoordinateType type, const QString& text);

// Hemisphere letters, from the captions of the orientation labels: "E" only
// for exactly kEastCaption, "N" only for exactly kNorthCaption.
QString XLetter(const QString& label1Caption);
QString YLetter(const QString& label2Caption);

// Orientation captions from the edge values: EAST when X grows to the right
// (right > left), NORTH when Y grows upward (bottom < top); equal values
// give WEST and SOUTH.
QString XOrientation(double left, double right);
QString YOrientation(double top, double bottom);

// The captions the edge texts give in a type: each axis whose two edges
// give numbers has its caption; an axis with an edge that gives none has
// no caption (its label keeps what it shows).
struct Orientation {
    std::optional<QString> xCaption;
    std::optional<QString> yCaption;
};
Orientation OrientationOf(CoordinateType type, const EdgeTexts& texts);

enum class CaptureStatus {
    Ok,
    NoMap,          // the picture has no width or height: no image loaded
    EdgeNotANumber, // an edge text gives no number in the current type, or
                    // the edges are too large to compute with
};

// One captured point: the rounded coordinates and the texts of the table.
struct CapturedPoint {
    double x = 0; // rounded for the type
    double y = 0;
    double exactX = 0; // before rounding
    double exactY = 0;
    QString xText; // the X text of the table; the DMS text in that type
    QString yText;
};

// Capture of a click at (x, y) on a picture width x height (all in twips):
// interpolation between the edges, then the type's rounding and table text.
CaptureStatus Capture(CoordinateType type, const EdgeTexts& texts, double width, double height,
                      double x, double y, CapturedPoint* point);

// The captured point of map coordinates found otherwise (by control
// points): the type's rounding and table texts. EdgeNotANumber when they
// are not finite.
CaptureStatus CaptureAt(CoordinateType type, double mapX, double mapY, CapturedPoint* point);

// Floors a value to four decimals, as removal compares positions.
double FloorTo4(double value);

// The point nearest to (cx, cy) for a removal: distances floored to four
// decimals, at most kRemovalThreshold, ties going to the later point.
// Returns the 0-based index in `points`, or -1 when no point qualifies.
int NearestPoint(double cx, double cy, const std::vector<std::pair<double, double>>& points);

} // namespace calibration
