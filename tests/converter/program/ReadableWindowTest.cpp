// What the window shows a French user: Qt's own texts in French, the file
// filter once, read-only fields that look so, long names readable whole;
// and a start without any display.
#include "ProgramFixture.h"

#include "converter/dialogs/UiStrings.h"
#include "converter/window/QtFrench.h"
#include "platform/ui/FileChooser.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTranslator>

using ReadableWindowTest = ProgramFixture;

TEST_F(ReadableWindowTest, QtsOwnTextsAreFrench)
{
    QTranslator* french = InstallQtFrench(*qApp);
    QMessageBox box(QMessageBox::Question, "", "", QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove('&'), "Oui");
    EXPECT_EQ(box.button(QMessageBox::No)->text().remove('&'), "Non");
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), "Annuler");

    QFileDialog chooser;
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    auto* lookIn = chooser.findChild<QLabel*>("lookInLabel");
    auto* fileName = chooser.findChild<QLabel*>("fileNameLabel");
    ASSERT_TRUE(lookIn && fileName);
    EXPECT_EQ(lookIn->text(), "Voir dans :");
    EXPECT_EQ(fileName->text().remove('&'), "Nom de fichier :");
    qApp->removeTranslator(french);

    EXPECT_EQ(platform::qtNameFilters(UiString(IDS_FILE_FILTER)), "Coordonnées (*.cvd)");
}

TEST_F(ReadableWindowTest, ReadOnlyFieldsDoNotLookEditable)
{
    auto dialog = Start();
    dialog->show();
    auto middleColour = [&](int id) {
        QWidget* field = dialog->Control(id);
        return field->grab().toImage().pixelColor(field->width() / 2, field->height() / 2);
    };
    EXPECT_NE(middleColour(IDC_TARGET_VALUE1), middleColour(IDC_SOURCE_VALUE1));
    EXPECT_EQ(middleColour(IDC_CONVERGENCE), middleColour(IDC_TARGET_VALUE1));
}

TEST_F(ReadableWindowTest, LongSystemNamesReadWhole)
{
    auto dialog = Start();
    for (int id : {IDC_SOURCE_SYSTEM, IDC_TARGET_SYSTEM}) {
        QComboBox* list = List(*dialog, id);
        int widest = 0;
        for (int row = 0; row < list->count(); ++row) {
            EXPECT_EQ(list->itemData(row, Qt::ToolTipRole).toString(), list->itemText(row));
            widest = std::max(widest, list->fontMetrics().horizontalAdvance(list->itemText(row)));
        }
        EXPECT_GE(list->view()->minimumWidth(), widest);
        EXPECT_EQ(list->toolTip(), list->currentText());
        Choose(*dialog, id, list->count() - 1);
        EXPECT_EQ(list->toolTip(), list->itemText(list->count() - 1));
    }
}

TEST_F(ReadableWindowTest, WithoutDisplayTheProgramPointsToBatch)
{
    WriteFile("points.cvd", "1 2\n");
    QProcessEnvironment environment = ProgramEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    // A DISPLAY that names no server fails the same way, later.
    for (const char* display : {"", ":97"}) {
        SCOPED_TRACE(display);
        if (*display)
            environment.insert("DISPLAY", display);
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(m_dir.path());
        program.start(QStringLiteral(MAPTOOLS_BIN_DIR "/Tarvik"), {"points.cvd"});
        ASSERT_TRUE(program.waitForFinished(60000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 2);
        EXPECT_TRUE(QString::fromUtf8(program.readAllStandardError()).contains("Tarvik --batch"));
    }
}
