#include "ListOrder.h"

#include <QCollator>
#include <QComboBox>
#include <QLocale>
#include <QSignalBlocker>

namespace {

const QCollator& Collator()
{
    // French collation whatever the user's locale: the lists hold French
    // names, and their order must not change from one machine to another.
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::French, QLocale::France));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

} // namespace

bool ListTextLess(const QString& a, const QString& b)
{
    return Collator().compare(a, b) < 0;
}

bool ListTextLess(const std::string& a, const std::string& b)
{
    return ListTextLess(QString::fromUtf8(a.data(), int(a.size())), QString::fromUtf8(b.data(), int(b.size())));
}

int InsertSorted(QComboBox* list, const QString& text)
{
    int row = 0;
    while (row < list->count() && !ListTextLess(text, list->itemText(row)))
        ++row;
    QSignalBlocker quiet(list);
    list->insertItem(row, text);
    return row;
}
