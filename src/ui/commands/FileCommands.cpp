/*
 * Builds the file menu's actions, each a thin call into the main window; new, open, save as and
 * print also get the platform's standard shortcuts.
 */
#include "ui/commands/FileCommands.h"

#include "ui/MainDesign.h"
#include "ui/texts/UiTexts.h"

#include <QFileDialog>
#include <QKeySequence>

TFileCommands::TFileCommands(TFmMainDesign& window) : TCommandSet(window) {
    TFmMainDesign& w = Window();
    Add(u"ActionNew", TGuard::None, [&w] {
        // A new label replaces the open one only when QueryClose agrees.
        if (w.QueryClose())
            w.ActionNew();
    })->setShortcut(QKeySequence::New);
    Add(u"ActionOpen", TGuard::None, [&w] {
        w.EngageInputGuard();
        const QString path = QFileDialog::getOpenFileName(
            &w, QString(), QString(), TUiTexts::Text(u"Main", u"sMsgLabelFile") + QStringLiteral(" (*.mpt)"));
        w.ReleaseInputGuard();
        // The file is chosen before QueryClose is asked, so cancelling the dialog never disturbs
        // the open label.
        if (!path.isEmpty() && w.QueryClose())
            w.OpenFile(path);
    })->setShortcut(QKeySequence::Open);
    Add(u"ActionSave", TGuard::None, [&w] { w.Save(false); });
    Add(u"ActionSaveAs", TGuard::None, [&w] { w.SaveAs(); })->setShortcut(QKeySequence::SaveAs);
    Add(u"ActionPrint", TGuard::NeedsLabel, [&w] { w.Print(); })->setShortcut(QKeySequence::Print);
    Add(u"ActionPreview", TGuard::NeedsLabel, [&w] { w.Preview(); });
    Add(u"ActionSaveToPic", TGuard::NeedsLabel, [&w] { w.SaveToPicture(); });
    Add(u"ActionExit", TGuard::None, [&w] { w.close(); });
}
