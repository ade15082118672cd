#pragma once

#include <QStringView>

class QWidget;
class TPropertyPanel;

// The property panel of an item kind ("TLabelText", ...), or nothing for a
// kind without one.
TPropertyPanel* CreatePropertyPanel(QStringView kind, QWidget* parent);
