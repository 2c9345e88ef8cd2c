// KML export: the points as a KML document beside the map, shown in the
// box of the "Infos" tab, opened in the desktop's globe viewer and, on
// request, in the text editor.
#include "digitize/workspace/Form1.h"

#include "digitize/files/KmlDocument.h"
#include "digitize/files/SaveFile.h"
#include "digitize/files/SidecarNames.h"
#include "digitize/workspace/CalibrationControls.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Shell.h"

#include <QLabel>
#include <QLineEdit>

namespace {

const QString kTitle = QStringLiteral("Ostrel");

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
    platform::showMessage(&form, {digitizefiles::SaveFailureText(path, reason, QStringLiteral("the KML document")),
                                  kTitle, platform::MessageIcon::Critical, platform::MessageButtons::Ok});
    return false;
}

void tell(QWidget* owner, const QString& text)
{
    platform::showMessage(owner, {text, QString(), platform::MessageIcon::None,
                                  platform::MessageButtons::Ok});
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
        tell(this, QStringLiteral("Unable to launch Google Earth "));

    const auto answer = platform::showMessage(
        this, {QStringLiteral("Display KML Code ?"), kTitle, platform::MessageIcon::None,
               platform::MessageButtons::YesNo});
    if (answer == platform::MessageAnswer::No)
        return;
    if (!platform::shellOpen(this, {platform::kTextEditor, path, App_Path}))
        tell(this, QStringLiteral("Unable to launch NOTEPAD "));
}
