// The XY file: cell quoting, the lines written, and a real csv reader's view.
#include "digitize/core/XyFile.h"
#include "support/MissingTool.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using digitizefiles::CsvCell;
using digitizefiles::XyFileText;

TEST(XyFile, CellQuoting)
{
    const struct {
        const char* cell;
        const char* written;
    } cases[] = {
        {"12345", "12345"},
        {" X coord", " X coord"},
        {"", ""},
        {"45:30:15", "45:30:15"},
        {"1,5", "\"1,5\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"\"", "\"\"\"\""},
        {"two\nlines", "\"two\nlines\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CsvCell(QString::fromUtf8(c.cell)), QString::fromUtf8(c.written)) << c.cell;
}

TEST(XyFile, HeaderThenOneLinePerPointEmptyRowsSkipped)
{
    QList<QStringList> rows = {
        {"", "", " X coord", "", " Y coord"},
        {"Pt 1", "E", "12500", "N", "28750"},
        {"Pt 2", "W", "6.12345", "S", "46.5"},
        {"", "", "", "", ""},
        {"", "", "", "", ""},
    };
    EXPECT_EQ(XyFileText(rows),
              QByteArray(",, X coord,, Y coord\r\n"
                         "Pt 1,E,12500,N,28750\r\n"
                         "Pt 2,W,6.12345,S,46.5\r\n"));
    EXPECT_EQ(XyFileText({}), QByteArray());
}

// Python's csv module stands for the spreadsheets and scripts that read
// the file: every cell must come back as it was in the table.
TEST(XyFile, ReadBackByCsvReader)
{
    const QString python = QStringLiteral("/usr/bin/python3");
    if (!QFile::exists(python))
        SKIP_WITHOUT("python3");
    QList<QStringList> rows = {
        {"", "", " X coord", "", " Y coord"},
        {"Pt 1", "E", "1,5", "N", "a \"quoted\" word"},
        {"Pt 2", "W", "45:30:15", "S", ""},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("points.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(XyFileText(rows));
    file.close();

    QProcess reader;
    reader.start(python, {"-c",
                          "import csv,sys,json\n"
                          "print(json.dumps(list(csv.reader(open(sys.argv[1], newline='')))))",
                          path});
    ASSERT_TRUE(reader.waitForFinished(30000));
    ASSERT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().constData();
    const QString expected = QStringLiteral(
        "[[\"\", \"\", \" X coord\", \"\", \" Y coord\"], "
        "[\"Pt 1\", \"E\", \"1,5\", \"N\", \"a \\\"quoted\\\" word\"], "
        "[\"Pt 2\", \"W\", \"45:30:15\", \"S\", \"\"]]");
    EXPECT_EQ(QString::fromUtf8(reader.readAllStandardOutput()).trimmed(), expected);
}

// The file read back gives the rows written, quoted cells and all; files
// with LF ends or Windows-1252 texts read too.
TEST(XyFile, RowsReadBack)
{
    const QList<QStringList> rows = {
        {"", "", " X coord", "", " Y coord"},
        {"Pt 1", "E", "1,5", "N", "say \"hi\""},
        {"Pt 2", "W", "two\nlines", "S", ""},
    };
    EXPECT_EQ(digitizefiles::ReadXyRows(XyFileText(rows)), rows);
    EXPECT_EQ(digitizefiles::ReadXyRows("Pt 1,E,5\nPt 2,W,\xe9\n"),
              (QList<QStringList>{{"Pt 1", "E", "5"}, {"Pt 2", "W", QString::fromUtf8("\xc3\xa9")}}));
    EXPECT_TRUE(digitizefiles::ReadXyRows("").isEmpty());
}
