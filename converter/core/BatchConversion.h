#pragma once
// Batch conversion of coordinate files: a ".cvd" file of header lines, which
// set the choices, and data lines of two coordinates, converted into a
// ".cva" file that repeats each line with the three results appended.
// The file is read and written as a stream, whatever its size.
#include "ConversionCore.h"

#include <QString>

#include <functional>
#include <string>

class QWidget;

// What a coordinate file drives: the main dialog, or a session without
// window. Each call has the effect of the same choice made in the dialog.
class BatchTarget {
public:
    virtual ~BatchTarget() = default;
    // Empties both input fields.
    virtual void ClearInputs() = 0;
    // Selects the entry of that short name; false when it is not in the catalogue.
    virtual bool SelectSystem(Side side, const std::string& shortName) = 0;
    virtual void SelectAngleUnit(Side side, int index) = 0;
    virtual void SelectDistanceUnit(Side side, int index) = 0;
    virtual void SelectOrigin(Side side, int index) = 0;
    // Converts one point with the current choices and appends the texts of
    // the two results and the convergence, separated by blanks, to line.
    virtual void ConvertPoint(double first, double second, std::string& line) = 0;
};

// Receives the one message of a run (failure, or success when not quiet).
using BatchReporter = std::function<void(const QString& message)>;

// Normalises a line read from a coordinate file, in place: line ends
// removed, tabs made blanks, blanks trimmed and inner runs made single.
std::string& NormaliseLine(std::string& line);

// Result of applying one header line.
enum class HeaderResult { Applied, Ignored, FormatError };
HeaderResult ApplyHeaderLine(const std::string& line, BatchTarget& target);

// ".cvd" at the end (exact case) becomes ".cva"; any other path gets ".cva" appended.
QString OutputPathFor(const QString& inputPath);

// Converts one file. 0 success, 1 failure (after its message).
int ConvertFile(const QString& path, bool quiet, BatchTarget& target, const BatchReporter& report);

// "Fichier...": asks for a coordinate file and converts it in interactive mode.
void OnFileButton(QWidget* owner, BatchTarget& target, const BatchReporter& report);
