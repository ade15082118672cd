/*
 * Computes an expression's value and stores and loads all its fields. Each field becomes an XML
 * attribute of the same name, cached values and SonExps included. DoAction passes only ParaA_Value
 * to the function named by CacuAction; ParaB_Value and ParaC_Value are kept but do not affect
 * Value.
 */
#include "content/LabelExp.h"

#include "content/ExpFunctions.h"
#include "platform/XmlNode.h"

void TLabelExp::DoAction() {
    // The name must match exactly, so "checksum_mod10" gives the empty text.
    Value = TExpFunctions::Calculate(CacuAction, ParaA_Value);
}

void TLabelExp::Save2Node(TXmlNode* node) const {
    node->WriteString(u"Name", Name);
    node->WriteString(u"CacuAction", CacuAction);
    node->WriteString(u"ParaA", ParaA);
    node->WriteString(u"ParaB", ParaB);
    node->WriteString(u"ParaC", ParaC);
    node->WriteString(u"ParaA_Value", ParaA_Value);
    node->WriteString(u"ParaB_Value", ParaB_Value);
    node->WriteString(u"ParaC_Value", ParaC_Value);
    node->WriteString(u"Value", Value);
    node->WriteString(u"SonExps", SonExps);
}

void TLabelExp::Load4Node(const TXmlNode* node) {
    Name = node->ReadString(u"Name");
    CacuAction = node->ReadString(u"CacuAction");
    ParaA = node->ReadString(u"ParaA");
    ParaB = node->ReadString(u"ParaB");
    ParaC = node->ReadString(u"ParaC");
    ParaA_Value = node->ReadString(u"ParaA_Value");
    ParaB_Value = node->ReadString(u"ParaB_Value");
    ParaC_Value = node->ReadString(u"ParaC_Value");
    Value = node->ReadString(u"Value");
    SonExps = node->ReadString(u"SonExps");
}
