#pragma once
// Qt's own texts (standard buttons, the file chooser) in French, as the
// rest of the converter's interface.
class QCoreApplication;
class QTranslator;

// Installs Qt's French translation on app: the one Qt ships (Debian's
// qt6-translations-l10n) when it is there, otherwise a few texts of our
// own for the standard buttons and the file chooser. The translator is a
// child of app; returned so that a caller may remove it again.
QTranslator* InstallQtFrench(QCoreApplication& app);
