#pragma once
// What the reference-data dialogs share about their controls: identifiers
// kept as object names, and drop-down lists that behave like sorted lists
// with a prefix search.
#include <QComboBox>
#include <QString>
#include <QStringList>
#include <QWidget>

// Gives a control its numeric identifier; tests and code find it by it.
template <class Control>
Control* WithId(Control* control, int id)
{
    control->setObjectName(QString::number(id));
    return control;
}

// The child control of a dialog with the identifier, nullptr when none.
QWidget* FindControl(const QWidget* dialog, int id);

// Inserts the text where a sorted list keeps it (letter case ignored) and
// returns its row.
int AddSorted(QComboBox* list, const QString& text);

// First row whose text begins with text, letter case ignored; -1 when none
// or when text is empty.
int FindPrefix(const QComboBox* list, const QString& text);

// Selects a row (-1: none) without the list's change notification.
void SelectSilently(QComboBox* list, int row);

// Row to select after removing row `removed` from a list now holding
// `count` rows: the one that followed it, or the new last one.
inline int RowAfterRemoval(int removed, int count)
{
    return removed < count ? removed : count - 1;
}

// A Yes/No question with the question icon; true for Yes.
bool AskYesNo(QWidget* owner, const QString& text);
// An OK box without icon.
void TellOk(QWidget* owner, const QString& text);
