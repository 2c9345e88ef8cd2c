/*
 * Sets up the application and shows the main dialog modally, passing it the first command-line
 * argument that is not an option.
 */
#include "CConverterApp.h"

#include "CConverterDlg.h"

#include <clocale>

CConverterApp::CConverterApp(int& argc, char** argv)
    : QApplication(argc, argv)
{
    // Numbers in texts and files always use '.', whatever the user's locale.
    std::setlocale(LC_NUMERIC, "C");
}

QString CConverterApp::CommandLineFile(const QStringList& arguments)
{
    // Skips arguments[0], the program; returns an empty string when every argument starts with
    // '-'.
    for (int i = 1; i < arguments.size(); ++i)
        if (!arguments[i].startsWith(QLatin1Char('-')))
            return arguments[i];
    return QString();
}

bool CConverterApp::InitInstance()
{
    CConverterDlg dialog(CommandLineFile(arguments()));
    dialog.DoModal();
    return false;
}
