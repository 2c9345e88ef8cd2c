// The RTF reader and the rich text box that shows its result.
#include "platform/ui/RichTextBox.h"
#include "platform/ui/RtfReader.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

QString plain(const QByteArray& rtf)
{
    QTextDocument doc;
    EXPECT_TRUE(platform::readRtf(rtf, &doc));
    return doc.toRawText();
}

// Character format at the first occurrence of a word.
QTextCharFormat formatOf(const QByteArray& rtf, const QString& word)
{
    QTextDocument doc;
    platform::readRtf(rtf, &doc);
    QTextCursor found = doc.find(word);
    EXPECT_FALSE(found.isNull()) << word.toStdString();
    QTextCursor at(&doc);
    at.setPosition(found.selectionStart() + 1);
    return at.charFormat();
}

TEST(RtfReader, Text)
{
    struct Case {
        const char* name;
        QByteArray rtf;
        QString text;
    };
    const Case cases[] = {
        {"paragraphs", "{\\rtf1\\ansi One\\par Two\\par}", "One\nTwo\n"},
        {"source line ends are not text", "{\\rtf1 a\r\nb\nc}", "abc"},
        {"tables and info skipped",
         "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;}{\\stylesheet{\\s0 Normal;}}"
         "{\\info{\\title T}{\\author A}}{\\*\\generator X;}{\\*\\unknown hidden}Body}",
         "Body"},
        {"hex escapes are Windows-1252", "{\\rtf1 Is\\'e8re 45\\'b0 \\'80}", QString::fromUtf8("Isère 45° €")},
        {"unicode escapes skip their stand-in", "{\\rtf1 \\u8364?x {\\uc2\\u-3883??}y \\u233\\'e9z}",
         QString::fromUtf8("€x \uF0D5y éz")},
        {"escaped symbols", "{\\rtf1 a\\{b\\}c\\\\d\\~e\\tab f}", QString::fromUtf8("a{b}c\\d\u00A0e\tf")},
        {"line break", "{\\rtf1 a\\line b}", QString::fromUtf8("a\u2028b")},
        {"word delimiter", "{\\rtf1 \\b bold\\b0  plain}", "bold plain"},
        {"named characters", "{\\rtf1 \\bullet  \\emdash\\endash\\lquote\\rquote\\ldblquote\\rdblquote}",
         QString::fromUtf8("• —–‘’“”")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString text = plain(c.rtf);
        text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        EXPECT_EQ(text, c.text);
    }
}

TEST(RtfReader, CharacterFormats)
{
    const QByteArray rtf = "{\\rtf1\\fs20 small {\\b bold {\\i both}} \\ul under\\ulnone  \\fs36 big "
                           "\\plain reset {\\b0 x}}";
    EXPECT_EQ(formatOf(rtf, "small").fontPointSize(), 10.0);
    EXPECT_FALSE(formatOf(rtf, "small").font().bold());
    EXPECT_TRUE(formatOf(rtf, "bold").font().bold());
    EXPECT_TRUE(formatOf(rtf, "both").font().bold());
    EXPECT_TRUE(formatOf(rtf, "both").fontItalic());
    EXPECT_FALSE(formatOf(rtf, "under").font().bold()); // the group ended
    EXPECT_TRUE(formatOf(rtf, "under").fontUnderline());
    EXPECT_FALSE(formatOf(rtf, "big").fontUnderline());
    EXPECT_EQ(formatOf(rtf, "big").fontPointSize(), 18.0);
    EXPECT_EQ(formatOf(rtf, "reset").fontPointSize(), 12.0);
}

TEST(RtfReader, FontsFromTheFontTable)
{
    const QByteArray rtf = "{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fmodern{\\*\\panose 02070309}Courier New;}}"
                           "\\f0 text \\f1 code\\f0  more}";
    EXPECT_EQ(plain(rtf), QStringLiteral("text code more"));
    EXPECT_EQ(formatOf(rtf, "text").fontFamilies().toStringList(), QStringList{QStringLiteral("Arial")});
    EXPECT_FALSE(formatOf(rtf, "text").fontFixedPitch());
    EXPECT_EQ(formatOf(rtf, "code").fontFamilies().toStringList(), QStringList{QStringLiteral("Courier New")});
    EXPECT_TRUE(formatOf(rtf, "code").fontFixedPitch());
}

TEST(RtfReader, ParagraphFormats)
{
    QTextDocument doc;
    ASSERT_TRUE(platform::readRtf("{\\rtf1\\pard\\qc Title\\par\\pard\\li720 Indented\\par\\pard Plain\\par}", &doc));
    EXPECT_EQ(doc.findBlockByNumber(0).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(doc.findBlockByNumber(1).blockFormat().leftMargin(), 36.0);
    EXPECT_EQ(doc.findBlockByNumber(2).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(doc.findBlockByNumber(2).blockFormat().leftMargin(), 0.0);
}

TEST(RtfReader, NotRtf)
{
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("kept"));
    EXPECT_FALSE(platform::readRtf("plain text {\\rtf1}", &doc));
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("kept"));
    EXPECT_TRUE(platform::rtfToHtml("<kml/>").isEmpty());
    EXPECT_TRUE(platform::rtfToHtml("  {\\rtf1 \\b Hi}").contains(QStringLiteral("Hi")));
    // Unbalanced braces end quietly.
    EXPECT_EQ(plain("{\\rtf1 a}}}b{{"), QStringLiteral("ab"));
}

TEST(RichTextBox, LoadsRtfOrPlainText)
{
    QTemporaryDir dir;
    auto write = [&dir](const char* name, const QByteArray& bytes) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    platform::RichTextBox box;
    EXPECT_TRUE(box.isReadOnly());
    EXPECT_TRUE(box.LoadFile(write("m.rtf", "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\b Manual\\b0\\par}")));
    EXPECT_EQ(box.toPlainText().trimmed(), QStringLiteral("Manual"));

    const QByteArray kml = "<?xml version=\"1.0\"?>\r\n<kml>\r\n<name>Pt 1</name>\r\n</kml>\r\n";
    EXPECT_TRUE(box.LoadFile(write("d.kml", kml)));
    EXPECT_EQ(box.toPlainText(), QString::fromLatin1(kml).remove(QLatin1Char('\r')));

    EXPECT_FALSE(box.LoadFile(dir.filePath(QStringLiteral("missing.rtf"))));
    EXPECT_TRUE(box.toPlainText().contains(QStringLiteral("<kml>")));
}

} // namespace
