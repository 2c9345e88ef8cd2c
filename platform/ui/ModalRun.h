#pragma once
// Modal runs of dialogs. Every dialog that a handler runs modally goes
// through runModal, so a test can drive the dialog itself (fill its fields,
// click its buttons) from a script and return its result, without blocking.
#include <functional>

class QDialog;

namespace platform {

// Runs the dialog modally and returns its result (QDialog::Accepted or
// QDialog::Rejected), or the script's answer while a script is set.
int runModal(QDialog& dialog);

using ModalScript = std::function<int(QDialog&)>;
// Set a script to run every modal dialog in place of exec(); the script gets
// the dialog, already built and initialised, and returns the result. An
// empty script restores real modal runs.
void setModalScript(ModalScript script);

} // namespace platform
