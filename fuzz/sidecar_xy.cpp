// The digitizer's XY file (the points, CSV): any bytes as the file, its
// rows made into points of each coordinate type with the positions the same
// bytes give, and the rows written again.
#include "digitize/core/PositionsFile.h"
#include "digitize/core/XyFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QList<QStringList> rows = digitizefiles::ReadXyRows(bytes);
    // The same bytes as positions too: rows and positions that do not match.
    const QList<std::optional<QPointF>> pixels = digitizefiles::ReadPositions(bytes);
    using calibration::CoordinateType;
    for (CoordinateType type : {CoordinateType::Meters, CoordinateType::DegMinSec, CoordinateType::DecimalDegrees})
        digitizefiles::RestoredPoints(type, rows, pixels, 15, 15);
    digitizefiles::XyFileText(rows);
    return 0;
}
