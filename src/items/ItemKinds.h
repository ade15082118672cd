#pragma once

// Makes the nine item kinds known to the item factory under their element
// names, so that the document and its file reader can create them. Called
// once at start-up; calling it again changes nothing.
void RegisterItemKinds();
