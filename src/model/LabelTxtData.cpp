/*
 * Writes the text-file source's settings into a label-file node and reads them back, with defaults
 * where a value is absent.
 */
#include "model/LabelTxtData.h"

#include "platform/XmlNode.h"

void TLabelTxtData::Save2Node(TXmlNode* node) const {
    node->WriteString(u"FileName", FileName);
    node->WriteInteger(u"Delimeter", Delimeter);
    node->WriteInteger(u"BeginPos", BeginPos);
    node->WriteInteger(u"RecStep", RecStep);
    node->WriteInteger(u"CurPos", CurPos);
}

void TLabelTxtData::Load4Node(const TXmlNode* node) {
    FileName = node->ReadString(u"FileName");
    Delimeter = node->ReadInteger(u"Delimeter", 0);
    BeginPos = node->ReadInteger(u"BeginPos", 0);
    // A node without RecStep gives 1, so the run moves one line per record.
    RecStep = node->ReadInteger(u"RecStep", 1, 0);
    CurPos = node->ReadInteger(u"CurPos", 0);
}
