// The sorted lists keep French names in the order a French reader expects,
// whatever the machine's locale.
#include "converter/dialogs/DialogControls.h"

#include <gtest/gtest.h>

#include <QComboBox>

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
