// The digitizer's control-points file: any bytes as the file, the points
// it read fitted into a calibration, and written again.
#include "digitize/core/ControlPoints.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QList<controlpoints::ControlPoint> points = controlpoints::ReadFile(bytes);
    controlpoints::FitAffine(points);
    controlpoints::FileText(points);
    return 0;
}
