// Number texts keep "." as decimal separator when the user's locale uses
// ",": a GUI application takes the user's locale for the C library, and the
// point table, the information file and the KML document must not change
// with it.
#include "digitize/files/KmlDocument.h"
#include "digitize/workspace/AngleText.h"
#include "digitize/workspace/NumberText.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <clocale>
#include <cstdlib>
#include <string>

namespace {

// Switches LC_NUMERIC to a German locale (decimal comma) for one test,
// compiling it into a temporary folder when the system has it only as a
// source. The test is skipped when neither works.
class CommaLocale {
public:
    CommaLocale()
    {
        m_saved = std::setlocale(LC_NUMERIC, nullptr);
        if (const char* locpath = std::getenv("LOCPATH"))
            m_savedLocpath = locpath;
        if (std::setlocale(LC_NUMERIC, kName))
            return;
        const QString localedef = QStandardPaths::findExecutable(QStringLiteral("localedef"));
        if (localedef.isEmpty() || !m_dir.isValid())
            return;
        QProcess::execute(localedef, {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                                      QStringLiteral("UTF-8"), m_dir.filePath(QString::fromLatin1(kName))});
        setenv("LOCPATH", m_dir.path().toLocal8Bit().constData(), 1);
        std::setlocale(LC_NUMERIC, kName);
    }
    ~CommaLocale()
    {
        std::setlocale(LC_NUMERIC, m_saved.c_str());
        if (m_savedLocpath.empty())
            unsetenv("LOCPATH");
        else
            setenv("LOCPATH", m_savedLocpath.c_str(), 1);
    }
    bool active() const { return std::localeconv()->decimal_point[0] == ','; }

private:
    static constexpr const char* kName = "de_DE.UTF-8";
    std::string m_saved;
    std::string m_savedLocpath;
    QTemporaryDir m_dir;
};

} // namespace

TEST(NumberTextLocale, DecimalPointWhateverTheLocale)
{
    CommaLocale locale;
    if (!locale.active())
        GTEST_SKIP() << "no locale with a decimal comma can be had here";

    EXPECT_EQ(numbertext::DecimalText(6.12345), QStringLiteral("6.12345"));
    EXPECT_EQ(numbertext::DecimalText(-12500.5), QStringLiteral("-12500.5"));
    EXPECT_EQ(numbertext::BasicNumberText(48.02), QStringLiteral(" 48.02"));
    EXPECT_EQ(numbertext::BasicNumberText(-0.25), QStringLiteral("-.25"));
    EXPECT_DOUBLE_EQ(numbertext::LeadingNumber(QStringLiteral("46.5")), 46.5);
    EXPECT_DOUBLE_EQ(numbertext::LeadingNumber(QStringLiteral("+1.5e2x")), 150.0);
    EXPECT_TRUE(numbertext::IsNumber(QStringLiteral("10000.50")));
    EXPECT_DOUBLE_EQ(Degre2Decimal(QStringLiteral("45:30:15")), 45.50416666666667);
    EXPECT_EQ(digitizefiles::KmlCoordinatesLine(6.12345, -46.5),
              QStringLiteral("<coordinates>6.12345,-46.5</coordinates>"));
}
