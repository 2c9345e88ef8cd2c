// Every control a user can operate in the converter's dialogs has a name
// for assistive technologies: its own, or that of the label standing for it.
#include "DialogFixture.h"

#include "converter/dialogs/CNouveauDlg.h"
#include "converter/dialogs/CPivotDlg.h"
#include "converter/dialogs/CProjectionsDlg.h"
#include "converter/dialogs/CSystemesDlg.h"
#include "converter/window/CConverterDlg.h"
#include "TarvikApi/CRivuzodion.h"

#include <QAbstractButton>
#include <QAccessible>

namespace {

// The identifiers of the unnamed operable controls of a dialog.
std::string Unnamed(QWidget& dialog)
{
    QStringList unnamed;
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w) && !qobject_cast<QAbstractButton*>(w))
            continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w);
        if (!accessible || accessible->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << w->objectName();
    }
    return unnamed.join(' ').toStdString();
}

using AccessibleNamesTest = DialogFixture;

TEST_F(AccessibleNamesTest, EveryOperableControlIsNamed)
{
    Catalogue({{"WGS84", "WGS 84,0,WGS84,12,0,0,0,0,0"}, {"UTM31", "UTM 31,1,WGS84,12,0,0,31,0,0"}},
              "WGS84");
    CRivuzodion engine;
    CConverterDlg main(store);
    CSystemesDlg systems(&registry, &engine);
    CProjectionsDlg projections(&registry);
    CPivotDlg pivot(&registry);
    CNouveauDlg name(CNouveauDlg::KIND_SYSTEM, &registry);
    for (QWidget* dialog : std::initializer_list<QWidget*>{&main, &systems, &projections, &pivot, &name})
        EXPECT_EQ(Unnamed(*dialog), "") << dialog->windowTitle().toStdString();
}

} // namespace
