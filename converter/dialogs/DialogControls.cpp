/*
 * Shared helpers for the catalogue dialogs. Controls are tagged with a numeric object name and
 * found again with findChild. Combo boxes are kept sorted, and their rows are inserted, selected
 * or removed under a QSignalBlocker so the dialogs' selection handlers stay quiet. Two builders
 * lay out the fields and button columns. The message helpers wrap platform::showMessage and add
 * the program's title.
 */
#include "DialogControls.h"

#include "converter/core/ListOrder.h"
#include "platform/ui/MessageBox.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>

#include <algorithm>

QLabel* Caption(const QString& text, QWidget* control, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(control);
    return label;
}

QWidget* FindControl(const QWidget* dialog, int id)
{
    // findChild searches all descendants, not just direct children, and returns the first one
    // whose name is the decimal identifier.
    return dialog->findChild<QWidget*>(QString::number(id));
}

int FindPrefix(const QComboBox* list, const QString& text)
{
    // An empty prefix would match the first row, so it is refused.
    if (text.isEmpty())
        return -1;
    const std::string prefix = text.toStdString();
    for (int row = 0; row < list->count(); ++row)
        if (StartsWithNoCase(list->itemText(row).toStdString(), prefix))
            return row;
    return -1;
}

int InsertSorted(QComboBox* list, const QString& text)
{
    const std::string wanted = text.toStdString();
    int row = 0;
    // The scan stops at the first row that sorts after the text, so equal texts are passed.
    // Example: with rows "A","B","B","C", inserting "B" returns row 3.
    while (row < list->count() && !ListTextLess(wanted, list->itemText(row).toStdString()))
        ++row;
    // The blocker lasts only for this scope: the insertion's index change sends no signal, and
    // later changes notify again.
    QSignalBlocker quiet(list);
    list->insertItem(row, text);
    return row;
}

void SelectSilently(QComboBox* list, int row)
{
    QSignalBlocker quiet(list);
    list->setCurrentIndex(row);
}

void SetStoredText(QLineEdit* field, const QString& text, int limit)
{
    // The maximum is raised to the text's own length when that is longer. Example: with limit 80
    // and a 95-character stored text, the field accepts 95, so the text is shown and written back
    // whole.
    field->setMaxLength(qMax(limit, int(text.size())));
    field->setText(text);
}

QPushButton* LayOutOneFieldDialog(QDialog* dialog, const QString& caption, QLineEdit* field)
{
    // Only "Annuler" is connected here. "OK" is returned unconnected so the caller can check the
    // field before accepting.
    auto* ok = WithId(new QPushButton(QStringLiteral("OK"), dialog), 1);
    auto* cancel = WithId(new QPushButton(QStringLiteral("Annuler"), dialog), 2);
    ok->setDefault(true);
    auto* buttons = new QDialogButtonBox(Qt::Vertical, dialog);
    buttons->addButton(ok, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancel, QDialogButtonBox::RejectRole);

    auto* column = new QVBoxLayout;
    column->addWidget(Caption(caption, field, dialog));
    column->addWidget(field);
    column->addStretch();
    auto* layout = new QHBoxLayout(dialog);
    layout->addLayout(column);
    layout->addWidget(buttons);

    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return ok;
}

CatalogueButtons LayOutCatalogueDialog(QDialog* dialog, QLayout* entry, QWidget* group)
{
    CatalogueButtons b;
    // These identifiers match the dialogs' IDC_ constants, so Control(id) finds the buttons.
    b.add = WithId(new QPushButton(QStringLiteral("Ajouter..."), dialog), 1034);
    b.epsg = WithId(new QPushButton(QStringLiteral("EPSG..."), dialog), kEpsgButtonId);
    b.remove = WithId(new QPushButton(QStringLiteral("Supprimer"), dialog), 1036);
    b.apply = WithId(new QPushButton(QStringLiteral("Appliquer"), dialog), 1035);
    b.close = WithId(new QPushButton(QStringLiteral("Fermer"), dialog), 1);
    b.close->setDefault(true);
    // With auto-default off, a focused button does not take the Enter key, so Enter presses
    // "Fermer".
    for (QPushButton* button : {b.add, b.epsg, b.remove, b.apply})
        button->setAutoDefault(false);

    auto* left = new QVBoxLayout;
    left->addLayout(entry);
    left->addWidget(group);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {b.add, b.epsg, b.remove, b.apply, b.close})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(dialog);
    // The stretch factor 1 gives any extra width to the entry side rather than the button column.
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    return b;
}

int RemoveSelectedRow(QComboBox* list)
{
    const int row = list->currentIndex();
    QSignalBlocker quiet(list);
    list->removeItem(row);
    // Example: rows A,B,C with C selected; after removal, count is 2 and RowAfterRemoval(2,2)
    // gives 1, so B is selected. Removing B from A,B,C selects C. An empty list selects -1.
    const int next = list->count() > 0 ? RowAfterRemoval(row, list->count()) : -1;
    list->setCurrentIndex(next);
    return next;
}

namespace {
// Every message box of the program carries its name.
const char* const kMessageTitle = "Tarvik";
} // namespace

bool AskYesNo(QWidget* owner, const QString& text)
{
    platform::MessageRequest request;
    request.text = text;
    request.title = QString::fromUtf8(kMessageTitle);
    request.icon = platform::MessageIcon::Question;
    request.buttons = platform::MessageButtons::YesNo;
    return platform::showMessage(owner, request) == platform::MessageAnswer::Yes;
}

void TellOk(QWidget* owner, const QString& text)
{
    platform::MessageRequest request;
    request.text = text;
    request.title = QString::fromUtf8(kMessageTitle);
    platform::showMessage(owner, request);
}

void MarkReadOnlyFields(QWidget* dialog)
{
    // A state of the field, so that the look follows setReadOnly.
    dialog->setStyleSheet(dialog->styleSheet()
                          + QStringLiteral("QLineEdit:read-only { background-color: palette(window); }"));
}

void ShowLongEntries(QComboBox* list)
{
    int widest = 0;
    for (int row = 0; row < list->count(); ++row) {
        // Each row's tooltip holds its full text, and the widest text is measured with the list's
        // own font.
        list->setItemData(row, list->itemText(row), Qt::ToolTipRole);
        widest = std::max(widest, list->fontMetrics().horizontalAdvance(list->itemText(row)));
    }
    QAbstractItemView* view = list->view();
    // Room for the frame on both sides, a 24-pixel allowance and the vertical scroll bar, so the
    // widest entry fits in the open list.
    const int margins = 2 * list->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 24
                        + view->verticalScrollBar()->sizeHint().width();
    view->setMinimumWidth(widest + margins);
    list->setToolTip(list->currentText());
    // One connection per list, made the first time.
    if (!list->property("showsLongEntries").toBool()) {
        list->setProperty("showsLongEntries", true);
        QObject::connect(list, &QComboBox::currentTextChanged, list,
                         [list](const QString& text) { list->setToolTip(text); });
    }
}
