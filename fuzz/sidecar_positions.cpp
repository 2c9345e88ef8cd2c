// The digitizer's positions file (where each point was clicked): any bytes
// as the file, and what it read written again.
#include "digitize/core/PositionsFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    digitizefiles::PositionsFileText(digitizefiles::ReadPositions(bytes));
    return 0;
}
