#pragma once
// Limits the length of what the user types or pastes into a line edit,
// while text set by the program is kept whole. (QLineEdit's own maximum
// length also cuts text set by the program, which would cut the decimals of
// a large value shown with eight decimals.)
#include <QObject>

class QLineEdit;

class TypedTextLimit : public QObject {
    Q_OBJECT
public:
    // Installs itself on field; owned by field.
    TypedTextLimit(QLineEdit* field, int limit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_field;
    int m_limit;
};
