#include "CConverterApp.h"

#include "CConverterDlg.h"
#include "QtFrench.h"
#include "platform/store/Store.h"

CConverterApp::CConverterApp(int& argc, char** argv)
    : QApplication(argc, argv)
{
    InstallQtFrench(*this);
}

QString CConverterApp::CommandLineFile(const QStringList& arguments)
{
    for (int i = 1; i < arguments.size(); ++i)
        if (!arguments[i].startsWith(QLatin1Char('-')))
            return arguments[i];
    return QString();
}

bool CConverterApp::InitInstance()
{
    CConverterDlg dialog(regstore::Store::Default(), CommandLineFile(arguments()));
    dialog.DoModal();
    return false;
}
