/*
 * Writes a strategy piece's number, length and target parameter to an XML node and reads them
 * back; missing values become zero or empty.
 */
#include "model/LabelScanStrategyItem.h"

#include "platform/XmlNode.h"

void TLabelScanStrategyItem::Save2Node(TXmlNode* node) const {
    node->WriteInteger(u"Idx", Idx);
    node->WriteInteger(u"Len", Len);
    node->WriteString(u"ParaName", ParaName);
}

void TLabelScanStrategyItem::Load4Node(const TXmlNode* node) {
    Idx = node->ReadInteger(u"Idx", 0);
    Len = node->ReadInteger(u"Len", 0);
    ParaName = node->ReadString(u"ParaName");
}
