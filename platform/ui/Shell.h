#pragma once
// Shell "open": a document, a URL or a program, through the desktop's
// handlers. Returns whether the launch succeeded; nothing waits for the
// launched program.
#include <QString>

#include <functional>

class QWidget;

namespace platform {

struct ShellRequest {
    QString target;     // document path, URL (mailto:, http:), program path, or kTextEditor
    QString parameters; // parameter text passed to a program (one argument when not empty)
    QString directory;  // working directory, empty: unchanged
};

// Target naming the desktop's default application for plain text, the
// counterpart of a system text editor.
extern const QString kTextEditor;

bool shellOpen(QWidget* owner, const ShellRequest& request);

using ShellScript = std::function<bool(const ShellRequest&)>;
// Set a script to answer every launch without starting anything; empty restores.
void setShellScript(ShellScript script);

} // namespace platform
