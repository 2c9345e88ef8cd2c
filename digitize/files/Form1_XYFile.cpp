// The XY point file: choosing its name, and saving the point table with
// the map information file beside it.
#include "digitize/workspace/Form1.h"

#include "digitize/files/InfoFile.h"
#include "digitize/files/SaveFile.h"
#include "digitize/files/XyFile.h"
#include "platform/ui/FileChooser.h"
#include "digitize/workspace/Messages.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// Columns of the point table written to the XY file: label, E/W, X, N/S, Y.
constexpr int kXyColumns = 5;

QList<QStringList> gridRows(const platform::PointGrid& grid)
{
    QList<QStringList> rows;
    for (int r = 0; r < grid.Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < kXyColumns; ++c)
            cells << grid.TextMatrix(r, c);
        rows << cells;
    }
    return rows;
}

// The calibration as the window holds it now.
infofile::MapInfo currentMapInfo(const Form1& form)
{
    infofile::MapInfo info;
    info.option1 = form.Option1->isChecked();
    info.option2 = form.Option2->isChecked();
    info.option3 = form.Option3->isChecked();
    info.mapPath = form.Text1->text();
    info.xLeft = form.Text2->text();
    info.xRight = form.Text3->text();
    info.yTop = form.Text4->text();
    info.yBottom = form.Text5->text();
    info.xCaption = form.Label1->text();
    info.yCaption = form.Label2->text();
    return info;
}

// Each save returns what went wrong, or an empty text.
QString saveXyFile(const Form1& form)
{
    const QString path = form.Text6->text();
    QString reason;
    if (digitizefiles::SaveFileWhole(path, digitizefiles::XyFileText(gridRows(*form.XY_Grid)), &reason))
        return QString();
    return digitizefiles::SaveFailureText(path, reason, QStringLiteral("the XY file"));
}

QString saveInfoFile(const Form1& form)
{
    const QString path = form.Text8->text();
    QString reason;
    if (infofile::WriteInfoFile(path, currentMapInfo(form), &reason))
        return QString();
    return digitizefiles::SaveFailureText(path, reason, QStringLiteral("the map information file"));
}

// The confirmation only when both files were written; otherwise what failed.
void reportSave(QWidget* owner, const QString& xyPath, const QStringList& failures)
{
    if (failures.isEmpty())
        messages::Information(owner, xyPath + QStringLiteral(" has been saved"));
    else
        messages::Critical(owner, failures.join(QLatin1Char('\n')));
}

} // namespace

void Form1::Command2_Click()
{
    platform::FileRequest request;
    request.mode = platform::FileRequest::Mode::SaveAs;
    request.filter = QStringLiteral("File selection All|*.txt|");
    request.defaultName = QStringLiteral("*.txt");
    request.overwritePrompt = false;
    const platform::FileChoice choice = platform::chooseFile(this, request);
    // A cancelled choice keeps the name the XY file had.
    if (choice.accepted)
        Text6->setText(choice.path);
}

void Form1::Command3_Click()
{
    QStringList failures;
    failures << saveXyFile(*this) << saveInfoFile(*this);
    failures.removeAll(QString());
    reportSave(this, Text6->text(), failures);

    if (!Option2->isChecked() && !Option3->isChecked())
        return;
    if (messages::AskYesNo(this, QStringLiteral("Display the points on GOOGLES EARTH?")))
        Export_KML();
}
