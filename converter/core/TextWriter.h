#pragma once
// TextWriter: text appended to a stream through one large buffer, written
// in blocks, so that a file of any size costs few system calls and no
// allocation per line.
#include <cstdio>
#include <string>
#include <string_view>

class TextWriter {
public:
    // Writes to file, which the caller keeps open, blockSize bytes at a time.
    explicit TextWriter(std::FILE* file, std::size_t blockSize = kDefaultBlock);
    ~TextWriter() { Flush(); }
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;

    void Append(std::string_view text)
    {
        m_buffer.append(text.data(), text.size());
        if (m_buffer.size() >= m_block)
            Flush();
    }
    // The text not yet written, for a caller that builds a line in place
    // (and may take back what it built); Commit then writes a full block.
    std::string& Buffer() { return m_buffer; }
    void Commit()
    {
        if (m_buffer.size() >= m_block)
            Flush();
    }
    // Writes what the buffer holds; false once any write has failed.
    bool Flush();
    bool Failed() const { return m_failed; }
    // The system's error number of the first failed write (0: none known).
    int Error() const { return m_error; }

    static constexpr std::size_t kDefaultBlock = 1 << 20;

private:
    std::FILE* m_file;
    std::size_t m_block;
    std::string m_buffer;
    bool m_failed = false;
    int m_error = 0;
};
