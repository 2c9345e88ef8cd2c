// The projections dialog: loading an entry, the parameter fields per type,
// and the lines that add, apply and delete write.
#include "DialogFixture.h"

#include "converter/dialogs/CNouveauDlg.h"
#include "converter/dialogs/CProjectionsDlg.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

using D = CProjectionsDlg;

// Three systems, one of them on user axes, and three projections. MERC sorts first, so the dialog
// opens with it loaded.
class ProjectionsDlgTest : public DialogFixture {
protected:
    void SetUp() override
    {
        Catalogue({{"WGS84", "WGS 84,0,WGS84,12,0,0,0,0,0"},
                   {"NTF", "NTF,0,NTF,1,0,0,-168,-60,320"},
                   {"MERC", "Mercator test,5,NTF,1,0,0,0,0,10,20,30,40"},
                   {"USERSYS", "User,0,USERSYS,-1,6378000,6357000,1,2,3"},
                   {"MOLL", "Moll,26,WGS84,12,0,0"},
                   {"ZZ", "Last,1,WGS84,12,0,0,31,0,0"}},
                  "WGS84");
    }
    // Parameter fields are counted from 1, so k = 3 gives IDC_PARAM1 + 2.
    static QLineEdit* Param(const D& d, int k) { return Edit(d, D::IDC_PARAM1 + k - 1); }
    static QStringList Params(const D& d)
    {
        QStringList texts;
        for (int k = 1; k <= 11; ++k)
            texts << Param(d, k)->text();
        return texts;
    }
    static QString Enabled(const D& d)
    {
        QString flags;
        for (int k = 1; k <= 11; ++k)
            flags += Param(d, k)->isEnabled() ? (Param(d, k)->isReadOnly() ? 'R' : 'E') : '-';
        return flags;
    }
    static void Click(const D& d, int id) { qobject_cast<QPushButton*>(d.Control(id))->click(); }
};

TEST_F(ProjectionsDlgTest, OpensOnTheFirstProjection)
{
    D dialog(&registry);
    EXPECT_EQ(dialog.windowTitle(), "Projections");
    // Only projections are offered by short name, and only systems as their system, each list
    // sorted.
    EXPECT_EQ(Items(List(dialog, D::IDC_SHORT_NAME)), QStringList({"MERC", "MOLL", "ZZ"}));
    EXPECT_EQ(Items(List(dialog, D::IDC_SYSTEM)), QStringList({"NTF", "USERSYS", "WGS84"}));
    EXPECT_EQ(List(dialog, D::IDC_TYPE)->count(), 48);
    EXPECT_EQ(List(dialog, D::IDC_SHORT_NAME)->currentText(), "MERC");
    EXPECT_EQ(Edit(dialog, D::IDC_FULL_NAME)->text(), "Mercator test");
    EXPECT_EQ(List(dialog, D::IDC_SYSTEM)->currentText(), "NTF");
    EXPECT_EQ(List(dialog, D::IDC_TYPE)->currentText(), "Mercator");
    // MERC stores 0,0,10,20,30,40 as parameters 1 to 6. Mercator does not use the first two, so
    // they show blank rather than 0.
    EXPECT_EQ(Params(dialog), QStringList({"", "", "10", "20", "30", "40", "", "", "", "", ""}));
    EXPECT_EQ(Enabled(dialog), "--EEEE-----");
    // Label 11 belongs to a parameter Mercator does not use, so it shows only its number.
    EXPECT_EQ(qobject_cast<QLabel*>(dialog.Control(D::IDC_PARAM1_LABEL + 10))->text(), "11");
    // A parameter the type uses is named by its meaning.
    EXPECT_EQ(qobject_cast<QLabel*>(dialog.Control(D::IDC_PARAM1_LABEL + 2))->text(), "3. Méridien central");
    // The accessible name carries the meaning without the number.
    EXPECT_EQ(Param(dialog, 3)->accessibleName(), "Méridien central");
    EXPECT_FALSE(dialog.Control(D::IDC_PARAM1_LABEL)->isEnabled());
    EXPECT_EQ(Edit(dialog, D::IDC_FULL_NAME)->maxLength(), 80);
    EXPECT_EQ(Param(dialog, 1)->maxLength(), 20);
}

TEST_F(ProjectionsDlgTest, ApplyWritesTheParametersOfTheType)
{
    struct Case {
        const char* type;
        const char* fields; // E entered, R fixed (read-only), - unused
        const char* tail;   // what follows "Mercator test,"
    };
    // Each tail starts with the type's code and the chosen system, followed by that system's
    // ellipsoid code and axes (-1,6378000,6357000). Parameters follow up to the last one the type
    // uses. An unused field inside that range is written 0 and a read-only one gets its fixed
    // value, so type A ends v1,0,v3,v4,v5,v6,0 and type B ends with 1.
    const Case cases[] = {
        {"Mollweide interrompue", "-----------", "26,USERSYS,-1,6378000,6357000"},
        {"Equidistante conique A", "E-EEEER----", "-80,USERSYS,-1,6378000,6357000,v1,0,v3,v4,v5,v6,0"},
        {"Equidistante conique B", "EEEEEER----", "-81,USERSYS,-1,6378000,6357000,v1,v2,v3,v4,v5,v6,1"},
        {"Hotine oblique Mercator A", "E--EEEEEEER",
         "-200,USERSYS,-1,6378000,6357000,v1,0,0,v4,v5,v6,v7,v8,v9,v10,0"},
        {"UTM (Universal Transverse Mercator)", "EEE--------", "1,USERSYS,-1,6378000,6357000,v1,v2,v3"},
        // The one type without a system: its zone and datum.
        {"State plane", "EE---------", "2,,0,0,0,v1,v2"},
    };
    for (const Case& c : cases) {
        D dialog(&registry);
        Pick(List(dialog, D::IDC_SYSTEM), "USERSYS");
        Pick(List(dialog, D::IDC_TYPE), c.type);
        EXPECT_EQ(Enabled(dialog), c.fields) << c.type;
        // Fills each editable field with v and its number, so the tail shows which field lands
        // where.
        for (int k = 1; k <= 11; ++k)
            if (Param(dialog, k)->isEnabled() && !Param(dialog, k)->isReadOnly())
                Param(dialog, k)->setText(QStringLiteral("v%1").arg(k));
        // State plane alone writes no system. Its system list is disabled and emptied, and the
        // line gets an empty system followed by 0 for the ellipsoid and axes.
        const bool takesSystem = std::string(c.type) != "State plane";
        EXPECT_EQ(List(dialog, D::IDC_SYSTEM)->isEnabled(), takesSystem) << c.type;
        EXPECT_EQ(List(dialog, D::IDC_SYSTEM)->currentText(), takesSystem ? "USERSYS" : "") << c.type;
        Answer({Yes});
        Click(dialog, D::IDC_APPLY);
        // Apply asks first, and the queued Yes lets it write.
        EXPECT_EQ(LastMessage(), "Confirmer la modification de MERC ?");
        EXPECT_EQ(Line("MERC"), std::string("Mercator test,") + c.tail) << c.type;
        EXPECT_TRUE(dialog.IsModified());
    }
}

TEST_F(ProjectionsDlgTest, ReturningToTheStoredTypeShowsTheStoredParameters)
{
    D dialog(&registry);
    // The typed 99 is dropped by the type switch: returning to Mercator reloads the stored 10, not
    // the edit.
    Param(dialog, 3)->setText("99");
    Pick(List(dialog, D::IDC_TYPE), "Robinson");
    EXPECT_EQ(Enabled(dialog), "--E-EE-----");
    // Robinson uses fields 3, 5 and 6, but the stored values belong to Mercator, so every field
    // shows blank.
    EXPECT_EQ(Params(dialog), QStringList(11, QString()));
    Pick(List(dialog, D::IDC_TYPE), "Mercator");
    EXPECT_EQ(Params(dialog), QStringList({"", "", "10", "20", "30", "40", "", "", "", "", ""}));
}

TEST_F(ProjectionsDlgTest, NoDiscardsTheEdits)
{
    const auto before = Snapshot();
    D dialog(&registry);
    Edit(dialog, D::IDC_FULL_NAME)->setText("changed");
    Pick(List(dialog, D::IDC_TYPE), "Robinson");
    // Refusing the question reloads the stored entry into every field.
    Answer({No});
    Click(dialog, D::IDC_APPLY);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_FALSE(dialog.IsModified());
    EXPECT_EQ(Edit(dialog, D::IDC_FULL_NAME)->text(), "Mercator test");
    EXPECT_EQ(List(dialog, D::IDC_TYPE)->currentText(), "Mercator");
}

TEST_F(ProjectionsDlgTest, AddWritesAUtmOnThePivotAtOnce)
{
    // Plays the nested name dialog: it types "new", clicks button 1 (OK) and returns its result to
    // Add.
    platform::setModalScript([](QDialog& d) {
        auto& ask = static_cast<CNouveauDlg&>(d);
        QTest::keyClicks(ask.Control(CNouveauDlg::IDC_NAME), "new");
        qobject_cast<QPushButton*>(ask.Control(1))->click();
        return ask.result();
    });
    D dialog(&registry);
    Click(dialog, D::IDC_ADD);
    // The entry is written at once under the upper-cased name. It holds type 1 (shown as UTM), the
    // pivot WGS84 as system, and 0 for the ellipsoid code and axes. With no parameters stored,
    // every parameter field shows blank.
    EXPECT_EQ(Line("NEW"), "Nouvelle projection (NEW),1,WGS84,0,0,0");
    EXPECT_TRUE(dialog.IsModified());
    EXPECT_EQ(List(dialog, D::IDC_SHORT_NAME)->currentText(), "NEW");
    EXPECT_EQ(Edit(dialog, D::IDC_FULL_NAME)->text(), "Nouvelle projection (NEW)");
    EXPECT_EQ(List(dialog, D::IDC_TYPE)->currentText(), "UTM (Universal Transverse Mercator)");
    EXPECT_EQ(List(dialog, D::IDC_SYSTEM)->currentText(), "WGS84");
    EXPECT_EQ(Enabled(dialog), "EEE--------");
    EXPECT_EQ(Params(dialog), QStringList(11, QString()));
}

TEST_F(ProjectionsDlgTest, CancelledAddWritesNothing)
{
    // The nested dialog is cancelled without anything typed.
    platform::setModalScript([](QDialog&) { return int(QDialog::Rejected); });
    const auto before = Snapshot();
    D dialog(&registry);
    Click(dialog, D::IDC_ADD);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_FALSE(dialog.IsModified());
}

TEST_F(ProjectionsDlgTest, DeleteSelectsTheNextOrTheNewLast)
{
    D dialog(&registry);
    QComboBox* names = List(dialog, D::IDC_SHORT_NAME);
    // ZZ is the last name, so deleting it must select the new last one.
    Pick(names, "ZZ");
    Answer({No});
    Click(dialog, D::IDC_DELETE);
    EXPECT_EQ(LastMessage(), "Confirmer la suppression de ZZ ?");
    EXPECT_FALSE(dialog.IsModified());
    EXPECT_EQ(Line("ZZ"), "Last,1,WGS84,12,0,0,31,0,0");

    Answer({Yes});
    Click(dialog, D::IDC_DELETE);
    EXPECT_EQ(Items(names), QStringList({"MERC", "MOLL"}));
    EXPECT_EQ(names->currentText(), "MOLL");
    EXPECT_EQ(Edit(dialog, D::IDC_FULL_NAME)->text(), "Moll");
    EXPECT_TRUE(dialog.IsModified());
    EXPECT_EQ(registry.ListValueNames(catalogue::kSection).find("ZZ"), std::string::npos);

    Pick(names, "MERC");
    // Two answers for the two deletes. Deleting MERC selects its follower MOLL, and deleting MOLL
    // then empties the list.
    Answer({Yes, Yes});
    Click(dialog, D::IDC_DELETE);
    EXPECT_EQ(names->currentText(), "MOLL");
    Click(dialog, D::IDC_DELETE);
    EXPECT_EQ(names->count(), 0);
    EXPECT_EQ(Edit(dialog, D::IDC_FULL_NAME)->text(), "");
    // With no entry left, every parameter field is disabled.
    EXPECT_EQ(Enabled(dialog), "-----------");

    // Nothing left to apply or delete: a beep and no question.
    messages.clear();
    Click(dialog, D::IDC_APPLY);
    Click(dialog, D::IDC_DELETE);
    // One beep per click, and no question.
    EXPECT_EQ(beeps, 2);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ProjectionsDlgTest, AMissingSystemIsNotReplacedByAnother)
{
    // AAA sorts first and names a system that is absent from the catalogue.
    catalogue::WriteEntry(registry, "AAA", "Orphan,5,GONE,1,0,0,0,0,1,2,3,4");
    const auto before = Snapshot();
    D dialog(&registry);
    EXPECT_EQ(List(dialog, D::IDC_SHORT_NAME)->currentText(), "AAA");
    // No other system is selected in its place. Apply then beeps, asks nothing and writes nothing.
    EXPECT_EQ(List(dialog, D::IDC_SYSTEM)->currentIndex(), -1);
    Click(dialog, D::IDC_APPLY);
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(ProjectionsDlgTest, CommasCannotEnterTheLine)
{
    D dialog(&registry);
    // The comma is refused with a beep and the 5 lands after the stored 10, giving 105.
    QTest::keyClicks(Param(dialog, 3), ",5");
    QTest::keyClicks(Edit(dialog, D::IDC_FULL_NAME), ", zone");
    EXPECT_EQ(Param(dialog, 3)->text(), "105");
    EXPECT_EQ(Edit(dialog, D::IDC_FULL_NAME)->text(), "Mercator test zone");
    // One beep for each comma.
    EXPECT_EQ(beeps, 2);
}

} // namespace
