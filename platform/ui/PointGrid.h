#pragma once
// A grid of Rows x Cols text cells whose row 0 and column 0 are fixed
// headers, addressed the way a flex grid is: the current cell (Row, Col),
// the text of any cell through TextMatrix, column widths in twips, removal
// of a row. Row 0 is drawn as the horizontal header and column 0 as the
// vertical header, so both stay in view while the cells scroll.
#include <QString>
#include <QTableWidget>

class QIODevice;

namespace platform {

class PointGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit PointGrid(QWidget* parent = nullptr);

    // Size of the grid, fixed row and column included.
    int Rows() const;
    void SetRows(int rows);
    int Cols() const;
    void SetCols(int cols);

    // Current cell. Row 0 or column 0 may be current (set by code); a click
    // with the left button on a cell makes it current.
    int Row() const { return m_row; }
    void SetRow(int row);
    int Col() const { return m_col; }
    void SetCol(int col);

    // Text of the current cell.
    QString Text() const { return TextMatrix(m_row, m_col); }
    void SetText(const QString& text) { SetTextMatrix(m_row, m_col, text); }

    // Text of any cell; outside the grid reads "" and writes nothing.
    QString TextMatrix(int row, int col) const;
    bool SetTextMatrix(int row, int col, const QString& text);

    // Column width in twips.
    int ColWidth(int col) const;
    void SetColWidth(int col, int twips);

    // Removes a row that is not the fixed one; the rows below move up.
    bool RemoveItem(int row);
    // Appends an empty row at the bottom.
    void AddItem();

    // The grid as comma-separated text, one line per row, header row and
    // label column included, lines ended by CR LF. Cells are written as they
    // are (no quoting).
    QString ToCommaText() const;

signals:
    // A mouse button pressed on the grid, its fixed row and column
    // included: button 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl,
    // 4 Alt; position in twips from the top left of the scrolling cells. A
    // press with any button but the left one does not move the current cell.
    void mouseDown(int button, int shift, double xTwips, double yTwips);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void syncCurrentFromView(int row, int col);
    void showCurrent();

    int m_row = 0;
    int m_col = 0;
    QString m_corner; // text of cell (0, 0)
    bool m_syncing = false;
};

} // namespace platform
