#include "ui/commands/DefinitionCommands.h"

#include "ui/MainDesign.h"
#include "ui/dialogs/FmLabelCheckList.h"
#include "ui/dialogs/FmLabelExpList.h"
#include "ui/dialogs/FmParas.h"
#include "ui/dialogs/FmSNList.h"

namespace {

// Runs the list on the open label; true when it changed the label, which is
// then shown with its new values.
template <class TList> bool RunList(TFmMainDesign& window) {
    window.RequireLabel();
    TList dialog(*window.Document(), &window);
    window.EngageInputGuard();
    dialog.exec();
    window.ReleaseInputGuard();
    if (!dialog.Changed())
        return false;
    window.RefreshValues();
    window.Repaint();
    return true;
}

} // namespace

void TDefinitionCommands::Paras(TFmMainDesign& window) {
    RunList<TFmParas>(window);
}

void TDefinitionCommands::SNs(TFmMainDesign& window) {
    if (RunList<TFmSNList>(window) && !window.FileName.isEmpty())
        window.Save(true);
}

void TDefinitionCommands::Exps(TFmMainDesign& window) {
    RunList<TFmLabelExpList>(window);
}

void TDefinitionCommands::Checks(TFmMainDesign& window) {
    RunList<TFmLabelCheckList>(window);
}
