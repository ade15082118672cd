#include "ui/dialogs/DialogMessages.h"

#include "app/ErrorHandler.h"
#include "app/KelvoraApp.h"
#include "ui/texts/UiTexts.h"

#include <QMessageBox>

namespace TDialogMessages {

void ShowError(QWidget* parent, std::exception_ptr error) {
    // The application's handler words known kinds of failure and logs the
    // unknown ones; only the way the text reaches the user is ours.
    TErrorHandler handler(TKelvoraApp::Log());
    handler.SetShowMessage([parent](const QString& text) { ShowWarning(parent, text); });
    handler.HandleException(error);
}

void ShowWarning(QWidget* parent, const QString& text) {
    QMessageBox::warning(parent, TUiTexts::Text(u"Main", u"sMsgError"), text);
}

void ShowInformation(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox::information(parent, title, text);
}

} // namespace TDialogMessages
