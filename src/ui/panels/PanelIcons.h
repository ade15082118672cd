#pragma once

#include <QIcon>

// The small pictures on the panels' style, direction and alignment buttons,
// painted here so they follow the palette and need no picture files.
namespace TPanelIcons {
// A letter read in a face's direction: 0 upright, 1 reading upwards, 2
// upside down, 3 reading downwards.
QIcon Face(int face);
// Lines of text set to the start, centre or end (0, 1, 2) of a line.
QIcon HAlign(int align);
// A block of lines at the top, middle or bottom (0, 1, 2) of a box.
QIcon VAlign(int align);
// The letters of bold, italic and underlined type (0, 1, 2).
QIcon Style(int style);
} // namespace TPanelIcons
