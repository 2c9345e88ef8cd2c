#pragma once
// The map picture: shows the map image at its own size (the widget takes
// the image's size), keeps the marks drawn on it so that they survive
// scrolling and repaints, and reports mouse events in twips.
#include <QColor>
#include <QImage>
#include <QPointF>
#include <QString>
#include <QVector>
#include <QWidget>

class MapPicture : public QWidget {
    Q_OBJECT
public:
    struct Mark {
        QPointF centreTwips;
        double radiusTwips = 0;
        QColor color;
    };

    explicit MapPicture(QWidget* parent = nullptr);

    // Loads the image and takes its size; the marks are cleared. On failure
    // the picture is emptied, reason (when given) says why, and false is
    // returned.
    bool LoadImage(const QString& path, QString* reason = nullptr);
    // Shows an image already in memory (same rules as LoadImage).
    void SetImage(QImage image);
    const QImage& image() const { return m_image; }
    // Empties the picture: no image, no marks, size 0 x 0.
    void Clear();

    // A filled circle, outline and fill in the colour.
    void DrawCircle(double xTwips, double yTwips, double radiusTwips, QColor color);
    const QVector<Mark>& marks() const { return m_marks; }

    double WidthTwips() const;
    double HeightTwips() const;
    // Position of the top-left corner inside the parent, in twips.
    double LeftTwips() const;
    double TopTwips() const;
    void SetLeftTwips(double left);
    void SetTopTwips(double top);

signals:
    // button 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt;
    // position inside the picture in twips.
    void mouseDown(int button, int shift, double xTwips, double yTwips);
    void mouseMove(int button, int shift, double xTwips, double yTwips);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QRect markRectPixels(const Mark& mark) const;

    QImage m_image;
    QVector<Mark> m_marks;
};
