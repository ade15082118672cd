#include "ui/panels/PropertyPanels.h"

#include "ui/panels/FmBar1DProp.h"
#include "ui/panels/FmBar2DProp.h"
#include "ui/panels/FmTextProp.h"
#include "ui/panels/PropertyPanel.h"

#include <QString>

namespace {

struct TPanelKind {
    QStringView Kind;
    QStringView Section;
    TPropertyPanel* (*Create)(QWidget* parent);
};

template <class TPanel> TPropertyPanel* Make(QWidget* parent) {
    return new TPanel(parent);
}

// A kind whose panel holds the position group only.
TPropertyPanel* PositionOnly(QStringView section, QWidget* parent) {
    return new TPropertyPanel(section.toString(), parent);
}

} // namespace

TPropertyPanel* CreatePropertyPanel(QStringView kind, QWidget* parent) {
    static const TPanelKind Kinds[] = {
        {u"TLabelText", u"PropertyText", Make<TFmTextProp>},
        {u"TLabelBar1D", u"PropertyBarcode", Make<TFmBar1DProp>},
        {u"TLabelBar2D", u"Property2D", Make<TFmBar2DProp>},
        {u"TLabelLine", u"PropertyLine", nullptr},
        {u"TLabelRect", u"PropertyShape", nullptr},
        {u"TLabelPic", u"PropertyImage", nullptr},
        {u"TLabelPdf", u"PropertyImage", nullptr},
        {u"TLabelGrid", u"PropertyGrid", nullptr},
        {u"TLabelConvert", u"PropertyReverse", nullptr},
    };
    for (const TPanelKind& k : Kinds)
        if (k.Kind == kind)
            return k.Create ? k.Create(parent) : PositionOnly(k.Section, parent);
    return nullptr;
}
