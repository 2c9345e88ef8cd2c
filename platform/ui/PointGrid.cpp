#include "PointGrid.h"

#include "MouseCodes.h"
#include "Twips.h"

#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>

#include <algorithm>

namespace platform {

namespace {

QTableWidgetItem* textItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

PointGrid::PointGrid(QWidget* parent)
    : QTableWidget(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setCornerButtonEnabled(false);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows as tall as a line of text, as in a flex grid.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The fixed row and column are drawn by the headers: a press there is
    // a press on the grid as well.
    viewport()->installEventFilter(this);
    horizontalHeader()->viewport()->installEventFilter(this);
    verticalHeader()->viewport()->installEventFilter(this);

    connect(this, &QTableWidget::currentCellChanged, this,
            [this](int row, int col, int, int) { syncCurrentFromView(row, col); });
    // A left click on a row's label makes that row current, showing its
    // first cell when the label column itself was current.
    connect(verticalHeader(), &QHeaderView::sectionPressed, this, [this](int section) {
        m_col = std::max(m_col, 1);
        SetRow(section + 1);
    });
    SetRows(2);
    SetCols(2);
}

int PointGrid::Rows() const { return rowCount() + 1; }
int PointGrid::Cols() const { return columnCount() + 1; }

void PointGrid::SetRows(int rows)
{
    if (rows < 1)
        return;
    const int old = rowCount();
    setRowCount(rows - 1);
    for (int r = old; r < rows - 1; ++r)
        setVerticalHeaderItem(r, textItem(QString()));
    if (m_row >= rows)
        m_row = rows - 1;
}

void PointGrid::SetCols(int cols)
{
    if (cols < 1)
        return;
    const int old = columnCount();
    setColumnCount(cols - 1);
    for (int c = old; c < cols - 1; ++c)
        setHorizontalHeaderItem(c, textItem(QString()));
    if (m_col >= cols)
        m_col = cols - 1;
}

void PointGrid::SetRow(int row)
{
    if (row < 0 || row >= Rows())
        return;
    m_row = row;
    showCurrent();
}

void PointGrid::SetCol(int col)
{
    if (col < 0 || col >= Cols())
        return;
    m_col = col;
    showCurrent();
}

// The view's current index follows (Row, Col) when it is a scrolling
// cell; a fixed row or column leaves the view without a current cell.
void PointGrid::showCurrent()
{
    m_syncing = true;
    if (m_row >= 1 && m_col >= 1)
        setCurrentCell(m_row - 1, m_col - 1);
    else
        setCurrentIndex(QModelIndex());
    m_syncing = false;
}

void PointGrid::syncCurrentFromView(int row, int col)
{
    if (m_syncing || row < 0 || col < 0)
        return;
    m_row = row + 1;
    m_col = col + 1;
}

QString PointGrid::TextMatrix(int row, int col) const
{
    if (row < 0 || col < 0 || row >= Rows() || col >= Cols())
        return QString();
    if (row == 0 && col == 0)
        return m_corner;
    const QTableWidgetItem* it = row == 0 ? horizontalHeaderItem(col - 1)
        : col == 0                        ? verticalHeaderItem(row - 1)
                                          : item(row - 1, col - 1);
    return it ? it->text() : QString();
}

bool PointGrid::SetTextMatrix(int row, int col, const QString& text)
{
    if (row < 0 || col < 0 || row >= Rows() || col >= Cols())
        return false;
    if (row == 0 && col == 0) {
        m_corner = text;
        return true;
    }
    QTableWidgetItem* it = row == 0 ? horizontalHeaderItem(col - 1)
        : col == 0                  ? verticalHeaderItem(row - 1)
                                    : item(row - 1, col - 1);
    if (it) {
        it->setText(text);
        return true;
    }
    if (row == 0)
        setHorizontalHeaderItem(col - 1, textItem(text));
    else if (col == 0)
        setVerticalHeaderItem(row - 1, textItem(text));
    else
        setItem(row - 1, col - 1, textItem(text));
    return true;
}

int PointGrid::ColWidth(int col) const
{
    if (col < 0 || col >= Cols())
        return 0;
    const int pixels = col == 0 ? verticalHeader()->width() : columnWidth(col - 1);
    return int(pixelsToTwipsX(pixels) + 0.5);
}

void PointGrid::SetColWidth(int col, int twips)
{
    if (col < 0 || col >= Cols() || twips < 0)
        return;
    const int pixels = twipsToPixelsX(twips);
    if (col == 0)
        verticalHeader()->setFixedWidth(pixels);
    else
        setColumnWidth(col - 1, pixels);
}

bool PointGrid::RemoveItem(int row)
{
    if (row < 1 || row >= Rows())
        return false;
    m_syncing = true;
    removeRow(row - 1);
    m_syncing = false;
    if (m_row >= Rows())
        m_row = Rows() - 1;
    showCurrent();
    return true;
}

void PointGrid::AddItem()
{
    SetRows(Rows() + 1);
}

QString PointGrid::ToCommaText() const
{
    QString out;
    for (int r = 0; r < Rows(); ++r) {
        for (int c = 0; c < Cols(); ++c) {
            if (c > 0)
                out += QLatin1Char(',');
            out += TextMatrix(r, c);
        }
        out += QStringLiteral("\r\n");
    }
    return out;
}

bool PointGrid::eventFilter(QObject* watched, QEvent* event)
{
    const bool onGrid = watched == viewport() || watched == horizontalHeader()->viewport()
        || watched == verticalHeader()->viewport();
    if (onGrid && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Positions are measured in the cells' area, also for the headers.
        const QPointF p = viewport()->mapFromGlobal(mouse->globalPosition());
        emit mouseDown(mouseButtonCode(mouse->button()), shiftCode(mouse->modifiers()),
                       pixelsToTwipsX(p.x()), pixelsToTwipsY(p.y()));
        // Only the left button chooses the current cell.
        if (mouse->button() != Qt::LeftButton)
            return true;
    }
    return QTableWidget::eventFilter(watched, event);
}

} // namespace platform
