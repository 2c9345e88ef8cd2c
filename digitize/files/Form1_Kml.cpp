// KML export: the points as a KML document beside the map, shown in the
// box of the "Infos" tab, opened in the desktop's globe viewer and, on
// request, in the text editor.
#include "digitize/workspace/Form1.h"

#include "digitize/files/KmlDocument.h"
#include "digitize/files/SaveFile.h"
#include "digitize/files/SidecarNames.h"
#include "digitize/workspace/CalibrationControls.h"
#include "digitize/workspace/Messages.h"
#include "platform/ui/Shell.h"

#include <QLabel>
#include <QLineEdit>

namespace {

QList<digitizefiles::KmlPointTexts> pointTexts(const platform::PointGrid& grid, int pointCount)
{
    // Columns of the X and Y value texts in the point table.
    constexpr int kXColumn = 2;
    constexpr int kYColumn = 4;
    QList<digitizefiles::KmlPointTexts> points;
    for (int row = 1; row <= pointCount; ++row)
        points.append({grid.TextMatrix(row, kXColumn), grid.TextMatrix(row, kYColumn)});
    return points;
}

digitizefiles::KmlAngleForm angleForm(const Form1& form)
{
    using digitizefiles::KmlAngleForm;
    switch (calibration::SelectedType(form)) {
    case calibration::CoordinateType::DecimalDegrees: return KmlAngleForm::DecimalDegrees;
    case calibration::CoordinateType::DegMinSec: return KmlAngleForm::DegMinSec;
    case calibration::CoordinateType::Meters:
    case calibration::CoordinateType::Unselected: break;
    }
    return KmlAngleForm::None;
}

// Writes the document; on failure tells which file and why.
bool writeDocument(Form1& form, const QString& path)
{
    const QByteArray document = digitizefiles::KmlDocumentText(
        pointTexts(*form.XY_Grid, form.Point_Number - 1), angleForm(form), form.Label1->text(),
        form.Label2->text());
    QString reason;
    if (digitizefiles::SaveFileWhole(path, document, &reason))
        return true;
    messages::Critical(&form, digitizefiles::SaveFailureText(path, reason, QStringLiteral("the KML document")));
    return false;
}

} // namespace

void Form1::Export_KML()
{
    // A document that could not be written is not shown: a viewer would
    // show an older one, or nothing, as if it were this map's points.
    const QString path = sidecar::KmlFileName(Text1->text());
    if (!writeDocument(*this, path))
        return;

    RichTextBox1->LoadFile(path);
    if (!platform::shellOpen(this, {path, QString(), App_Path}))
        messages::Plain(this, QStringLiteral("Unable to launch Google Earth "));

    if (!messages::AskYesNo(this, QStringLiteral("Display KML Code ?")))
        return;
    if (!platform::shellOpen(this, {platform::kTextEditor, path, App_Path}))
        messages::Plain(this, QStringLiteral("Unable to launch NOTEPAD "));
}
