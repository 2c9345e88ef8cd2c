#include "DialogControls.h"

#include "platform/ui/MessageBox.h"

#include <QSignalBlocker>

QWidget* FindControl(const QWidget* dialog, int id)
{
    return dialog->findChild<QWidget*>(QString::number(id));
}

int AddSorted(QComboBox* list, const QString& text)
{
    int row = 0;
    while (row < list->count() && list->itemText(row).compare(text, Qt::CaseInsensitive) <= 0)
        ++row;
    QSignalBlocker quiet(list);
    list->insertItem(row, text);
    return row;
}

int FindPrefix(const QComboBox* list, const QString& text)
{
    if (text.isEmpty())
        return -1;
    for (int row = 0; row < list->count(); ++row)
        if (list->itemText(row).startsWith(text, Qt::CaseInsensitive))
            return row;
    return -1;
}

void SelectSilently(QComboBox* list, int row)
{
    QSignalBlocker quiet(list);
    list->setCurrentIndex(row);
}

bool AskYesNo(QWidget* owner, const QString& text)
{
    platform::MessageRequest request;
    request.text = text;
    request.icon = platform::MessageIcon::Question;
    request.buttons = platform::MessageButtons::YesNo;
    return platform::showMessage(owner, request) == platform::MessageAnswer::Yes;
}

void TellOk(QWidget* owner, const QString& text)
{
    platform::MessageRequest request;
    request.text = text;
    platform::showMessage(owner, request);
}
