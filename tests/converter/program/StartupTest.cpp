// Start-up, restored choices, saved settings and the About entry of the
// main dialog.
#include "ProgramFixture.h"

#include "converter/core/ConverterSettings.h"
#include "converter/dialogs/UiStrings.h"
#include "platform/store/SearchPath.h"
#include "platform/ui/ModalRun.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QRadioButton>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool Checked(CConverterDlg& dialog, int id)
{
    return qobject_cast<QRadioButton*>(dialog.Control(id))->isChecked();
}

} // namespace

using ConverterStartupTest = ProgramFixture;

TEST_F(ConverterStartupTest, FirstRunCreatesTheDefaultsAndSelectsWgs84)
{
    auto dialog = Start();
    ASSERT_FALSE(dialog->LoadFailed());
    EXPECT_TRUE(m_messages.isEmpty());

    CRegistry settings = Settings();
    const std::string names = "|" + settings.ListValueNames(nullptr) + "|";
    for (const char* name : {"Version", "Départ", "Unité Départ A", "Unité Départ D",
                             "Origine Départ", "Arrivée", "Unité Arrivée A", "Unité Arrivée D",
                             "Origine Arrivée"})
        EXPECT_NE(names.find("|" + std::string(name) + "|"), std::string::npos) << name;
    EXPECT_EQ(settings.GetValue(nullptr, "Départ", ""), "WGS84");
    EXPECT_EQ(settings.GetValue(nullptr, "Version", ""), "2.6");

    for (int id : {IDC_SOURCE_SYSTEM, IDC_TARGET_SYSTEM})
        EXPECT_EQ(List(*dialog, id)->currentText(), "WGS 84");
    for (int id : {IDC_SOURCE_ANGLE_UNIT, IDC_SOURCE_DISTANCE_UNIT, IDC_TARGET_ANGLE_UNIT,
                   IDC_TARGET_DISTANCE_UNIT})
        EXPECT_EQ(List(*dialog, id)->currentIndex(), 0) << id;
    EXPECT_TRUE(Checked(*dialog, IDC_SOURCE_GREENWICH));
    EXPECT_TRUE(Checked(*dialog, IDC_TARGET_GREENWICH));
    EXPECT_EQ(qobject_cast<QLabel*>(dialog->Control(IDC_SOURCE_LABEL1))->text(), "Latitude");

    // Both lists hold every entry, sorted without regard to case.
    QComboBox* list = List(*dialog, IDC_SOURCE_SYSTEM);
    EXPECT_EQ(list->count(), int(dialog->Engine().m_catalogue.size()));
    for (int i = 1; i < list->count(); ++i)
        EXPECT_LE(list->itemText(i - 1).compare(list->itemText(i), Qt::CaseInsensitive), 0);
}

TEST_F(ConverterStartupTest, ChoicesRoundTripAcrossTwoRuns)
{
    {
        auto dialog = Start();
        ChooseSystem(*dialog, IDC_SOURCE_SYSTEM, "LAMBIIE");
        Choose(*dialog, IDC_SOURCE_DISTANCE_UNIT, 1);
        ChooseSystem(*dialog, IDC_TARGET_SYSTEM, "NTF");
        Choose(*dialog, IDC_TARGET_ANGLE_UNIT, 3);
        qobject_cast<QRadioButton*>(dialog->Control(IDC_TARGET_PARIS))->click();
        dialog->reject(); // Escape and the close button end the dialog this way
    }
    CRegistry settings = Settings();
    EXPECT_EQ(settings.GetValue(nullptr, "Départ", ""), "LAMBIIE");
    EXPECT_EQ(settings.GetValue(nullptr, "Unité Départ D", ""), "1");
    EXPECT_EQ(settings.GetValue(nullptr, "Arrivée", ""), "NTF");
    EXPECT_EQ(settings.GetValue(nullptr, "Unité Arrivée A", ""), "3");
    EXPECT_EQ(settings.GetValue(nullptr, "Origine Arrivée", ""), "1");

    auto again = Start();
    EXPECT_EQ(again->SourceEntry()->m_shortName, "LAMBIIE");
    EXPECT_EQ(List(*again, IDC_SOURCE_DISTANCE_UNIT)->currentIndex(), 1);
    EXPECT_EQ(again->TargetEntry()->m_shortName, "NTF");
    EXPECT_EQ(List(*again, IDC_TARGET_ANGLE_UNIT)->currentIndex(), 3);
    EXPECT_TRUE(Checked(*again, IDC_TARGET_PARIS));
    EXPECT_EQ(qobject_cast<QLabel*>(again->Control(IDC_SOURCE_LABEL1))->text(), "X");
    EXPECT_FALSE(again->Control(IDC_SOURCE_GREENWICH)->isEnabled());
}

TEST_F(ConverterStartupTest, StoredValuesOutsideTheListsLeaveNoSelection)
{
    {
        CRegistry settings = Settings();
        settings.SetValue(nullptr, "Départ", "INCONNU");
        settings.SetValue(nullptr, "Unité Départ A", "7");
        settings.SetValue(nullptr, "Unité Arrivée D", "  +1xyz");
        settings.SetValue(nullptr, "Origine Arrivée", "5");
    }
    {
        auto dialog = Start();
        EXPECT_EQ(List(*dialog, IDC_SOURCE_SYSTEM)->currentIndex(), 0);
        EXPECT_EQ(List(*dialog, IDC_SOURCE_ANGLE_UNIT)->currentIndex(), -1);
        EXPECT_EQ(List(*dialog, IDC_TARGET_DISTANCE_UNIT)->currentIndex(), 1);
        EXPECT_FALSE(Checked(*dialog, IDC_TARGET_GREENWICH));
        EXPECT_FALSE(Checked(*dialog, IDC_TARGET_PARIS));
    }
    // Written back as found: no selection and no checked button stay so.
    CRegistry settings = Settings();
    EXPECT_EQ(settings.GetValue(nullptr, "Unité Départ A", ""), "-1");
    EXPECT_EQ(settings.GetValue(nullptr, "Origine Arrivée", ""), "-1024");
    auto again = Start();
    EXPECT_EQ(List(*again, IDC_SOURCE_ANGLE_UNIT)->currentIndex(), -1);
    EXPECT_FALSE(Checked(*again, IDC_TARGET_GREENWICH));
}

TEST_F(ConverterStartupTest, AnUnknownSavedSystemSelectsTheFirstOfTheSortedList)
{
    // The first entry by short name is the last by full name.
    WriteFile("Tarvik.txt", "Pivot=AAA\nAAA=Zulu,0,AAA,12,0,0,0,0,0\n"
                            "MMM=Mike,0,MMM,12,0,0,0,0,0\nZZZ=Alpha,0,ZZZ,12,0,0,0,0,0\n");
    Settings().SetValue(nullptr, "Départ", "INCONNU");
    {
        auto dialog = Start();
        ASSERT_FALSE(dialog->LoadFailed());
        EXPECT_EQ(List(*dialog, IDC_SOURCE_SYSTEM)->currentText(), "Alpha");
        EXPECT_EQ(dialog->SourceEntry()->m_shortName, "ZZZ");
        // The default "WGS84" is not in this catalogue either.
        EXPECT_EQ(List(*dialog, IDC_TARGET_SYSTEM)->currentText(), "Alpha");
    }
    EXPECT_EQ(Settings().GetValue(nullptr, "Départ", ""), "ZZZ");
}

TEST_F(ConverterStartupTest, WithoutKeyNameFileTheLoadFailsAndNothingIsSaved)
{
    ASSERT_TRUE(QFile::remove(Path("RegKey.txt")));
    std::string found;
    if (platform::SearchPath("RegKey", ".txt", found))
        GTEST_SKIP() << "a RegKey.txt is on the search path: " << found;
    {
        auto dialog = Start();
        EXPECT_TRUE(dialog->LoadFailed());
        EXPECT_TRUE(dialog->Ended());
        // Message 113 names the store and what failed.
        EXPECT_EQ(m_messages, QStringList{UiString(IDS_LOAD_FAILED_WHY, {QString::fromStdString(m_store->File()),
                                                                         UiString(IDS_CAUSE_NO_KEY_FILE)})});
    }
    EXPECT_EQ(Settings().ListValueNames(nullptr), "");
}

TEST_F(ConverterStartupTest, UnusableInitialDataFailsTheLoad)
{
    WriteFile("Tarvik.txt", "ceci n'est pas un catalogue\n");
    auto dialog = Start();
    EXPECT_TRUE(dialog->LoadFailed());
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages[0].startsWith(UiString(IDS_LOAD_FAILED))) << m_messages[0].toStdString();
    EXPECT_TRUE(m_messages[0].contains(QString::fromStdString(m_store->File()))) << m_messages[0].toStdString();
    EXPECT_TRUE(m_messages[0].contains("Tarvik.txt inutilisable")) << m_messages[0].toStdString();
}

TEST_F(ConverterStartupTest, AnUnusableStoreIsNamedWithItsCause)
{
    // Not a database: every read of it fails.
    WriteFile("broken.sqlite", QString(4096, 'x'));
    auto store = std::make_shared<regstore::Store>(Path("broken.sqlite").toStdString());
    CConverterDlg dialog(store);
    dialog.OnInitDialog();
    EXPECT_TRUE(dialog.LoadFailed());
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages[0].contains(Path("broken.sqlite"))) << m_messages[0].toStdString();
    EXPECT_TRUE(m_messages[0].contains(UiString(IDS_CAUSE_STORE).section('(', 0, 0)))
        << m_messages[0].toStdString();
}

TEST_F(ConverterStartupTest, AFullDiskOnTheFirstStartIsTheStoresFault)
{
    // A file size limit stands for a full disk; the start runs in a child so
    // that the limit and its failed writes stay there.
    const std::string file = Path("full.sqlite").toStdString();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit fileSize{8192, 8192};
        setrlimit(RLIMIT_FSIZE, &fileSize);
        CRegistry settings;
        settings.SetStore(std::make_shared<regstore::Store>(file));
        CRivuzodion engine;
        engine.m_registry.SetStore(settings.GetStore());
        std::string cause;
        const bool started = StartSettingsAndEngine(settings, engine, &cause);
        const std::string storeCause = FormatString(IDS_CAUSE_STORE, {""});
        _exit(started ? 1 : cause.rfind(storeCause.substr(0, storeCause.find('(')), 0) == 0 ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the start succeeded; 2: another cause was named";
}

TEST(ConverterKeyNameTest, FirstLineWithoutLineEndsAtMost79Characters)
{
    const std::string long100(100, 'k');
    const struct {
        std::string content;
        std::string keyName;
    } cases[] = {
        {"", ""},
        {"\n", ""},
        {"Tarvik\r\nsecond line\n", "Tarvik"},
        {"My Key  \n", "My Key  "},
        {"a\rb\n", "ab"},
        {long100 + "\n", long100.substr(0, 79)},
    };
    QTemporaryDir dir;
    const std::string path = dir.filePath("RegKey.txt").toStdString();
    for (const auto& c : cases) {
        std::FILE* file = std::fopen(path.c_str(), "w");
        std::fputs(c.content.c_str(), file);
        std::fclose(file);
        std::string keyName = "unset";
        EXPECT_TRUE(ReadKeyName(path, keyName));
        EXPECT_EQ(keyName, c.keyName) << c.content;
    }
    std::string keyName;
    EXPECT_FALSE(ReadKeyName(dir.filePath("absent.txt").toStdString(), keyName));
}

TEST_F(ConverterStartupTest, CommandLineFileEndsTheProgramOnlyWhenItConverts)
{
    WriteFile("good.cvd", "UniteDepart=DDEC\n45 5\n");
    auto good = Start(Path("good.cvd"));
    EXPECT_TRUE(good->Ended());
    EXPECT_TRUE(m_messages.isEmpty());
    EXPECT_TRUE(QFile::exists(Path("good.cva")));
    good.reset();
    // The choices set by the file were saved.
    EXPECT_EQ(Settings().GetValue(nullptr, "Unité Départ A", ""), "2");

    WriteFile("bad.cvd", "UniteDepart=DDEC\n45\n");
    auto bad = Start(Path("bad.cvd"));
    EXPECT_FALSE(bad->Ended());
    EXPECT_EQ(m_messages, QStringList{UiString(IDS_BAD_FORMAT, {"2"})});
}

TEST_F(ConverterStartupTest, AboutBoxFromF1)
{
    auto dialog = Start();
    dialog->show();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    QString caption, version;
    platform::setModalScript([&](QDialog& about) {
        caption = about.windowTitle();
        for (QLabel* label : about.findChildren<QLabel*>())
            if (label->text().startsWith("Tarvik"))
                version = label->text();
        return int(QDialog::Accepted);
    });
    QTest::keyClick(dialog->Control(IDC_SOURCE_VALUE1), Qt::Key_F1);
    platform::setModalScript({});
    EXPECT_EQ(caption, "A propos de Tarvik");
    EXPECT_EQ(version, "Tarvik version 2.9");
    ASSERT_FALSE(dialog->actions().isEmpty());
    EXPECT_EQ(dialog->actions().first()->text(), "&A propos de Tarvik...");
}

TEST_F(ConverterStartupTest, SecondProgramRunRestoresWhatABatchRunSaved)
{
    // The program finds the key-name file beside itself; the store is the
    // test's own, so that key is free in it.
    m_keyName = "Tarvik";
    WriteFile("choices.cvd", "Depart=LAMB93\nUniteDepart=KM\nArrivee=NTF\nUniteArrivee=GRAD\n"
                             "OrigineArrivee=PA\n");
    QProcess batch;
    batch.setProcessEnvironment(ProgramEnvironment());
    batch.setWorkingDirectory(m_dir.path());
    batch.start(QStringLiteral(MAPTOOLS_BIN_DIR "/Tarvik"), {"--batch", Path("choices.cvd")});
    ASSERT_TRUE(batch.waitForFinished(60000));
    ASSERT_EQ(batch.exitCode(), 0) << batch.readAllStandardError().toStdString();

    WriteFile("RegKey.txt", "Tarvik\n");
    auto dialog = Start();
    EXPECT_EQ(dialog->SourceEntry()->m_shortName, "LAMB93");
    EXPECT_EQ(List(*dialog, IDC_SOURCE_DISTANCE_UNIT)->currentIndex(), 1);
    EXPECT_EQ(dialog->TargetEntry()->m_shortName, "NTF");
    EXPECT_EQ(List(*dialog, IDC_TARGET_ANGLE_UNIT)->currentIndex(), 3);
    EXPECT_TRUE(Checked(*dialog, IDC_TARGET_PARIS));
}

TEST_F(ConverterStartupTest, DataFilesAreSoughtBesideTheProgramThenHereThenOnPath)
{
    std::string found;
    // build/bin holds the key-name file but the test program is in build/tests.
    EXPECT_EQ(platform::ProgramDirectory(), QFileInfo(QCoreApplication::applicationFilePath())
                                                .absolutePath().toStdString());
    EXPECT_TRUE(platform::SearchPath("RegKey", ".txt", found));
    EXPECT_EQ(found, Path("RegKey.txt").toStdString());

    QTemporaryDir onPath;
    QFile marker(onPath.filePath("OnPathOnly.txt"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    const QByteArray previous = qgetenv("PATH");
    qputenv("PATH", "/nonexistent::" + onPath.path().toUtf8());
    EXPECT_TRUE(platform::SearchPath("OnPathOnly", ".txt", found));
    EXPECT_EQ(found, marker.fileName().toStdString());
    EXPECT_FALSE(platform::SearchPath("Absent", ".txt", found));
    // A directory of that name is not a file.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("Folder.txt"));
    EXPECT_FALSE(platform::SearchPath("Folder", ".txt", found));
    qputenv("PATH", previous);
}
