#include "ConverterSession.h"

#include "LineReader.h"
#include "ListOrder.h"
#include "PlainDataLine.h"
#include "StringTable.h"
#include "TextWriter.h"
#include "numbers/NumberText.h"
#include "platform/store/Store.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace {

int InRange(int index, int count)
{
    return index >= 0 && index < count ? index : -1;
}

// Stream buffers of the input and output files: large enough that a big
// file costs few system calls, small enough that memory stays flat.
constexpr std::size_t kStreamBuffer = 1 << 16;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File Open(const std::string& path, const char* mode)
{
    File file(std::fopen(path.c_str(), mode));
    if (file)
        std::setvbuf(file.get(), nullptr, _IOFBF, kStreamBuffer);
    return file;
}

// Closes a file written whole; false, with the system's error number in
// *error, when any write or the close failed.
bool CloseWritten(File file, int* error)
{
    errno = 0;
    const bool written = !std::ferror(file.get()) && std::fflush(file.get()) == 0;
    const bool closed = std::fclose(file.release()) == 0;
    *error = errno;
    return written && closed;
}

// The same file (device and inode), whatever links lead to each name.
bool SameFile(const std::string& a, const std::string& b)
{
    std::error_code error;
    return std::filesystem::exists(b, error) && std::filesystem::equivalent(a, b, error);
}

// Creates the file a result is written to until it is complete: beside it,
// so that the last step is a rename within one folder, and under a name of
// its own (NAME.cva.part-XXXXXX), so that two runs on one result each write
// their own and each rename installs a whole one. *partPath gets its name.
File CreatePart(const std::string& outputPath, std::string* partPath)
{
    std::string name = outputPath + ".part-XXXXXX";
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return File();
    // A result gets the permissions any new file gets here.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    File file(::fdopen(fd, "wb"));
    if (!file) {
        ::close(fd);
        ::unlink(name.c_str());
        return File();
    }
    std::setvbuf(file.get(), nullptr, _IOFBF, kStreamBuffer);
    *partPath = name;
    return file;
}

} // namespace

// ---------------------------------------------------------------------------
// Start-up and end

ConverterSession::ConverterSession(std::shared_ptr<regstore::Store> store)
{
    m_settings.SetStore(store);
    m_engine.m_registry.SetStore(std::move(store));
}

bool ConverterSession::Start()
{
    // One opening of the store for the catalogue and the choices.
    const regstore::Store::Hold held(m_settings.GetStore());
    if (!StartSettingsAndEngine(m_settings, m_engine, &m_loadFailure, &m_keyName, m_catalogueFile)) {
        m_loadFailed = true;
        return false;
    }
    m_started = true;
    BuildSystemList();
    RestoreChoices();
    for (int& row : m_rows)
        if (row < 0 && !m_systemTexts.empty())
            row = 0;
    OnSourceChanged();
    OnTargetChanged();
    return true;
}

std::string ConverterSession::LoadFailureMessage() const
{
    const auto& store = m_settings.GetStore();
    return FormatString(IDS_LOAD_FAILED_WHY, {store ? store->File() : std::string(), m_loadFailure});
}

void ConverterSession::BuildSystemList()
{
    // Entries that share a full name ("WGS 84" of the starter and of an
    // import) show their short names beside it, so that each row is told
    // apart and leads to its own entry.
    std::map<std::string, int> uses;
    for (const auto& item : m_engine.m_catalogue)
        ++uses[item.second->m_fullName];
    std::vector<std::pair<std::string, CCoord*>> rows;
    for (const auto& item : m_engine.m_catalogue) {
        const std::string& full = item.second->m_fullName;
        rows.emplace_back(uses[full] > 1 ? full + " (" + item.first + ")" : full, item.second.get());
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return ListTextLess(a.first, b.first); });
    m_systemTexts.clear();
    m_systemEntries.clear();
    for (const auto& [text, entry] : rows) {
        m_systemTexts.push_back(text);
        m_systemEntries.push_back(entry);
    }
}

int ConverterSession::RowOf(const CCoord* entry) const
{
    const auto found = std::find(m_systemEntries.begin(), m_systemEntries.end(), entry);
    return entry && found != m_systemEntries.end() ? int(found - m_systemEntries.begin()) : -1;
}

void ConverterSession::RestoreChoices()
{
    m_restored = LoadChoices(m_settings);
    for (Side side : {Side::Source, Side::Target}) {
        const SideSettings& saved = m_restored.side[SideIndex(side)];
        if (CCoord* entry = m_engine.GetpCoordFromName(saved.system.c_str()))
            SelectRow(side, RowOf(entry));
        SelectAngleUnit(side, saved.angleUnit);
        SelectDistanceUnit(side, saved.distanceUnit);
        SelectOrigin(side, saved.origin);
    }
}

bool ConverterSession::Save()
{
    if (!m_started)
        return true;
    const int failedBefore = m_settings.FailedWrites();
    SavedChoices choices;
    for (Side side : {Side::Source, Side::Target}) {
        const int s = SideIndex(side);
        const SideChoices& current = m_choices.side[s];
        SideSettings& saved = choices.side[s];
        const int row = m_rows[s];
        CCoord* entry = row >= 0 ? m_systemEntries[row] : nullptr;
        // A list without entry (an empty catalogue) keeps the system saved before.
        saved.system = entry ? entry->m_shortName : m_restored.side[s].system;
        saved.angleUnit = current.angleUnit;
        saved.distanceUnit = current.distanceUnit;
        saved.origin = current.origin == ORIGIN_INDEX_NONE ? -kFirstOriginButton[s] : current.origin;
    }
    SaveChoices(m_settings, choices);
    return m_settings.FailedWrites() == failedBefore;
}

std::string ConverterSession::SaveFailureMessage() const
{
    const std::shared_ptr<regstore::Store>& store = m_settings.GetStore();
    return FormatString(IDS_SETTINGS_NOT_SAVED, {store ? store->File() : std::string(), m_settings.LastWriteError()});
}

void ConverterSession::ReloadCatalogue()
{
    // The entries are about to go: nothing may point at them meanwhile.
    m_choices.side[0].entry = m_choices.side[1].entry = nullptr;
    m_checked[0] = m_checked[1] = nullptr;
    m_workers.reset(); // their engines hold the catalogue as it was
    m_engine.EmptyListe();
    m_engine.LoadRegistry();
    BuildSystemList();
    int row = RowOf(m_engine.m_pPivot);
    if (row < 0)
        row = 0;
    SelectRow(Side::Source, row);
    SelectRow(Side::Target, row);
    OnSourceChanged();
    OnTargetChanged();
}

// ---------------------------------------------------------------------------
// Choices

bool ConverterSession::IsProjection(Side side) const
{
    const CCoord* entry = Entry(side);
    return entry && entry->m_isProjection;
}

void ConverterSession::SelectRow(Side side, int row)
{
    m_rows[SideIndex(side)] = InRange(row, int(m_systemTexts.size()));
}

void ConverterSession::SelectAngleUnit(Side side, int index)
{
    m_choices.side[SideIndex(side)].angleUnit = InRange(index, kAngleUnitCount);
}

void ConverterSession::SelectDistanceUnit(Side side, int index)
{
    m_choices.side[SideIndex(side)].distanceUnit = InRange(index, kDistanceUnitCount);
}

void ConverterSession::SelectOrigin(Side side, int index)
{
    m_choices.side[SideIndex(side)].origin = InRange(index, kOriginCount);
}

bool ConverterSession::SelectSystem(Side side, const std::string& shortName)
{
    CCoord* entry = m_engine.GetpCoordFromName(shortName.c_str());
    if (!entry)
        return false;
    const int row = RowOf(entry);
    if (row >= 0)
        SelectRow(side, row);
    if (side == Side::Source)
        OnSourceChanged();
    else
        OnTargetChanged();
    return true;
}

void ConverterSession::TakeSelectedEntry(Side side)
{
    const int row = m_rows[SideIndex(side)];
    m_choices.side[SideIndex(side)].entry = row >= 0 ? m_systemEntries[row] : nullptr;
}

void ConverterSession::OnSourceChanged()
{
    TakeSelectedEntry(Side::Source);
    ClearInputs();
}

void ConverterSession::OnTargetChanged()
{
    TakeSelectedEntry(Side::Target);
    Recompute();
}

// ---------------------------------------------------------------------------
// The point

void ConverterSession::SetInputs(const std::string& first, const std::string& second)
{
    m_inputs[0] = first;
    m_inputs[1] = second;
}

void ConverterSession::ClearInputs()
{
    SetInputs(std::string(), std::string());
    Recompute();
}

ConversionChoices ConverterSession::WindowChoices() const
{
    ConversionChoices window = m_choices;
    window.decimals = -1;
    window.convergenceUnit = -1;
    for (int s = 0; s < 2; ++s)
        window.side[s].height = m_windowHeight[s];
    return window;
}

bool ConverterSession::KnownHeightReference(const std::string& reference)
{
    return reference == kEllipsoidalHeight || m_engine.GeoidFound(reference.c_str());
}

std::vector<std::string> ConverterSession::HeightReferences()
{
    // World models first, then national ones; each under its older name and
    // PROJ's present one, which the engine finds for each other: a model is
    // listed once, by the first name found.
    static const char* const kGeoids[][2] = {{"egm96_15.gtx", "us_nga_egm96_15.tif"},
                                             {"egm08_25.gtx", "us_nga_egm08_25.tif"},
                                             {"RAF20.tif", "fr_ign_RAF20.tif"},
                                             {"RAF18b.tif", "fr_ign_RAF18b.tif"},
                                             {"RAF09.gtx", "fr_ign_RAF09.tif"}};
    std::vector<std::string> references{kEllipsoidalHeight};
    for (const auto& names : kGeoids)
        for (const char* name : names)
            if (m_engine.GeoidFound(name)) {
                references.push_back(name);
                break;
            }
    return references;
}

bool ConverterSession::SelectHeightReference(Side side, const std::string& reference)
{
    if (!KnownHeightReference(reference))
        return false;
    m_windowHeight[SideIndex(side)] = reference;
    return true;
}

void ConverterSession::Recompute()
{
    m_result = ConversionResult();
    if (!CanConvert(m_engine, m_choices))
        return;
    const std::optional<double> height = numtext::ReadWhole(m_heightInput);
    m_result = ComputeConversion(m_engine, WindowChoices(), m_inputs[0], m_inputs[1], height ? &*height : nullptr);
    ShowResults();
}

void ConverterSession::ShowResults()
{
    FormatResults(WindowChoices(), m_result, m_outputs);
    m_heightOutput = m_outputs[0].empty() ? std::string() : HeightText(m_result);
}

std::string ConverterSession::PointLine() const
{
    return m_inputs[0] + '\t' + m_inputs[1] + '\t' + m_outputs[0] + '\t' + m_outputs[1] + '\t' + m_outputs[2];
}

void ConverterSession::SetParis(const std::string& text)
{
    m_workers.reset(); // their engines hold the meridian as it was
    m_engine.SetParis(m_engine.atofDeg(text.c_str(), 0));
}

// ---------------------------------------------------------------------------
// Coordinate files

int ConverterSession::ConvertFile(const std::string& path, bool quiet, const Reporter& report,
                                  const Progress& progress)
{
    // Only a file has lines: a folder or a device is a file that cannot be opened.
    std::error_code error;
    File in = std::filesystem::is_regular_file(path, error) ? Open(path, "rb") : File();
    if (!in) {
        report(FormatString(IDS_OPEN_FAILED, {path}));
        return FILE_FAILED;
    }
    const std::string outputPath = OutputPathFor(path);
    // A result that is the input under another name (a link) would replace it.
    if (SameFile(path, outputPath)) {
        report(FormatString(IDS_OUTPUT_IS_INPUT, {outputPath, path}));
        return FILE_FAILED;
    }
    // The part file is this run's own, made new: never a file left behind,
    // another run's, or a link put in its place.
    std::string partPath;
    File out = CreatePart(outputPath, &partPath);
    if (!out) {
        report(FormatString(IDS_OPEN_FAILED, {outputPath}));
        return FILE_FAILED;
    }
    LinesOutcome outcome = ConvertLines(in.get(), out.get(), progress, true);
    in.reset();
    int closeError = 0;
    if (!CloseWritten(std::move(out), &closeError) && outcome.kind != LinesOutcome::WriteFailed) {
        outcome.kind = LinesOutcome::WriteFailed;
        outcome.error = closeError;
    }
    // Cancelled, unreadable or in UTF-16: nothing replaces what was there.
    // A faulty line keeps the lines before it, as a result of its own.
    if (outcome.kind == LinesOutcome::Cancelled || outcome.kind == LinesOutcome::Utf16
        || outcome.kind == LinesOutcome::Unreadable) {
        std::remove(partPath.c_str());
        if (outcome.kind != LinesOutcome::Cancelled)
            report(FailureMessage(outcome, path));
        return outcome.kind == LinesOutcome::Cancelled ? FILE_CANCELLED : FILE_FAILED;
    }
    // A result that could not be written whole replaces nothing: the
    // previous one stays as it was.
    if (outcome.kind == LinesOutcome::WriteFailed) {
        std::remove(partPath.c_str());
        report(FailureMessage(outcome, outputPath));
        return FILE_FAILED;
    }
    // Written whole, but its place cannot take it (a folder there): the
    // result file cannot be created.
    if (std::rename(partPath.c_str(), outputPath.c_str()) != 0) {
        std::remove(partPath.c_str());
        report(FormatString(IDS_OPEN_FAILED, {outputPath}));
        return FILE_FAILED;
    }
    if (outcome.kind != LinesOutcome::Done) {
        report(FailureMessage(outcome, path));
        return FILE_FAILED;
    }
    if (!quiet)
        report(FormatString(IDS_BATCH_DONE, {outputPath}));
    return FILE_CONVERTED;
}

int ConverterSession::ConvertStream(std::FILE* in, std::FILE* out, const std::string& name,
                                    const Reporter& report)
{
    // A filter gives as many lines as it takes: its convergence unit is
    // chosen by an option or a header line of the stream.
    LinesOutcome outcome = ConvertLines(in, out, {}, false);
    errno = 0;
    if (outcome.kind != LinesOutcome::WriteFailed && (std::fflush(out) != 0 || std::ferror(out))) {
        outcome.kind = LinesOutcome::WriteFailed;
        outcome.error = errno;
    }
    if (outcome.kind == LinesOutcome::WriteFailed) {
        report(FailureMessage(outcome, name));
        return FILE_FAILED;
    }
    if (outcome.kind == LinesOutcome::Done)
        return FILE_CONVERTED;
    report(FailureMessage(outcome, name));
    return FILE_FAILED;
}

std::string ConverterSession::FailureMessage(const LinesOutcome& outcome, const std::string& name)
{
    switch (outcome.kind) {
    case LinesOutcome::FaultyLine:
        return FaultyLineMessage(outcome.line);
    case LinesOutcome::NoResultEntry:
        return outcome.why;
    case LinesOutcome::WriteFailed:
        return FormatString(IDS_WRITE_FAILED, {name, SystemErrorText(outcome.error)});
    case LinesOutcome::Utf16:
        return FormatString(IDS_UTF16, {name});
    case LinesOutcome::Unreadable:
        return FormatString(IDS_OPEN_FAILED, {name});
    case LinesOutcome::Done:
    case LinesOutcome::Cancelled:
        break;
    }
    return std::string();
}

namespace {

// Progress is told this often, in lines: rarely enough to cost nothing.
constexpr std::uint64_t kProgressStep = 4096;

} // namespace

ConverterSession::LinesOutcome ConverterSession::ConvertLines(std::FILE* in, std::FILE* out,
                                                              const Progress& progress, bool stateUnit)
{
    ClearInputs();
    m_fileGridFellBack = 0;
    m_statedUnit = -1;
    LineReader reader(in);
    TextWriter writer(out);
    std::string& text = writer.Buffer();
    LinesOutcome outcome;
    std::vector<PointChunk> chunks;
    std::size_t filling = 0; // the chunk being filled
    std::uint64_t counter = 0, lastTold = 0;
    std::string_view read;
    // Whatever ends the lines, the session shows the last point converted.
    auto end = [&](LinesOutcome::Kind kind) {
        SettlePendingPoint();
        EndFileFormat();
        outcome.kind = kind;
        // What the result lacks makes it no result, whatever else happened.
        if (!writer.Flush() && kind != LinesOutcome::Cancelled) {
            outcome.kind = LinesOutcome::WriteFailed;
            outcome.error = writer.Error();
        }
        return outcome;
    };
    auto tell = [&] {
        if (!progress || counter - lastTold < kProgressStep)
            return true;
        lastTold = counter;
        return progress(reader.Consumed(), counter);
    };
    bool first = true;
    while (reader.Next(read)) {
        if (first && !AcceptFirstLine(read))
            return end(LinesOutcome::Utf16);
        first = false;
        std::string unusedShort, unusedFull, unusedWhy;
        if (chunks.empty() && reader.Consumed() >= m_parallelAfterBytes && CanConvert(m_engine, m_choices)
            && !EntryWithoutResult(unusedShort, unusedFull, unusedWhy)) {
            if (!m_workers)
                m_workers = std::make_unique<PointWorkers>(m_settings.GetStore(), m_keyName,
                                                           m_threads > 0 ? m_threads : PointWorkers::ThreadCount());
            if (m_workers->Ready() && m_workers->Threads() > 1)
                chunks.resize(std::size_t(m_workers->Threads()));
        }
        const bool header = read.find('=') != std::string_view::npos;
        if (const int unit = header || !stateUnit ? -1 : UnitToState(read); unit >= 0) {
            // The statement goes before this line: the lines gathered so far first.
            if (!chunks.empty() && chunks[0].count > 0) {
                if (!ConvertChunks(chunks, counter, writer, outcome))
                    return end(LinesOutcome::FaultyLine);
                filling = 0;
            }
            text += ConvergenceUnitLine(unit);
            text += '\n';
            writer.Commit();
            m_statedUnit = unit;
        }
        if (!chunks.empty() && !header) {
            PointChunk& chunk = chunks[filling];
            chunk.lines.append(read.data(), read.size());
            chunk.lines += '\n';
            if (++chunk.count < m_chunkLines || ++filling < chunks.size())
                continue;
        }
        if (!chunks.empty() && chunks[0].count > 0) {
            // A full round of chunks, or a header after some: the chunks go first.
            if (!ConvertChunks(chunks, counter, writer, outcome))
                return end(outcome.kind); // a faulty line, or an entry without result
            if (writer.Failed())
                return end(LinesOutcome::WriteFailed);
            filling = 0;
            if (!tell())
                return end(LinesOutcome::Cancelled);
            if (!header)
                continue;
        }
        if (!ConvertLine(read, ++counter, text, outcome))
            return end(outcome.kind);
        writer.Commit();
        if (writer.Failed())
            return end(LinesOutcome::WriteFailed);
        if (!tell())
            return end(LinesOutcome::Cancelled);
    }
    if (!chunks.empty() && chunks[0].count > 0 && !ConvertChunks(chunks, counter, writer, outcome))
        return end(outcome.kind);
    // A line past the bound is a faulty line: the one after those converted.
    // As the first line it may be UTF-16 text (two bytes a character, no
    // single LF byte for a long way), which is told as such.
    if (reader.LineTooLong()) {
        std::string_view start = reader.Unread();
        if (first && !AcceptFirstLine(start))
            return end(LinesOutcome::Utf16);
        outcome.line = counter + 1;
        return end(LinesOutcome::FaultyLine);
    }
    // A stream that could not be read to its end is one that could not be
    // opened: its result would be silently cut short.
    if (reader.Failed())
        return end(LinesOutcome::Unreadable);
    if (progress)
        progress(reader.Consumed(), counter);
    return end(LinesOutcome::Done);
}

bool ConverterSession::ConvertLine(std::string_view read, std::uint64_t counter, std::string& text,
                                   LinesOutcome& outcome)
{
    const std::size_t start = text.size();
    const NormalisedLine line = AppendNormalised(read, text);
    bool good = true;
    if (line.header) {
        SettlePendingPoint();
        good = ApplyHeader(ParseHeaderLine(text.substr(start)));
    } else if (line.fieldCount > 0) {
        double point[2];
        std::string shortName, fullName, why;
        if (CanConvert(m_engine, m_choices) && EntryWithoutResult(shortName, fullName, why)) {
            // An entry that cannot convert would give every line empty
            // results: the file stops at its first point, naming it.
            text.resize(start);
            outcome.kind = LinesOutcome::NoResultEntry;
            outcome.line = counter;
            outcome.why = FormatString(IDS_ENTRY_NO_RESULT_LINE,
                                       {numtext::Integer(static_cast<long long>(counter)), fullName, shortName, why});
            return false;
        }
        double height = 0.0;
        int fellBack = GRID_NOT_NEEDED;
        if (CanConvert(m_engine, m_choices)
            && ConvertPlainFields(m_engine, m_choices, line, text, point, fellBack)) {
            Refuse(counter, fellBack);
            m_pending = true;
            m_pendingPoint[0] = point[0];
            m_pendingPoint[1] = point[1];
        } else {
            double first = 0.0, second = 0.0;
            const std::string fields = text.substr(start);
            good = ReadPoint(fields, first, second);
            if (good) {
                const bool hasHeight = m_choices.HasHeights() && ReadHeight(fields, height);
                Refuse(counter, ConvertPoint(first, second, hasHeight ? &height : nullptr, text));
            }
        }
    }
    if (!good) {
        text.resize(start);
        outcome.kind = LinesOutcome::FaultyLine;
        outcome.line = counter;
        return false;
    }
    text += '\n';
    return true;
}

bool ConverterSession::ConvertChunks(std::vector<PointChunk>& chunks, std::uint64_t& counter, TextWriter& writer,
                                     LinesOutcome& outcome)
{
    m_workers->Convert(chunks, m_choices);
    bool good = true;
    for (PointChunk& chunk : chunks) {
        if (good) {
            writer.Append(chunk.out);
            counter += chunk.takenCount;
            if (chunk.hasPoint) {
                m_pending = true;
                m_pendingPoint[0] = chunk.point[0];
                m_pendingPoint[1] = chunk.point[1];
            }
            m_fileGridFellBack |= chunk.gridFellBack;
            for (const auto& [index, reason] : chunk.refused)
                if (m_refused)
                    m_refused(counter - chunk.takenCount + index + 1, reason);
            // What the quick path left, line by line through the session.
            std::string_view rest = std::string_view(chunk.lines).substr(chunk.taken);
            while (good && !rest.empty()) {
                const std::size_t lf = rest.find('\n');
                good = ConvertLine(rest.substr(0, lf), ++counter, writer.Buffer(), outcome);
                writer.Commit();
                rest.remove_prefix(lf + 1);
            }
        }
        chunk.Clear();
    }
    return good;
}

bool ConverterSession::EntryWithoutResult(std::string& shortName, std::string& fullName, std::string& why)
{
    for (int i = 0; i < 2; ++i) {
        CCoord* entry = m_choices.side[i].entry;
        if (!entry || entry == m_checked[i])
            continue;
        why = m_engine.WhyNoResult(entry);
        if (!why.empty()) {
            shortName = entry->m_shortName;
            fullName = entry->m_fullName;
            return true;
        }
        m_checked[i] = entry;
    }
    return false;
}

std::string ConverterSession::WhyNoResult()
{
    std::string shortName, fullName, why;
    if (!EntryWithoutResult(shortName, fullName, why))
        return std::string();
    return FormatString(IDS_ENTRY_NO_RESULT, {fullName, shortName, why});
}

void ConverterSession::SetStrictGrids(RefusedLine refused)
{
    m_choices.strictGrids = true;
    m_refused = std::move(refused);
}

void ConverterSession::Refuse(std::uint64_t line, int reason)
{
    m_fileGridFellBack |= FallBackBit(reason);
    if (reason != GRID_NOT_NEEDED && m_choices.strictGrids && m_refused)
        m_refused(line, reason);
}

void ConverterSession::SettlePendingPoint()
{
    if (!m_pending)
        return;
    m_pending = false;
    SetInputs(InputText(m_pendingPoint[0]), InputText(m_pendingPoint[1]));
    Recompute();
}

int ConverterSession::UnitToState(std::string_view read) const
{
    if (m_choices.convergenceUnit >= 0 || read.find_first_not_of(" \t\r") == std::string_view::npos)
        return -1;
    const int unit = ConvergenceUnitOf(m_choices);
    return unit != m_statedUnit ? unit : -1;
}

void ConverterSession::EndFileFormat()
{
    m_choices.decimals = -1;
    m_choices.convergenceUnit = -1;
    for (SideChoices& side : m_choices.side)
        side.height.clear();
}

bool ConverterSession::ApplyHeaderLine(std::string line)
{
    return ApplyHeader(ParseHeaderLine(NormaliseLine(line)));
}

bool ConverterSession::ApplyHeader(const HeaderLine& header)
{
    switch (header.key) {
    case HeaderLine::Key::System:
        return SelectSystem(header.side, header.value);
    case HeaderLine::Key::Unit:
        if (const int angle = AngleUnitIndex(header.value); angle >= 0)
            SelectAngleUnit(header.side, angle);
        else if (const int distance = DistanceUnitIndex(header.value); distance >= 0)
            SelectDistanceUnit(header.side, distance);
        else
            return false;
        return true;
    case HeaderLine::Key::Origin:
        if (const int origin = OriginIndex(header.value); origin >= 0) {
            SelectOrigin(header.side, origin);
            return true;
        }
        return false;
    case HeaderLine::Key::Height:
        if (!KnownHeightReference(header.value))
            return false;
        m_choices.side[SideIndex(header.side)].height = header.value;
        return true;
    case HeaderLine::Key::Decimals:
        if (const int decimals = DecimalsValue(header.value); decimals >= 0) {
            m_choices.decimals = decimals;
            return true;
        }
        return false;
    case HeaderLine::Key::ConvergenceUnit:
        if (const int unit = AngleUnitIndex(header.value); unit >= 0) {
            m_choices.convergenceUnit = unit;
            return true;
        }
        return false;
    case HeaderLine::Key::Other:
        break;
    }
    return true;
}

int ConverterSession::ConvertPoint(double first, double second, const double* height, std::string& line)
{
    // The values as the file gives them, every digit; the window is shown
    // the last point once the lines are done.
    const ConversionResult result = CanConvert(m_engine, m_choices)
                                        ? ComputeConversion(m_engine, m_choices, first, second, height)
                                        : ConversionResult();
    AppendResults(m_choices, result, line);
    m_pending = true;
    m_pendingPoint[0] = first;
    m_pendingPoint[1] = second;
    return result.gridFellBack;
}
