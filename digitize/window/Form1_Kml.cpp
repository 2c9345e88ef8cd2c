// KML export: the points as a KML document beside the map, shown in the
// box of the "Infos" tab, opened in the desktop's globe viewer and, on
// request, in the text editor.
#include "digitize/window/Form1.h"

#include "digitize/core/KmlDocument.h"
#include "digitize/core/SaveFile.h"
#include "digitize/core/SidecarNames.h"
#include "digitize/window/Messages.h"
#include "platform/ui/Shell.h"

#include <QLabel>
#include <QLineEdit>

void Form1::Export_KML()
{
    // A document that could not be written is not shown: a viewer would
    // show an older one, or nothing, as if it were this map's points.
    const QString path = sidecar::KmlFileName(m_ui.Text1->text());
    // A map in a system places its points by their WGS84; without one,
    // degree maps place them by their own coordinates.
    // Degree maps keep the table's rounding; WGS84 comes from the
    // unrounded coordinates.
    const QByteArray document =
        !m_model.SystemKnown()
            ? digitizefiles::KmlDocumentText(m_model.ShownCoordinates(), digitizefiles::KmlAngleFormOf(m_model.Type()),
                                             m_model.XCaption(), m_model.YCaption())
            : digitizefiles::KmlWgs84DocumentText(m_points.Wgs84Points());
    const QString failure = digitizefiles::SaveFileOrExplain(path, document, QStringLiteral("the KML document"));
    if (!failure.isEmpty()) {
        messages::Critical(this, failure);
        return;
    }

    m_ui.RichTextBox1->LoadFile(path);
    if (!platform::shellOpen(this, {path, QString(), App_Path}))
        messages::Plain(this, QStringLiteral("Unable to launch Google Earth "));

    if (!messages::AskYesNo(this, QStringLiteral("Display KML Code ?")))
        return;
    if (platform::shellOpen(this, {platform::kTextEditor, path, App_Path}))
        return;
#ifdef Q_OS_WIN
    messages::Plain(this, QStringLiteral("Unable to launch NOTEPAD "));
#else
    // The desktop's text editor, not a program of another system.
    messages::Plain(this, QStringLiteral("No text editor could be started for ") + path);
#endif
}
