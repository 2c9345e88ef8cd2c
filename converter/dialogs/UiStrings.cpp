#include "UiStrings.h"

QString UiString(int id)
{
    return QString::fromStdString(LoadString(id));
}

QString UiString(int id, const QStringList& args)
{
    std::vector<std::string> texts;
    texts.reserve(args.size());
    for (const QString& arg : args)
        texts.push_back(arg.toStdString());
    return QString::fromStdString(FormatString(id, texts));
}
