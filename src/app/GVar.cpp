#include "app/GVar.h"

// On Linux a MIME type needs no registration; the format is its name.
TGVar::TGVar() : ftLabelItem(LabelItemMimeType.toString()) {}
