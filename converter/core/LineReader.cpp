#include "LineReader.h"

#include <cstring>

LineReader::LineReader(std::FILE* file, std::size_t blockSize, std::size_t maxLine)
    : m_file(file), m_maxLine(maxLine), m_size(blockSize ? blockSize : 1)
{
    m_buffer.reset(new char[m_size]);
}

bool LineReader::Fill()
{
    // Keep the part line at the front, then read behind it; a line longer
    // than the buffer doubles it, up to the first size past the bound.
    if (m_begin > 0) {
        std::memmove(m_buffer.get(), m_buffer.get() + m_begin, m_end - m_begin);
        m_end -= m_begin;
        m_begin = 0;
    }
    if (m_end == m_size) {
        std::unique_ptr<char[]> larger(new char[m_size * 2]);
        std::memcpy(larger.get(), m_buffer.get(), m_end);
        m_buffer = std::move(larger);
        m_size *= 2;
    }
    const std::size_t got = std::fread(m_buffer.get() + m_end, 1, m_size - m_end, m_file);
    m_end += got;
    if (got == 0) {
        m_eof = true;
        m_failed = std::ferror(m_file) != 0;
    }
    return got > 0;
}

bool LineReader::Next(std::string_view& line)
{
    if (m_tooLong)
        return false;
    std::size_t searched = m_begin;
    for (;;) {
        const char* start = m_buffer.get() + searched;
        if (const void* lf = std::memchr(start, '\n', m_end - searched)) {
            const std::size_t stop = std::size_t(static_cast<const char*>(lf) - m_buffer.get());
            std::size_t length = stop - m_begin;
            if (length > 0 && m_buffer[m_begin + length - 1] == '\r')
                --length;
            if (length > m_maxLine) {
                m_tooLong = true;
                return false;
            }
            m_consumed += stop - m_begin + 1;
            line = std::string_view(m_buffer.get() + m_begin, length);
            m_begin = stop + 1;
            return true;
        }
        // Past the bound even if its last byte is a CR: no more of it is needed.
        if (m_end - m_begin > m_maxLine + 1) {
            m_tooLong = true;
            return false;
        }
        if (m_eof || m_failed) {
            if (m_begin == m_end || m_failed)
                return false;
            std::size_t length = m_end - m_begin;
            if (m_buffer[m_begin + length - 1] == '\r')
                --length;
            if (length > m_maxLine) {
                m_tooLong = true;
                return false;
            }
            m_consumed += m_end - m_begin;
            line = std::string_view(m_buffer.get() + m_begin, length);
            m_begin = m_end;
            return true;
        }
        const std::size_t kept = m_end - m_begin;
        Fill();
        searched = m_begin + kept;
    }
}
