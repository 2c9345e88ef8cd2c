#include "TypedTextLimit.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

TypedTextLimit::TypedTextLimit(QLineEdit* field, int limit)
    : QObject(field)
    , m_field(field)
    , m_limit(limit)
{
    field->installEventFilter(this);
}

bool TypedTextLimit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_field || event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    QString inserted;
    if (key->matches(QKeySequence::Paste)) {
        inserted = QApplication::clipboard()->text();
    } else {
        const QString typed = key->text();
        const bool control = key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
        if (control || typed.isEmpty() || !typed.at(0).isPrint())
            return false;
        inserted = typed;
    }
    const int length = m_field->text().size() - m_field->selectedText().size() + inserted.size();
    return length > m_limit; // a key that would pass the limit does nothing
}
