#pragma once
// The map view's zoom: its range, the steps of the keys and the wheel, the
// zoom that fits a map in the view, and where the picture goes so that the
// image point under the pointer stays under it.
#include <QPointF>
#include <QSizeF>

namespace mapzoom {

constexpr double kMinZoom = 1.0 / 32;
constexpr double kMaxZoom = 16.0;
// One key press or one wheel notch zooms by this factor.
constexpr double kStep = 2.0;

// The zoom kept within the range.
double Clamped(double zoom);

// The zoom after `steps` key presses or wheel notches (negative: out),
// within the range.
double Stepped(double zoom, double steps);

// The zoom that shows the whole image in the view, within the range; 1 for
// an empty image or view.
double Fitting(QSizeF image, QSizeF view);

// The picture's top-left corner in the view after a zoom from `from` to
// `to` around `pointer` (a point of the view): the image point under the
// pointer stays there.
QPointF OffsetKeepingPoint(QPointF offset, double from, double to, QPointF pointer);

} // namespace mapzoom
