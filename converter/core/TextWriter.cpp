#include "TextWriter.h"

TextWriter::TextWriter(std::FILE* file, std::size_t blockSize)
    : m_file(file), m_block(blockSize)
{
    m_buffer.reserve(m_block + 4096);
}

bool TextWriter::Flush()
{
    if (!m_buffer.empty()) {
        if (std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_file) != m_buffer.size())
            m_failed = true;
        m_buffer.clear();
    }
    if (std::fflush(m_file) != 0)
        m_failed = true;
    return !m_failed;
}
