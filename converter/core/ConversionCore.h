#pragma once
// The conversion of one point as the main dialog and the batch files do it:
// the user's choices on each side, the call to the engine, and the texts of
// the three results. Plain functions, no widgets.
#include "TarvikApi/CRivuzodion.h"

#include <string>

// The two sides of a conversion.
enum class Side { Source = 0, Target = 1 };

// Origin buttons of one side, as indexes within its radio group.
enum OriginIndex { ORIGIN_INDEX_NONE = -1, ORIGIN_INDEX_GREENWICH = 0, ORIGIN_INDEX_PARIS = 1 };

// What one side of the dialog shows: its entry, the selected index of its
// angle and distance lists (-1: no selection) and its checked origin.
struct SideChoices {
    CCoord* entry = nullptr;
    int angleUnit = 0;
    int distanceUnit = 0;
    int origin = ORIGIN_INDEX_GREENWICH;
};

struct ConversionChoices {
    SideChoices side[2];
    const SideChoices& source() const { return side[0]; }
    const SideChoices& target() const { return side[1]; }
};

// Results in radians or metres; NO_RESULT marks a missing one.
struct ConversionResult {
    double values[2] = {NO_RESULT, NO_RESULT};
    double convergence = 0.0;
    bool HasResult() const;
};

// True when the engine can be asked at all: both entries and a pivot.
bool CanConvert(const CRivuzodion& engine, const ConversionChoices& choices);

// Converts the two typed texts (read as the C library reads a leading
// number); an empty text, or a geodetic source out of range, gives no result.
ConversionResult ComputeConversion(CRivuzodion& engine, const ConversionChoices& choices,
                                   const char* text1, const char* text2);

// The same with the two values already read.
ConversionResult ComputeConversion(CRivuzodion& engine, const ConversionChoices& choices,
                                   double value1, double value2);

// "%.8lf" of value, as printf writes it, only faster.
std::string FormatFixed8(double value);

// The texts of the two target values and of the convergence in the target
// units ("%.8lf"), or three empty texts when there is no result.
void FormatResults(const ConversionChoices& choices, const ConversionResult& result,
                   std::string texts[3]);
