/*
 * Registers each item class with the item factory under the name its own KindName reports, then
 * installs the document's test of whether an item's content can be encoded.
 */
#include "items/ItemKinds.h"

#include "items/LabelBar1D.h"
#include "items/LabelBar2D.h"
#include "items/LabelConvert.h"
#include "items/LabelGrid.h"
#include "items/LabelLine.h"
#include "items/LabelPdf.h"
#include "items/LabelPic.h"
#include "items/LabelRect.h"
#include "items/LabelText.h"
#include "model/ItemFactory.h"
#include "model/LabelPrint.h"

namespace {
template <class T> void RegisterKind() {
    // A throwaway instance without an owner only supplies the name; the factory lambda builds a
    // fresh item on each call.
    TItemFactory::Register(T(nullptr).KindName(), [](TLabelPrint* owner) -> std::unique_ptr<TLabelItem> {
        return std::make_unique<T>(owner);
    });
}
} // namespace

void RegisterItemKinds() {
    RegisterKind<TLabelText>();
    RegisterKind<TLabelBar1D>();
    RegisterKind<TLabelBar2D>();
    RegisterKind<TLabelPic>();
    RegisterKind<TLabelPdf>();
    RegisterKind<TLabelLine>();
    RegisterKind<TLabelRect>();
    RegisterKind<TLabelGrid>();
    RegisterKind<TLabelConvert>();
    // Only linear barcodes are asked whether their content can be encoded.
    TLabelPrint::SetBarcodeContentTest([](const TLabelItem& item) {
        const auto* bar = dynamic_cast<const TLabelBar1D*>(&item);
        // dynamic_cast gives null for every other kind, so those items always pass.
        return !bar || bar->CheckContent();
    });
}
