#pragma once
// What the reference-data dialogs share about their controls: identifiers
// kept as object names, and drop-down lists that behave like sorted lists
// with a prefix search.

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QLineEdit>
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

// A label naming a control: assistive technologies read it as the
// control's name. The label and the control must end up in one parent.
QLabel* Caption(const QString& text, QWidget* control, QWidget* parent);

// The child control of a dialog with the identifier, nullptr when none.
QWidget* FindControl(const QWidget* dialog, int id);

// First row whose text begins with text, letter case ignored; -1 when none
// or when text is empty.
int FindPrefix(const QComboBox* list, const QString& text);

// Inserts text where the sorted list puts it (French order, see
// ListTextLess; after equal texts), without notifying, and returns its row.
int InsertSorted(QComboBox* list, const QString& text);

// Selects a row (-1: none) without the list's change notification.
void SelectSilently(QComboBox* list, int row);

// Row to select after removing row `removed` from a list now holding
// `count` rows: the one that followed it, or the new last one.
inline int RowAfterRemoval(int removed, int count)
{
    return removed < count ? removed : count - 1;
}

// The frame of a dialog that asks for one text: the field under its
// caption, and the column of the default button "OK" (1) and "Annuler" (2),
// which rejects. Returns "OK" for the caller's check.
QPushButton* LayOutOneFieldDialog(QDialog* dialog, const QString& caption, QLineEdit* field);

// The frame of the catalogue dialogs: the entry fields and the parameter
// group on the left, and the column of "Ajouter..." (1034), "EPSG..."
// (1085), "Supprimer" (1036), "Appliquer" (1035) and the default button
// "Fermer" (1) on the right.
constexpr int kEpsgButtonId = 1085;
struct CatalogueButtons {
    QPushButton* add;
    QPushButton* epsg;
    QPushButton* remove;
    QPushButton* apply;
    QPushButton* close;
};
CatalogueButtons LayOutCatalogueDialog(QDialog* dialog, QLayout* entry, QWidget* group);

// Connects the column of buttons to the dialog's handlers; "Fermer" closes
// without writing anything.
template <class Dialog>
void ConnectCatalogueButtons(Dialog* dialog, const CatalogueButtons& buttons)
{
    QObject::connect(buttons.add, &QPushButton::clicked, dialog, &Dialog::OnAdd);
    QObject::connect(buttons.epsg, &QPushButton::clicked, dialog, &Dialog::OnEpsg);
    QObject::connect(buttons.apply, &QPushButton::clicked, dialog, &Dialog::OnApply);
    QObject::connect(buttons.remove, &QPushButton::clicked, dialog, &Dialog::OnDelete);
    QObject::connect(buttons.close, &QPushButton::clicked, dialog, &QDialog::accept);
}

// Removes the selected row and selects the one that followed it, or the new
// last one, both without the list's change notification. Returns the row
// now selected, -1 when the list is empty.
int RemoveSelectedRow(QComboBox* list);

// Shows a stored text whole in a field whose typing is limited to `limit`
// characters. A plain maximum length would also cut the text the program
// sets, and a stored value shown cut would be written back cut.
void SetStoredText(QLineEdit* field, const QString& text, int limit);

// A Yes/No question with the question icon; true for Yes.
bool AskYesNo(QWidget* owner, const QString& text);
// An OK box without icon.
void TellOk(QWidget* owner, const QString& text);

// Read-only fields of dialog (and of its children) drawn on the window's
// colour, not as editable ones; fields made read-only later follow.
void MarkReadOnlyFields(QWidget* dialog);

// Lists whose entries may be cut when closed: every entry shows whole in
// its tooltip and in the open list, and the closed list's tooltip is its
// current entry. Call after each refill.
void ShowLongEntries(QComboBox* list);
