// Choice of the map image, the names of its sidecar files, and the map
// information file that restores the map's calibration (and the
// calibration it is saved from).
#include "digitize/window/Form1.h"

#include "digitize/core/InfoFile.h"
#include "digitize/core/SidecarNames.h"
#include "platform/ui/FileChooser.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// The chooser's filter: JPEG maps first, as the program always offered;
// other scans in a second entry.
const char* const kMapFilter =
    "File selection All|*.jpg|Images PNG, TIFF, BMP|*.png;*.tif;*.tiff;*.bmp|";

bool hasWildcard(const QString& name)
{
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

} // namespace

void Form1::Command1_Click()
{
    setCursor(Qt::WaitCursor);
    QString Fichier;
    Select_File(Fichier);
    setCursor(Qt::ArrowCursor);
}

void Form1::OpenMap(const QString& path)
{
    QString Fichier = QFileInfo(path).absoluteFilePath();
    Select_File(Fichier);
}

// An empty Fichier asks the user; a cancelled choice changes nothing. A
// given Fichier is taken as if chosen in the dialog.
void Form1::Select_File(QString& Fichier)
{
    if (Fichier.isEmpty()) {
        platform::FileRequest request;
        request.mode = platform::FileRequest::Mode::Open;
        request.filter = QString::fromLatin1(kMapFilter);
        request.defaultName = QStringLiteral("*.jpg");
        const platform::FileChoice choice = platform::chooseFile(this, request);
        if (!choice.accepted)
            return;
        Fichier = choice.path;
    }
    m_ui.Text1->setText(Fichier);
    const QString xyName = sidecar::XyFileName(Fichier);
    if (!xyName.isEmpty())
        m_ui.Text6->setText(xyName);

    setCursor(Qt::WaitCursor);
    if (m_ui.Picture1->LoadImage(Fichier))
        m_ui.Image1->SetImage(m_ui.Picture1->image());
    else
        m_ui.Image1->Clear();

    const QString infoName = sidecar::InfoFileName(Fichier);
    if (!infoName.isEmpty()) {
        m_ui.Text8->setText(infoName);
        if (FileExists(infoName) == 1)
            Affiche_Parametres(infoName);
    }
    setCursor(Qt::ArrowCursor);
}

int Form1::FileExists(const QString& Fi)
{
    const QFileInfo info(Fi);
    if (!hasWildcard(info.fileName()))
        return info.isFile() && !info.isHidden() ? 1 : 0;
    const QDir dir = info.dir();
    const QStringList found = dir.entryList(QStringList{info.fileName()}, QDir::Files | QDir::CaseSensitive);
    return found.isEmpty() ? 0 : 1;
}

void Form1::Affiche_Parametres(const QString& Info_Fichier)
{
    infofile::MapInfo info;
    infofile::ReadInfoFile(Info_Fichier, &info);
    SetOption(m_ui.Option1, info.option1);
    SetOption(m_ui.Option2, info.option2);
    SetOption(m_ui.Option3, info.option3);
    m_ui.Text1->setText(info.mapPath);
    m_ui.Text2->setText(info.xLeft);
    m_ui.Text3->setText(info.xRight);
    m_ui.Text4->setText(info.yTop);
    m_ui.Text5->setText(info.yBottom);
    m_ui.Label1->setText(info.xCaption);
    m_ui.Label2->setText(info.yCaption);
}

infofile::MapInfo Form1::currentMapInfo() const
{
    infofile::MapInfo info;
    info.option1 = m_ui.Option1->isChecked();
    info.option2 = m_ui.Option2->isChecked();
    info.option3 = m_ui.Option3->isChecked();
    info.mapPath = m_ui.Text1->text();
    info.xLeft = m_ui.Text2->text();
    info.xRight = m_ui.Text3->text();
    info.yTop = m_ui.Text4->text();
    info.yBottom = m_ui.Text5->text();
    info.xCaption = m_ui.Label1->text();
    info.yCaption = m_ui.Label2->text();
    return info;
}
