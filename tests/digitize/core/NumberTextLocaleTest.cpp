// Number texts keep "." as decimal separator when the user's locale uses
// ",": a GUI application takes the user's locale for the C library, and the
// point table, the information file and the KML document must not change
// with it.
#include "digitize/core/KmlDocument.h"
#include "digitize/core/AngleText.h"
#include "digitize/core/QtNumberText.h"

#include "support/CommaLocale.h"
#include "support/MissingTool.h"

#include <gtest/gtest.h>

TEST(NumberTextLocale, DecimalPointWhateverTheLocale)
{
    CommaLocale locale;
    if (!locale.active())
        SKIP_WITHOUT("a locale with a decimal comma (package locales)");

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
