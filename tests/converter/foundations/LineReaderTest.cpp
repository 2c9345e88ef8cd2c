// The lines of a coordinate file as bytes: NUL bytes belong to their line,
// a line past the bound stops the reading with memory bounded, and line
// numbers in messages are not limited to 32 bits.
#include "converter/core/LineReader.h"
#include "converter/core/StringTable.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Read {
    std::vector<std::string> lines;
    bool tooLong = false;
    std::size_t buffer = 0;
};

// Reads every line LineReader hands out until Next returns false, then records whether it stopped
// on an over-long line and how large its buffer grew; content is taken by value so fmemopen gets a
// writable buffer of its own.
Read ReadAll(std::string content, std::size_t block, std::size_t maxLine)
{
    Read read;
    std::FILE* file = fmemopen(content.data(), content.size(), "rb");
    EXPECT_NE(file, nullptr);
    LineReader reader(file, block, maxLine);
    std::string_view line;
    while (reader.Next(line))
        read.lines.emplace_back(line);
    read.tooLong = reader.LineTooLong();
    read.buffer = reader.BufferSize();
    std::fclose(file);
    return read;
}

TEST(LineReader, NulBytesAreBytesOfTheirLine)
{
    // The length is given explicitly; built from the literal alone, the string would end at the
    // NUL byte.
    const std::string content("10 20 first\0 junk\n30 40 second\n", 31);
    // Blocks of 1 and 7 bytes put line ends and the NUL byte across block edges.
    for (std::size_t block : {1, 7, 4096}) {
        const Read read = ReadAll(content, block, 1000);
        ASSERT_EQ(read.lines.size(), 2u) << block;
        EXPECT_EQ(read.lines[0], std::string("10 20 first\0 junk", 17));
        EXPECT_EQ(read.lines[1], "30 40 second");
    }
}

TEST(LineReader, ALineLongerThanTheBoundStopsTheReading)
{
    const std::size_t bound = 100;
    const std::string fits(bound, 'x'), over(bound + 1, 'x');
    const struct {
        std::string content;
        std::size_t lines; // handed out before it stops
        bool tooLong;
    } cases[] = {
        {"a\n" + fits + "\nb\n", 3, false},
        {"a\n" + fits + "\r\nb\n", 3, false},
        {"a\n" + fits, 2, false},
        {"a\n" + over + "\nb\n", 1, true},
        {"a\n" + over, 1, true},
        {"a\n" + fits + "x\r\n", 1, true},
    };
    for (const auto& c : cases) {
        for (std::size_t block : {1, 16, 4096}) {
            const Read read = ReadAll(c.content, block, bound);
            EXPECT_EQ(read.lines.size(), c.lines) << c.content.size() << " " << block;
            EXPECT_EQ(read.tooLong, c.tooLong) << c.content.size() << " " << block;
        }
    }
}

TEST(LineReader, MemoryStaysBoundedOnAnEndlessLine)
{
    const std::size_t bound = 10000, block = 4096;
    // 50 MiB without a line end; the buffer must stay within 2 * (10000 + 4096) = 28192 bytes.
    const Read read = ReadAll(std::string(50 << 20, '7'), block, bound);
    EXPECT_TRUE(read.tooLong);
    EXPECT_TRUE(read.lines.empty());
    EXPECT_LE(read.buffer, 2 * (bound + block));
}

TEST(LineReader, LineNumbersPast32Bits)
{
    // Line numbers past 2^31 - 1 and at 2^40 are written in full.
    EXPECT_EQ(FaultyLineMessage(2147483654ull), "Erreur : Format de fichier incorrect. (Ligne 2147483654)");
    EXPECT_EQ(FaultyLineMessage(1ull << 40), "Erreur : Format de fichier incorrect. (Ligne 1099511627776)");
}

} // namespace
