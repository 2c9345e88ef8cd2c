// "Go to...": the map centred on coordinates the user types in the
// coordinate type, the pointer on them so that the status line and the
// loupe show the place.
#include "digitize/window/Form1.h"

#include "digitize/window/Messages.h"
#include "platform/ui/ModalRun.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// The text of the coordinate type's button, so the dialog says how to type.
QString typeHint(calibration::CoordinateType type, const Form1::Controls& ui)
{
    switch (type) {
    case calibration::CoordinateType::Meters: return ui.Option1->text();
    case calibration::CoordinateType::DegMinSec: return ui.Option2->text();
    case calibration::CoordinateType::DecimalDegrees: return ui.Option3->text();
    case calibration::CoordinateType::Unselected: break;
    }
    return QStringLiteral("Map units");
}

} // namespace

void Form1::Command13_Click()
{
    const calibration::CoordinateType type = m_model.Type();
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Go to"));
    auto* form = new QFormLayout(&dialog);
    auto* hint = new QLabel(typeHint(type, m_ui), &dialog);
    auto* x = new QLineEdit(&dialog);
    auto* y = new QLineEdit(&dialog);
    x->setObjectName(QStringLiteral("GoToX"));
    y->setObjectName(QStringLiteral("GoToY"));
    x->setAccessibleName(QStringLiteral("X to go to"));
    y->setAccessibleName(QStringLiteral("Y to go to"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->setObjectName(QStringLiteral("GoToButtons"));
    buttons->setAccessibleName(QStringLiteral("Go to or cancel"));
    form->addRow(hint);
    form->addRow(QStringLiteral("X"), x);
    form->addRow(QStringLiteral("Y"), y);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (platform::runModal(dialog) != QDialog::Accepted)
        return;

    if (!calibration::EdgeGivesNumber(type, x->text()) || !calibration::EdgeGivesNumber(type, y->text())) {
        messages::Critical(this, QStringLiteral("The coordinates to go to are not numbers of the type: ")
                                     + typeHint(type, m_ui));
        return;
    }
    const QPointF map(calibration::EdgeValue(type, x->text()), calibration::EdgeValue(type, y->text()));
    QString why;
    const std::optional<QPointF> pixel = m_model.PixelOf(map, &why);
    if (!pixel) {
        messages::Critical(this, why);
        return;
    }
    if (!QRectF(QPointF(0, 0), QSizeF(m_model.ImageSize())).contains(*pixel)) {
        messages::Critical(this, QStringLiteral("The point is outside the map."));
        return;
    }
    CentreOn(*pixel);
}

void Form1::CentreOn(QPointF pixel)
{
    MapPicture* map = m_ui.Picture1;
    const QPointF onPicture = pixel * map->Zoom();
    const QPointF viewCentre(m_ui.Picture2->width() / 2.0, m_ui.Picture2->height() / 2.0);
    placePicture(viewCentre - onPicture);
    map->MovePointer(onPicture);
    showPointerPosition();
    map->setFocus();
}
