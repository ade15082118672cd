/*
 * Maps the name of an item kind to the constructor of its property panel through a fixed table
 * searched in order. An unknown kind gives null and creates nothing.
 */
#include "ui/panels/PropertyPanels.h"

#include "ui/panels/FmBar1DProp.h"
#include "ui/panels/FmBar2DProp.h"
#include "ui/panels/FmConvertProp.h"
#include "ui/panels/FmGridProp.h"
#include "ui/panels/FmLineProp.h"
#include "ui/panels/FmPdfProp.h"
#include "ui/panels/FmPicProp.h"
#include "ui/panels/FmRectProp.h"
#include "ui/panels/FmTextProp.h"
#include "ui/panels/PropertyPanel.h"

#include <QString>

namespace {

// One table row: the kind name compared with the caller's, and the function that builds that
// kind's panel.
struct TPanelKind {
    QStringView Kind;
    TPropertyPanel* (*Create)(QWidget* parent);
};

// Each instantiation is a plain function that constructs one panel type with the given parent, so
// every row can hold a function pointer.
template <class TPanel> TPropertyPanel* Make(QWidget* parent) {
    return new TPanel(parent);
}

} // namespace

TPropertyPanel* CreatePropertyPanel(QStringView kind, QWidget* parent) {
    // The table is built once, on the first call; its names are UTF-16 literals, so each
    // comparison with the QStringView needs no conversion.
    static const TPanelKind Kinds[] = {
        {u"TLabelText", Make<TFmTextProp>},       {u"TLabelBar1D", Make<TFmBar1DProp>},
        {u"TLabelBar2D", Make<TFmBar2DProp>},     {u"TLabelLine", Make<TFmLineProp>},
        {u"TLabelRect", Make<TFmRectProp>},       {u"TLabelPic", Make<TFmPicProp>},
        {u"TLabelPdf", Make<TFmPdfProp>},         {u"TLabelGrid", Make<TFmGridProp>},
        {u"TLabelConvert", Make<TFmConvertProp>},
    };
    for (const TPanelKind& k : Kinds)
        if (k.Kind == kind)
            return k.Create(parent);
    return nullptr;
}
