#pragma once
// BackgroundConversion: one coordinate file converted by a session on a
// thread of its own, so that a window stays responsive meanwhile. How far
// it has gone can be read at any time; Cancel stops it at the next step,
// leaving any earlier result file as it was. The session belongs to the
// conversion until Wait returns: nothing else may use it meanwhile.
#include "ConverterSession.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

class BackgroundConversion {
public:
    // Starts converting path (see ConverterSession::ConvertFile).
    BackgroundConversion(ConverterSession& session, std::string path, bool quiet);
    // Cancels and waits, if still running.
    ~BackgroundConversion();
    BackgroundConversion(const BackgroundConversion&) = delete;
    BackgroundConversion& operator=(const BackgroundConversion&) = delete;

    bool Finished() const { return m_finished.load(std::memory_order_acquire); }
    void Cancel() { m_cancelled.store(true, std::memory_order_relaxed); }
    // Waits for the end; then Status and Messages hold the outcome.
    void Wait();

    std::uint64_t BytesRead() const { return m_bytesRead.load(std::memory_order_relaxed); }
    std::uint64_t Lines() const { return m_lines.load(std::memory_order_relaxed); }
    // The input's size when it started, 0 when unknown.
    std::uint64_t TotalBytes() const { return m_totalBytes; }

    // A ConverterSession::FileStatus, and the messages in the order told.
    int Status() const { return m_status; }
    const std::vector<std::string>& Messages() const { return m_messages; }

private:
    void Run(ConverterSession& session, const std::string& path, bool quiet);

    std::uint64_t m_totalBytes = 0;
    std::atomic<std::uint64_t> m_bytesRead{0};
    std::atomic<std::uint64_t> m_lines{0};
    std::atomic<bool> m_cancelled{false};
    std::atomic<bool> m_finished{false};
    int m_status = ConverterSession::FILE_FAILED;
    std::vector<std::string> m_messages;
    std::thread m_thread;
};
