#pragma once
// A store and a catalogue of its own for each test, and scripted message
// boxes, beeps and modal runs, so that the dialogs run without ever blocking.
#include "catalogue/CRegistry.h"
#include "catalogue/CatalogueRecords.h"
#include "platform/store/Store.h"
#include "platform/ui/Beep.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRun.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class DialogFixture : public ::testing::Test {
protected:
    DialogFixture()
        : store(std::make_shared<regstore::Store>(m_storeDir.filePath("registry.sqlite").toStdString()))
    {
        registry.SetStore(store);
        registry.SetRoot(HKEY_CURRENT_USER, "Software\\DialogTests");
        platform::setMessageScript([this](const platform::MessageRequest& r) {
            messages.push_back(r);
            if (r.buttons == platform::MessageButtons::Ok)
                return platform::MessageAnswer::Ok;
            if (answers.empty()) {
                ADD_FAILURE() << "unexpected question: " << r.text.toStdString();
                return platform::MessageAnswer::No;
            }
            const platform::MessageAnswer a = answers.front();
            answers.pop_front();
            return a;
        });
        platform::setBeepScript([this] { ++beeps; });
    }
    ~DialogFixture() override
    {
        platform::setMessageScript({});
        platform::setBeepScript({});
        platform::setModalScript({});
    }

    // Stores entries in the given order, and the pivot.
    void Catalogue(const std::vector<std::pair<std::string, std::string>>& entries,
                   const std::string& pivot)
    {
        for (const auto& [name, line] : entries)
            catalogue::WriteEntry(registry, name, line);
        catalogue::WritePivot(registry, pivot);
    }
    std::string Line(const std::string& name) { return catalogue::ReadEntry(registry, name); }
    // Every entry with its line, to tell that nothing was written.
    std::map<std::string, std::string> Snapshot()
    {
        std::map<std::string, std::string> all;
        for (const std::string& name : catalogue::ListEntries(registry))
            all[name] = Line(name);
        return all;
    }
    // Answers the next Yes/No questions in turn.
    void Answer(std::initializer_list<platform::MessageAnswer> list)
    {
        answers.insert(answers.end(), list);
    }
    QString LastMessage() const { return messages.empty() ? QString() : messages.back().text; }

private:
    QTemporaryDir m_storeDir;

protected:
    std::shared_ptr<regstore::Store> store;
    CRegistry registry;
    std::vector<platform::MessageRequest> messages;
    std::deque<platform::MessageAnswer> answers;
    int beeps = 0;
};

constexpr auto Yes = platform::MessageAnswer::Yes;
constexpr auto No = platform::MessageAnswer::No;

template <class Dialog>
QComboBox* List(const Dialog& d, int id) { return qobject_cast<QComboBox*>(d.Control(id)); }
template <class Dialog>
QLineEdit* Edit(const Dialog& d, int id) { return qobject_cast<QLineEdit*>(d.Control(id)); }

inline QStringList Items(const QComboBox* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

// Picks a row as the user does, with the list's change notification.
inline void Pick(QComboBox* list, const QString& text)
{
    const int row = list->findText(text);
    ASSERT_GE(row, 0) << text.toStdString();
    list->setCurrentIndex(row);
}
