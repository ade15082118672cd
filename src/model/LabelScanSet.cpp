/*
 * Writes the scan-and-print settings as named values of an XML node and reads them back. A missing
 * value falls back to zero or empty, except the two counts, which default to 1.
 */
#include "model/LabelScanSet.h"

#include "platform/FileLimits.h"
#include "platform/XmlNode.h"

void TLabelScanSet::Save2Node(TXmlNode* node) const {
    node->WriteString(u"ParaName", ParaName);
    node->WriteInteger(u"EnableCom", EnableCom);
    node->WriteInteger(u"ComPort", ComPort);
    node->WriteInteger(u"ComBaud", ComBaud);
    node->WriteInteger(u"RepeatCnt", RepeatCnt);
    node->WriteString(u"Prefix", Prefix);
    node->WriteString(u"Suffix", Suffix);
    node->WriteInteger(u"IsSave", IsSave);
    node->WriteString(u"FileName", FileName);
    node->WriteInteger(u"Len", Len);
    node->WriteInteger(u"BatchCnt", BatchCnt);
}

void TLabelScanSet::Load4Node(const TXmlNode* node) {
    ParaName = node->ReadString(u"ParaName");
    EnableCom = node->ReadInteger(u"EnableCom", 0);
    ComPort = node->ReadInteger(u"ComPort", 0);
    ComBaud = node->ReadInteger(u"ComBaud", 0);
    // RepeatCnt and BatchCnt go through ReadBounded with default 1 and bounds 0 and
    // TFileLimits::Records. This keeps a file from asking for more copies or a bigger batch than
    // that limit. The port and speed indexes are taken as they stand.
    RepeatCnt = node->ReadBounded(u"RepeatCnt", 1, 0, TFileLimits::Records);
    Prefix = node->ReadString(u"Prefix");
    Suffix = node->ReadString(u"Suffix");
    IsSave = node->ReadInteger(u"IsSave", 0);
    FileName = node->ReadString(u"FileName");
    Len = node->ReadInteger(u"Len", 0);
    BatchCnt = node->ReadBounded(u"BatchCnt", 1, 0, TFileLimits::Records);
}
