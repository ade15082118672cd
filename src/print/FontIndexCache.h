#pragma once

// This program answers FreeType's glyph look-up from a table per font face
// once a face is asked often (Qt's PDF writer asks every font of every
// document for all 65,536 characters of the plane). The answers are
// FreeType's own.
namespace TFontIndexCache {
// Whether the look-ups of the libraries in this process come here.
bool Active();
} // namespace TFontIndexCache
