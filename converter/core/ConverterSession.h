#pragma once
// ConverterSession: one run of the converter without any widget. It owns
// the engine and the settings accessor, and holds what the main dialog
// shows: the sorted system list, the choices of each side, the two input
// texts and the results. It restores the choices at start-up and saves
// them at the end, recomputes the point as each change asks, and converts
// coordinate files. The main dialog shows a session and forwards its
// controls' changes to it; --batch drives one directly.
#include "ConverterSettings.h"
#include "CoordinateFile.h"
#include "PointConversion.h"
#include "PointWorkers.h"
#include "catalogue/CRegistry.h"
#include "TarvikApi/CRivuzodion.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace regstore {
class Store;
}
class TextWriter;

class ConverterSession {
public:
    // Receives the one message of a file conversion (UTF-8).
    using Reporter = std::function<void(const std::string& message)>;
    // Told how far a file conversion has gone (bytes of the input read,
    // lines converted) every few thousand lines; answers false to stop it.
    using Progress = std::function<bool(std::uint64_t bytesRead, std::uint64_t lines)>;
    // What a file conversion ended in.
    enum FileStatus { FILE_CONVERTED = 0, FILE_FAILED = 1, FILE_CANCELLED = 2 };

    // The settings and the catalogue are read and written in store, opened
    // once by the program (or by a test) and shared by both accessors.
    explicit ConverterSession(std::shared_ptr<regstore::Store> store);

    // Start-up: binds the settings and the engine, loads the catalogue,
    // builds the system list, restores the last choices (the first system
    // where the saved one is not in the list) and converts nothing yet, as
    // the inputs are empty. false when the catalogue cannot be loaded.
    bool Start();
    // Before Start: the catalogue comes from this file (the form of
    // Tarvik.txt) into the session's store, which should be a fresh one.
    void UseCatalogueFile(const std::string& path) { m_catalogueFile = path; }
    // Whether Start succeeded.
    bool Started() const { return m_started; }
    bool LoadFailed() const { return m_loadFailed; }
    // Message 113 with the store's path and what failed.
    std::string LoadFailureMessage() const;
    // Writes the choices in force; nothing unless Start succeeded. False
    // when the store could not save them (SaveFailureMessage says why).
    bool Save();
    // Message 126 with the store's path and the store's cause.
    std::string SaveFailureMessage() const;

    CRivuzodion& Engine() { return m_engine; }
    CRegistry& Settings() { return m_settings; }

    // The full names of the catalogue's entries in list order.
    const std::vector<std::string>& SystemTexts() const { return m_systemTexts; }
    // Empties and reloads the engine's catalogue, rebuilds the list and
    // selects the pivot on both sides (the first entry without a pivot).
    void ReloadCatalogue();

    // The choices. A row or index of -1 is no selection.
    int SystemRow(Side side) const { return m_rows[SideIndex(side)]; }
    CCoord* Entry(Side side) const { return m_choices.side[SideIndex(side)].entry; }
    bool IsProjection(Side side) const;
    int AngleUnit(Side side) const { return m_choices.side[SideIndex(side)].angleUnit; }
    int DistanceUnit(Side side) const { return m_choices.side[SideIndex(side)].distanceUnit; }
    int Origin(Side side) const { return m_choices.side[SideIndex(side)].origin; }

    // Selections; none of them converts. An index outside its list selects nothing.
    void SelectRow(Side side, int row);
    void SelectAngleUnit(Side side, int index);
    void SelectDistanceUnit(Side side, int index);
    void SelectOrigin(Side side, int index);
    // Selects the row that begins with the full name of the entry of that
    // short name, then handles the change as the list's own notification
    // does. false when the catalogue has no such entry.
    bool SelectSystem(Side side, const std::string& shortName);

    // A new system on a side: its entry is that of the selected row. A new
    // source empties the inputs, as their values meant the old system. Both recompute.
    void OnSourceChanged();
    void OnTargetChanged();

    // Applies a header line as a coordinate file's would ("Depart=NTF");
    // false for a value it cannot take. A line of an unknown key does nothing.
    bool ApplyHeaderLine(std::string line);

    // The two input texts, as typed.
    const std::string& Input(int field) const { return m_inputs[field]; }
    void SetInputs(const std::string& first, const std::string& second);
    // The window's height: the typed text (empty: no height, the point
    // converts as without one) and what a height is on each side ("ELL",
    // the default, or a geoid grid's file name). A coordinate file does not
    // take them: its own header lines say whether it has heights.
    const std::string& HeightInput() const { return m_heightInput; }
    void SetHeightInput(const std::string& text) { m_heightInput = text; }
    const std::string& HeightReference(Side side) const { return m_windowHeight[SideIndex(side)]; }
    // "ELL" and the usual geoid grids that are found where PROJ looks.
    std::vector<std::string> HeightReferences();
    // false, nothing changed, for a geoid grid that is not found.
    bool SelectHeightReference(Side side, const std::string& reference);
    // The converted height as shown, "" without one.
    const std::string& HeightOutput() const { return m_heightOutput; }
    // Empties both inputs and recomputes.
    void ClearInputs();

    // Converts the inputs with the choices in force. Without both entries
    // or a pivot it converts nothing and the result texts stay as they are.
    void Recompute();
    // Rewrites the result texts from the same results in the target units.
    void ShowResults();

    const double* Results() const { return m_result.values; }
    double Convergence() const { return m_result.convergence; }
    // Why the chosen source or target gives no result at all (message 150
    // naming it), "" when both convert. An entry whose type cannot convert
    // or whose parameters do not fit is told, never left as empty results.
    std::string WhyNoResult();

    // The point went by a system's parameters where its shift grid was
    // meant: the engine's reason (GRID_NOT_FOUND, GRID_OUTSIDE), 0 when not.
    int GridFellBack() const { return m_result.gridFellBack; }
    // Lines of the last file or stream converted went by the parameters
    // where a shift grid was meant (on any thread): the reasons met, one
    // FallBackBit each.
    int FileGridFellBack() const { return m_fileGridFellBack; }
    // Strict grids (--strict): a point the grid does not take gets no
    // result, and refused is told its line number and the reason.
    using RefusedLine = std::function<void(std::uint64_t line, int reason)>;
    void SetStrictGrids(RefusedLine refused);
    // The texts of the two target values (0, 1) and of the convergence (2).
    const std::string& Output(int field) const { return m_outputs[field]; }

    // The point as one line to paste elsewhere: the two inputs, the two
    // results and the convergence, as shown, separated by tabs.
    std::string PointLine() const;

    // Sets the engine's Paris meridian from its text (an angle in degrees).
    void SetParis(const std::string& text);

    // Converts a coordinate file into its ".cva" file with the choices in
    // force, which its header lines change as it goes. Reports a failure,
    // or the success unless quiet. The result is written beside its place
    // and takes it only at the end: a cancelled conversion leaves an
    // earlier result as it was. A FileStatus.
    int ConvertFile(const std::string& path, bool quiet, const Reporter& report,
                    const Progress& progress = {});
    // Threads a large file's lines go on: 0 (the default) for every core,
    // 1 for the session's own only.
    void UseThreads(int threads) { m_threads = threads; m_workers.reset(); }
    // Where the threads take over: once this many bytes were read, in chunks
    // of this many lines each. Small values let small inputs (tests, the
    // fuzzer) take the path a large file takes.
    void UseParallelAfter(std::uint64_t bytes, std::uint64_t chunkLines)
    {
        m_parallelAfterBytes = bytes;
        m_chunkLines = chunkLines > 0 ? chunkLines : 1;
    }
    // An input goes on every core once this much of it has been read: a
    // small file is done before the threads' engines would be ready.
    static constexpr std::uint64_t kParallelAfterBytes = 2 << 20;
    // Lines of one thread's chunk: enough to outweigh starting a thread.
    static constexpr std::uint64_t kChunkLines = 32768;

    // The same from a stream into a stream (a filter in a pipeline), the
    // header lines in the stream. FILE_CONVERTED or FILE_FAILED; name is
    // the input's name in messages.
    int ConvertStream(std::FILE* in, std::FILE* out, const std::string& name, const Reporter& report);

private:
    void BuildSystemList();
    // Row of an entry in the system list, -1 when none.
    int RowOf(const CCoord* entry) const;
    void RestoreChoices();
    void TakeSelectedEntry(Side side);
    bool ApplyHeader(const HeaderLine& header);
    // A height reference a header or the window may name: "ELL" or a geoid
    // grid that is found.
    bool KnownHeightReference(const std::string& reference);
    // The choices the window converts with: its heights, the file's format
    // left out.
    ConversionChoices WindowChoices() const;
    // Before a data line of a file that did not choose its convergence unit:
    // the unit in force when it has not been stated yet, -1 otherwise.
    int UnitToState(std::string_view read) const;
    // Back to what a file starts with: no heights, eight decimals, the
    // convergence in the target's unit.
    void EndFileFormat();
    // How converting the lines of a stream ended.
    struct LinesOutcome {
        enum Kind { Done, FaultyLine, Utf16, Unreadable, Cancelled, WriteFailed, NoResultEntry } kind = Done;
        std::uint64_t line = 0; // the faulty line's number
        std::string why;        // NoResultEntry: the entry and its fault (message 151)
        int error = 0;          // why the result could not be written (an errno)
    };
    // Converts the lines of in into out: on every core once the input is
    // large (see PointWorkers), the same characters as on one. With
    // stateUnit, a line states the convergence unit in force before the
    // first data line and wherever it changes, unless the input chose it.
    LinesOutcome ConvertLines(std::FILE* in, std::FILE* out, const Progress& progress, bool stateUnit);
    // One line as read, the counter-th, through the session; false with
    // outcome set when it ends the conversion.
    bool ConvertLine(std::string_view read, std::uint64_t counter, std::string& text, LinesOutcome& outcome);
    // Converts the chunks gathered on the workers, writes them in order and
    // takes the lines they left through the session. false with outcome set
    // when a line ends the conversion.
    bool ConvertChunks(std::vector<PointChunk>& chunks, std::uint64_t& counter, TextWriter& writer,
                       LinesOutcome& outcome);
    // The message of an outcome that is a failure, "" otherwise.
    static std::string FailureMessage(const LinesOutcome& outcome, const std::string& name);
    // Converts a data line's values (and height) as read, every digit, and
    // appends the result texts to line; the point is the window's once the
    // lines are done. The grid's fall-back reason (GRID_NOT_NEEDED when none).
    int ConvertPoint(double first, double second, const double* height, std::string& line);
    // Gives the inputs and results the pending point, as converting it
    // through the fields would have.
    void SettlePendingPoint();
    // The entry of a side that gives no result at all, with why (side 0 is
    // the source); false when both convert. Asked once per pair of entries.
    bool EntryWithoutResult(std::string& shortName, std::string& fullName, std::string& why);

    CRivuzodion m_engine;
    CRegistry m_settings;
    bool m_started = false;
    bool m_loadFailed = false;
    std::string m_loadFailure; // what failed, in French
    std::string m_keyName;     // the store's key, for the engines of PointWorkers
    std::string m_catalogueFile; // UseCatalogueFile's
    std::unique_ptr<PointWorkers> m_workers; // made for the first large file
    int m_threads = 0;
    std::uint64_t m_parallelAfterBytes = kParallelAfterBytes;
    std::uint64_t m_chunkLines = kChunkLines;
    SavedChoices m_restored; // as read at start-up; kept for a side without entry

    std::vector<std::string> m_systemTexts;
    std::vector<CCoord*> m_systemEntries; // the entry of each row
    int m_rows[2] = {-1, -1};
    ConversionChoices m_choices;
    std::string m_inputs[2];
    ConversionResult m_result;
    std::string m_outputs[3];
    std::string m_heightInput;
    std::string m_heightOutput;
    std::string m_windowHeight[2] = {"ELL", "ELL"};
    int m_statedUnit = -1; // the convergence unit a result file stated last
    int m_fileGridFellBack = 0;
    // A line converted: its reason noted, told when strict.
    void Refuse(std::uint64_t line, int reason);
    RefusedLine m_refused;
    bool m_pending = false;       // a point converted without the fields, not yet in them
    double m_pendingPoint[2] = {};
    const CCoord* m_checked[2] = {nullptr, nullptr}; // the pair EntryWithoutResult found converting
};
