#pragma once

#include <QStringView>
#include <initializer_list>
#include <vector>

class QBoxLayout;
class QPushButton;
class QWidget;

// The command buttons of the data windows: named by their language keys,
// laid out in a row, and never pressed by Enter in a text box.
namespace TButtonRow {
std::vector<QPushButton*> Add(QWidget* parent, QBoxLayout* row, std::initializer_list<const char*> names);
// Captions each button by its name's key in section.
void Relabel(QStringView section, const std::vector<QPushButton*>& buttons);
} // namespace TButtonRow
