#pragma once
// A read-only rich text box: shows an RTF file, or any other text file as
// plain text.
#include <QString>
#include <QTextEdit>

namespace platform {

class RichTextBox : public QTextEdit {
    Q_OBJECT
public:
    explicit RichTextBox(QWidget* parent = nullptr);

    // Loads the file: RTF is rendered, anything else shows as plain text.
    // A file that cannot be read leaves the box as it was and returns false.
    bool LoadFile(const QString& path);
};

} // namespace platform
