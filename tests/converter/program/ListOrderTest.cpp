// The sorted lists keep French names in the order a French reader expects,
// whatever the machine's locale.
#include "converter/core/ListOrder.h"
#include "converter/dialogs/DialogControls.h"

#include <gtest/gtest.h>

#include <QCollator>
#include <QComboBox>
#include <QLocale>

TEST(ListOrder, AccentsAndCaseSortWithTheirLetter)
{
    QComboBox list;
    const char* names[] = {"Zone Nord", "école", "ED50", "Étoile", "WGS 84", "NTF (Paris)", "Europe 1950"};
    for (const char* name : names)
        InsertSorted(&list, QString::fromUtf8(name));
    QStringList order;
    for (int i = 0; i < list.count(); ++i)
        order << list.itemText(i);
    const QStringList expected = {QStringLiteral("école"), QStringLiteral("ED50"), QStringLiteral("Étoile"),
                                  QStringLiteral("Europe 1950"), QStringLiteral("NTF (Paris)"),
                                  QStringLiteral("WGS 84"), QStringLiteral("Zone Nord")};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(InsertSorted(&list, QStringLiteral("ed50")), 2); // after its equal
}

// The lists used to be sorted by Qt's French collation; they must keep that
// order, blanks, punctuation and digits included, so that no user finds
// his lists reordered.
TEST(ListOrder, SameOrderAsQtFrenchCollation)
{
    QCollator reference(QLocale(QLocale::French, QLocale::France));
    reference.setCaseSensitivity(Qt::CaseInsensitive);
    const char* names[] = {
        "WGS 84", "WGS84", "wgs 84", "NTF (Paris)", "NTF", "NTF-Paris", "NTF_Paris", "Lambert 93",
        "Lambert II étendu", "Lambert II Étendu", "Lambert IIe", "ED50 UTM zone 31N", "ED50 UTM zone 4N",
        "ED50 (Datum européen 1950)", "école", "Ecole", "Étoile", "étoile", "Œuvre", "oeuvre", "Zürich",
        "Zurich", "ça", "ca", "1950", "(vide)", "", " Espace", "Côte", "cote", "coté", "côté",
    };
    for (const char* a : names) {
        for (const char* b : names) {
            const bool expected = reference.compare(QString::fromUtf8(a), QString::fromUtf8(b)) < 0;
            EXPECT_EQ(ListTextLess(a, b), expected) << a << " < " << b;
        }
    }
}
