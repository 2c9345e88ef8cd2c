#pragma once
// The point table: the captured points, numbered 1, 2, ... in capture
// order, and the texts of the table the window shows and the XY file
// holds. Row 0 of the table is its header and row n holds point n; the
// columns are the point's label, its X hemisphere letter, X, its Y letter
// and Y.
//
// A point is kept as where it was taken on the image and as its map
// coordinates unrounded; the map model writes its texts, letters and
// rounded coordinates for the coordinate type and calibration in force,
// and writes them again when either changes.
//
// The table also knows whether its points have changed since they were
// last saved, so that they are not dropped unsaved.
#include "digitize/core/Calibration.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

class PointTable : public QObject {
    Q_OBJECT
public:
    // The most points the table holds, and its rows: the header row and one
    // row per point.
    static constexpr int kMaxPoints = 249;
    static constexpr int kRows = kMaxPoints + 1;

    // The columns, left to right, and their widths in twips. The XY file
    // holds the first ColumnCount; a map in a grid system shows two more,
    // the point's WGS84 longitude and latitude, which no file keeps: they
    // follow from the coordinates and the system.
    enum Column { LabelColumn, XLetterColumn, XColumn, YLetterColumn, YColumn, ColumnCount };
    enum Wgs84Column { LongitudeColumn = ColumnCount, LatitudeColumn, ShownColumnCount };
    static constexpr int kColumnWidths[ShownColumnCount] = {700, 500, 1200, 500, 1200, 1400, 1400};
    // WGS84 degrees are shown to this many decimals (about a millimetre).
    static constexpr int kWgs84Decimals = 8;

    struct Point {
        QPointF position;         // where it was taken on the map image, in image
                                  // pixels: (0.5, 0.5) is the top-left pixel's centre
        bool hasPosition = false; // false for points read back without one
        double x = 0, y = 0;      // map coordinates rounded as the type shows them
        double exactX = 0, exactY = 0; // map coordinates unrounded
        QString xLetter, yLetter; // "E" or "W", "N" or "S"
        QString xText, yText;     // the coordinates as the table shows them
        bool hasWgs84 = false;    // the map has a system, which gave these
        double longitude = 0, latitude = 0; // WGS84 degrees
    };

    // Gives the WGS84 degrees of map coordinates (x, y); false for none.
    using Wgs84Of = std::function<bool(double x, double y, double* longitude, double* latitude)>;

    // The point of a capture: its coordinates and the texts written from them.
    static Point FromCapture(const calibration::CapturedPoint& captured, const QString& xLetter,
                             const QString& yLetter, QPointF position);

    // A point given by its texts in the given coordinate type; its
    // coordinates are what the texts state (Degre2Decimal of DMS texts, the
    // leading number otherwise). A null position means none is known.
    static Point MakePoint(calibration::CoordinateType type, const QString& xLetter, const QString& xText,
                           const QString& yLetter, const QString& yText, QPointF position = QPointF());

    // Label of point n: "Pt 7".
    static QString PointLabel(int n);

    explicit PointTable(QObject* parent = nullptr);

    int Count() const;
    // The number the next point receives (the window's Point_Number).
    int NextNumber() const;
    bool IsFull() const;
    // Whether row r holds a point.
    bool HoldsPoint(int row) const;
    // Point n, for 1 <= n <= Count().
    const Point& At(int n) const;

    // Adds the point as number NextNumber(); false, and nothing added, when
    // the table is full.
    bool Append(const Point& point);
    // Removes point n; the points after it move up one number. False when
    // there is no point n.
    bool Remove(int n);
    // Puts a point back as number n (1 <= n <= Count() + 1); the points from
    // n on move down one number. False when n is out of range or the table
    // is full.
    bool Insert(int n, const Point& point);
    // Every point, in order, and the table made of a given list (at most
    // kMaxPoints): what undo keeps of a cleared table and puts back.
    const QList<Point>& Points() const { return m_points; }
    void Replace(const QList<Point>& points);
    // The same points written again (their coordinates, texts, letters or
    // WGS84 recomputed): points that moved, or changed hemisphere, count
    // as changed; texts written in another type alone do not.
    void Rewrite(const QList<Point>& points);
    // Removes every point: the table of a map that is no longer open.
    void Clear();

    // Whether there are points that changed since MarkSaved (or since the
    // table was cleared).
    bool HasUnsavedPoints() const;
    // The points as they are now are saved.
    void MarkSaved();

    // Every point's WGS84 degrees anew, after the map's system changed (an
    // empty function: the map has none). The points themselves, and what
    // is saved of them, stay as they are.
    void SetWgs84(const Wgs84Of& wgs84Of);
    // The WGS84 (longitude, latitude) of the points that have them, with
    // their numbers.
    struct Wgs84Point {
        int number = 0;
        double longitude = 0, latitude = 0;
    };
    std::vector<Wgs84Point> Wgs84Points() const;

    // Map coordinates of points 1 to Count(), in order.
    std::vector<std::pair<double, double>> Coordinates() const;

    // Text of a cell: the header in row 0, point n in row n, and "" below
    // the points or outside the columns (the WGS84 columns included).
    QString CellText(int row, int column) const;
    // The header row, then one row per point, each as its cells' texts.
    QList<QStringList> RowTexts() const;

signals:
    // Rows first to last (table rows) show other texts now.
    void rowsChanged(int first, int last);

private:
    QList<Point> m_points;
    bool m_changedSinceSave = false;
};
