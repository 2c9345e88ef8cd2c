// Whole-file saves and their failures. The tests run as root, so a
// read-only folder would not stop a write: failures are made with paths
// that no user can write, a parent that is a regular file or is missing,
// and a folder standing where the file should go.
#include "digitize/core/SaveFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using digitizefiles::SaveFileWhole;

namespace {

QByteArray contentOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

} // namespace

TEST(SaveFile, WritesAndReplacesWholeFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("map.txt");
    QString reason;
    ASSERT_TRUE(SaveFileWhole(path, "first version, rather long\r\n", &reason)) << reason.toStdString();
    ASSERT_TRUE(SaveFileWhole(path, "second\r\n", &reason)) << reason.toStdString();
    EXPECT_EQ(contentOf(path), QByteArray("second\r\n"));
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"map.txt"});
}

TEST(SaveFile, FailuresGiveAReasonAndTouchNothing)
{
    QTemporaryDir dir;
    const QString regularFile = dir.filePath("plain");
    ASSERT_TRUE(SaveFileWhole(regularFile, "keep me"));
    const QString folderInPlace = dir.filePath("map.info");
    ASSERT_TRUE(QDir(dir.path()).mkdir("map.info"));

    const QString unwritable[] = {
        regularFile + "/map.txt",          // parent is a regular file
        dir.filePath("missing/map.txt"),   // parent folder does not exist
        folderInPlace,                     // a folder where the file should go
        QString(),                         // no name at all (no map selected)
    };
    for (const QString& path : unwritable) {
        QString reason;
        EXPECT_FALSE(SaveFileWhole(path, "data", &reason)) << path.toStdString();
        EXPECT_FALSE(reason.isEmpty()) << path.toStdString();
    }
    EXPECT_EQ(contentOf(regularFile), QByteArray("keep me"));
    EXPECT_TRUE(QFileInfo(folderInPlace).isDir());
    EXPECT_EQ(QDir(folderInPlace).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}
