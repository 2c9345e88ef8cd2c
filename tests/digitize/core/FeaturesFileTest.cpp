// The features file beside a map: what is saved comes back exactly, a file
// that is not wholly a features file is refused with a reason, and a map
// that never had features gets no file.
#include "digitize/core/FeaturesFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using features::ColumnType;
using features::FeatureSet;
using features::Kind;

namespace {

// Names and values that a careless writer would break: quotes, a line
// break, non-Latin letters, and vertices whose decimals do not survive a
// short rounding.
FeatureSet awkward()
{
    FeatureSet set;
    set.columns = {{"owner", ColumnType::Text}, {"width m", ColumnType::Number}};
    set.features.push_back({Kind::Line, "Route \"N7\"\nold", {{0.1 + 0.2, 1e-7}, {4999.5, 2499.5}}, {"Štěpán", "7.25"}});
    set.features.push_back({Kind::Polygon, "", {{1, 1}, {2, 1}, {2, 2}}, {"", ""}});
    set.features.push_back({Kind::Point, "well", {{1234.5678901234567, 0.5}}, {"Ω", "-1e3"}});
    return set;
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(FeaturesFile, SavedFeaturesComeBackExactly)
{
    QTemporaryDir dir;
    const QString map = dir.filePath("sheet.png");
    EXPECT_EQ(featuresfile::FileName(map), dir.filePath("sheet.features"));
    ASSERT_EQ(featuresfile::Save(map, awkward()), QString());
    FeatureSet read;
    QString message;
    ASSERT_EQ(featuresfile::Load(map, &read, &message), featuresfile::LoadStatus::Read) << message.toStdString();
    EXPECT_EQ(read, awkward());

    // Removing every feature is saved too, so that they do not come back.
    ASSERT_EQ(featuresfile::Save(map, FeatureSet()), QString());
    ASSERT_EQ(featuresfile::Load(map, &read), featuresfile::LoadStatus::Read);
    EXPECT_EQ(read, FeatureSet());
    // Only the features file is written beside the map.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"sheet.features"});
}

TEST(FeaturesFile, AMapWithoutFeaturesGetsNoFile)
{
    QTemporaryDir dir;
    const QString map = dir.filePath("sheet.png");
    ASSERT_EQ(featuresfile::Save(map, FeatureSet()), QString());
    FeatureSet read = awkward();
    EXPECT_EQ(featuresfile::Load(map, &read), featuresfile::LoadStatus::Missing);
    EXPECT_EQ(read, FeatureSet());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

// Each document is wrong in one way; none is read in part.
TEST(FeaturesFile, RefusesWhatIsNotWhollyAFeaturesFile)
{
    const QByteArray head = R"({"format":"digitize features","version":1,)";
    const struct {
        const char* what;
        QByteArray text;
        const char* reason;
    } cases[] = {
        {"not JSON", "X,Y\n1,2\n", "it is not a features file"},
        {"cut short", head + R"("columns":[],"features":[{"kind":"line")", "it is not a features file"},
        {"another format", R"({"format":"other","version":1,"columns":[],"features":[]})", "it is not a features file"},
        {"a later version", R"({"format":"digitize features","version":2,"columns":[],"features":[]})",
         "it was written by another version of the program"},
        {"unknown kind", head + R"("columns":[],"features":[{"kind":"circle","name":"","vertices":[[1,2]],"values":[]}]})",
         "a feature is of no known kind"},
        {"vertex of one number", head + R"("columns":[],"features":[{"kind":"line","name":"","vertices":[[1,2],[3]],"values":[]}]})",
         "a vertex is not two numbers"},
        {"vertex as text", head + R"("columns":[],"features":[{"kind":"line","name":"","vertices":[["1","2"]],"values":[]}]})",
         "a vertex is not two numbers"},
        {"point of two vertices", head + R"("columns":[],"features":[{"kind":"point","name":"","vertices":[[1,2],[3,4]],"values":[]}]})",
         "a feature has no vertex, or a point more than one"},
        {"values short", head + R"("columns":[{"name":"a","type":"text"}],"features":[{"kind":"point","name":"","vertices":[[1,2]],"values":[]}]})",
         "a feature has not one value per column"},
        {"text in a number column", head + R"("columns":[{"name":"a","type":"number"}],"features":[{"kind":"point","name":"","vertices":[[1,2]],"values":["wide"]}]})",
         "a value does not fit its column"},
        {"columns of one name", head + R"("columns":[{"name":"a","type":"text"},{"name":"A","type":"number"}],"features":[]})",
         "two columns have the same name"},
        {"column named as the name", head + R"("columns":[{"name":"name","type":"text"}],"features":[]})",
         "a column has no name it may have"},
        {"column of no type", head + R"("columns":[{"name":"a","type":"date"}],"features":[]})",
         "a column is neither text nor number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString reason;
        EXPECT_FALSE(featuresfile::Parse(c.text, &reason));
        EXPECT_EQ(reason, QString::fromUtf8(c.reason));
    }

    QTemporaryDir dir;
    const QString map = dir.filePath("sheet.tif");
    write(featuresfile::FileName(map), cases[1].text);
    FeatureSet read = awkward();
    QString message;
    EXPECT_EQ(featuresfile::Load(map, &read, &message), featuresfile::LoadStatus::Refused);
    EXPECT_EQ(read, FeatureSet());
    EXPECT_EQ(message, featuresfile::FileName(map) + " was not read: it is not a features file.");
}
