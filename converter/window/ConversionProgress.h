#pragma once
// The progress window of a coordinate file converted in the background:
// lines converted, percentage, time left, and "Annuler", which stops the
// conversion. Modal to its owner, so the choices cannot change meanwhile,
// while the owner still repaints and moves.
#include <QString>

class BackgroundConversion;
class QWidget;

// Object name of the progress window, for tests.
extern const char* const kProgressName;

// Shows conversion's progress over owner until it ends (done, failed or
// cancelled); the window appears only if it lasts more than a moment.
void FollowConversion(QWidget* owner, BackgroundConversion& conversion, const QString& fileName);

// The text the window shows: the file, the lines, the percentage and the
// time left (once it can be told).
QString ProgressText(const QString& fileName, unsigned long long lines, int percent, int secondsLeft);
