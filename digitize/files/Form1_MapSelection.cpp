// Choice of the map image, the names of its sidecar files, and the map
// information file that restores the map's calibration.
#include "digitize/workspace/Form1.h"

#include "InfoFile.h"
#include "SidecarNames.h"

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
    Text1->setText(Fichier);
    const QString xyName = sidecar::XyFileName(Fichier);
    if (!xyName.isEmpty())
        Text6->setText(xyName);

    setCursor(Qt::WaitCursor);
    if (Picture1->LoadImage(Fichier))
        Image1->SetImage(Picture1->image());
    else
        Image1->Clear();

    const QString infoName = sidecar::InfoFileName(Fichier);
    if (!infoName.isEmpty()) {
        Text8->setText(infoName);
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
    SetOption(Option1, info.option1);
    SetOption(Option2, info.option2);
    SetOption(Option3, info.option3);
    Text1->setText(info.mapPath);
    Text2->setText(info.xLeft);
    Text3->setText(info.xRight);
    Text4->setText(info.yTop);
    Text5->setText(info.yBottom);
    Label1->setText(info.xCaption);
    Label2->setText(info.yCaption);
}
