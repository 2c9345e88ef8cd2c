#include "ConverterSession.h"

#include "ListOrder.h"
#include "StringTable.h"
#include "numbers/NumberText.h"

#include <memory>
#include <utility>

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

// Closes a file written whole; false when any write or the close failed.
bool CloseWritten(File file)
{
    const bool written = !std::ferror(file.get());
    return std::fclose(file.release()) == 0 && written;
}

void Write(std::FILE* file, const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), file);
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
    if (!StartSettingsAndEngine(m_settings, m_engine)) {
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

void ConverterSession::BuildSystemList()
{
    m_systemTexts.clear();
    for (const auto& item : m_engine.m_catalogue)
        m_systemTexts.push_back(item.second->m_fullName);
    SortListTexts(m_systemTexts);
}

void ConverterSession::RestoreChoices()
{
    m_restored = LoadChoices(m_settings);
    for (Side side : {Side::Source, Side::Target}) {
        const SideSettings& saved = m_restored.side[SideIndex(side)];
        if (CCoord* entry = m_engine.GetpCoordFromName(saved.system.c_str()))
            SelectRow(side, FindPrefixRow(m_systemTexts, entry->m_fullName));
        SelectAngleUnit(side, saved.angleUnit);
        SelectDistanceUnit(side, saved.distanceUnit);
        SelectOrigin(side, saved.origin);
    }
}

void ConverterSession::Save()
{
    if (!m_started)
        return;
    SavedChoices choices;
    for (Side side : {Side::Source, Side::Target}) {
        const int s = SideIndex(side);
        const SideChoices& current = m_choices.side[s];
        SideSettings& saved = choices.side[s];
        const int row = m_rows[s];
        CCoord* entry = row >= 0 ? m_engine.GetpCoordFromFullName(m_systemTexts[row].c_str()) : nullptr;
        // A list without entry (an empty catalogue) keeps the system saved before.
        saved.system = entry ? entry->m_shortName : m_restored.side[s].system;
        saved.angleUnit = current.angleUnit;
        saved.distanceUnit = current.distanceUnit;
        saved.origin = current.origin == ORIGIN_INDEX_NONE ? -kFirstOriginButton[s] : current.origin;
    }
    SaveChoices(m_settings, choices);
}

void ConverterSession::ReloadCatalogue()
{
    // The entries are about to go: nothing may point at them meanwhile.
    m_choices.side[0].entry = m_choices.side[1].entry = nullptr;
    m_engine.EmptyListe();
    m_engine.LoadRegistry();
    BuildSystemList();
    int row = m_engine.m_pPivot ? FindPrefixRow(m_systemTexts, m_engine.m_pPivot->m_fullName) : 0;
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
    const int row = FindPrefixRow(m_systemTexts, entry->m_fullName);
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
    m_choices.side[SideIndex(side)].entry =
        row >= 0 ? m_engine.GetpCoordFromFullName(m_systemTexts[row].c_str()) : nullptr;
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

void ConverterSession::Recompute()
{
    m_result = ConversionResult();
    if (!CanConvert(m_engine, m_choices))
        return;
    m_result = ComputeConversion(m_engine, m_choices, m_inputs[0], m_inputs[1]);
    ShowResults();
}

void ConverterSession::ShowResults()
{
    FormatResults(m_choices, m_result, m_outputs);
}

void ConverterSession::SetParis(const std::string& text)
{
    m_engine.SetParis(m_engine.atofDeg(text.c_str(), 0));
}

// ---------------------------------------------------------------------------
// Coordinate files

int ConverterSession::ConvertFile(const std::string& path, bool quiet, const Reporter& report)
{
    File in = Open(path, "r");
    if (!in) {
        report(FormatString(IDS_OPEN_FAILED, {path}));
        return 1;
    }
    const std::string outputPath = OutputPathFor(path);
    File out = Open(outputPath, "w");
    if (!out) {
        report(FormatString(IDS_OPEN_FAILED, {outputPath}));
        return 1;
    }
    const int faultyLine = ConvertLines(in.get(), out.get());
    // A file that could not be read to its end (a folder, a read error) is
    // one that could not be opened: its result would be silently cut short.
    const bool readWhole = faultyLine || !std::ferror(in.get());
    in.reset();
    // A result file that could not be written whole is a failure to create it.
    if (!CloseWritten(std::move(out))) {
        report(FormatString(IDS_OPEN_FAILED, {outputPath}));
        return 1;
    }
    if (!readWhole) {
        report(FormatString(IDS_OPEN_FAILED, {path}));
        return 1;
    }
    if (faultyLine) {
        report(FormatString(IDS_BAD_FORMAT, {numtext::Integer(faultyLine)}));
        return 1;
    }
    if (!quiet)
        report(FormatString(IDS_BATCH_DONE, {outputPath}));
    return 0;
}

int ConverterSession::ConvertLines(std::FILE* in, std::FILE* out)
{
    ClearInputs();
    int counter = 0;
    std::string line;
    std::string output;
    while (ReadLine(in, line)) {
        ++counter;
        NormaliseLine(line);
        output = line;
        if (IsHeaderLine(line)) {
            if (!ApplyHeader(ParseHeaderLine(line)))
                return counter;
        } else if (!line.empty()) {
            double first = 0.0, second = 0.0;
            if (!ReadPoint(line, first, second))
                return counter;
            output += ' ';
            ConvertPoint(first, second, output);
        }
        output += '\n';
        Write(out, output);
    }
    return 0;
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
    case HeaderLine::Key::Other:
        break;
    }
    return true;
}

void ConverterSession::ConvertPoint(double first, double second, std::string& line)
{
    // The conversion reads the values back from their texts, so it works on
    // them rounded to eight decimals, as typed into the fields.
    SetInputs(ValueText(first), ValueText(second));
    Recompute();
    line += m_outputs[0];
    line += ' ';
    line += m_outputs[1];
    line += ' ';
    line += m_outputs[2];
}
