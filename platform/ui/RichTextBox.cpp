#include "RichTextBox.h"

#include "RtfReader.h"

#include <QFile>
#include <QStringDecoder>
#include <QTextDocument>

namespace platform {

RichTextBox::RichTextBox(QWidget* parent)
    : QTextEdit(parent)
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

bool RichTextBox::LoadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    if (readRtf(data, document()))
        return true;
    // Not RTF: plain text, UTF-8 when it decodes as such, else Windows-1252.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(data);
    if (utf8.hasError()) {
        QStringDecoder ansi("windows-1252");
        text = ansi.isValid() ? ansi.decode(data) : QString::fromLatin1(data);
    }
    setPlainText(text);
    return true;
}

} // namespace platform
