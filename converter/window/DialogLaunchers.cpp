// Launchers of the reference-data dialogs from the main dialog. Each runs
// its dialog on the engine's own catalogue accessor, then brings the engine
// and the display up to date: the engine sees the stored catalogue only
// after a reload.
#include "CConverterDlg.h"
#include "converter/dialogs/CPivotDlg.h"
#include "converter/dialogs/CatalogueTransfer.h"
#include "converter/dialogs/CProjectionsDlg.h"
#include "converter/dialogs/CSystemesDlg.h"
#include "platform/ui/ModalRun.h"

void CConverterDlg::OnSystemesButton()
{
    CSystemesDlg dialog(&Engine().m_registry, &Engine(), this);
    platform::runModal(dialog);
    if (dialog.IsModified())
        ReloadCatalogue();
}

void CConverterDlg::OnProjectionsButton()
{
    CProjectionsDlg dialog(&Engine().m_registry, this, &Engine());
    platform::runModal(dialog);
    if (dialog.IsModified())
        ReloadCatalogue();
}

void CConverterDlg::OnPivotButton()
{
    CPivotDlg dialog(&Engine().m_registry, this);
    platform::runModal(dialog);
    if (dialog.ParisChanged()) {
        m_session.ClearInputs();
        m_session.SetParis(dialog.ParisText().toStdString());
        // A pivot changed in the same run must reach the engine too, or it
        // would go on converting with the transformations of the old pivot.
        if (dialog.PivotChanged())
            ReloadCatalogue();
        Recompute();
    } else if (dialog.PivotChanged()) {
        ReloadCatalogue();
    }
}

void CConverterDlg::OnExportCatalogueButton()
{
    ExportCatalogue(this, &Engine().m_registry);
}

void CConverterDlg::OnImportCatalogueButton()
{
    if (ImportCatalogue(this, &Engine().m_registry))
        ReloadCatalogue();
}
