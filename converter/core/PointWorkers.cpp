#include "PointWorkers.h"

#include "PlainDataLine.h"

#include <algorithm>
#include <string_view>
#include <thread>
#include <utility>

void PointChunk::Clear()
{
    lines.clear();
    count = 0;
    out.clear();
    taken = 0;
    takenCount = 0;
    hasPoint = false;
    gridFellBack = 0;
    refused.clear();
}

int PointWorkers::ThreadCount()
{
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? int(cores) : 1;
}

PointWorkers::PointWorkers(std::shared_ptr<regstore::Store> store, const std::string& keyName, int threads)
{
    m_ready = true;
    const regstore::Store::Hold held(store);
    for (int i = 0; i < threads; ++i) {
        auto engine = std::make_unique<CRivuzodion>();
        engine->m_registry.SetStore(store);
        engine->SetRegistry(HKEY_CURRENT_USER, keyName.c_str());
        m_ready = m_ready && engine->LoadRegistry() == 0;
        m_engines.push_back(std::move(engine));
    }
}

PointWorkers::~PointWorkers() = default;

namespace {

// The side's choices with the entry of the same short name in engine.
ConversionChoices InEngine(CRivuzodion& engine, const ConversionChoices& choices)
{
    ConversionChoices mine = choices;
    for (SideChoices& side : mine.side)
        side.entry = side.entry ? engine.GetpCoordFromName(side.entry->m_shortName.c_str()) : nullptr;
    return mine;
}

void ConvertChunk(CRivuzodion& engine, const ConversionChoices& choices, PointChunk& chunk)
{
    if (!CanConvert(engine, choices))
        return;
    const std::string_view lines = chunk.lines;
    std::size_t at = 0;
    double point[2];
    while (at < lines.size()) {
        const std::size_t lf = lines.find('\n', at);
        int fellBack = GRID_NOT_NEEDED;
        const PlainLine kind = ConvertPlainLine(engine, choices, lines.substr(at, lf - at), chunk.out, point,
                                                 fellBack);
        if (kind == PlainLine::Other)
            break;
        if (kind == PlainLine::Point) {
            chunk.hasPoint = true;
            chunk.point[0] = point[0];
            chunk.point[1] = point[1];
        }
        chunk.gridFellBack |= FallBackBit(fellBack);
        if (fellBack != GRID_NOT_NEEDED && choices.strictGrids)
            chunk.refused.emplace_back(chunk.takenCount, fellBack);
        at = lf + 1;
        ++chunk.takenCount;
    }
    chunk.taken = at;
}

} // namespace

void PointWorkers::Convert(std::vector<PointChunk>& chunks, const ConversionChoices& choices)
{
    std::vector<std::thread> threads;
    const std::size_t n = std::min(chunks.size(), m_engines.size());
    for (std::size_t i = 1; i < n; ++i)
        threads.emplace_back([&, i] {
            ConvertChunk(*m_engines[i], InEngine(*m_engines[i], choices), chunks[i]);
        });
    if (n > 0)
        ConvertChunk(*m_engines[0], InEngine(*m_engines[0], choices), chunks[0]);
    for (std::thread& thread : threads)
        thread.join();
}
