/*
 * Writes a parameter's name, value and list position to an XML node and reads them back, with
 * position 0 when it is absent.
 */
#include "content/LabelPara.h"

#include "platform/XmlNode.h"

void TLabelPara::Save2Node(TXmlNode* node) const {
    node->WriteString(u"Name", Name);
    node->WriteString(u"Value", Value);
    node->WriteInteger(u"Idx", Idx);
}

void TLabelPara::Load4Node(const TXmlNode* node) {
    Name = node->ReadString(u"Name");
    Value = node->ReadString(u"Value");
    Idx = node->ReadInteger(u"Idx", 0);
}
