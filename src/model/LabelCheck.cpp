/*
 * Stores a check rule as six named text values on an XML node and reads them back from the same
 * keys. The bounds stay text in both directions, even when they hold numbers.
 */
#include "model/LabelCheck.h"

#include "platform/XmlNode.h"

void TLabelCheck::Save2Node(TXmlNode* node) const {
    node->WriteString(u"Name", Name);
    node->WriteString(u"CheckAction", CheckAction);
    node->WriteString(u"ParaA", ParaA);
    node->WriteString(u"MinV", MinV);
    node->WriteString(u"MaxV", MaxV);
    node->WriteString(u"ParaA_Value", ParaA_Value);
}

void TLabelCheck::Load4Node(const TXmlNode* node) {
    Name = node->ReadString(u"Name");
    CheckAction = node->ReadString(u"CheckAction");
    ParaA = node->ReadString(u"ParaA");
    MinV = node->ReadString(u"MinV");
    MaxV = node->ReadString(u"MaxV");
    // The last evaluated argument is saved too, so it survives a reload.
    ParaA_Value = node->ReadString(u"ParaA_Value");
}
