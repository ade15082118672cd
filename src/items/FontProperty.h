#pragma once

#include "items/LabelText.h"
#include "model/ItemProperty.h"

// The font properties a text item and a linear barcode's human-readable text
// share, set the same way on both. True when the property was a font one.
template <class TItem>
bool SetFontProperty(TItem& item, TItemProperty property, const TPropertyValue& value) {
    switch (property) {
    case TItemProperty::FontName:
        item.FFontName = AsText(value);
        return true;
    case TItemProperty::FontSize:
        item.FFontSizeIndex = AsInt(value);
        item.FFontHeight = TLabelText::NamedFontHeight(item.FFontSizeIndex);
        item.FFontWidth = Fixed4();
        return true;
    case TItemProperty::FontHeight:
        item.FFontHeight = AsLength(value);
        return true;
    case TItemProperty::FontWidth:
        item.FFontWidth = AsLength(value);
        return true;
    case TItemProperty::CharSpace:
        item.FCharSpace = AsLength(value);
        return true;
    case TItemProperty::HAlign:
        item.FHAlign = AsInt(value);
        return true;
    case TItemProperty::FontWeight:
        item.FFontWeight = AsBool(value) ? 800 : 400;
        return true;
    default:
        return false;
    }
}
