#pragma once
// PointWorkers: the data lines of a large coordinate file converted on
// every core. Each thread has an engine of its own, loaded from the same
// store as the session's, so the lines give the very characters one
// engine gives. Lines go in chunks, each converted on its own thread and
// written in order; a chunk stops at the first line the quick path does
// not take (a header, a line of other fields), which the session then
// converts itself, in order.
#include "PointConversion.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace regstore {
class Store;
}

// One chunk: lines as read, each with its LF; what they gave.
struct PointChunk {
    std::string lines;
    std::uint64_t count = 0;
    std::string out;             // the lines converted, in order
    std::size_t taken = 0;       // bytes of lines converted; the rest is the session's
    std::uint64_t takenCount = 0;
    bool hasPoint = false;       // the last line converted was a point:
    double point[2] = {0, 0};    // its values as read
    int gridFellBack = 0;        // reasons lines went by the parameters, not a grid (FallBackBit)
    // Under strict grids, the lines left without result: index in the
    // chunk's lines converted, and the reason.
    std::vector<std::pair<std::uint64_t, int>> refused;
    void Clear();
};

class PointWorkers {
public:
    // Threads to use: every core, at least one.
    static int ThreadCount();

    // Engines for threads, reading the catalogue of keyName in store.
    PointWorkers(std::shared_ptr<regstore::Store> store, const std::string& keyName, int threads);
    ~PointWorkers();
    // false when an engine could not load the catalogue: the session then
    // converts every line itself.
    bool Ready() const { return m_ready; }
    int Threads() const { return int(m_engines.size()); }

    // Converts chunks[i] on thread i with choices (entries of the session's
    // engine, found by short name in each thread's own).
    void Convert(std::vector<PointChunk>& chunks, const ConversionChoices& choices);

private:
    std::vector<std::unique_ptr<CRivuzodion>> m_engines;
    bool m_ready = false;
};
