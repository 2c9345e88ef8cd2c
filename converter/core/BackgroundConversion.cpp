#include "BackgroundConversion.h"

#include <filesystem>
#include <system_error>
#include <utility>

BackgroundConversion::BackgroundConversion(ConverterSession& session, std::string path, bool quiet)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    m_totalBytes = error ? 0 : std::uint64_t(size);
    m_thread = std::thread([this, &session, path = std::move(path), quiet] { Run(session, path, quiet); });
}

BackgroundConversion::~BackgroundConversion()
{
    Cancel();
    Wait();
}

void BackgroundConversion::Wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

void BackgroundConversion::Run(ConverterSession& session, const std::string& path, bool quiet)
{
    m_status = session.ConvertFile(
        path, quiet, [this](const std::string& message) { m_messages.push_back(message); },
        [this](std::uint64_t bytesRead, std::uint64_t lines) {
            m_bytesRead.store(bytesRead, std::memory_order_relaxed);
            m_lines.store(lines, std::memory_order_relaxed);
            return !m_cancelled.load(std::memory_order_relaxed);
        });
    m_finished.store(true, std::memory_order_release);
}
