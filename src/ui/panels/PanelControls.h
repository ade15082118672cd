#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class QIcon;
class QToolButton;
class QWidget;
class TVecCurrenceEdit;

// Controls and readings the item panels share.
namespace TPanelControls {
// A button shown pressed while the shown item has its value; the panel sets
// its state from the item, a click only asks for the change.
QToolButton* StateButton(QWidget* parent, const char* name, const QIcon& icon);
// A list the user picks from, kept narrow enough for the dock whatever its
// entries.
QComboBox* List(QWidget* parent, const char* name);
// A length field wide enough for a length with its decimals, so that a
// long caption moves the field below it rather than squeezing it.
TVecCurrenceEdit* LengthField(QWidget* parent, const char* name);
// Shows face in a list of the installed font families. A face the machine
// lacks (a label from elsewhere) is listed too, so the list shows what the
// item holds; it leaves the list when another item is shown.
void ShowFontName(QComboBox& list, const QString& face);
// Replaces a list's entries; the chosen position stays.
void SetEntries(QComboBox& list, const QStringList& entries);
// Whether the user reads the panels in Chinese (Simplified or Traditional).
bool ChineseLanguage();
} // namespace TPanelControls
