// The points of a map come back with it, and points not yet saved are
// never dropped without a question: Quit, closing the window and opening
// another map (by the chooser or by a drop) all ask, and Cancel stays.
#include "digitize/window/Form1.h"

#include "platform/ui/FileChooser.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"

#include "digitize/QtPrinting.h"

#include <gtest/gtest.h>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using platform::MessageAnswer;
using platform::MessageButtons;

namespace {

class SavedPointsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QImage map(400, 300, QImage::Format_RGB32);
        map.fill(Qt::white);
        ASSERT_TRUE(map.save(mapPath));
        ASSERT_TRUE(map.save(otherPath));
        platform::setMessageScript([this](const platform::MessageRequest& r) {
            if (r.buttons == MessageButtons::Ok)
                return MessageAnswer::Ok;
            questions << r;
            return r.buttons == MessageButtons::YesNoCancel ? answer : MessageAnswer::No;
        });
    }
    void TearDown() override { platform::setMessageScript({}); }

    // A window on the map, metres from (10000, 30000) to (15000, 25000),
    // with points clicked at these pixels.
    std::unique_ptr<Form1> window(const QList<QPoint>& clicks)
    {
        auto form = std::make_unique<Form1>();
        form->show();
        form->OpenMap(mapPath);
        const Form1::Controls& ui = form->controls();
        ui.SSTab1->setCurrentIndex(0);
        for (const QPoint& p : clicks)
            QTest::mouseClick(ui.Picture1, Qt::LeftButton, {}, p);
        return form;
    }

    static QStringList rows(const Form1& form)
    {
        QStringList texts;
        for (const QStringList& row : form.points().RowTexts())
            texts << row.join('|');
        return texts;
    }

    static QList<QPointF> markPixels(const Form1& form)
    {
        QList<QPointF> pixels;
        for (const MapPicture::PointMark& m : form.controls().Picture1->pointMarks())
            pixels << m.centreTwips / platform::twipsPerPixelX() - QPointF(0.5, 0.5); // the pixel clicked
        return pixels;
    }

    static void drop(Form1& form, const QString& path)
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&form, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&form, &dropped);
    }

    QTemporaryDir dir;
    const QString mapPath = dir.filePath("map.png");
    const QString otherPath = dir.filePath("other.png");
    QList<platform::MessageRequest> questions;
    MessageAnswer answer = MessageAnswer::Yes;
};

TEST_F(SavedPointsTest, AReopenedMapShowsItsPointsWhereTheyWereClicked)
{
    QStringList saved;
    {
        auto form = window({{100, 150}, {300, 75}, {20, 280}});
        form->Remove_Point(300 * 15, 75 * 15);
        form->Command3_Click();
        saved = rows(*form);
        ASSERT_EQ(saved.size(), 3);
        EXPECT_FALSE(form->points().HasUnsavedPoints());
    }
    EXPECT_EQ(QFile::exists(dir.filePath("map.positions")), true);

    auto form = window({});
    EXPECT_EQ(rows(*form), saved);
    EXPECT_EQ(markPixels(*form), (QList<QPointF>{{100, 150}, {20, 280}}));
    EXPECT_FALSE(form->points().HasUnsavedPoints()) << "nothing to save yet";
    EXPECT_TRUE(form->controls().Command3->isEnabled());
    // The restored points are points like any other: removal finds them.
    QTest::mouseClick(form->controls().Picture1, Qt::RightButton, {}, QPoint(21, 279));
    EXPECT_EQ(markPixels(*form), (QList<QPointF>{{100, 150}}));
    EXPECT_TRUE(questions.isEmpty());
}

TEST_F(SavedPointsTest, FilesWithoutPositionsBringTheRowsBackWithoutMarks)
{
    const QByteArray xy = "\r\n,, X coord,, Y coord\r\nPt 1,E,10500,N,29000\r\nPt 2,E,\"14,000\",N,26000\r\n";
    // A point with its position is placed by the map's calibration (pixel
    // 10.5 of the default edges is X 10131); one without keeps the file's
    // coordinates. The quoted cell is one cell: 14, and Y in its place.
    struct Case {
        const char* name;
        const char* positions; // nullptr: no positions file
        QList<QPointF> marks;
        double x1;
    } const cases[] = {
        {"written before positions were kept", nullptr, {}, 10500},
        {"one line short", "10 20\r\n", {}, 10500},
        {"a line that is no position", "10.5 20.5\r\n-\r\n", {{10, 20}}, 10131},
        {"a position a point", "10.5 20.5\r\n31 40.75\r\n", {{10, 20}, {30.5, 40.25}}, 10131},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(dir.filePath("map.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(xy);
        file.close();
        QFile::remove(dir.filePath("map.positions"));
        if (c.positions) {
            QFile positions(dir.filePath("map.positions"));
            ASSERT_TRUE(positions.open(QIODevice::WriteOnly));
            positions.write(c.positions);
        }
        auto form = window({});
        ASSERT_EQ(form->points().Count(), 2);
        EXPECT_EQ(form->points().At(2).xText, c.marks.size() == 2 ? "10387" : "14");
        EXPECT_EQ(form->points().At(2).yText, c.marks.size() == 2 ? "29320" : "26000");
        EXPECT_EQ(form->points().At(1).x, c.x1);
        EXPECT_EQ(markPixels(*form), c.marks);
    }
}

TEST_F(SavedPointsTest, UnsavedPointsAreOfferedOnQuitCloseAndAnotherMap)
{
    struct Case {
        const char* name;
        MessageAnswer answer;
        bool saved;
        bool stays; // the window stays open, or the map with its points
    } const cases[] = {
        {"Cancel", MessageAnswer::Cancel, false, true},
        {"No", MessageAnswer::No, false, false},
        {"Yes", MessageAnswer::Yes, true, false},
    };
    const std::function<void(Form1&)> ways[] = {
        [](Form1& f) { f.Command5_Click(); },
        [](Form1& f) { f.close(); },
        [this](Form1& f) { f.OpenMap(otherPath); },
        [this](Form1& f) { drop(f, otherPath); },
    };
    int way = 0;
    for (const auto& leave : ways) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " in way " + std::to_string(way));
            QFile::remove(dir.filePath("map.txt"));
            QFile::remove(dir.filePath("map.positions"));
            answer = c.answer;
            questions.clear();
            auto form = window({{100, 150}});
            leave(*form);
            ASSERT_EQ(questions.size(), 1);
            EXPECT_EQ(questions[0].buttons, MessageButtons::YesNoCancel);
            EXPECT_TRUE(questions[0].text.contains("map.png")) << questions[0].text.toStdString();
            EXPECT_EQ(QFile::exists(dir.filePath("map.txt")), c.saved);
            if (way < 2)
                EXPECT_EQ(form->isVisible(), c.stays);
            else
                EXPECT_EQ(form->controls().Text1->text(), c.stays ? mapPath : otherPath);
            EXPECT_EQ(form->points().Count(), c.stays || way < 2 ? 1 : 0);
        }
        ++way;
    }

    // Saved points close without a question.
    questions.clear();
    auto form = window({{100, 150}});
    form->Command3_Click();
    form->close();
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_FALSE(form->isVisible());
}

TEST_F(SavedPointsTest, ADroppedImageOpensLikeAChosenOne)
{
    auto form = window({});
    drop(*form, otherPath);
    EXPECT_EQ(form->controls().Text1->text(), otherPath);
    EXPECT_EQ(form->controls().Text6->text(), dir.filePath("other.txt"));
    EXPECT_EQ(form->controls().Picture1->image().size(), QSize(400, 300));

    // Several files, or none that is local, are refused at the door.
    QMimeData two;
    two.setUrls({QUrl::fromLocalFile(mapPath), QUrl::fromLocalFile(otherPath)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &two, Qt::LeftButton, {});
    QCoreApplication::sendEvent(form.get(), &enter);
    EXPECT_FALSE(enter.isAccepted());
}

} // namespace
