// Launchers of the reference-data dialogs from the main dialog. Each runs
// its dialog on the engine's own catalogue accessor, then brings the engine
// and the display up to date: the engine sees the stored catalogue only
// after a reload.
#include "converter/core/CConverterDlg.h"
#include "converter/dialogs/CNumEdit.h"
#include "converter/dialogs/CPivotDlg.h"
#include "converter/dialogs/CProjectionsDlg.h"
#include "converter/dialogs/CSystemesDlg.h"
#include "platform/ui/ModalRun.h"

void CConverterDlg::OnSystemesButton()
{
    CSystemesDlg dialog(&m_engine.m_registry, &m_engine, this);
    platform::runModal(dialog);
    if (dialog.IsModified())
        ReloadCatalogue();
}

void CConverterDlg::OnProjectionsButton()
{
    CProjectionsDlg dialog(&m_engine.m_registry, this);
    platform::runModal(dialog);
    if (dialog.IsModified())
        ReloadCatalogue();
}

void CConverterDlg::OnPivotButton()
{
    CPivotDlg dialog(&m_engine.m_registry, this);
    platform::runModal(dialog);
    if (dialog.ParisChanged()) {
        m_sourceValue1->clear();
        m_sourceValue2->clear();
        const QByteArray paris = dialog.ParisText().toUtf8();
        m_engine.SetParis(m_engine.atofDeg(paris.constData(), 0));
        // A pivot changed in the same run must reach the engine too, or it
        // would go on converting with the transformations of the old pivot.
        if (dialog.PivotChanged())
            ReloadCatalogue();
        Recompute();
    } else if (dialog.PivotChanged()) {
        ReloadCatalogue();
    }
}
