// Capture of points on the map, the tool tip of the last point and the
// orientation labels.
#include "digitize/workspace/Form1.h"

#include "digitize/workspace/CalibrationControls.h"
#include "digitize/workspace/NumberText.h"
#include "digitize/workspace/Messages.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using calibration::CoordinateType;

namespace {

constexpr int kRightButton = 2;
// Colour of the mark of a captured point.
const QColor kCaptureColor(255, 0, 0);

QString refusalText(calibration::CaptureStatus status)
{
    if (status == calibration::CaptureStatus::NoMap)
        return QStringLiteral("No map is loaded. Choose one with \"Map selection\" before capturing points.");
    return QStringLiteral("The point was not captured: the map edges on the Parameters tab are not all "
                          "numbers of the selected coordinate type.");
}

// Writes point n into row n of the table: letters, texts, then the label,
// leaving the current cell on the label.
void writePointRow(platform::PointGrid& grid, int n, const QString& xLetter, const QString& yLetter,
                   const calibration::CapturedPoint& point)
{
    // Rows removed by earlier edits of the table are given back first, so
    // that no capture is lost.
    if (grid.Rows() <= n)
        grid.SetRows(n + 1);
    const QString cells[] = {QString(), xLetter, point.xText, yLetter, point.yText};
    grid.SetRow(n);
    for (int col = 1; col <= 4; ++col) {
        grid.SetCol(col);
        grid.SetText(cells[col]);
    }
    grid.SetCol(0);
    grid.SetText(calibration::PointLabel(n));
    for (int col = 1; col <= 4; ++col)
        grid.SetColWidth(col, calibration::kColumnWidths[col - 1]);
}

} // namespace

void Form1::Picture1_MouseDown(int Button, int /*Shift*/, double X, double Y)
{
    if (Button == kRightButton) {
        Remove_Point(X, Y);
        return;
    }
    Picture1->DrawCircle(X, Y, calibration::kCaptureMarkRadius, kCaptureColor);
    if (Point_Number >= calibration::kPointLimit) {
        messages::Critical(this, QStringLiteral("Maximum 250 points"));
        return;
    }
    const CoordinateType type = calibration::SelectedType(*this);
    calibration::CapturedPoint point;
    const calibration::CaptureStatus status = calibration::Capture(
        type, calibration::EdgeTextsOf(*this), Picture1->WidthTwips(), Picture1->HeightTwips(), X, Y, &point);
    if (status != calibration::CaptureStatus::Ok) {
        messages::Critical(this, refusalText(status));
        return;
    }
    X_Coord = point.x;
    Y_Coord = point.y;
    if (type == CoordinateType::DegMinSec) {
        X_DMS = point.xText;
        Y_DMS = point.yText;
    }
    writePointRow(*XY_Grid, Point_Number, calibration::XLetter(Label1->text()),
                  calibration::YLetter(Label2->text()), point);
    ++Point_Number;
    Command3->setEnabled(true);
}

void Form1::Picture1_MouseMove(int /*Button*/, int /*Shift*/, double /*X*/, double /*Y*/)
{
    // The tip shows the last captured point, not the pointer's position.
    if (calibration::SelectedType(*this) == CoordinateType::DegMinSec) {
        Picture1->setToolTip(X_DMS + QStringLiteral("  ") + Y_DMS);
        return;
    }
    Picture1->setToolTip(QStringLiteral("X=") + numbertext::BasicNumberText(X_Coord.toDouble())
                         + QStringLiteral("  Y=") + numbertext::BasicNumberText(Y_Coord.toDouble()));
}

void Form1::Image1_MouseMove(int /*Button*/, int /*Shift*/, double /*X*/, double /*Y*/)
{
    // A label whose two edges are not both numbers keeps its caption.
    const CoordinateType type = calibration::SelectedType(*this);
    const calibration::EdgeTexts edges = calibration::EdgeTextsOf(*this);
    auto gives = [type](const QString& t) { return calibration::EdgeGivesNumber(type, t); };
    auto value = [type](const QString& t) { return calibration::EdgeValue(type, t); };
    if (gives(edges.top) && gives(edges.bottom))
        Label2->setText(calibration::YOrientation(value(edges.top), value(edges.bottom)));
    if (gives(edges.left) && gives(edges.right))
        Label1->setText(calibration::XOrientation(value(edges.left), value(edges.right)));
}
