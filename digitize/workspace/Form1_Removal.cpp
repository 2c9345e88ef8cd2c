// Removal of the captured point nearest to a right click on the map.
#include "digitize/workspace/Form1.h"

#include "digitize/workspace/CalibrationControls.h"

#include <utility>
#include <vector>

namespace {

// Colour of the mark of a removal click.
const QColor kRemovalColor(0, 255, 0);

// Table columns of a point's X and Y texts.
constexpr int kXColumn = 2;
constexpr int kYColumn = 4;

std::vector<std::pair<double, double>> pointsOfTable(const platform::PointGrid& grid,
                                                     calibration::CoordinateType type, int count)
{
    std::vector<std::pair<double, double>> points;
    for (int row = 1; row <= count; ++row)
        points.emplace_back(calibration::ReadTableText(type, grid.TextMatrix(row, kXColumn)),
                            calibration::ReadTableText(type, grid.TextMatrix(row, kYColumn)));
    return points;
}

// Labels rows 1 to count again with their own numbers, leaving the current
// cell on the last label.
void relabelPoints(platform::PointGrid& grid, int count)
{
    for (int row = 1; row <= count; ++row) {
        grid.SetRow(row);
        grid.SetCol(0);
        grid.SetText(calibration::PointLabel(row));
    }
}

} // namespace

void Form1::Remove_Point(double X, double Y)
{
    Picture1->DrawCircle(X, Y, calibration::kRemovalMarkRadius, kRemovalColor);

    const calibration::CoordinateType type = calibration::SelectedType(*this);
    const calibration::Edges edges = calibration::ReadEdgesLeniently(type, calibration::EdgeTextsOf(*this));
    const std::optional<double> cx = calibration::Interpolate(edges.left, edges.right, Picture1->WidthTwips(), X);
    const std::optional<double> cy = calibration::Interpolate(edges.top, edges.bottom, Picture1->HeightTwips(), Y);
    if (!cx || !cy)
        return; // no map, so the click has no map position

    const auto points = pointsOfTable(*XY_Grid, type, Point_Number - 1);
    if (!points.empty()) {
        // The search leaves the last point examined here, as the tool tip shows.
        X_Coord = points.back().first;
        Y_Coord = points.back().second;
    }
    const int nearest = calibration::NearestPoint(calibration::FloorTo4(*cx), calibration::FloorTo4(*cy), points);
    if (nearest < 0)
        return;

    Remove_Row(nearest + 1);
}

void Form1::Remove_Row(int r)
{
    XY_Grid->RemoveItem(r);
    XY_Grid->AddItem(); // the table keeps room for every point
    --Point_Number;
    relabelPoints(*XY_Grid, Point_Number - 1);
}
