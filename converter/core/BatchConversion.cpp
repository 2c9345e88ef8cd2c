/*
 * Converts a coordinate file line by line into a result file by driving a BatchTarget, which is
 * either the dialog or a windowless session. ConvertFile normalises each line it reads. A line
 * holding '=' goes to ApplyHeaderLine, which picks a selection call on the target by key. Any
 * other non-blank line must start with two numbers, which go to ConvertPoint; its appended results
 * are written out. The first bad header or number ends the run, and the reporter gets one message
 * per run. OnFileButton puts a file chooser in front of ConvertFile for interactive use.
 */
#include "BatchConversion.h"

#include "catalogue/Codecs.h"
#include "StringTable.h"
#include "platform/ui/FileChooser.h"

#include <QFile>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

// Stream buffers of the input and output files: large enough that a big
// file costs few system calls, small enough that memory stays flat.
constexpr std::size_t kStreamBuffer = 1 << 16;

// The index-th sub-string of text between separators, "" past the last one.
std::string SubString(const std::string& text, int index, char separator)
{
    // Each pass finds the next separator and steps past it. For example, ("a=b=c", 1, '=') starts
    // at 2 and ends at 3, giving "b"; ("a", 1, '=') finds no separator and gives "".
    std::string::size_type start = 0;
    for (int i = 0; i < index; ++i) {
        start = text.find(separator, start);
        if (start == std::string::npos)
            return std::string();
        // Skips the separator itself; without this step, the next find would return the same
        // position again.
        ++start;
    }
    const std::string::size_type end = text.find(separator, start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Values of the unit and origin keys: the index they select in their list.
struct NamedIndex {
    const char* name;
    int index;
};
const NamedIndex kAngleUnits[] = {{"DMS", 0}, {"DMN", 1}, {"DDEC", 2}, {"GRAD", 3}};
const NamedIndex kDistanceUnits[] = {{"M", 0}, {"KM", 1}};
const NamedIndex kOrigins[] = {{"GR", 0}, {"PA", 1}};

// Exact, case-sensitive match on the name; -1 when no entry has it.
template <std::size_t N>
int FindIndex(const NamedIndex (&table)[N], const std::string& value)
{
    for (const NamedIndex& entry : table)
        if (value == entry.name)
            return entry.index;
    return -1;
}

// One key sets both kinds of unit. The value's name decides whether it is an angle or a distance
// unit, and any other name is a format error that stops the run.
HeaderResult ApplyUnit(Side side, const std::string& value, BatchTarget& target)
{
    int index = FindIndex(kAngleUnits, value);
    if (index >= 0) {
        target.SelectAngleUnit(side, index);
        return HeaderResult::Applied;
    }
    index = FindIndex(kDistanceUnits, value);
    if (index >= 0) {
        target.SelectDistanceUnit(side, index);
        return HeaderResult::Applied;
    }
    return HeaderResult::FormatError;
}

HeaderResult ApplyOrigin(Side side, const std::string& value, BatchTarget& target)
{
    const int index = FindIndex(kOrigins, value);
    if (index < 0)
        return HeaderResult::FormatError;
    target.SelectOrigin(side, index);
    return HeaderResult::Applied;
}

// A short name that is not in the catalogue makes the header line a format error.
HeaderResult ApplySystem(Side side, const std::string& value, BatchTarget& target)
{
    return target.SelectSystem(side, value) ? HeaderResult::Applied : HeaderResult::FormatError;
}

// Reads one whole line, whatever its length; false at the end of the file.
// A CR before the line end is dropped, as text mode does with CR LF files.
bool ReadLine(std::FILE* file, std::string& line)
{
    // fgets stops after 4095 characters, so the loop keeps appending chunks until a newline, which
    // keeps long lines whole. A last line with no newline still counts as a line.
    line.clear();
    char chunk[4096];
    while (std::fgets(chunk, sizeof chunk, file)) {
        line += chunk;
        if (!line.empty() && line.back() == '\n')
            break;
    }
    // A blank line in the file still holds its '\n', so an empty string here can only mean that
    // nothing was read.
    if (line.empty())
        return false;
    if (line.back() == '\n')
        line.pop_back();
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

void Write(std::FILE* file, const std::string& text)
{
    // The result is not checked here; a failed write sets the stream's error flag, which
    // ConvertFile tests before closing.
    std::fwrite(text.data(), 1, text.size(), file);
}

} // namespace

// Tabs become blanks because data lines are split on a single ' '. For example, "1.5\t\t2.5" ends
// as "1.5 2.5".
std::string& NormaliseLine(std::string& line)
{
    ReplaceAll(line, "\n", "");
    for (char& c : line)
        if (c == '\t')
            c = ' ';
    return TrimSpaces(line, 1);
}

// The key is the text before the first '=' and the value the text between the first and second
// '='. For example, "A=B=C" gives key "A" and value "B". Keys compare case-sensitively, and an
// unknown key is ignored, but its line is still copied out.
HeaderResult ApplyHeaderLine(const std::string& line, BatchTarget& target)
{
    const std::string key = SubString(line, 0, '=');
    const std::string value = SubString(line, 1, '=');
    if (key == "Depart")
        return ApplySystem(Side::Source, value, target);
    if (key == "UniteDepart")
        return ApplyUnit(Side::Source, value, target);
    if (key == "OrigineDepart")
        return ApplyOrigin(Side::Source, value, target);
    if (key == "Arrivee")
        return ApplySystem(Side::Target, value, target);
    if (key == "UniteArrivee")
        return ApplyUnit(Side::Target, value, target);
    if (key == "OrigineArrivee")
        return ApplyOrigin(Side::Target, value, target);
    return HeaderResult::Ignored;
}

// For example, "data.cvd" becomes "data.cva", while "data.CVD" becomes "data.CVD.cva". The 4
// removes the four characters of ".cvd".
QString OutputPathFor(const QString& inputPath)
{
    if (inputPath.endsWith(QLatin1String(".cvd"), Qt::CaseSensitive))
        return inputPath.left(inputPath.size() - 4) + QLatin1String(".cva");
    return inputPath + QLatin1String(".cva");
}

int ConvertFile(const QString& path, bool quiet, BatchTarget& target, const BatchReporter& report)
{
    // When the input cannot be opened, no result file is created.
    std::FILE* in = std::fopen(QFile::encodeName(path).constData(), "r");
    if (!in) {
        report(FormatString(IDS_OPEN_FAILED, {path}));
        return 1;
    }
    const QString outputPath = OutputPathFor(path);
    // Mode "w" truncates any existing result file of that name.
    std::FILE* out = std::fopen(QFile::encodeName(outputPath).constData(), "w");
    if (!out) {
        std::fclose(in);
        report(FormatString(IDS_OPEN_FAILED, {outputPath}));
        return 1;
    }
    // setvbuf must run before any other operation on the stream, so it comes right after the
    // opens.
    std::setvbuf(in, nullptr, _IOFBF, kStreamBuffer);
    std::setvbuf(out, nullptr, _IOFBF, kStreamBuffer);

    target.ClearInputs();
    // Counts every line read, blank and header lines included, so the number in the format error
    // message is the failing line's number in the file.
    int counter = 0;
    int error = 0;
    std::string line;
    std::string output;
    while (ReadLine(in, line)) {
        ++counter;
        NormaliseLine(line);
        // A blank line is copied as a blank line, so each output line keeps the position of its
        // input line.
        if (line.empty()) {
            Write(out, "\n");
            continue;
        }
        if (line.find('=') != std::string::npos) {
            if (ApplyHeaderLine(line, target) == HeaderResult::FormatError) {
                error = 1;
                break;
            }
            // The copy is the normalised text, not the raw line.
            output = line;
            output += '\n';
            Write(out, output);
            continue;
        }
        double first = 0.0, second = 0.0;
        // Only the first two blank-separated fields are checked; any fields after them are kept in
        // the copy but not read.
        if (CheckNumber(SubString(line, 0, ' '), 0, &first) != NUMBER_VALID
            || CheckNumber(SubString(line, 1, ' '), 0, &second) != NUMBER_VALID) {
            error = 1;
            break;
        }
        output = line;
        output += ' ';
        target.ConvertPoint(first, second, output);
        output += '\n';
        Write(out, output);
    }
    // After a format error, the lines written so far stay in the result file. A write or close
    // failure is reported instead of the format error, so each run sends one message.
    std::fclose(in);
    // A result file that could not be written whole is a failure to create it.
    const bool written = !std::ferror(out);
    // fclose flushes the buffer, so its result catches errors from the last writes.
    if (std::fclose(out) != 0 || !written) {
        report(FormatString(IDS_OPEN_FAILED, {outputPath}));
        return 1;
    }

    // quiet hides only the success message; a format error is always reported.
    if (error)
        report(FormatString(IDS_BAD_FORMAT, {QString::number(counter)}));
    else if (!quiet)
        report(FormatString(IDS_BATCH_DONE, {outputPath}));
    return error;
}

void OnFileButton(QWidget* owner, BatchTarget& target, const BatchReporter& report)
{
    platform::FileRequest request;
    request.mode = platform::FileRequest::Mode::Open;
    request.filter = LoadString(IDS_FILE_FILTER);
    request.defaultExtension = QStringLiteral("cvd");
    request.overwritePrompt = true;
    const platform::FileChoice choice = platform::chooseFile(owner, request);
    if (!choice.accepted)
        return;
    // Repaints the owner at once, before the conversion runs on this thread.
    if (owner)
        owner->repaint();
    // Not quiet, so success is reported too. The result is dropped because the message has already
    // told the user.
    ConvertFile(choice.path, false, target, report);
}
