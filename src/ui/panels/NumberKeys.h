#pragma once

#include <QKeyEvent>

// What the number fields do with a key before their own filter: Enter
// applies, keys that type nothing (arrows, Delete, Home) and shortcuts (Ctrl+V
// pastes unfiltered) pass as they are.
namespace TNumberKeys {
inline bool IsEnter(const QKeyEvent& event) {
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}
inline bool TypesNothing(const QKeyEvent& event) {
    return event.text().isEmpty() || event.key() == Qt::Key_Backspace ||
           (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}
} // namespace TNumberKeys
