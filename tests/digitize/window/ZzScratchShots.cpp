#include "digitize/workspace/Form1.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/MessageBox.h"
#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>
#include <QTabWidget>
#include <QApplication>
#include <QScrollBar>
TEST(ZzScratch, Shots)
{
    QImage img(1600, 1200, QImage::Format_RGB32);
    img.fill(QColor(230, 220, 180));
    QPainter p(&img);
    p.setPen(Qt::blue);
    for (int i = 0; i < 1600; i += 100) p.drawLine(i, 0, i, 1200);
    for (int j = 0; j < 1200; j += 100) p.drawLine(0, j, 1600, j);
    p.end();
    img.save("/tmp/revdig-shots/map.jpg");
    platform::setMessageScript([](const platform::MessageRequest&) { return platform::MessageAnswer::Ok; });
    Form1 f;
    f.App_Path = QStringLiteral(MAPTOOLS_BIN_DIR);
    f.Form_Load("/tmp/revdig-shots/map.jpg");
    for (int i = 0; i < 5; ++i) f.Picture1_MouseDown(1, 0, 1500 + i * 900, 1500 + i * 600);
    f.VScroll1->setValue(20);
    QApplication::processEvents();
    f.grab().save("/tmp/revdig-shots/map-tab.png");
    f.SSTab1->setCurrentIndex(1);
    QApplication::processEvents();
    f.grab().save("/tmp/revdig-shots/params-tab.png");
    f.SSTab1->setCurrentIndex(2);
    QApplication::processEvents();
    f.grab().save("/tmp/revdig-shots/infos-tab.png");
    platform::setMessageScript({});
}
