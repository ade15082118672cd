#include "ui/commands/ApplicationCommands.h"

#include "app/GSet.h"
#include "app/KelvoraApp.h"
#include "model/LabelPrint.h"
#include "production/PrintService.h"
#include "ui/MainDesign.h"
#include "ui/commands/DataSourceCommands.h"
#include "ui/commands/DefinitionCommands.h"
#include "ui/commands/ProductionCommands.h"
#include "ui/data/FmData.h"
#include "ui/dialogs/FmAbout.h"
#include "ui/dialogs/FmFileLink.h"
#include "ui/dialogs/FmLog.h"
#include "ui/dialogs/FmPrintServer.h"
#include "ui/dialogs/FmSetting.h"
#include "ui/dialogs/UserManual.h"

TApplicationCommands::TApplicationCommands(TFmMainDesign& window) : TCommandSet(window) {
    TFmMainDesign& w = Window();
    Add(u"ActionScanStrategy", TGuard::NeedsLabel, [&w] { TProductionCommands::ScanStrategy(w); });
    Add(u"ActionScanWork", TGuard::NeedsLabel, [&w] { TProductionCommands::ScanWork(w); });
    Add(u"ActionSearchWork", TGuard::NeedsLabel, [&w] { TProductionCommands::SearchWork(w); });
    Add(u"ActionPrintService", TGuard::None, [&w] { TProductionCommands::PrintService(w); });
    // The print service window is made with the main window and lives as
    // long as it does; the notification icon shows while the service listens.
    if (TGSET* set = TKelvoraApp::GSet()) {
        auto* server = new TFmPrintServer(*set, &w);
        connect(&server->Service(), &TPrintService::ListeningChanged, &w,
                &TFmMainDesign::SetPrintServiceListening);
    }
    // The data window lives as long as the main window, following the open
    // label, so its automatic import keeps watching while it is hidden.
    FData = new TFmData(&w);
    connect(&w, &TFmMainDesign::DocumentReplaced, FData, [this, &w] { FData->SetLabel(w.Document()); });
    connect(&w, &TFmMainDesign::PrintStarting, FData, &TFmData::WriteOptions);
    connect(&w, &TFmMainDesign::PrintFinished, FData, &TFmData::RefreshGrid);
    connect(FData, &TFmData::RecordChanged, &w, &TFmMainDesign::RefreshValues, Qt::QueuedConnection);
    connect(
        FData, &TFmData::TableChanged, &w,
        [&w] {
            if (TLabelPrint* doc = w.Document())
                doc->IsModified = true;
            w.UpdateAvailability();
        },
        Qt::QueuedConnection);
    connect(
        FData, &TFmData::PrintRequested, &w, [&w] { w.Run([&w] { w.Print(); }); }, Qt::QueuedConnection);
    Add(u"ButtonData", TGuard::NeedsLabel, [this] {
        FData->show();
        FData->raise();
        FData->activateWindow();
    });
    Add(u"ActionPaperProperty", TGuard::NeedsLabel, [&w] { w.LabelProperties(); });
    Add(u"ButtonPara", TGuard::NeedsLabel, [&w] { TDefinitionCommands::Paras(w); });
    Add(u"ButtonSN", TGuard::NeedsLabel, [&w] { TDefinitionCommands::SNs(w); });
    Add(u"ActionExp", TGuard::NeedsLabel, [&w] { TDefinitionCommands::Exps(w); });
    Add(u"ActionCheck", TGuard::NeedsLabel, [&w] { TDefinitionCommands::Checks(w); });
    Add(u"ActionSetting", TGuard::None, [&w] {
        if (TGSET* set = TKelvoraApp::GSet()) {
            TFmSetting dialog(*set, &w);
            dialog.exec();
        }
    });
    // The log window is made once and only hidden when closed: it shows the
    // lines added since it was first opened.
    Add(u"ActionLog", TGuard::None, [this, &w] {
        if (!FLog)
            FLog = new TFmLog(&w);
        FLog->show();
        FLog->raise();
        FLog->activateWindow();
    });
    Add(u"ActionLink", TGuard::None, [&w] {
        TFmFileLink dialog(&w);
        dialog.exec();
    });
    Add(u"ActionManual", TGuard::None, [&w] { TUserManual::Open(&w); });
    Add(u"ActionAbout", TGuard::None, [&w] {
        TFmAbout dialog(&w);
        dialog.exec();
    });
    Add(u"ButtonDatabase", TGuard::NeedsLabel, [&w] { TDataSourceCommands::Sql(w); });
    Add(u"ButtonTxt", TGuard::NeedsLabel, [&w] { TDataSourceCommands::Txt(w); });
    Add(u"ActionSaveItem", TGuard::NeedsLabel, [&w] { TDataSourceCommands::SaveItems(w); });
    Add(u"ActionBrowData", TGuard::None, [&w] { TDataSourceCommands::BrowData(w); });
}

TApplicationCommands::~TApplicationCommands() {
    // The window goes after the label it shows, and closing it writes its
    // options into that label: it lets go first.
    if (FData)
        FData->SetLabel(nullptr);
}
