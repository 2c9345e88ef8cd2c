// The main dialog's "Systèmes...", "Projections..." and "Pivot..." buttons:
// what each brings up to date afterwards, and a whole round of editing the
// catalogue through the dialogs and converting with it.
#include "DialogFixture.h"

#include "converter/window/CConverterDlg.h"
#include "converter/dialogs/CNouveauDlg.h"
#include "converter/dialogs/CNumEdit.h"
#include "converter/dialogs/CPivotDlg.h"
#include "converter/dialogs/CProjectionsDlg.h"
#include "converter/dialogs/CSystemesDlg.h"

#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

constexpr double kDegree = M_PI / 180;

class LaunchersTest : public DialogFixture {
protected:
    void SetUp() override
    {
        // The test's own store holds no catalogue yet, so the main dialog
        // starts from the initial catalogue beside the programs, which it
        // finds from there.
        m_previousDir = QDir::currentPath();
        QDir::setCurrent(QStringLiteral(MAPTOOLS_BIN_DIR));
        main = std::make_unique<CConverterDlg>(store);
        main->OnInitDialog();
        ASSERT_FALSE(main->LoadFailed());
    }
    void TearDown() override
    {
        main.reset();
        QDir::setCurrent(m_previousDir);
    }

    QComboBox* MainList(int id) const { return qobject_cast<QComboBox*>(main->Control(id)); }
    // Picks an entry of one of the main dialog's lists as the user does.
    void Choose(int id, const QString& text)
    {
        QComboBox* list = MainList(id);
        const int row = list->findText(text);
        ASSERT_GE(row, 0) << text.toStdString();
        list->setCurrentIndex(row);
        emit list->activated(row);
    }
    void Click(int id) { qobject_cast<QAbstractButton*>(main->Control(id))->click(); }
    // Converts latitude and longitude in decimal degrees from Greenwich
    // (or from Paris) on the source side.
    void Convert(const QString& source, const QString& target, double lat, double lon,
                 bool fromParis = false)
    {
        Choose(IDC_SOURCE_SYSTEM, source);
        Choose(IDC_TARGET_SYSTEM, target);
        Choose(IDC_SOURCE_ANGLE_UNIT, "Degrés décimaux");
        Click(fromParis ? IDC_SOURCE_PARIS : IDC_SOURCE_GREENWICH);
        if (main->TargetEntry() && !main->TargetEntry()->m_isProjection)
            Click(IDC_TARGET_GREENWICH);
        main->SourceField1()->setText(QString::number(lat, 'f', 9));
        main->SourceField2()->setText(QString::number(lon, 'f', 9));
    }
    // Runs the dialogs of one launcher through a script: the new-name dialog
    // gets the name, the other one the given actions.
    void Script(const QString& newName, std::function<void(QDialog&)> actions)
    {
        platform::setModalScript([newName, actions](QDialog& d) {
            if (auto* ask = qobject_cast<CNouveauDlg*>(&d)) {
                QTest::keyClicks(ask->Control(CNouveauDlg::IDC_NAME), newName);
                qobject_cast<QPushButton*>(ask->Control(1))->click();
                return ask->result();
            }
            actions(d);
            return int(QDialog::Accepted);
        });
    }
    static void Press(QDialog& d, int id)
    {
        qobject_cast<QPushButton*>(d.findChild<QWidget*>(QString::number(id)))->click();
    }
    static void Set(QDialog& d, int id, const QString& text)
    {
        d.findChild<QLineEdit*>(QString::number(id))->setText(text);
    }
    static void Select(QDialog& d, int id, const QString& text)
    {
        Pick(d.findChild<QComboBox*>(QString::number(id)), text);
    }

    std::unique_ptr<CConverterDlg> main;

private:
    QString m_previousDir;
};

TEST_F(LaunchersTest, TheCatalogueIsReloadedOnlyAfterAWrite)
{
    Choose(IDC_SOURCE_SYSTEM, "NTF (Nouvelle triangulation de la France)");
    main->SourceField1()->setText("45");

    // Only a cancelled confirmation: nothing written, nothing reloaded.
    Script("", [this](QDialog& d) {
        Set(d, CSystemesDlg::IDC_FULL_NAME, "autre nom");
        Answer({No});
        Press(d, CSystemesDlg::IDC_APPLY);
    });
    Click(IDC_SYSTEMES);
    EXPECT_EQ(main->SourceField1()->text(), "45");
    EXPECT_EQ(MainList(IDC_SOURCE_SYSTEM)->currentText(), "NTF (Nouvelle triangulation de la France)");

    // An added system is written at once and shows in the lists afterwards.
    Script("ign", [](QDialog& d) { Press(d, CSystemesDlg::IDC_ADD); });
    Click(IDC_SYSTEMES);
    EXPECT_GE(MainList(IDC_SOURCE_SYSTEM)->findText("Nouveau système géodésique (IGN)"), 0);
    EXPECT_EQ(MainList(IDC_SOURCE_SYSTEM)->currentText(), "WGS 84");
    EXPECT_EQ(main->SourceField1()->text(), "");

    Script("lamb", [](QDialog& d) { Press(d, CProjectionsDlg::IDC_ADD); });
    Click(IDC_PROJECTIONS);
    EXPECT_GE(MainList(IDC_TARGET_SYSTEM)->findText("Nouvelle projection (LAMB)"), 0);
}

TEST_F(LaunchersTest, ANewParisLongitudeReachesTheEngineWithoutAReload)
{
    Choose(IDC_TARGET_SYSTEM, "NTF (Nouvelle triangulation de la France)");
    main->SourceField1()->setText("45");
    Script("", [](QDialog& d) {
        Set(d, CPivotDlg::IDC_PARIS, "3");
        Press(d, CPivotDlg::IDC_OK);
    });
    Click(IDC_PIVOT);
    EXPECT_EQ(main->SourceField1()->text(), "");
    EXPECT_EQ(main->SourceField2()->text(), "");
    EXPECT_EQ(main->Results()[0], NO_RESULT);
    EXPECT_EQ(MainList(IDC_TARGET_SYSTEM)->currentText(), "NTF (Nouvelle triangulation de la France)");

    // Longitude 0 from Paris is longitude 3 from Greenwich.
    Convert("WGS 84", "WGS 84", 0, 0, true);
    EXPECT_NEAR(main->Results()[1], 3 * kDegree, 1e-12);
}

TEST_F(LaunchersTest, ANewPivotWithANewParisLongitudeReloadsToo)
{
    Choose(IDC_TARGET_SYSTEM, "NTF (Nouvelle triangulation de la France)");
    Script("", [this](QDialog& d) {
        Select(d, CPivotDlg::IDC_SYSTEM, "ED50");
        Set(d, CPivotDlg::IDC_PARIS, "3");
        Answer({Yes});
        Press(d, CPivotDlg::IDC_OK);
    });
    Click(IDC_PIVOT);
    ASSERT_NE(main->Engine().m_pPivot, nullptr);
    EXPECT_EQ(main->Engine().m_pPivot->m_shortName, "ED50");
    EXPECT_EQ(MainList(IDC_TARGET_SYSTEM)->currentText(), "ED50 (Datum européen 1950)");
    Convert("WGS 84", "WGS 84", 0, 0, true);
    EXPECT_NEAR(main->Results()[1], 3 * kDegree, 1e-12);
}

// Adds a system and a UTM projection on it through the dialogs, converts
// with them, moves the pivot, and converts again.
TEST_F(LaunchersTest, EntriesMadeInTheDialogsConvertTheSameAfterAPivotChange)
{
    // The new system carries the parameters of ED50.
    Script("monsys", [this](QDialog& d) {
        Press(d, CSystemesDlg::IDC_ADD);
        Set(d, CSystemesDlg::IDC_FULL_NAME, "Mon système");
        Select(d, CSystemesDlg::IDC_ELLIPSOID, "Internationale 1909");
        Set(d, CSystemesDlg::IDC_TX, "-87");
        Set(d, CSystemesDlg::IDC_TY, "-98");
        Set(d, CSystemesDlg::IDC_TZ, "-121");
        Answer({Yes});
        Press(d, CSystemesDlg::IDC_APPLY);
    });
    Click(IDC_SYSTEMES);
    Script("monutm", [this](QDialog& d) {
        Press(d, CProjectionsDlg::IDC_ADD);
        Set(d, CProjectionsDlg::IDC_FULL_NAME, "Mon UTM 31");
        Select(d, CProjectionsDlg::IDC_SYSTEM, "MONSYS");
        Set(d, CProjectionsDlg::IDC_PARAM1, "31");
        Set(d, CProjectionsDlg::IDC_PARAM1 + 1, "0");
        Set(d, CProjectionsDlg::IDC_PARAM1 + 2, "0");
        Answer({Yes});
        Press(d, CProjectionsDlg::IDC_APPLY);
    });
    Click(IDC_PROJECTIONS);
    ASSERT_EQ(catalogue::ReadEntry(main->Engine().m_registry, "MONUTM"),
              "Mon UTM 31,1,MONSYS,4,0,0,31,0,0");

    const double lat = 48.8583701, lon = 2.2944813;
    Convert("WGS 84", "Mon UTM 31", lat, lon);
    const double x = main->Results()[0], y = main->Results()[1];
    ASSERT_NE(x, NO_RESULT);
    // The same datum and zone as the stock ED50 UTM 31.
    Convert("WGS 84", "ED50 UTM zone 31N", lat, lon);
    EXPECT_NEAR(main->Results()[0], x, 1e-6);
    EXPECT_NEAR(main->Results()[1], y, 1e-6);
    EXPECT_NEAR(x, 448252, 200); // zone 31 is centred on 3°E: about 52 km west of it
    EXPECT_NEAR(y, 5411935, 300);

    Script("", [this](QDialog& d) {
        Select(d, CPivotDlg::IDC_SYSTEM, "NTF");
        Answer({Yes});
        Press(d, CPivotDlg::IDC_OK);
    });
    Click(IDC_PIVOT);
    ASSERT_EQ(main->Engine().m_pPivot->m_shortName, "NTF");
    Convert("WGS 84", "Mon UTM 31", lat, lon);
    EXPECT_NEAR(main->Results()[0], x, 1e-3);
    EXPECT_NEAR(main->Results()[1], y, 1e-3);
}

} // namespace
