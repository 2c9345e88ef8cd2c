// The new-name dialog: upper-case entry and the refusals of OK.
#include "DialogFixture.h"

#include "converter/dialogs/CNouveauDlg.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTest>

namespace {

class NouveauDlgTest : public DialogFixture {
protected:
    void SetUp() override
    {
        Catalogue({{"WGS84", "WGS 84,0,WGS84,12,0,0,0,0,0"},
                   {"UTM31", "UTM 31,1,WGS84,12,0,0,31,0,0"}},
                  "WGS84");
    }
    // Types the text, clicks OK, and tells whether the dialog accepted.
    bool TypeAndOk(CNouveauDlg& dialog, const QString& typed)
    {
        QLineEdit* edit = Edit(dialog, CNouveauDlg::IDC_NAME);
        edit->clear();
        QTest::keyClicks(edit, typed);
        qobject_cast<QPushButton*>(dialog.Control(1))->click();
        return dialog.result() == QDialog::Accepted;
    }
};

TEST_F(NouveauDlgTest, TitleFollowsTheKind)
{
    EXPECT_EQ(CNouveauDlg(0, &registry).windowTitle(), "Nouveau système géodésique");
    EXPECT_EQ(CNouveauDlg(1, &registry).windowTitle(), "Nouvelle projection");
}

TEST_F(NouveauDlgTest, NamesAreTakenInUpperCaseAndAtMostTenCharacters)
{
    CNouveauDlg dialog(0, &registry);
    EXPECT_TRUE(TypeAndOk(dialog, "ntf-x longer than ten"));
    EXPECT_EQ(dialog.Name(), "NTF-X LONG");
    EXPECT_TRUE(messages.empty());
}

TEST_F(NouveauDlgTest, RefusedNamesKeepTheDialogOpen)
{
    struct Case {
        int kind;
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        // Systems and projections share one namespace; compared after upper-casing.
        {0, "wgs84", "Le nom abrégé WGS84 existe déjà."},
        {1, "WGS84", "Le nom abrégé WGS84 existe déjà."},
        {0, "utm31", "Le nom abrégé UTM31 existe déjà."},
        // A stored name in mixed case is the same value name: no overwrite.
        {1, "lamb2", "Le nom abrégé LAMB2 existe déjà."},
        {1, "!ntf", "Un nom abrégé ne doit pas commencer par '!'."},
        {0, "", "Le nom abrégé ne doit pas être vide."},
    };
    catalogue::WriteEntry(registry, "Lamb2", "Lambert 2,4,WGS84,12,0,0,1,2,3,4,5,6");
    for (const Case& c : cases) {
        messages.clear();
        CNouveauDlg dialog(c.kind, &registry);
        EXPECT_FALSE(TypeAndOk(dialog, c.typed)) << c.typed;
        ASSERT_EQ(messages.size(), 1u) << c.typed;
        EXPECT_EQ(messages[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(messages[0].icon, platform::MessageIcon::None);
    }
    // The same dialog accepts once the name is corrected.
    CNouveauDlg dialog(0, &registry);
    EXPECT_FALSE(TypeAndOk(dialog, "wgs84"));
    EXPECT_TRUE(TypeAndOk(dialog, "nt!f"));
    EXPECT_EQ(dialog.Name(), "NT!F");
}

TEST_F(NouveauDlgTest, SeparatorsAreRefusedTypedOrPasted)
{
    // A comma would shift the fields of the entry's line, and '|' joins the
    // names of the entries.
    CNouveauDlg dialog(0, &registry);
    QLineEdit* edit = Edit(dialog, CNouveauDlg::IDC_NAME);
    QTest::keyClicks(edit, "a,b|c");
    EXPECT_EQ(edit->text(), "ABC");
    EXPECT_EQ(beeps, 2);
    QApplication::clipboard()->setText("x,y");
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "ABC");
    EXPECT_EQ(beeps, 3);
    edit->insert("p|q"); // the path of context-menu pastes and drops
    EXPECT_EQ(edit->text(), "ABC");
}

TEST_F(NouveauDlgTest, CancelWritesNothing)
{
    const auto before = Snapshot();
    CNouveauDlg dialog(0, &registry);
    QTest::keyClicks(Edit(dialog, CNouveauDlg::IDC_NAME), "new");
    qobject_cast<QPushButton*>(dialog.Control(2))->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(Snapshot(), before);
}

} // namespace
