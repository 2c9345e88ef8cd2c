#include "CalibrationControls.h"

#include "Form1.h"

#include <QLineEdit>
#include <QRadioButton>

namespace calibration {

CoordinateType SelectedType(const Form1& form)
{
    if (form.Option2->isChecked())
        return CoordinateType::DegMinSec;
    if (form.Option3->isChecked())
        return CoordinateType::DecimalDegrees;
    if (form.Option1->isChecked())
        return CoordinateType::Meters;
    return CoordinateType::Unselected;
}

EdgeTexts EdgeTextsOf(const Form1& form)
{
    return EdgeTexts{form.Text2->text(), form.Text3->text(), form.Text4->text(), form.Text5->text()};
}

} // namespace calibration
