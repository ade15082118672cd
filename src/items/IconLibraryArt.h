#pragma once

#include <QStringList>

// The second half of the built-in picture library: the icons each category
// shows after its first few, as SVG bodies on the same 64 x 64 grid. Kept
// apart so that neither file grows too long to read.
namespace TIconLibraryArt {
// The extra bodies of category k (from 0), in the order the chooser shows
// them after the category's first icons; empty for a k out of range.
QStringList MoreBodies(int k);
} // namespace TIconLibraryArt
