// The map digitizer. "digitize MAP" opens MAP at start-up; without it the
// map chooser is shown.
#include "digitize/window/CommandLineHelp.h"
#include "digitize/window/Form1.h"
#include "digitize/window/ProgramIcon.h"
#include "platform/ui/DisplayCheck.h"
#include "platform/ui/ProgramInformation.h"

#include <QApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QStringList>

#include <cstdio>

namespace {

const char* const kNoDisplayMessage =
    "digitize: no display to open the window on.\n"
    "It is a desktop program: start it in a desktop session (see digitize --help).\n";

} // namespace

int main(int argc, char** argv)
{
    if (platform::AnswerInformationRequest(argc, argv, "digitize", kCommandLineHelp))
        return 0;
    if (!platform::DisplayAvailable()) {
        std::fputs(kNoDisplayMessage, stderr);
        return 2;
    }
    platform::LeaveQuietlyWithoutDisplay(kNoDisplayMessage);
    QApplication app(argc, argv);
    platform::StopWatchingDisplay();
    QApplication::setApplicationName(QStringLiteral("digitize"));
    QApplication::setDesktopFileName(QStringLiteral(MAPTOOLS_DESKTOP_ID));
    QApplication::setWindowIcon(DigitizerIcon());
    // Scanned maps can be much larger than Qt's default image size limit.
    QImageReader::setAllocationLimit(0);

    const QStringList args = QApplication::arguments();
    const QString startMap = args.size() > 1 ? QFileInfo(args.at(1)).absoluteFilePath() : QString();

    Form1 form;
    form.Form_Load(startMap);
    return QApplication::exec();
}
