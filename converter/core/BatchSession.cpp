/*
 * Holds the main dialog's choices as plain values, so a batch run can convert files without a
 * window. Start loads the settings, engine and catalogue, sorts the list texts and restores the
 * saved choices. Convert then runs ConvertFile quietly with the session as its BatchTarget, and
 * Save writes the choices back. The BatchTarget calls update m_choices, m_inputs and m_outputs,
 * which Recompute reads and fills. RunBatch runs Start, a Convert for each file and then Save.
 */
#include "BatchSession.h"

#include "ListOrder.h"
#include "StringTable.h"

#include <QFile>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstdio>

namespace {

// The comparison goes through QString, so case is ignored beyond ASCII as well.
bool StartsWithNoCase(const std::string& text, const std::string& prefix)
{
    return QString::fromUtf8(text.data(), int(text.size()))
        .startsWith(QString::fromUtf8(prefix.data(), int(prefix.size())), Qt::CaseInsensitive);
}

// -1 stands for no selection. For example, InRange(4, 4) gives -1.
int InRange(int index, int count)
{
    return index >= 0 && index < count ? index : -1;
}

constexpr int kAngleUnitCount = 4;
constexpr int kDistanceUnitCount = 2;
constexpr int kOriginCount = 2;
// Identifier of the first origin button of each side, as stored for "none".
constexpr int kOriginBase[2] = {1022, 1024};

} // namespace

bool BatchSession::Start()
{
    // m_started is set only after loading succeeds, so a failed start never lets Save overwrite
    // the stored choices.
    if (!StartSettingsAndEngine(m_settings, m_engine))
        return false;
    m_started = true;
    for (const auto& item : m_engine.m_catalogue)
        m_listTexts.push_back(item.second->m_fullName);
    // The stable sort keeps catalogue order among texts that ListTextLess ranks equal.
    std::stable_sort(m_listTexts.begin(), m_listTexts.end(),
                     [](const std::string& a, const std::string& b) { return ListTextLess(a, b); });

    m_restored = LoadChoices(m_settings);
    for (int s = 0; s < 2; ++s) {
        const SideSettings& saved = m_restored.side[s];
        SideChoices& side = m_choices.side[s];
        side.entry = nullptr;
        bool selected = false;
        // The saved short name leads to a full name, and the first list text starting with it is
        // selected. When there is none, the first text is used; an empty catalogue leaves the
        // entry null.
        if (CCoord* entry = m_engine.GetpCoordFromName(saved.system.c_str()))
            selected = SelectListText(s, entry->m_fullName);
        if (!selected && !m_listTexts.empty())
            side.entry = m_engine.GetpCoordFromFullName(m_listTexts.front().c_str());
        // Out-of-range saved values become -1. This includes an origin stored as a negative
        // identifier for none.
        side.angleUnit = InRange(saved.angleUnit, kAngleUnitCount);
        side.distanceUnit = InRange(saved.distanceUnit, kDistanceUnitCount);
        side.origin = InRange(saved.origin, kOriginCount);
    }
    return true;
}

bool BatchSession::SelectListText(int side, const std::string& prefix)
{
    // Prefix match: the first sorted text beginning with prefix wins. The entry is left unchanged
    // when no text matches.
    for (const std::string& text : m_listTexts) {
        if (StartsWithNoCase(text, prefix)) {
            m_choices.side[side].entry = m_engine.GetpCoordFromFullName(text.c_str());
            return true;
        }
    }
    return false;
}

int BatchSession::Convert(const QString& path, const BatchReporter& report)
{
    // In quiet mode, only failures reach report.
    return ConvertFile(path, true, *this, report);
}

void BatchSession::Save()
{
    if (!m_started)
        return;
    SavedChoices choices;
    for (int s = 0; s < 2; ++s) {
        const SideChoices& side = m_choices.side[s];
        SideSettings& saved = choices.side[s];
        // A side with no entry keeps the system saved before. "No origin" is stored as the negated
        // first identifier, as the dialog stores it.
        saved.system = side.entry ? side.entry->m_shortName : m_restored.side[s].system;
        saved.angleUnit = side.angleUnit;
        saved.distanceUnit = side.distanceUnit;
        saved.origin = side.origin == ORIGIN_INDEX_NONE ? -kOriginBase[s] : side.origin;
    }
    SaveChoices(m_settings, choices);
}

void BatchSession::Recompute()
{
    if (!CanConvert(m_engine, m_choices))
        return;
    ConversionResult result;
    // Unless both fields hold text, the result stays default-constructed, and FormatResults
    // formats it as such.
    if (!m_inputs[0].empty() && !m_inputs[1].empty())
        result = ComputeConversion(m_engine, m_choices, m_inputValues[0], m_inputValues[1]);
    FormatResults(m_choices, result, m_outputs);
}

void BatchSession::ClearInputs()
{
    m_inputs[0].clear();
    m_inputs[1].clear();
    Recompute();
}

bool BatchSession::SelectSystem(Side side, const std::string& shortName)
{
    // An unknown short name returns false, which makes the header line a format error.
    CCoord* entry = m_engine.GetpCoordFromName(shortName.c_str());
    if (!entry)
        return false;
    const int s = side == Side::Source ? 0 : 1;
    SelectListText(s, entry->m_fullName);
    // A new source empties the inputs, as in the dialog; a new target only recomputes. Both return
    // true even when no list text matched.
    if (side == Side::Source)
        ClearInputs(); // a new source empties the input fields
    else
        Recompute();
    return true;
}

void BatchSession::SelectAngleUnit(Side side, int index)
{
    // An out-of-range index becomes -1. No recompute runs here; the next ConvertPoint applies the
    // change.
    m_choices.side[side == Side::Source ? 0 : 1].angleUnit = InRange(index, kAngleUnitCount);
}

void BatchSession::SelectDistanceUnit(Side side, int index)
{
    m_choices.side[side == Side::Source ? 0 : 1].distanceUnit = InRange(index, kDistanceUnitCount);
}

void BatchSession::SelectOrigin(Side side, int index)
{
    m_choices.side[side == Side::Source ? 0 : 1].origin = InRange(index, kOriginCount);
}

void BatchSession::ConvertPoint(double first, double second, std::string& line)
{
    // The fields show the values with eight decimals, and the conversion
    // reads those texts back.
    const double values[2] = {first, second};
    for (int i = 0; i < 2; ++i) {
        // The round trip through eight-decimal text makes the converted value the rounded one. For
        // example, 1.123456789 becomes "1.12345679". atof is used only when from_chars fails.
        m_inputs[i] = FormatFixed8(values[i]);
        const char* text = m_inputs[i].c_str();
        if (std::from_chars(text, text + m_inputs[i].size(), m_inputValues[i]).ec != std::errc())
            m_inputValues[i] = std::atof(text);
    }
    // Recompute fills m_outputs, which are appended after single blanks.
    Recompute();
    line += m_outputs[0];
    line += ' ';
    line += m_outputs[1];
    line += ' ';
    line += m_outputs[2];
}

int RunBatch(const QStringList& files, std::FILE* err)
{
    // One session serves all files, so the choices set by one file's headers carry into the next
    // file unless it sets them again.
    BatchSession session;
    if (!session.Start()) {
        // A failed start ends the run before any file is read.
        std::fprintf(err, "Tarvik: %s\n", LoadString(IDS_LOAD_FAILED).toUtf8().constData());
        return 1;
    }
    int status = 0;
    for (const QString& file : files) {
        const int result = session.Convert(file, [&](const QString& message) {
            std::fprintf(err, "Tarvik: %s: %s\n", QFile::encodeName(file).constData(),
                         message.toUtf8().constData());
        });
        // A failure marks the status, but the remaining files are still converted.
        if (result != 0)
            status = 1;
    }
    // The choices are saved even when some files failed.
    session.Save();
    return status;
}
