#pragma once
// Undo and redo of what changes the point table: a capture, a removal (on
// the map or in the table) and the clearing of the table. Every change goes
// through here, which applies it and keeps what undoing it needs: the point
// and its number, or the whole table for a clearing. The window's marks are
// drawn from the table, so they come and go with its rows.
#include "digitize/core/PointTable.h"

#include <QList>

#include <deque>

class PointHistory {
public:
    // Steps kept; the oldest go first.
    static constexpr int kDepth = 1000;

    explicit PointHistory(PointTable& table);

    // The changes; each is false, and nothing kept, when the table refused it.
    bool Capture(const PointTable::Point& point);
    bool Remove(int n);
    bool ClearAll();

    bool CanUndo() const;
    bool CanRedo() const;
    // False when there is nothing to undo (redo).
    bool Undo();
    bool Redo();
    int UndoCount() const { return int(m_done.size()); }

    // Forgets every step: the table now belongs to another map.
    void Forget();

private:
    enum class Kind { Capture, Remove, Clear };
    struct Step {
        Kind kind;
        int number = 0;             // the point's number, for one point
        QList<PointTable::Point> points; // the point, or the cleared table
    };
    bool apply(const Step& step);
    bool revert(const Step& step);
    void record(Step step);

    PointTable& m_table;
    std::deque<Step> m_done;
    std::deque<Step> m_undone;
};
