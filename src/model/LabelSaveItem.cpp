/*
 * Writes a print-record column's field name, caption and text to an XML node and reads them back;
 * Value is neither written nor read.
 */
#include "model/LabelSaveItem.h"

#include "platform/XmlNode.h"

void TLabelSaveItem::Save2Node(TXmlNode* node) const {
    node->WriteString(u"FieldName", FieldName);
    node->WriteString(u"Caption", Caption);
    node->WriteString(u"Text", Text);
}

void TLabelSaveItem::Load4Node(const TXmlNode* node) {
    FieldName = node->ReadString(u"FieldName");
    Caption = node->ReadString(u"Caption");
    Text = node->ReadString(u"Text");
}
