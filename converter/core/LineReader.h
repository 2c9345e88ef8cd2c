#pragma once
// LineReader: the lines of a stream, read in large blocks. Each line is a
// view into the reader's own buffer, valid until the next call, so reading
// a file of any size allocates nothing per line and keeps memory flat. A
// line is bytes up to its LF, NUL bytes included. A line longer than a
// bound ends the reading: memory stays bounded whatever the stream holds.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>

class LineReader {
public:
    // Reads from file, which the caller keeps open; blockSize bytes at a
    // time, lines of at most maxLine bytes (line end excluded).
    explicit LineReader(std::FILE* file, std::size_t blockSize = kDefaultBlock, std::size_t maxLine = kMaxLine);

    // The next line without its LF (and without a CR before it, as text
    // mode reads CR LF files); false at the end of the stream, on a read
    // error, or at a line that is too long. A last line without LF counts
    // as a line.
    bool Next(std::string_view& line);

    // True when the stream could not be read to its end.
    bool Failed() const { return m_failed; }
    // True when reading stopped at a line longer than the bound: the line
    // after the last one handed out.
    bool LineTooLong() const { return m_tooLong; }
    // The bytes read but not handed out: after LineTooLong, the start of
    // the line that was too long.
    std::string_view Unread() const { return std::string_view(m_buffer.get() + m_begin, m_end - m_begin); }
    // Bytes the reader holds for its buffer.
    std::size_t BufferSize() const { return m_size; }
    // Bytes handed out as lines so far, line ends included.
    std::uint64_t Consumed() const { return m_consumed; }

    static constexpr std::size_t kDefaultBlock = 1 << 20;
    static constexpr std::size_t kMaxLine = 1 << 20;

private:
    bool Fill();

    std::FILE* m_file;
    std::size_t m_maxLine;
    // Left uninitialised: each byte is read in before it is looked at, and
    // clearing a megabyte for every small input (the fuzzer, a filter run
    // once a line) would cost more than reading it.
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_size;
    std::size_t m_begin = 0; // first byte not yet handed out
    std::size_t m_end = 0;   // end of the bytes read
    std::uint64_t m_consumed = 0;
    bool m_eof = false;
    bool m_failed = false;
    bool m_tooLong = false;
};
