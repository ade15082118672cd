#pragma once

#include <QString>
#include <cstdint>

class TXmlNode;

// Scan-and-print settings: which parameter receives each scan, the serial
// scanner, copies, the text around each scan, the scan log and batching.
class TLabelScanSet {
public:
    QString ParaName;
    int32_t EnableCom = 0;
    // Indexes into the port names "COM1", "COM2", ... and the speed list.
    int32_t ComPort = 0;
    int32_t ComBaud = 0;
    int32_t RepeatCnt = 1;
    QString Prefix;
    QString Suffix;
    int32_t IsSave = 0;
    QString FileName;
    // The required length of a scan; 0 or less accepts any length.
    int32_t Len = 0;
    int32_t BatchCnt = 1;

    void Save2Node(TXmlNode* node) const;
    void Load4Node(const TXmlNode* node);
};
