#include "TextWriter.h"

#include <cerrno>

TextWriter::TextWriter(std::FILE* file, std::size_t blockSize)
    : m_file(file), m_block(blockSize)
{
    m_buffer.reserve(m_block + 4096);
}

bool TextWriter::Flush()
{
    // Once a write has failed the rest is not written: the result is lost
    // anyway, and the first cause is the one to tell.
    if (m_failed) {
        m_buffer.clear();
        return false;
    }
    errno = 0;
    if (!m_buffer.empty()) {
        if (std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_file) != m_buffer.size())
            m_failed = true;
        m_buffer.clear();
    }
    if (!m_failed && std::fflush(m_file) != 0)
        m_failed = true;
    if (m_failed)
        m_error = errno;
    return !m_failed;
}
