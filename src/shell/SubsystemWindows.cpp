/*
 * Wires the subsystems into the main window. Window kinds are registered with the MDI area and
 * TFHaupt menu keys get their handlers. Global hooks in TF::ExternalDialogs and the static openers
 * of dialogs are filled in, so table windows and dialogs can open export, statistics and notes
 * dialogs without knowing the main window. The handlers capture haupt by reference, so the main
 * window must outlive every registration made here.
 */
#include "shell/SubsystemWindows.h"

#include "assessment/AssessmentWindows.h"
#include "base/Messages.h"
#include "base/Optionen.h"
#include "inspection/Ereig_Brow.h"
#include "inspection/ImportTVDlg.h"
#include "inspection/InspectionWindows.h"
#include "base/Directories.h"
#include "inspection/TVBerichtRTF_Dlg.h"
#include "export/ExportADF_Dlg.h"
#include "export/ExportAlsAscii_Dlg.h"
#include "export/ExportAlsExcel_Dlg.h"
#include "export/ExportDlg.h"
#include "import/ImportWindows.h"
#include "inventory/Anmerk.h"
#include "inventory/Berechnungen_Dlg.h"
#include "inventory/InventoryWindows.h"
#include "inventory/Statistik.h"
#include "modules/ModuleWindows.h"
#include "network/NetworkWindows.h"
#include "records/ImpGruppe_Brow.h"
#include "records/ModulVerwaltung.h"
#include "records/StdGridWin.h"
#include "shell/DateiImport.h"
#include "shell/ExterneProgramme.h"
#include "shell/GisMenue.h"
#include "shell/MdiClient.h"
#include "shell/haupt.h"

#include <QDesktopServices>
#include <QMdiSubWindow>
#include <QUrl>

void RegisterSubsystemWindows(TFHaupt& haupt)
{
    RegisterRecordWindows(haupt.mdiArea());
    RegisterInventoryWindowKinds(haupt.mdiArea());
    RegisterInspectionWindowKinds(haupt.mdiArea());
    RegisterAssessmentWindowKinds(haupt.mdiArea());
    // The recorder hook starts the program named in the option Rekorder.
    TFEreig_Brow::RekorderStarten() = [] { StartModulProgramm(Options().Rekorder, QStringLiteral("Videosteuerung")); };
    haupt.SetHandler(QStringLiteral("MnuHaltungslaengeBerechnen"), [] { AktuelleHaltungslaengeBerechnen(); });
    haupt.SetHandler(QStringLiteral("MnuBerechnungHaltungen"), [&haupt] { ShowBerechnungen(1, &haupt); });
    haupt.SetHandler(QStringLiteral("MnuBerechnungSchaechte"), [&haupt] { ShowBerechnungen(2, &haupt); });
    haupt.SetHandler(QStringLiteral("MnuIntegritaetZuAblaeufe"), RepairInletsOutletsClick);
    RegisterNetworkWindows(&haupt);
    RegisterModuleWindows(haupt.mdiArea());
    RegisterGisKopplung(haupt);
    haupt.SetHandler(QStringLiteral("MnuNetzverfolgung"), [&haupt] { NetzverfolgungClick(false, &haupt); });
    haupt.SetHandler(QStringLiteral("MnuNetzrueckverfolgung"), [&haupt] { NetzverfolgungClick(true, &haupt); });
    haupt.SetHandler(QStringLiteral("MnuStatistik"), [&haupt] { StatistikOeffnen(&haupt); });
    TF::ExternalDialogs().statistics = [&haupt](TF&) { StatistikOeffnen(&haupt); };
    RegisterImportMenuItems([&haupt](const QString& key, std::function<void()> handler) { haupt.SetHandler(key, std::move(handler)); },
                            [] { return std::exchange(ImportFileHandedOver(), QString()); }, &haupt);
    RegisterImportTVMenuItems([&haupt](const QString& key, std::function<void()> handler) { haupt.SetHandler(key, std::move(handler)); },
                              [] { return std::exchange(ImportFileHandedOver(), QString()); }, &haupt);
    TF::ExternalDialogs().exportAdf = [&haupt](TF& window) {
        // A table window without a query has nothing to export, and the hook then does nothing.
        if (window.Query())
            ExportADFOeffnen(window.TableName(), *window.Query(), &haupt);
    };
    haupt.SetHandler(QStringLiteral("MnuExportBestand"),
                     [&haupt] { ExportBestandOeffnen(Modules().IsOpen(QStringLiteral("MnuBestand")), &haupt); });
    TF::ExternalDialogs().exportAscii = [&haupt](TF& window) {
        if (!window.Query())
            return;
        // The columns come from the window's current grid layout and table name; the dialog gets
        // the user documents directory.
        TFExportAlsASCII_Dlg dlg(ExportSpaltenAus(window.CurrentGridLayout(), window.TableName()), *window.Query(),
                                 window.WindowName(), Dirs().UserDocumentsDir, &haupt);
        dlg.exec();
    };
    TF::ExternalDialogs().exportExcel = [&haupt](TF& window) {
        if (!window.Query())
            return;
        TFExportAlsExcel_Dlg dlg(ExportSpaltenAus(window.CurrentGridLayout(), window.TableName()), *window.Query(),
                                 window.WindowName(), Dirs().UserDocumentsDir, &haupt);
        dlg.exec();
    };
    // The main menu's table exports work on the active table window, as
    // its own export menu does.
    const auto fuerAktivesFenster = [&haupt](std::function<void(TF&)> TF::Dialogs::*dialog) {
        // The member pointer picks one hook of TF::ExternalDialogs, read at click time, so the
        // hook assigned above, or any later assignment, is the one called.
        return [&haupt, dialog] {
            QMdiSubWindow* aktiv = haupt.mdiArea()->activeSubWindow();
            TF* fenster = aktiv ? qobject_cast<TF*>(aktiv->widget()) : nullptr;
            // The table window may lie deeper inside the subwindow's widget, so its children are
            // searched.
            if (!fenster && aktiv && aktiv->widget())
                fenster = aktiv->widget()->findChild<TF*>();
            if (!fenster || !fenster->Query()) {
                ShowInfo(QStringLiteral("Bitte aktivieren Sie erst ein Tabellenfenster, dessen Daten exportiert werden "
                                        "sollen."));
                return;
            }
            (TF::ExternalDialogs().*dialog)(*fenster);
        };
    };
    haupt.SetHandler(QStringLiteral("MnuExportADF"), fuerAktivesFenster(&TF::Dialogs::exportAdf));
    haupt.SetHandler(QStringLiteral("MnuExportASCII"), fuerAktivesFenster(&TF::Dialogs::exportAscii));
    haupt.SetHandler(QStringLiteral("MnuExportExcel"), fuerAktivesFenster(&TF::Dialogs::exportExcel));
    TFExportAlsExcel_Dlg::TabellenOeffner() = [](const QString& datei) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(datei));
    };
    // "kein Editor" and "direkt drucken" name the file.
    TFExportADF_Dlg::DokumentOeffner() = [](int editor, const QString& datei) {
        // Editor numbers outside 1 to 4 become 0.
        OpenDocument(editor >= 1 && editor <= 4 ? editor : 0, 0, datei);
    };
    const auto anmerkungen = [&haupt] {
        TFAnmerk dialog(&haupt);
        dialog.exec();
    };
    haupt.SetHandler(QStringLiteral("MnuAnmerkungen"), anmerkungen);
    // The notes hook of table windows opens the same modal dialog as the menu item; the copied
    // lambda still refers to haupt.
    TF::ExternalDialogs().notes = [anmerkungen](TF&) { anmerkungen(); };
    // Unlike the ADF opener, this one passes the editor number unchanged.
    TFTVBerichtRTF_Dlg::DokumentOeffner() = [](int editor, const QString& datei) { OpenDocument(editor, 0, datei); };
}
