// The memory a map image needs once decoded, against what the machine has.
#include "digitize/core/MemoryBudget.h"

#include <gtest/gtest.h>

namespace {

constexpr qint64 kGiB = qint64(1) << 30;

TEST(MemoryBudget, AvailableMemoryComesFromItsLine)
{
    const QByteArray meminfo = "MemTotal:       32768000 kB\nMemFree:         1000 kB\n"
                               "MemAvailable:   25165824 kB\nBuffers:          2000 kB\n";
    EXPECT_EQ(memorybudget::AvailableBytesIn(meminfo), 24 * kGiB);
    EXPECT_EQ(memorybudget::AvailableBytesIn("MemTotal: 1000 kB\n"), 0) << "an old kernel without the line";
    EXPECT_EQ(memorybudget::AvailableBytesIn("MemAvailable: many kB\n"), 0);
    EXPECT_GT(memorybudget::AvailableBytes(), 0) << "this machine's own file";
}

TEST(MemoryBudget, OnlyImagesBeyondHalfTheAvailableMemoryAsk)
{
    const struct {
        QSize size;
        qint64 available;
        bool fits;
        const char* text;
    } cases[] = {
        {QSize(20000, 15000), 24 * kGiB, true, "1.1 GiB"},  // a large scan still opens
        {QSize(30000, 30000), 24 * kGiB, true, "3.4 GiB"},
        {QSize(30000, 30000), 6 * kGiB, false, "3.4 GiB"},  // a small PNG declaring it
        {QSize(4000, 3000), 90 * (qint64(1) << 20), false, "46 MiB"},
        {QSize(4000, 3000), 0, true, "46 MiB"},             // unknown memory asks nothing
    };
    for (const auto& c : cases) {
        const qint64 bytes = memorybudget::DecodedImageBytes(c.size);
        EXPECT_EQ(memorybudget::FitsInHalf(bytes, c.available), c.fits) << c.size.width() << "x" << c.size.height();
        EXPECT_EQ(memorybudget::SizeText(bytes), QString::fromUtf8(c.text));
    }
    EXPECT_EQ(memorybudget::DecodedImageBytes(QSize()), 0);
}

} // namespace
