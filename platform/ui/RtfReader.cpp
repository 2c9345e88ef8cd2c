#include "RtfReader.h"

#include <QMap>
#include <QStringDecoder>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <vector>

namespace platform {

namespace {

// A font of the font table: its name and whether it is of fixed pitch
// (the "modern" family).
struct FontEntry {
    QString name;
    bool fixedPitch = false;
};

// Groups whose content is not text: tables, document information,
// pictures and objects. Any group opened by \* is skipped as well.
const char* const kSkippedDestinations[] = {
    "colortbl", "stylesheet", "info", "pict", "object", "header", "footer",
    "headerl", "headerr", "headerf", "footerl", "footerr", "footerf", "footnote",
    "listtable", "listoverridetable", "rsidtbl", "generator", "xmlnstbl", "themedata",
    "colorschememapping", "latentstyles", "datastore", "filetbl", "revtbl",
};

// RTF font sizes are in half points; 24 is the format's default.
constexpr int kDefaultHalfPoints = 24;
constexpr double kTwipsPerPoint = 20.0;

struct GroupState {
    bool skip = false;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int halfPoints = kDefaultHalfPoints;
    int unicodeSkip = 1; // characters standing in for each \uN
    int font = -1;       // index into the font table, -1: the default
    bool fontTable = false;
    Qt::Alignment alignment = Qt::AlignLeft;
    int leftIndent = 0;  // twips
    int spaceBefore = 0; // twips
    int spaceAfter = 0;  // twips
};

class Reader {
public:
    Reader(const QByteArray& data, QTextDocument* document)
        : m_data(data)
        , m_cursor(document)
        , m_ansi("windows-1252")
    {
    }

    void run()
    {
        m_states.push_back(GroupState());
        while (m_pos < m_data.size()) {
            const char c = m_data[m_pos];
            if (c == '{') {
                ++m_pos;
                m_states.push_back(state());
                m_groupStart = true;
                continue;
            }
            if (c == '}') {
                ++m_pos;
                if (m_states.size() > 1)
                    m_states.pop_back();
                m_groupStart = false;
                continue;
            }
            if (c == '\\') {
                controlSymbolOrWord();
                continue;
            }
            m_groupStart = false;
            plainRun();
        }
    }

private:
    GroupState& state() { return m_states.back(); }

    // Text up to the next brace or backslash; line ends in the source are
    // not text.
    void plainRun()
    {
        QByteArray run;
        while (m_pos < m_data.size()) {
            const char c = m_data[m_pos];
            if (c == '{' || c == '}' || c == '\\')
                break;
            ++m_pos;
            if (c == '\r' || c == '\n')
                continue;
            if (m_pendingSkip > 0) {
                --m_pendingSkip;
                continue;
            }
            run += c;
        }
        if (!run.isEmpty())
            appendBytes(run);
    }

    void controlSymbolOrWord()
    {
        ++m_pos; // the backslash
        if (m_pos >= m_data.size())
            return;
        const char c = m_data[m_pos];
        const bool atGroupStart = m_groupStart;
        m_groupStart = false;
        if (!isLetter(c)) {
            ++m_pos;
            controlSymbol(c, atGroupStart);
            return;
        }
        QByteArray word;
        while (m_pos < m_data.size() && isLetter(m_data[m_pos]))
            word += m_data[m_pos++];
        bool hasParam = false;
        int param = 0;
        bool negative = false;
        if (m_pos < m_data.size() && m_data[m_pos] == '-') {
            negative = true;
            ++m_pos;
        }
        QByteArray digits;
        while (m_pos < m_data.size() && m_data[m_pos] >= '0' && m_data[m_pos] <= '9')
            digits += m_data[m_pos++];
        if (!digits.isEmpty()) {
            hasParam = true;
            param = digits.left(9).toInt() * (negative ? -1 : 1);
        }
        if (m_pos < m_data.size() && m_data[m_pos] == ' ')
            ++m_pos; // the delimiter belongs to the word
        controlWord(word, hasParam, param, atGroupStart);
    }

    void controlSymbol(char c, bool atGroupStart)
    {
        switch (c) {
        case '*':
            if (atGroupStart) {
                state().skip = true;
                state().fontTable = false; // e.g. \panose inside a font entry
            }
            return;
        case '\'': {
            const QByteArray hex = m_data.mid(m_pos, 2);
            m_pos += hex.size();
            bool ok = false;
            const int byte = hex.toInt(&ok, 16);
            if (!ok)
                return;
            if (m_pendingSkip > 0) {
                --m_pendingSkip;
                return;
            }
            appendBytes(QByteArray(1, char(byte)));
            return;
        }
        case '~': appendText(QString(QChar(0x00A0))); return;
        case '_': appendText(QString(QChar(0x2011))); return;
        case '-': return; // optional hyphen
        case '\r':
        case '\n': newParagraph(); return; // "\" before a line end is \par
        default: appendText(QString(QLatin1Char(c))); return; // \\ \{ \}
        }
    }

    void controlWord(const QByteArray& word, bool hasParam, int param, bool atGroupStart)
    {
        GroupState& s = state();
        for (const char* destination : kSkippedDestinations) {
            if (word == destination) {
                s.skip = true;
                return;
            }
        }
        Q_UNUSED(atGroupStart);
        if (word == "fonttbl") {
            s.fontTable = true;
            s.skip = true;
            return;
        }
        if (s.fontTable) {
            if (word == "f" && hasParam)
                m_tableFont = param;
            else if (word == "fmodern" && m_tableFont >= 0)
                m_fonts[m_tableFont].fixedPitch = true;
            return;
        }
        const bool on = !hasParam || param != 0;
        if (word == "par") newParagraph();
        else if (word == "line") appendText(QString(QChar::LineSeparator));
        else if (word == "tab") appendText(QStringLiteral("\t"));
        else if (word == "b") s.bold = on;
        else if (word == "i") s.italic = on;
        else if (word == "ul") s.underline = on;
        else if (word == "ulnone") s.underline = false;
        else if (word == "f") s.font = hasParam ? param : -1;
        else if (word == "fs") s.halfPoints = hasParam && param > 0 ? param : kDefaultHalfPoints;
        else if (word == "plain") {
            s.bold = s.italic = s.underline = false;
            s.halfPoints = kDefaultHalfPoints;
        } else if (word == "pard") {
            s.alignment = Qt::AlignLeft;
            s.leftIndent = s.spaceBefore = s.spaceAfter = 0;
        } else if (word == "ql") s.alignment = Qt::AlignLeft;
        else if (word == "qr") s.alignment = Qt::AlignRight;
        else if (word == "qc") s.alignment = Qt::AlignHCenter;
        else if (word == "qj") s.alignment = Qt::AlignJustify;
        else if (word == "li") s.leftIndent = param;
        else if (word == "sb") s.spaceBefore = param;
        else if (word == "sa") s.spaceAfter = param;
        else if (word == "uc") s.unicodeSkip = hasParam && param >= 0 ? param : 1;
        else if (word == "u" && hasParam) {
            const int code = param < 0 ? param + 65536 : param;
            appendText(QString(QChar(char16_t(code))));
            m_pendingSkip = s.unicodeSkip;
        } else if (word == "emdash") appendText(QString(QChar(0x2014)));
        else if (word == "endash") appendText(QString(QChar(0x2013)));
        else if (word == "bullet") appendText(QString(QChar(0x2022)));
        else if (word == "lquote") appendText(QString(QChar(0x2018)));
        else if (word == "rquote") appendText(QString(QChar(0x2019)));
        else if (word == "ldblquote") appendText(QString(QChar(0x201C)));
        else if (word == "rdblquote") appendText(QString(QChar(0x201D)));
        // Other words (fonts, colours, page set-up) change nothing shown.
    }

    static bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

    void appendBytes(const QByteArray& bytes)
    {
        if (state().fontTable) {
            if (m_tableFont >= 0) {
                QString& name = m_fonts[m_tableFont].name;
                name += QString::fromLatin1(bytes);
                name = name.section(QLatin1Char(';'), 0, 0).trimmed();
            }
            return;
        }
        appendText(m_ansi.isValid() ? m_ansi.decode(bytes) : QString::fromLatin1(bytes));
    }

    void appendText(const QString& text)
    {
        const GroupState& s = state();
        if (s.skip)
            return;
        applyParagraph();
        QTextCharFormat format;
        format.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(s.italic);
        format.setFontUnderline(s.underline);
        format.setFontPointSize(s.halfPoints / 2.0);
        const auto font = m_fonts.constFind(s.font);
        if (font != m_fonts.constEnd()) {
            if (!font->name.isEmpty())
                format.setFontFamilies(QStringList{font->name});
            format.setFontFixedPitch(font->fixedPitch);
            if (font->fixedPitch)
                format.setFontStyleHint(QFont::Monospace);
        }
        m_cursor.insertText(text, format);
    }

    void newParagraph()
    {
        if (state().skip)
            return;
        applyParagraph();
        m_cursor.insertBlock();
        m_blockStarted = false;
    }

    // The paragraph takes the formatting in force at its first text.
    void applyParagraph()
    {
        if (m_blockStarted)
            return;
        m_blockStarted = true;
        const GroupState& s = state();
        QTextBlockFormat block;
        block.setAlignment(s.alignment);
        block.setLeftMargin(s.leftIndent / kTwipsPerPoint);
        block.setTopMargin(s.spaceBefore / kTwipsPerPoint);
        block.setBottomMargin(s.spaceAfter / kTwipsPerPoint);
        m_cursor.setBlockFormat(block);
    }

    const QByteArray& m_data;
    qsizetype m_pos = 0;
    QTextCursor m_cursor;
    QStringDecoder m_ansi;
    std::vector<GroupState> m_states;
    bool m_groupStart = false;
    bool m_blockStarted = false;
    int m_pendingSkip = 0;
    QMap<int, FontEntry> m_fonts;
    int m_tableFont = -1;
};

} // namespace

bool isRtf(const QByteArray& data)
{
    return data.trimmed().startsWith("{\\rtf");
}

bool readRtf(const QByteArray& data, QTextDocument* document)
{
    if (!document || !isRtf(data))
        return false;
    document->clear();
    Reader(data, document).run();
    return true;
}

QString rtfToHtml(const QByteArray& data)
{
    QTextDocument document;
    if (!readRtf(data, &document))
        return QString();
    return document.toHtml();
}

} // namespace platform
