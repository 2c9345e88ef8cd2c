#pragma once
// CConverterApp: the converter's application object. It runs the main
// dialog modally on the user's store; the process ends when the dialog closes.
#include <QApplication>
#include <QString>
#include <QStringList>

class CConverterApp : public QApplication {
    Q_OBJECT
public:
    CConverterApp(int& argc, char** argv);

    // Runs the main dialog with the command-line file; returns false so
    // that the process ends with the dialog.
    bool InitInstance();

    // The first plain argument (one that does not begin with '-'), or "".
    static QString CommandLineFile(const QStringList& arguments);
};
