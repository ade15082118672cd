#pragma once

#include <QString>
#include <exception>

class QWidget;

// The message boxes of the designer's dialogs: one OK button, owned by the
// dialog that reports, in the UI language.
namespace TDialogMessages {
// Reports an error that a dialog caught in one of its event handlers: its
// text as the application's error handler words it (and logs it), in a
// warning box titled with the shared word for an error.
void ShowError(QWidget* parent, std::exception_ptr error = std::current_exception());
// A warning about what the user entered.
void ShowWarning(QWidget* parent, const QString& text);
void ShowInformation(QWidget* parent, const QString& title, const QString& text);
} // namespace TDialogMessages
