#pragma once
// A small RTF reader for hand-written documents: paragraphs, line breaks,
// tabs, bold, italic, underline, font size, \'hh (Windows-1252) and \uN
// escapes. Font and colour tables, the stylesheet, the info group and other
// destinations marked \* are skipped.
#include <QByteArray>
#include <QString>

class QTextDocument;

namespace platform {

// True when the bytes start (after blanks) with "{\rtf".
bool isRtf(const QByteArray& data);

// Fills the document with the rendered text; returns false when the data
// is not RTF (the document is then left as it was).
bool readRtf(const QByteArray& data, QTextDocument* document);

// The rendered text as HTML, empty when the data is not RTF.
QString rtfToHtml(const QByteArray& data);

} // namespace platform
