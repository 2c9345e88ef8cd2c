#pragma once
// What the calibration handlers read from the window's controls: the
// selected coordinate type and the four edge texts. Read at every use, never
// cached, since the user may change them between two clicks.
#include "Calibration.h"

class Form1;

namespace calibration {

// The selected coordinate-type option.
CoordinateType SelectedType(const Form1& form);

// The texts of the edge fields Text2 to Text5.
EdgeTexts EdgeTextsOf(const Form1& form);

} // namespace calibration
