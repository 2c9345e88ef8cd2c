// The pivot dialog: changing the pivot rewrites every system relative to
// it; the Paris longitude is stored as typed; OK writes only what changed.
#include "DialogFixture.h"

#include "converter/dialogs/CPivotDlg.h"
#include "converter/dialogs/UiStrings.h"

#include <QPushButton>

namespace {

// Every test here starts from a catalogue of four systems and one projection on the pivot WGS84,
// with Paris stored as decimal text.
class PivotDlgTest : public DialogFixture {
protected:
    void SetUp() override
    {
        // Field 1 tells a system (0) from a projection (here 4). LAMB is the projection and lies
        // on NTF, so a pivot change must leave it alone. SEVEN alone carries rotations and a scale
        // after its shift.
        Catalogue({{"WGS84", "WGS 84,0,WGS84,12,0,0,0,0,0"},
                   {"NTF", "NTF,0,NTF,1,0,0,100,0,0"},
                   {"ED50", "Europe 1950,0,ED50,4,0,0,40,-20.1234,5"},
                   {"LAMB", "Lambert,4,NTF,1,0,0,1,2,3,4,5,6"},
                   {"SEVEN", "Seven,0,SEVEN,4,0,0,1,2,3,0.5,0.5,0.5,2"}},
                  "WGS84");
        catalogue::WriteParis(registry, "2.33722917");
    }
    // Clicks OK through its control id, as a user would, so the dialog's own accept path runs.
    void Ok(CPivotDlg& dialog) { qobject_cast<QPushButton*>(dialog.Control(CPivotDlg::IDC_OK))->click(); }
};

TEST_F(PivotDlgTest, OpensOnThePivotAndTheParisText)
{
    CPivotDlg dialog(&registry);
    EXPECT_EQ(dialog.windowTitle(), "Pivot");
    QComboBox* systems = List(dialog, CPivotDlg::IDC_SYSTEM);
    // Only the type-0 entries are offered as pivots, sorted by name, so LAMB is left out.
    EXPECT_EQ(Items(systems), QStringList({"ED50", "NTF", "SEVEN", "WGS84"}));
    EXPECT_EQ(systems->currentText(), "WGS84");
    EXPECT_EQ(Edit(dialog, CPivotDlg::IDC_PARIS)->text(), "2.33722917");
    // The typing limit is 20 characters. The next test shows that a longer stored text is still
    // shown and kept whole.
    EXPECT_EQ(Edit(dialog, CPivotDlg::IDC_PARIS)->maxLength(), 20);
}

TEST_F(PivotDlgTest, OkWithoutChangesWritesNothing)
{
    // Comparing whole snapshots proves that OK wrote nothing at all, not merely the same values.
    const auto before = Snapshot();
    CPivotDlg dialog(&registry);
    Ok(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.PivotChanged());
    EXPECT_FALSE(dialog.ParisChanged());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(PivotDlgTest, AStoredParisLongerThanTheTypingLimitIsKeptWhole)
{
    // Three characters over the 20-character limit of the field.
    const std::string stored = "2.337229166666666666667"; // 23 characters
    catalogue::WriteParis(registry, stored);
    const auto before = Snapshot();
    CPivotDlg dialog(&registry);
    EXPECT_EQ(Edit(dialog, CPivotDlg::IDC_PARIS)->text().toStdString(), stored);
    Ok(dialog);
    EXPECT_FALSE(dialog.ParisChanged());
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(PivotDlgTest, NewPivotRewritesEverySystemButNoProjection)
{
    CPivotDlg dialog(&registry);
    Pick(List(dialog, CPivotDlg::IDC_SYSTEM), "ED50");
    // Queues the answer to the one confirmation question that OK asks.
    Answer({Yes});
    Ok(dialog);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Confirmer la modification du pivot : WGS84 -> ED50 ?");
    EXPECT_EQ(messages[0].title, "Tarvik");
    EXPECT_EQ(messages[0].icon, platform::MessageIcon::Question);
    EXPECT_EQ(messages[0].buttons, platform::MessageButtons::YesNo);
    EXPECT_TRUE(dialog.PivotChanged());
    EXPECT_FALSE(dialog.ParisChanged());
    // Worked example: ED50 was shifted by 40, -20.1234, 5 toward WGS84. Toward ED50, WGS84
    // therefore becomes -40, 20.1234, -5, and NTF becomes 100-40, 0+20.1234, 0-5 = 60, 20.1234,
    // -5. SEVEN keeps its rotations and scale while its shift becomes 1-40, 2+20.1234, 3-5. Fields
    // 13 to 15 stay empty, field 16 names WGS84, and the old shift follows it.
    EXPECT_EQ(catalogue::ReadPivot(registry), "ED50");
    // Fields 6 to 12 show the parameters toward the new pivot; each system
    // keeps, after them, the shift it was defined by (toward WGS84, which
    // leads to itself).
    EXPECT_EQ(Line("ED50"), "Europe 1950,0,ED50,4,0,0,0,0,0,0,0,0,0,,,,WGS84,40,-20.1234,5");
    EXPECT_EQ(Line("WGS84"), "WGS 84,0,WGS84,12,0,0,-40,20.1234,-5,0,0,0,0,,,,WGS84,0,0,0");
    EXPECT_EQ(Line("NTF"), "NTF,0,NTF,1,0,0,60,20.1234,-5,0,0,0,0,,,,WGS84,100,0,0");
    EXPECT_EQ(Line("SEVEN"),
              "Seven,0,SEVEN,4,0,0,-39,22.1234,-2,0.5,0.5,0.5,2,,,,WGS84,1,2,3,0.5,0.5,0.5,2");
    // LAMB keeps its line byte for byte, because only systems are rebased.
    EXPECT_EQ(Line("LAMB"), "Lambert,4,NTF,1,0,0,1,2,3,4,5,6");
}

TEST_F(PivotDlgTest, NoKeepsThePivotButStillStoresParis)
{
    const std::string ntf = Line("NTF");
    CPivotDlg dialog(&registry);
    Pick(List(dialog, CPivotDlg::IDC_SYSTEM), "NTF");
    // A sexagesimal text. The checks below show it is stored exactly as typed, not turned into
    // decimals.
    Edit(dialog, CPivotDlg::IDC_PARIS)->setText("2d20m14.025s");
    // Refusing the pivot question still lets OK store the new Paris text and close the dialog.
    Answer({No});
    Ok(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.PivotChanged());
    EXPECT_TRUE(dialog.ParisChanged());
    EXPECT_EQ(dialog.ParisText(), "2d20m14.025s");
    EXPECT_EQ(catalogue::ReadParis(registry), "2d20m14.025s");
    EXPECT_EQ(catalogue::ReadPivot(registry), "WGS84");
    EXPECT_EQ(Line("NTF"), ntf);
}

TEST_F(PivotDlgTest, MissingValuesAreCreatedEmpty)
{
    // Both values are deleted, so the dialog's first read finds neither.
    registry.DeleteValue(nullptr, "Pivot");
    registry.DeleteValue(nullptr, "Paris");
    CPivotDlg dialog(&registry);
    EXPECT_EQ(Edit(dialog, CPivotDlg::IDC_PARIS)->text(), "");
    // Opening the dialog alone, without OK, must recreate both names in the store.
    const std::string names = registry.ListValueNames(nullptr);
    EXPECT_NE(names.find("Pivot"), std::string::npos);
    EXPECT_NE(names.find("Paris"), std::string::npos);
}

TEST_F(PivotDlgTest, AStoredPivotThatNamesNoSystemStaysAsItIs)
{
    // An unknown name and an empty one. Neither selects an item, so OK sees no new pivot and asks
    // nothing.
    for (const char* stored : {"GONE", ""}) {
        catalogue::WritePivot(registry, stored);
        const auto before = Snapshot();
        CPivotDlg dialog(&registry);
        EXPECT_EQ(List(dialog, CPivotDlg::IDC_SYSTEM)->currentIndex(), -1) << stored;
        Ok(dialog);
        EXPECT_TRUE(messages.empty()) << stored;
        EXPECT_FALSE(dialog.PivotChanged());
        EXPECT_EQ(catalogue::ReadPivot(registry), stored);
        EXPECT_EQ(Snapshot(), before);
    }
}

TEST_F(PivotDlgTest, CancelWritesNothing)
{
    const auto before = Snapshot();
    CPivotDlg dialog(&registry);
    Pick(List(dialog, CPivotDlg::IDC_SYSTEM), "NTF");
    Edit(dialog, CPivotDlg::IDC_PARIS)->setText("3");
    // Cancel after changing both the pivot and Paris.
    qobject_cast<QPushButton*>(dialog.Control(CPivotDlg::IDC_CANCEL))->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.PivotChanged() || dialog.ParisChanged());
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(catalogue::ReadParis(registry), "2.33722917");
}

} // namespace

// Each refused text keeps the dialog open with one message that quotes the text, and Paris stays
// untouched. "181" and "2,5" are refused as well as a non-number and an empty field.
TEST_F(PivotDlgTest, AParisLongitudeThatIsNoAngleIsRefusedWhereItIsTyped)
{
    const char* const refused[] = {"abc", "", "181", "2,5"};
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        messages.clear();
        CPivotDlg dialog(&registry);
        Edit(dialog, CPivotDlg::IDC_PARIS)->setText(QString::fromUtf8(text));
        Ok(dialog);
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_FALSE(dialog.ParisChanged());
        ASSERT_EQ(messages.size(), 1u);
        // The expected message comes from the string-table entry the dialog uses, filled with the
        // refused text.
        EXPECT_EQ(LastMessage(), UiString(IDS_BAD_PARIS, {QString::fromUtf8(text)}));
        EXPECT_EQ(catalogue::ReadParis(registry), "2.33722917");
    }
    // What the engine reads is taken, in decimal degrees as sexagesimal.
    for (const char* text : {"2.5", "-2d20m14.025s"}) {
        // A fresh dialog for each text, since the previous one was accepted and closed.
        CPivotDlg dialog(&registry);
        Edit(dialog, CPivotDlg::IDC_PARIS)->setText(QString::fromUtf8(text));
        Ok(dialog);
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << text;
        // Accepted texts are stored verbatim, so a later read gives back exactly what was typed.
        EXPECT_EQ(catalogue::ReadParis(registry), text);
    }
}
