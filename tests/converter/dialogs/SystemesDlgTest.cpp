// The geodetic systems dialog: loading a system, the ellipsoid and axes,
// the seven-parameter group, and what add, apply and delete write.
#include "DialogFixture.h"

#include "converter/dialogs/CNouveauDlg.h"
#include "converter/dialogs/CSystemesDlg.h"
#include "TarvikApi/CRivuzodion.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

using D = CSystemesDlg;

// Four systems and two projections. LAMB lies on NTF and UTM31 on ED50, so both systems are in
// use. USER has its own axes (ellipsoid -1) and seven parameters.
class SystemesDlgTest : public DialogFixture {
protected:
    void SetUp() override
    {
        Catalogue({{"WGS84", "WGS 84,0,WGS84,12,0,0,0,0,0"},
                   {"NTF", "Nouvelle triangulation française,0,NTF,1,0,0,-168,-60,320"},
                   {"LAMB", "Lambert,4,NTF,1,0,0,1,2,3,4,5,6"},
                   {"ED50", "Europe 1950,0,ED50,4,0,0,-87,-98,-121"},
                   {"USER", "Défini,0,USER,-1,6378000,6357000,1,2,3,0.1,0.2,0.3,1.5"},
                   {"UTM31", "UTM 31,1,ED50,4,0,0,31,0,0"}},
                  "WGS84");
    }
    static QString Text(const D& d, int id) { return Edit(d, id)->text(); }
    static bool ReadOnly(const D& d, int id) { return Edit(d, id)->isReadOnly(); }
    static QCheckBox* Seven(const D& d) { return qobject_cast<QCheckBox*>(d.Control(D::IDC_SEVEN_PARAMS)); }
    static QStringList SevenTexts(const D& d)
    {
        return {Text(d, D::IDC_RX), Text(d, D::IDC_RY), Text(d, D::IDC_RZ), Text(d, D::IDC_SCALE)};
    }
    // Goes through QAbstractButton, so the same helper clicks push buttons and the seven-parameter
    // check box.
    static void Click(const D& d, int id) { qobject_cast<QAbstractButton*>(d.Control(id))->click(); }
    // Every apply asks first, so Yes is queued before the click to let it write.
    void Apply(const D& d)
    {
        Answer({Yes});
        Click(d, D::IDC_APPLY);
    }

    CRivuzodion engine;
};

TEST_F(SystemesDlgTest, OpensOnTheAlphabeticallyFirstSystem)
{
    D dialog(&registry, &engine);
    EXPECT_EQ(dialog.windowTitle(), "Systèmes géodésiques");
    EXPECT_EQ(Items(List(dialog, D::IDC_SHORT_NAME)), QStringList({"ED50", "NTF", "USER", "WGS84"}));
    QComboBox* ellipsoids = List(dialog, D::IDC_ELLIPSOID);
    // 33 ellipsoids; the last is the user-defined entry that makes the axes editable.
    ASSERT_EQ(ellipsoids->count(), 33);
    EXPECT_EQ(ellipsoids->itemText(1), "Airy modifiée");
    EXPECT_EQ(ellipsoids->itemText(32), "Définie par l'utilisateur");
    EXPECT_EQ(List(dialog, D::IDC_SHORT_NAME)->currentText(), "ED50");
    EXPECT_EQ(Text(dialog, D::IDC_FULL_NAME), "Europe 1950");
    // ED50 stores ellipsoid code 4, shown as Internationale 1909. The axes of a named ellipsoid
    // are read-only.
    EXPECT_EQ(ellipsoids->currentText(), "Internationale 1909");
    EXPECT_TRUE(ReadOnly(dialog, D::IDC_A) && ReadOnly(dialog, D::IDC_B));
    EXPECT_EQ(Text(dialog, D::IDC_TX) + " " + Text(dialog, D::IDC_TY) + " " + Text(dialog, D::IDC_TZ),
              "-87 -98 -121");
    EXPECT_FALSE(ReadOnly(dialog, D::IDC_TX));
    EXPECT_FALSE(Seven(dialog)->isChecked());
    // ED50 stores no rotations or scale, so the group's fields and labels are disabled and blank.
    for (int id : {D::IDC_RX, D::IDC_SCALE, D::IDC_RX_LABEL, D::IDC_SCALE_LABEL})
        EXPECT_FALSE(dialog.Control(id)->isEnabled()) << id;
    EXPECT_EQ(SevenTexts(dialog), QStringList(4, QString()));
    // The group title names the system and the current pivot.
    EXPECT_EQ(qobject_cast<QGroupBox*>(dialog.Control(D::IDC_TRANSFORM_GROUP))->title(),
              " Paramètres de rivuzodion de ED50 vers WGS84 ");
    EXPECT_EQ(Edit(dialog, D::IDC_FULL_NAME)->maxLength(), 80);
    EXPECT_EQ(Edit(dialog, D::IDC_SCALE)->maxLength(), 20);
}

TEST_F(SystemesDlgTest, ThePivotsTranslationIsReadOnly)
{
    D dialog(&registry, &engine);
    Pick(List(dialog, D::IDC_SHORT_NAME), "WGS84");
    // On the pivot itself the translation cannot be typed.
    EXPECT_TRUE(ReadOnly(dialog, D::IDC_TX) && ReadOnly(dialog, D::IDC_TY) && ReadOnly(dialog, D::IDC_TZ));
    // A named ellipsoid's axes come from the ellipsoid (here code 12, WGS 84), not from the stored
    // 0 and 0.
    EXPECT_EQ(Text(dialog, D::IDC_A), "6378137");
    EXPECT_EQ(Text(dialog, D::IDC_B), "6356752.314245");
    // The pivot's rotations can still be ticked and typed.
    Click(dialog, D::IDC_SEVEN_PARAMS);
    EXPECT_TRUE(dialog.Control(D::IDC_RX)->isEnabled());
    EXPECT_FALSE(ReadOnly(dialog, D::IDC_RX));
    Pick(List(dialog, D::IDC_SHORT_NAME), "NTF");
    // Choosing another system makes the translation editable again.
    EXPECT_FALSE(ReadOnly(dialog, D::IDC_TX));
}

TEST_F(SystemesDlgTest, UserAxesSurviveEllipsoidSwitchesButNotAnotherSystem)
{
    D dialog(&registry, &engine);
    QComboBox* ellipsoids = List(dialog, D::IDC_ELLIPSOID);
    Pick(List(dialog, D::IDC_SHORT_NAME), "USER");
    EXPECT_EQ(ellipsoids->currentText(), "Définie par l'utilisateur");
    EXPECT_EQ(Text(dialog, D::IDC_A), "6378000");
    EXPECT_FALSE(ReadOnly(dialog, D::IDC_A));
    // Appends 5 to the stored 6357000.
    QTest::keyClicks(Edit(dialog, D::IDC_B), "5");
    // A named ellipsoid shows its own axes, read-only.
    Pick(ellipsoids, "WGS 84");
    EXPECT_EQ(Text(dialog, D::IDC_A), "6378137");
    EXPECT_TRUE(ReadOnly(dialog, D::IDC_A));
    Pick(ellipsoids, "Définie par l'utilisateur");
    // Back on the user entry, the axes typed before the switch return, with the appended 5 kept.
    EXPECT_EQ(Text(dialog, D::IDC_A), "6378000");
    EXPECT_EQ(Text(dialog, D::IDC_B), "63570005");
    EXPECT_FALSE(ReadOnly(dialog, D::IDC_B));

    // A system on a named ellipsoid has no user axes of its own.
    Pick(List(dialog, D::IDC_SHORT_NAME), "NTF");
    // NTF stores code 1 and has no axes of its own, so the user entry shows blank axes.
    Pick(ellipsoids, "Définie par l'utilisateur");
    EXPECT_EQ(Text(dialog, D::IDC_A), "");
    EXPECT_EQ(Text(dialog, D::IDC_B), "");
}

TEST_F(SystemesDlgTest, ApplyWritesTheSystemAndItsProjectionsEllipsoid)
{
    struct Case {
        const char* ellipsoid;
        const char* a;
        const char* b;
        const char* system;
        const char* projection;
    };
    const Case cases[] = {
        // A named ellipsoid stores "0" axes, whatever the fields show.
        {"WGS 84", nullptr, nullptr, "Nouvelle triangulation française,0,NTF,12,0,0,-168.5,-60,320",
         "Lambert,4,NTF,12,0,0,1,2,3,4,5,6"},
        {"Définie par l'utilisateur", "6378249.2", "6356515",
         "Nouvelle triangulation française,0,NTF,-1,6378249.2,6356515,-168.5,-60,320",
         "Lambert,4,NTF,-1,6378249.2,6356515,1,2,3,4,5,6"},
    };
    // NTF's line is saved so that each case starts from it.
    const std::string ntf = Line("NTF");
    for (const Case& c : cases) {
        // Rewritten each round, undoing the previous case's apply.
        catalogue::WriteEntry(registry, "NTF", ntf);
        D dialog(&registry, &engine);
        Pick(List(dialog, D::IDC_SHORT_NAME), "NTF");
        Pick(List(dialog, D::IDC_ELLIPSOID), c.ellipsoid);
        // NTF's user axes start blank, so typing gives exactly these values.
        if (c.a) {
            QTest::keyClicks(Edit(dialog, D::IDC_A), c.a);
            QTest::keyClicks(Edit(dialog, D::IDC_B), c.b);
        }
        // ".5" is appended to the stored -168, making -168.5 in the written line.
        QTest::keyClicks(Edit(dialog, D::IDC_TX), ".5");
        Apply(dialog);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, "Confirmer la modification de NTF ?");
        EXPECT_EQ(messages[0].icon, platform::MessageIcon::Question);
        EXPECT_EQ(Line("NTF"), c.system);
        // LAMB lies on NTF and takes its new ellipsoid code and axes. UTM31 lies on ED50 and stays
        // as it was.
        EXPECT_EQ(Line("LAMB"), c.projection);
        EXPECT_EQ(Line("UTM31"), "UTM 31,1,ED50,4,0,0,31,0,0");
        EXPECT_TRUE(dialog.IsModified());
        // Cleared so that the next case again sees exactly one message.
        messages.clear();
    }
}

TEST_F(SystemesDlgTest, StoredTextsLongerThanTheTypingLimitsAreAppliedWhole)
{
    // A 90-character name against an 80-character limit, and a 23-character X shift against 20.
    const std::string fullName(90, 'N');
    const std::string line = fullName + ",0,NTF,1,0,0,-168.123456789012345678,-60,320";
    catalogue::WriteEntry(registry, "NTF", line);
    D dialog(&registry, &engine);
    Pick(List(dialog, D::IDC_SHORT_NAME), "NTF");
    EXPECT_EQ(Text(dialog, D::IDC_TX), "-168.123456789012345678");
    Apply(dialog);
    // Apply writes the line back byte for byte, with neither the name nor the shift cut.
    EXPECT_EQ(Line("NTF"), line);
}

TEST_F(SystemesDlgTest, SevenParameterGroup)
{
    D dialog(&registry, &engine);
    Pick(List(dialog, D::IDC_SHORT_NAME), "USER");
    // USER stores four values after its shift, so the group opens ticked.
    EXPECT_TRUE(Seven(dialog)->isChecked());
    EXPECT_EQ(SevenTexts(dialog), QStringList({"0.1", "0.2", "0.3", "1.5"}));
    // Unticked then ticked again before applying: the loaded values return.
    Click(dialog, D::IDC_SEVEN_PARAMS);
    // Unticking blanks and disables the four fields.
    EXPECT_EQ(SevenTexts(dialog), QStringList(4, QString()));
    EXPECT_FALSE(dialog.Control(D::IDC_RZ_LABEL)->isEnabled());
    Click(dialog, D::IDC_SEVEN_PARAMS);
    EXPECT_EQ(SevenTexts(dialog), QStringList({"0.1", "0.2", "0.3", "1.5"}));
    // Applied unticked: nine fields, and ticking again offers zeros.
    Click(dialog, D::IDC_SEVEN_PARAMS);
    Apply(dialog);
    // Applied unticked, the line ends after the three shift values.
    EXPECT_EQ(Line("USER"), "Défini,0,USER,-1,6378000,6357000,1,2,3");
    Click(dialog, D::IDC_SEVEN_PARAMS);
    // Nothing is stored after the shift now, so ticking offers zeros.
    EXPECT_EQ(SevenTexts(dialog), QStringList(4, "0"));
    Edit(dialog, D::IDC_SCALE)->setText("-2");
    Apply(dialog);
    // All four values are written, so the line has 13 fields.
    EXPECT_EQ(Line("USER"), "Défini,0,USER,-1,6378000,6357000,1,2,3,0,0,0,-2");
}

TEST_F(SystemesDlgTest, NoDiscardsTheEdits)
{
    const auto before = Snapshot();
    D dialog(&registry, &engine);
    Edit(dialog, D::IDC_FULL_NAME)->setText("changed");
    Pick(List(dialog, D::IDC_ELLIPSOID), "WGS 84");
    // Refusing the question reloads the stored ED50.
    Answer({No});
    Click(dialog, D::IDC_APPLY);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_FALSE(dialog.IsModified());
    EXPECT_EQ(Text(dialog, D::IDC_FULL_NAME), "Europe 1950");
    EXPECT_EQ(List(dialog, D::IDC_ELLIPSOID)->currentText(), "Internationale 1909");
}

TEST_F(SystemesDlgTest, AddWritesTheTemplateAtOnce)
{
    // Plays the nested dialog: it checks the title, types "ign" and clicks OK.
    platform::setModalScript([](QDialog& d) {
        auto& ask = static_cast<CNouveauDlg&>(d);
        EXPECT_EQ(ask.windowTitle(), "Nouveau système géodésique");
        QTest::keyClicks(ask.Control(CNouveauDlg::IDC_NAME), "ign");
        qobject_cast<QPushButton*>(ask.Control(1))->click();
        return ask.result();
    });
    D dialog(&registry, &engine);
    Click(dialog, D::IDC_ADD);
    // The template is written at once under the upper-cased name, with ellipsoid code 0 and a zero
    // shift.
    EXPECT_EQ(Line("IGN"), "Nouveau système géodésique (IGN),0,IGN,0,0,0,0,0,0");
    EXPECT_TRUE(dialog.IsModified());
    // The new name is inserted in sorted order and selected.
    EXPECT_EQ(Items(List(dialog, D::IDC_SHORT_NAME)), QStringList({"ED50", "IGN", "NTF", "USER", "WGS84"}));
    EXPECT_EQ(List(dialog, D::IDC_SHORT_NAME)->currentText(), "IGN");
    EXPECT_EQ(Text(dialog, D::IDC_FULL_NAME), "Nouveau système géodésique (IGN)");
    // Code 0 is shown as Clarke 1866.
    EXPECT_EQ(List(dialog, D::IDC_ELLIPSOID)->currentText(), "Clarke 1866");
    EXPECT_EQ(Text(dialog, D::IDC_TX), "0");
}

TEST_F(SystemesDlgTest, DeleteRefusesThePivotAndSystemsInUse)
{
    struct Case {
        const char* system;
        const char* message;
    };
    // WGS84 is the pivot, NTF carries LAMB and ED50 carries UTM31.
    const Case cases[] = {
        {"WGS84", "Impossible de supprimer WGS84 :\nSystème défini comme pivot."},
        {"NTF", "Impossible de supprimer NTF :\nSystème utilisé dans une projection."},
        {"ED50", "Impossible de supprimer ED50 :\nSystème utilisé dans une projection."},
    };
    const auto before = Snapshot();
    D dialog(&registry, &engine);
    // One dialog serves all three refusals. Each shows an OK-only message and asks no question.
    for (const Case& c : cases) {
        messages.clear();
        Pick(List(dialog, D::IDC_SHORT_NAME), c.system);
        Click(dialog, D::IDC_DELETE);
        ASSERT_EQ(messages.size(), 1u) << c.system;
        EXPECT_EQ(messages[0].text, c.message);
        EXPECT_EQ(messages[0].buttons, platform::MessageButtons::Ok);
        EXPECT_EQ(messages[0].icon, platform::MessageIcon::None);
    }
    EXPECT_EQ(Snapshot(), before);
    EXPECT_FALSE(dialog.IsModified());
}

TEST_F(SystemesDlgTest, DeleteRemovesAndSelectsTheFollowingSystem)
{
    D dialog(&registry, &engine);
    QComboBox* names = List(dialog, D::IDC_SHORT_NAME);
    Pick(names, "USER");
    Answer({No});
    Click(dialog, D::IDC_DELETE);
    EXPECT_EQ(LastMessage(), "Confirmer la suppression de USER ?");
    EXPECT_FALSE(dialog.IsModified());
    Answer({Yes});
    Click(dialog, D::IDC_DELETE);
    // Line gives an empty string for the deleted entry.
    EXPECT_EQ(Line("USER"), "");
    // USER sat between NTF and WGS84, so WGS84 follows it and is selected.
    EXPECT_EQ(Items(names), QStringList({"ED50", "NTF", "WGS84"}));
    EXPECT_EQ(names->currentText(), "WGS84");
    EXPECT_EQ(Text(dialog, D::IDC_FULL_NAME), "WGS 84");
    EXPECT_TRUE(dialog.IsModified());
}

TEST_F(SystemesDlgTest, AnEmptyListBeeps)
{
    // A root with no entries, so the list opens empty.
    registry.SetRoot(HKEY_CURRENT_USER, "Software\\DialogTests\\empty");
    D dialog(&registry, &engine);
    Click(dialog, D::IDC_APPLY);
    Click(dialog, D::IDC_DELETE);
    // Apply and Delete each beep and ask nothing.
    EXPECT_EQ(beeps, 2);
    EXPECT_TRUE(messages.empty());
}

TEST_F(SystemesDlgTest, AnUnknownEllipsoidCodeIsKeptOnApply)
{
    // Code 99 is not in the ellipsoid list.
    catalogue::WriteEntry(registry, "ODD", "Odd,0,ODD,99,1,2,0,0,0");
    D dialog(&registry, &engine);
    Pick(List(dialog, D::IDC_SHORT_NAME), "ODD");
    // No ellipsoid is selected, and the stored axes 1 and 2 are shown read-only.
    EXPECT_EQ(List(dialog, D::IDC_ELLIPSOID)->currentIndex(), -1);
    EXPECT_EQ(Text(dialog, D::IDC_A) + " " + Text(dialog, D::IDC_B), "1 2");
    EXPECT_TRUE(ReadOnly(dialog, D::IDC_A));
    Apply(dialog);
    // Apply keeps the unknown code and its axes.
    EXPECT_EQ(Line("ODD"), "Odd,0,ODD,99,1,2,0,0,0");
}

TEST_F(SystemesDlgTest, CommasCannotEnterTheFullName)
{
    D dialog(&registry, &engine);
    QLineEdit* name = Edit(dialog, D::IDC_FULL_NAME);
    // The typed comma is dropped with a beep; the rest of the text goes in.
    QTest::keyClicks(name, ", zone");
    EXPECT_EQ(name->text(), "Europe 1950 zone");
    QApplication::clipboard()->setText("a,b");
    // A paste that holds a comma is refused whole, not inserted without the comma.
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(name->text(), "Europe 1950 zone");
    // One beep for the typed comma and one for the paste.
    EXPECT_EQ(beeps, 2);
}

} // namespace

TEST_F(SystemesDlgTest, AGridIsShownSetKeptOnApplyAndCleared)
{
    // Reads the label that says whether the grid file is found.
    auto status = [](const D& d) { return qobject_cast<QLabel*>(d.Control(D::IDC_GRID_STATUS))->text(); };
    // Found, with the file that serves.
    const QString found = "Grille trouvée : /usr/share/proj/ntf_r93.gsb", notFound = "Grille introuvable : les paramètres serviront";
    {
        D dialog(&registry, &engine);
        Pick(List(dialog, D::IDC_SHORT_NAME), "NTF");
        EXPECT_EQ(Text(dialog, D::IDC_GRID), "");
        EXPECT_EQ(status(dialog), "");
        // For a file that is not found, the status says the parameters will serve.
        Edit(dialog, D::IDC_GRID)->setText("nowhere_r93.gsb");
        EXPECT_EQ(status(dialog), notFound);
        Edit(dialog, D::IDC_GRID)->setText("ntf_r93.gsb");
        // For a file that is found, the status shows the path of the file that serves.
        EXPECT_EQ(status(dialog), found);
        Edit(dialog, D::IDC_GRID_SYSTEM)->setText("WGS84");
        Apply(dialog);
    }
    // The grid is written after the seven parameters, which are padded with zeros. The file goes
    // in field 13 and its system in field 14.
    EXPECT_EQ(Line("NTF"), "Nouvelle triangulation française,0,NTF,1,0,0,-168,-60,320,0,0,0,0,ntf_r93.gsb,WGS84");
    {
        // Shown again, and kept by an apply that changes something else.
        D dialog(&registry, &engine);
        Pick(List(dialog, D::IDC_SHORT_NAME), "NTF");
        EXPECT_EQ(Text(dialog, D::IDC_GRID) + " " + Text(dialog, D::IDC_GRID_SYSTEM), "ntf_r93.gsb WGS84");
        EXPECT_EQ(status(dialog), found);
        // Changing the shift alone keeps the grid fields.
        Edit(dialog, D::IDC_TX)->setText("-169");
        Apply(dialog);
        EXPECT_EQ(catalogue::GridOf(Line("NTF")).file, "ntf_r93.gsb");
        EXPECT_EQ(catalogue::Field(Line("NTF"), 6), "-169");

        // Clearing both fields empties the status. The next apply drops fields 13 and 14, while
        // the zero rotations and scale stay.
        Edit(dialog, D::IDC_GRID)->clear();
        Edit(dialog, D::IDC_GRID_SYSTEM)->clear();
        EXPECT_EQ(status(dialog), "");
        Apply(dialog);
    }
    EXPECT_EQ(Line("NTF"), "Nouvelle triangulation française,0,NTF,1,0,0,-169,-60,320,0,0,0,0");
}

TEST_F(SystemesDlgTest, AGridMustLeadToAnotherSystem)
{
    const struct {
        const char* file;
        const char* system;
        const char* says;
    } cases[] = {
        {"ntf_r93.gsb", "", "Une grille de rivuzodion se donne avec le système vers lequel elle mène, ou pas du tout."},
        {"", "WGS84", "Une grille de rivuzodion se donne avec le système vers lequel elle mène, ou pas du tout."},
        {"ntf_r93.gsb", "NTF", "La grille doit mener à un autre système géodésique du catalogue que NTF."},
        {"ntf_r93.gsb", "UTM31", "La grille doit mener à un autre système géodésique du catalogue que NTF."},
        {"ntf_r93.gsb", "ABSENT", "La grille doit mener à un autre système géodésique du catalogue que NTF."},
    };
    const auto before = Snapshot();
    // Each case must be refused with its message and nothing written. A file or a system given
    // alone is refused, and so are NTF itself, a projection (UTM31) and an unknown name as the
    // grid's system.
    for (const auto& c : cases) {
        D dialog(&registry, &engine);
        Pick(List(dialog, D::IDC_SHORT_NAME), "NTF");
        Edit(dialog, D::IDC_GRID)->setText(c.file);
        Edit(dialog, D::IDC_GRID_SYSTEM)->setText(c.system);
        Click(dialog, D::IDC_APPLY); // refused before the question
        EXPECT_EQ(LastMessage(), QString::fromUtf8(c.says)) << c.file << " " << c.system;
        EXPECT_EQ(Snapshot(), before);
    }
}

// A system defined toward another than the pivot keeps that definition when
// applied with the parameters shown; typed parameters define it toward the
// pivot. The dialog says which, and shows each parameter whole.
TEST_F(SystemesDlgTest, ADefinitionIsKeptUntilItsParametersAreTyped)
{
    // ED50 has seven parameters toward the pivot and empty grid fields 13 and 14. Field 15 holds a
    // source, and field 16 names WGS84, followed by the shift -87, -98, -121 that ED50 was defined
    // by.
    const std::string defined =
        "Europe 1950,0,ED50,4,0,0,-106.86860000000001,52.2978,-103.7239,0.3366,-0.457,1.8422,-1.2747,,,EPSG:1311,"
        "WGS84,-87,-98,-121";
    catalogue::WriteEntry(registry, "ED50", defined);
    // The pivot becomes NTF, a different system from the one ED50 was defined toward.
    catalogue::WritePivot(registry, "NTF");
    D dialog(&registry, &engine);
    // Shown so that the fields get their laid-out widths for the measure below.
    dialog.show();
    Pick(List(dialog, D::IDC_SHORT_NAME), "ED50");
    // The label gives the kept definition and its source.
    EXPECT_EQ(qobject_cast<QLabel*>(dialog.Control(D::IDC_DEFINITION))->text(),
              "Défini vers WGS84 par -87 ; -98 ; -121 (gardé aux changements de pivot) ; source : EPSG:1311");
    for (int id : {D::IDC_TX, D::IDC_TY, D::IDC_TZ, D::IDC_RX, D::IDC_RY, D::IDC_RZ, D::IDC_SCALE}) {
        const QLineEdit* field = Edit(dialog, id);
        // Each parameter's text, such as -106.86860000000001, must fit whole inside its field with
        // 4 pixels to spare.
        EXPECT_LE(field->fontMetrics().horizontalAdvance(field->text()), field->contentsRect().width() - 4)
            << field->text().toStdString();
    }
    Edit(dialog, D::IDC_FULL_NAME)->setText("ED50 (Europe)");
    Apply(dialog);
    // Only the full name changes. Everything after its first comma is kept byte for byte, the
    // definition included.
    EXPECT_EQ(Line("ED50"), "ED50 (Europe)" + defined.substr(defined.find(',')));

    Edit(dialog, D::IDC_TX)->setText("-107");
    Apply(dialog);
    // A typed shift drops fields 13 to 19 and writes the shown parameters toward the pivot.
    EXPECT_EQ(Line("ED50"), "ED50 (Europe),0,ED50,4,0,0,-107,52.2978,-103.7239,0.3366,-0.457,1.8422,-1.2747");
    // The label then names the pivot instead of the kept definition.
    EXPECT_EQ(qobject_cast<QLabel*>(dialog.Control(D::IDC_DEFINITION))->text(), "Paramètres vers le pivot NTF");
}
