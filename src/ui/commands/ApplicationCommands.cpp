#include "ui/commands/ApplicationCommands.h"

#include "model/LabelPrint.h"
#include "ui/MainDesign.h"
#include "ui/texts/UiTexts.h"

#include <QMessageBox>

TApplicationCommands::TApplicationCommands(TFmMainDesign& window) : TCommandSet(window) {
    TFmMainDesign& w = Window();
    // The definition dialogs, the data windows and the production windows
    // arrive with their own parts of the program; until then their commands
    // are shown, disabled.
    for (const char16_t* key :
         {u"ButtonPara", u"ButtonSN", u"ActionExp", u"ActionCheck", u"ButtonData", u"ButtonDatabase",
          u"ButtonTxt", u"ActionSaveItem", u"ActionScanStrategy", u"ActionScanWork", u"ActionSearchWork",
          u"ActionPrintService", u"ActionPaperProperty"})
        Add(QStringView(key), TGuard::None, [] {})->setEnabled(false);
    Add(u"ActionBrowData", TGuard::None, [&w] {
        const TLabelPrint* doc = w.Document();
        if (!doc || doc->FSaveTableName.isEmpty() || doc->FSaveItems.empty())
            QMessageBox::information(&w, TUiTexts::Text(u"Main", u"sMsgHint"),
                                     TUiTexts::Text(u"Main", u"sMsgNoDataSave"));
    });
}
