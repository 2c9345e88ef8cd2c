// Removal of the captured point nearest to a right click on the map, and
// of a point chosen in the table.
#include "digitize/window/Form1.h"

namespace {

// The mark of a removal click: radius in twips, colour.
constexpr double kRemovalMarkRadius = 40.0;
const QColor kRemovalColor(0, 255, 0);

} // namespace

void Form1::Remove_Point(double X, double Y)
{
    m_ui.Picture1->DrawCircle(X, Y, kRemovalMarkRadius, kRemovalColor);

    const calibration::Edges edges = calibration::ReadEdgesLeniently(selectedType(), edgeTexts());
    const std::optional<double> cx = calibration::Interpolate(edges.left, edges.right, m_ui.Picture1->ImageWidthTwips(), X);
    const std::optional<double> cy = calibration::Interpolate(edges.top, edges.bottom, m_ui.Picture1->ImageHeightTwips(), Y);
    if (!cx || !cy)
        return; // no map, so the click has no map position

    const auto points = m_points.Coordinates();
    if (!points.empty()) {
        // The search leaves the last point examined here, as the tool tip shows.
        m_last.X_Coord = points.back().first;
        m_last.Y_Coord = points.back().second;
    }
    const int nearest = calibration::NearestPoint(calibration::FloorTo4(*cx), calibration::FloorTo4(*cy), points);
    if (nearest < 0)
        return;

    Remove_Row(nearest + 1);
}

void Form1::Remove_Row(int r)
{
    m_history.Remove(r);
    // The labels of the points below were written again; the current cell
    // is left on the last of them.
    if (m_points.Count() >= 1)
        selectPointLabel(m_points.Count());
}
