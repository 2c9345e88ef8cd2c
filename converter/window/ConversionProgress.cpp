/*
 * Shows a background file conversion in a window-modal progress dialog, driven by a 20 ms timer
 * inside a local event loop. On each tick the timer either quits the loop once the conversion has
 * finished, or turns bytes read into a fraction, a bar step and an estimate of the time left.
 * "Annuler" only asks the conversion to stop. The loop still runs until Finished reports true, and
 * Wait follows it.
 */
#include "ConversionProgress.h"

#include "converter/core/BackgroundConversion.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QLocale>
#include <QProgressDialog>
#include <QTimer>

#include <algorithm>

const char* const kProgressName = "progress";

namespace {

// How often the window looks at the conversion.
constexpr int kPollMilliseconds = 20;
// A conversion shorter than this shows no window at all.
constexpr int kShowAfterMilliseconds = 400;
// The bar's range is finer than the whole percents in the text, so the bar moves between percent
// changes.
constexpr int kSteps = 1000;

} // namespace

QString ProgressText(const QString& fileName, unsigned long long lines, int percent, int secondsLeft)
{
    const QLocale french(QLocale::French);
    QString text = QString::fromUtf8("Conversion de %1\n%2 lignes — %3 %")
                       .arg(fileName, french.toString(lines), QString::number(percent));
    // A negative secondsLeft leaves out the time. 125 seconds prints as "reste 2:05".
    if (secondsLeft >= 0)
        text += QString::fromUtf8(" — reste %1:%2")
                    .arg(secondsLeft / 60)
                    .arg(secondsLeft % 60, 2, 10, QLatin1Char('0'));
    return text;
}

void FollowConversion(QWidget* owner, BackgroundConversion& conversion, const QString& fileName)
{
    QProgressDialog dialog(owner);
    dialog.setObjectName(QString::fromLatin1(kProgressName));
    dialog.setAccessibleName(QString::fromUtf8("Progression de la conversion"));
    dialog.setWindowTitle(QString::fromUtf8("Conversion"));
    dialog.setCancelButtonText(QString::fromUtf8("Annuler"));
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setRange(0, kSteps);
    dialog.setMinimumDuration(kShowAfterMilliseconds);
    // Without these two settings, reaching the maximum would hide or reset the dialog. The dialog
    // stays up until the loop ends and the dialog goes out of scope.
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    dialog.setLabelText(ProgressText(fileName, 0, 0, -1));
    dialog.setValue(0);

    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(kPollMilliseconds);
    QObject::connect(&dialog, &QProgressDialog::canceled, [&conversion] { conversion.Cancel(); });
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (conversion.Finished()) {
            loop.quit();
            return;
        }
        const double total = double(conversion.TotalBytes());
        // An empty or unknown total gives 0. The clamp keeps reads past the stated size at 100 %.
        const double done = total > 0 ? std::min(1.0, double(conversion.BytesRead()) / total) : 0.0;
        const double elapsed = clock.elapsed() / 1000.0;
        // For example, after 3 s with 250 of 1000 bytes read, done is 0.25 and the estimate is
        // int(3·0.75/0.25+0.5) = 9 s. Below 1 % no estimate is made.
        const int secondsLeft = done > 0.01 ? int(elapsed * (1 - done) / done + 0.5) : -1;
        // One figure for the text and the bar, which shows whole percents.
        const int steps = int(done * kSteps);
        dialog.setLabelText(ProgressText(fileName, conversion.Lines(), steps * 100 / kSteps, secondsLeft));
        if (!dialog.wasCanceled())
            dialog.setValue(steps);
    });
    poll.start();
    loop.exec();
    // The function returns only after the conversion has fully ended.
    conversion.Wait();
}
