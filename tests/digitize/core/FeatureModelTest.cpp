// The feature model: vertex and attribute edits, each undone and redone as
// one step, refusals that leave no step, and snapping to vertices.
#include "digitize/core/FeatureModel.h"

#include <gtest/gtest.h>

#include <functional>

using features::Column;
using features::ColumnType;
using features::Feature;
using features::FeatureModel;
using features::FeatureSet;
using features::Kind;

namespace {

// A line of three vertices and a polygon of three, with one number column.
FeatureSet sample()
{
    FeatureSet set;
    set.columns = {{"width", ColumnType::Number}};
    set.features.push_back({Kind::Line, "road", {{0, 0}, {10, 0}, {10, 10}}, {"3.5"}});
    set.features.push_back({Kind::Polygon, "parcel", {{20, 20}, {30, 20}, {30, 30}}, {""}});
    return set;
}

struct EditCase {
    const char* what;
    std::function<bool(FeatureModel&)> edit;
    std::function<void(FeatureSet&)> expected; // applied to the sample
};

} // namespace

// Every edit changes the set as expected, is undone to the sample exactly,
// and redone to the same result; the model says it was modified.
TEST(FeatureModel, EveryEditIsOneStepUndoneAndRedone)
{
    const EditCase cases[] = {
        {"add a line", [](FeatureModel& m) { return m.AddFeature(Kind::Line, {5, 5}, "river") == 2; },
         [](FeatureSet& s) { s.features.push_back({Kind::Line, "river", {{5, 5}}, {""}}); }},
        {"append a vertex", [](FeatureModel& m) { return m.AddVertex(0, {0, 20}); },
         [](FeatureSet& s) { s.features[0].vertices.push_back({0, 20}); }},
        {"insert a vertex", [](FeatureModel& m) { return m.InsertVertex(1, 1, {25, 15}); },
         [](FeatureSet& s) { s.features[1].vertices.insert(s.features[1].vertices.begin() + 1, {25, 15}); }},
        {"move a vertex", [](FeatureModel& m) { return m.MoveVertex(0, 2, {12, 11}); },
         [](FeatureSet& s) { s.features[0].vertices[2] = {12, 11}; }},
        {"delete a vertex", [](FeatureModel& m) { return m.DeleteVertex(0, 0); },
         [](FeatureSet& s) { s.features[0].vertices.erase(s.features[0].vertices.begin()); }},
        {"remove a feature", [](FeatureModel& m) { return m.RemoveFeature(0); },
         [](FeatureSet& s) { s.features.erase(s.features.begin()); }},
        {"rename a feature", [](FeatureModel& m) { return m.SetName(1, "lot 12"); },
         [](FeatureSet& s) { s.features[1].name = "lot 12"; }},
        {"set a number", [](FeatureModel& m) { return m.SetValue(1, 0, "-1.25e2"); },
         [](FeatureSet& s) { s.features[1].values[0] = "-1.25e2"; }},
        {"add a column", [](FeatureModel& m) { return m.AddColumn({"owner", ColumnType::Text}); },
         [](FeatureSet& s) {
             s.columns.push_back({"owner", ColumnType::Text});
             for (Feature& f : s.features)
                 f.values.append("");
         }},
        {"remove a column", [](FeatureModel& m) { return m.RemoveColumn(0); },
         [](FeatureSet& s) {
             s.columns.clear();
             for (Feature& f : s.features)
                 f.values.clear();
         }},
        {"rename a column", [](FeatureModel& m) { return m.RenameColumn(0, "lanes"); },
         [](FeatureSet& s) { s.columns[0].name = "lanes"; }},
        {"make a column text", [](FeatureModel& m) { return m.SetColumnType(0, ColumnType::Text); },
         [](FeatureSet& s) { s.columns[0].type = ColumnType::Text; }},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.what);
        FeatureModel model;
        model.Load(sample());
        EXPECT_FALSE(model.Modified());
        ASSERT_TRUE(c.edit(model));
        FeatureSet expected = sample();
        c.expected(expected);
        EXPECT_EQ(model.Set(), expected);
        EXPECT_TRUE(model.Modified());
        ASSERT_TRUE(model.Undo());
        EXPECT_EQ(model.Set(), sample());
        EXPECT_FALSE(model.Modified());
        EXPECT_FALSE(model.Undo());
        ASSERT_TRUE(model.Redo());
        EXPECT_EQ(model.Set(), expected);
        EXPECT_FALSE(model.Redo());
    }
}

// Edits that cannot apply change nothing and leave no step to undo.
TEST(FeatureModel, RefusedEditsLeaveNoStep)
{
    const FeatureSet point{{}, {{Kind::Point, "well", {{1, 1}}, {}}}};
    const FeatureSet note{{{"note", ColumnType::Text}}, {{Kind::Line, "", {{0, 0}, {1, 1}}, {"bridge"}}}};
    const struct {
        const char* what;
        FeatureSet start;
        std::function<bool(FeatureModel&)> edit;
    } cases[] = {
        {"vertex of no feature", sample(), [](FeatureModel& m) { return m.AddVertex(2, {1, 1}); }},
        {"negative feature", sample(), [](FeatureModel& m) { return m.MoveVertex(-1, 0, {1, 1}); }},
        {"insert past the end", sample(), [](FeatureModel& m) { return m.InsertVertex(0, 4, {1, 1}); }},
        {"move no vertex", sample(), [](FeatureModel& m) { return m.MoveVertex(0, 3, {1, 1}); }},
        {"move to where it is", sample(), [](FeatureModel& m) { return m.MoveVertex(0, 0, {0, 0}); }},
        {"delete no vertex", sample(), [](FeatureModel& m) { return m.DeleteVertex(1, -1); }},
        {"second vertex of a point", point, [](FeatureModel& m) { return m.AddVertex(0, {2, 2}); }},
        {"text in a number column", sample(), [](FeatureModel& m) { return m.SetValue(0, 0, "wide"); }},
        {"number with a comma", sample(), [](FeatureModel& m) { return m.SetValue(0, 0, "3,5"); }},
        {"value of no column", sample(), [](FeatureModel& m) { return m.SetValue(0, 1, "x"); }},
        {"column named as another", sample(),
         [](FeatureModel& m) { return m.AddColumn({"WIDTH", ColumnType::Text}); }},
        {"column without a name", sample(), [](FeatureModel& m) { return m.AddColumn({"  ", ColumnType::Text}); }},
        {"column named as the name", sample(), [](FeatureModel& m) { return m.AddColumn({"Name", ColumnType::Text}); }},
        {"number type over text", note, [](FeatureModel& m) { return m.SetColumnType(0, ColumnType::Number); }},
        {"same name again", sample(), [](FeatureModel& m) { return m.SetName(0, "road"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FeatureModel model;
        model.Load(c.start);
        EXPECT_FALSE(c.edit(model));
        EXPECT_EQ(model.Set(), c.start);
        EXPECT_FALSE(model.CanUndo());
        EXPECT_FALSE(model.Modified());
    }
}

TEST(FeatureModel, ASequenceOfEditsUndoesInOrder)
{
    FeatureModel model;
    const int line = model.AddFeature(Kind::Line, {1, 1});
    model.AddVertex(line, {2, 2});
    model.AddVertex(line, {3, 1});
    model.MoveVertex(line, 1, {2, 3});
    const FeatureSet drawn = model.Set();
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(model.Undo());
    EXPECT_TRUE(model.Features().empty());
    while (model.Redo()) {
    }
    EXPECT_EQ(model.Set(), drawn);

    const int point = model.AddFeature(Kind::Point, {9, 9});
    ASSERT_TRUE(model.DeleteVertex(point, 0));
    EXPECT_EQ(model.Set(), drawn);
    ASSERT_TRUE(model.Undo());
    EXPECT_EQ(model.Features().size(), 2u);

    ASSERT_TRUE(model.Undo()); // the point is gone again
    model.MarkSaved();
    ASSERT_TRUE(model.Undo());
    EXPECT_TRUE(model.Modified());
    ASSERT_TRUE(model.SetName(0, "track")); // forgets the undone step and the saved state
    EXPECT_FALSE(model.CanRedo());
    EXPECT_TRUE(model.Modified());
    ASSERT_TRUE(model.Undo());
    EXPECT_TRUE(model.Modified());
}

TEST(FeatureModel, SnapsToTheNearestVertexWithinTolerance)
{
    const FeatureSet set = sample();
    struct Case {
        QPointF at;
        double tolerance;
        int skip;
        std::optional<features::VertexRef> expected;
    } cases[] = {
        {{10.5, 0.5}, 1, -1, features::VertexRef{0, 1}},
        {{11, 0}, 1, -1, features::VertexRef{0, 1}},       // on the tolerance
        {{11.01, 0}, 1, -1, std::nullopt},                  // just beyond it
        {{29.2, 20.1}, 3, -1, features::VertexRef{1, 1}},  // the nearer of two within reach
        {{10.5, 0.5}, 1, 0, std::nullopt},                  // the feature being drawn is skipped
        {{50, 50}, 5, -1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x() << "," << c.at.y());
        EXPECT_EQ(features::NearestVertex(set, c.at, c.tolerance, c.skip), c.expected);
    }
}

// sample(): the line (0,0)-(10,0)-(10,10), the polygon (20,20)-(30,20)-(30,30).
TEST(FeatureModel, FindsTheEdgeAVertexIsInsertedOn)
{
    const FeatureSet set = sample();
    const struct {
        QPointF at;
        double tolerance;
        std::optional<features::VertexRef> expected;
    } cases[] = {
        {{5, 0.5}, 1, features::VertexRef{0, 1}},
        {{10.5, 5}, 1, features::VertexRef{0, 2}},
        {{25, 25.5}, 1, features::VertexRef{1, 3}},   // the polygon's closing edge
        {{-1, 0}, 1, features::VertexRef{0, 1}},      // beyond an end: measured to the end
        {{-1.5, 0}, 1, std::nullopt},
        {{5, 5}, 1, std::nullopt},                     // the line's open side is no edge
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x() << "," << c.at.y());
        EXPECT_EQ(features::NearestEdge(set, c.at, c.tolerance), c.expected);
    }
}
