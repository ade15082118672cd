/*
 * Writes the search-and-print settings as named values of an XML node and reads them back. Missing
 * values become zero or empty, except RepeatCnt.
 */
#include "model/LabelSearchSet.h"

#include "platform/FileLimits.h"
#include "platform/XmlNode.h"

void TLabelSearchSet::Save2Node(TXmlNode* node) const {
    node->WriteInteger(u"TableIndex", TableIndex);
    node->WriteString(u"FieldName", FieldName);
    node->WriteInteger(u"EnableCom", EnableCom);
    node->WriteInteger(u"ComPort", ComPort);
    node->WriteInteger(u"ComBaud", ComBaud);
    node->WriteInteger(u"RepeatCnt", RepeatCnt);
}

void TLabelSearchSet::Load4Node(const TXmlNode* node) {
    TableIndex = node->ReadInteger(u"TableIndex", 0);
    FieldName = node->ReadString(u"FieldName");
    EnableCom = node->ReadInteger(u"EnableCom", 0);
    ComPort = node->ReadInteger(u"ComPort", 0);
    ComBaud = node->ReadInteger(u"ComBaud", 0);
    // As with the scan settings, RepeatCnt defaults to 1 and is kept between 0 and
    // TFileLimits::Records.
    RepeatCnt = node->ReadBounded(u"RepeatCnt", 1, 0, TFileLimits::Records);
}
