/*
 * Writes a serial-number counter's settings and current value as named values of an XML node, and
 * reads them back. ValueCur_o is neither written nor read, so loading leaves it as it was.
 */
#include "model/LabelSN.h"

#include "platform/XmlNode.h"

void TLabelSN::Save2Node(TXmlNode* node) const {
    node->WriteString(u"Name", Name);
    node->WriteString(u"Prefix", Prefix);
    node->WriteString(u"Suffix", Suffix);
    node->WriteInteger(u"SNLen", SNLen);
    node->WriteString(u"ValueFirst", ValueFirst);
    node->WriteInteger(u"ValueStep", ValueStep);
    node->WriteString(u"ValueLast", ValueLast);
    node->WriteString(u"ValueCur", ValueCur);
    node->WriteInteger(u"ActionEnd", ActionEnd);
    node->WriteBool(u"LastJump4", LastJump4);
    node->WriteInteger(u"Style", Style);
    node->WriteString(u"CharsUsed", CharsUsed);
}

// A value missing from the node takes the class's own starting value: SNLen 5, first 1, step 1,
// last 999 and current 1. A partial element therefore gives a fresh counter. Nothing here checks
// the values against each other.
void TLabelSN::Load4Node(const TXmlNode* node) {
    Name = node->ReadString(u"Name");
    Prefix = node->ReadString(u"Prefix");
    Suffix = node->ReadString(u"Suffix");
    SNLen = node->ReadInteger(u"SNLen", 5);
    ValueFirst = node->ReadString(u"ValueFirst", QStringLiteral("1"));
    ValueStep = node->ReadInteger(u"ValueStep", 1);
    ValueLast = node->ReadString(u"ValueLast", QStringLiteral("999"));
    ValueCur = node->ReadString(u"ValueCur", QStringLiteral("1"));
    ActionEnd = node->ReadInteger(u"ActionEnd", 0);
    LastJump4 = node->ReadBool(u"LastJump4", false);
    Style = node->ReadInteger(u"Style", 0);
    CharsUsed = node->ReadString(u"CharsUsed");
}
