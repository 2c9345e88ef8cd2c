#pragma once
// The last point captured, as the tool tip of the map shows it: the
// window's X_Coord, Y_Coord, X_DMS and Y_DMS. A removal leaves in X_Coord
// and Y_Coord the last point it examined.
#include "digitize/core/Calibration.h"

#include <QString>
#include <QVariant>

struct LastPoint {
    QVariant X_Coord; // empty until set
    QVariant Y_Coord;
    QString X_DMS;    // written only by captures in the Deg:Min:Sec type
    QString Y_DMS;

    // Keeps a captured point: its rounded coordinates, and in the
    // Deg:Min:Sec type its texts as well.
    void Take(calibration::CoordinateType type, const calibration::CapturedPoint& point);

    // The tip in the selected type: "X_DMS  Y_DMS" in the Deg:Min:Sec type,
    // "X= 12345  Y= 27000" (the basic number form) otherwise.
    QString TipText(calibration::CoordinateType type) const;
};
