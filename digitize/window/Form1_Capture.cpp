// Capture of points on the map, the tool tip of the last point and the
// orientation labels.
#include "digitize/window/Form1.h"

#include "digitize/core/QtNumberText.h"
#include "digitize/window/Messages.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using calibration::CoordinateType;

namespace {

// The mark of a captured point: radius in twips, colour.
constexpr double kCaptureMarkRadius = 30.0;
const QColor kCaptureColor(255, 0, 0);

// The limit's message counts the table's rows, its header row included.
QString limitText()
{
    return QStringLiteral("Maximum ") + numbertext::IntegerText(PointTable::kRows) + QStringLiteral(" points");
}

QString refusalText(calibration::CaptureStatus status)
{
    if (status == calibration::CaptureStatus::NoMap)
        return QStringLiteral("No map is loaded. Choose one with \"Map selection\" before capturing points.");
    return QStringLiteral("The point was not captured: the map edges on the Parameters tab are not all "
                          "numbers of the selected coordinate type.");
}

} // namespace

void Form1::Picture1_MouseDown(int Button, int /*Shift*/, double X, double Y)
{
    if (Button == kRightButton) {
        Remove_Point(X, Y);
        return;
    }
    if (m_ui.Check1->isChecked()) {
        ControlPoint_MouseDown(X, Y);
        return;
    }
    m_ui.Picture1->DrawCircle(X, Y, kCaptureMarkRadius, kCaptureColor);
    if (m_points.IsFull()) {
        messages::Critical(this, limitText());
        return;
    }
    const CoordinateType type = selectedType();
    calibration::CapturedPoint point;
    // Control points, once they give a transform, calibrate instead of the edges.
    const QPointF pixel(X / platform::twipsPerPixelX(), Y / platform::twipsPerPixelY());
    const calibration::CaptureStatus status =
        m_controlFit.ok
            ? calibration::CaptureAt(type, m_controlFit.transform.Map(pixel).x(), m_controlFit.transform.Map(pixel).y(),
                                     &point)
            : calibration::Capture(type, edgeTexts(), m_ui.Picture1->ImageWidthTwips(),
                                   m_ui.Picture1->ImageHeightTwips(), X, Y, &point);
    if (status != calibration::CaptureStatus::Ok) {
        messages::Critical(this, refusalText(status));
        return;
    }
    m_last.Take(type, point);
    PointTable::Point captured = PointTable::FromCapture(point, calibration::XLetter(m_ui.Label1->text()),
                                                         calibration::YLetter(m_ui.Label2->text()), QPointF(X, Y));
    withWgs84(captured);
    m_history.Capture(captured);
    selectPointLabel(m_points.Count());
    setColumnWidths();
    m_ui.Command3->setEnabled(true);
}

void Form1::Picture1_MouseMove(int /*Button*/, int /*Shift*/, double /*X*/, double /*Y*/)
{
    // The tip shows the last captured point, not the pointer's position.
    m_ui.Picture1->setToolTip(m_last.TipText(selectedType()));
}

void Form1::Image1_MouseMove(int /*Button*/, int /*Shift*/, double /*X*/, double /*Y*/)
{
    setOrientationLabels();
}

void Form1::showPointMarks()
{
    QVector<MapPicture::PointMark> marks;
    for (int n = 1; n <= m_points.Count(); ++n)
        if (m_points.At(n).hasPosition)
            marks.push_back({m_points.At(n).position, n});
    m_ui.Picture1->SetPointMarks(std::move(marks));
}

void Form1::setOrientationLabels()
{
    // A label whose two edges are not both numbers keeps its caption.
    const calibration::Orientation orientation = calibration::OrientationOf(selectedType(), edgeTexts());
    if (orientation.yCaption)
        m_ui.Label2->setText(*orientation.yCaption);
    if (orientation.xCaption)
        m_ui.Label1->setText(*orientation.xCaption);
}

CoordinateType Form1::selectedType() const
{
    if (m_ui.Option2->isChecked())
        return CoordinateType::DegMinSec;
    if (m_ui.Option3->isChecked())
        return CoordinateType::DecimalDegrees;
    if (m_ui.Option1->isChecked())
        return CoordinateType::Meters;
    return CoordinateType::Unselected;
}

calibration::EdgeTexts Form1::edgeTexts() const
{
    return {m_ui.Text2->text(), m_ui.Text3->text(), m_ui.Text4->text(), m_ui.Text5->text()};
}
