#pragma once
// A working directory holding the converter's key-name file and initial
// data and a store of the test's own, with a fresh key name, and every
// message box answered and recorded.
#include "converter/window/CConverterDlg.h"
#include "catalogue/CRegistry.h"
#include "platform/store/Store.h"
#include "platform/ui/MessageBox.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <ostream>

class ProgramFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_previousDirectory = QDir::currentPath();
        ASSERT_TRUE(QFile::copy(QStringLiteral(MAPTOOLS_SOURCE_DIR "/resources/converter/Tarvik.txt"),
                                Path("Tarvik.txt")));
        m_store = std::make_shared<regstore::Store>(Path("registry.sqlite").toStdString());
        UseFreshKey();
        QDir::setCurrent(m_dir.path());
        platform::setMessageScript([this](const platform::MessageRequest& request) {
            m_messages << request.text;
            return platform::MessageAnswer::Ok;
        });
    }

    void TearDown() override
    {
        platform::setMessageScript({});
        QDir::setCurrent(m_previousDirectory);
    }

    // Points the key-name file at a key no run has used yet.
    void UseFreshKey()
    {
        static int counter = 0;
        m_keyName = "TarvikTest" + std::to_string(++counter);
        WriteFile("RegKey.txt", QString::fromStdString(m_keyName) + "\n");
    }

    QString Path(const QString& name) const { return m_dir.filePath(name); }

    void WriteFile(const QString& name, const QString& content) const
    {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content.toUtf8());
    }

    QString ReadFile(const QString& name) const
    {
        QFile file(Path(name));
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("<missing>");
        return QString::fromUtf8(file.readAll());
    }

    // The dialog after its start-up.
    std::unique_ptr<CConverterDlg> Start(const QString& commandLineFile = QString())
    {
        auto dialog = std::make_unique<CConverterDlg>(m_store, commandLineFile);
        dialog->OnInitDialog();
        return dialog;
    }

    // The settings as the program stores them.
    CRegistry Settings() const
    {
        CRegistry settings;
        settings.SetStore(m_store);
        settings.SetRoot(HKEY_CURRENT_USER, ("Software\\" + m_keyName).c_str());
        return settings;
    }

    // The environment of a Tarvik started by a test: it works on the test's store.
    QProcessEnvironment ProgramEnvironment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("TARVIK_REGISTRY", QString::fromStdString(m_store->File()));
        return environment;
    }

    QTemporaryDir m_dir;
    std::shared_ptr<regstore::Store> m_store;
    QString m_previousDirectory;
    std::string m_keyName;
    QStringList m_messages;
};

// Texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// Driving the dialog as a user does.
inline QComboBox* List(CConverterDlg& dialog, int id)
{
    return qobject_cast<QComboBox*>(dialog.Control(id));
}

inline QString Text(CConverterDlg& dialog, int id)
{
    auto* field = qobject_cast<QLineEdit*>(dialog.Control(id));
    return field ? field->text() : QStringLiteral("<no field>");
}

inline void Choose(CConverterDlg& dialog, int id, int index)
{
    QComboBox* list = List(dialog, id);
    list->setCurrentIndex(index);
    emit list->activated(index);
}

// Chooses a system by its short name in list 1000 or 1010.
inline void ChooseSystem(CConverterDlg& dialog, int id, const char* shortName)
{
    CCoord* entry = dialog.Engine().GetpCoordFromName(shortName);
    ASSERT_NE(entry, nullptr) << shortName;
    const int index = List(dialog, id)->findText(QString::fromStdString(entry->m_fullName));
    ASSERT_GE(index, 0);
    Choose(dialog, id, index);
}
