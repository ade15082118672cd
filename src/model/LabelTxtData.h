#pragma once

#include <QString>
#include <cstdint>

class TXmlNode;

// The label's text-file data source: a delimited file read in place, one
// record per line, with the current line kept in the label file.
class TLabelTxtData {
public:
    QString FileName;
    // 0 ",", 1 TAB, 2 ";", 3 "|"; anything else acts as ",".
    int32_t Delimeter = 0;
    // 0 starts a run at the first line, 1 at the current line.
    int32_t BeginPos = 0;
    // 0 stays on the line, 1 moves to the next line after each record.
    int32_t RecStep = 1;
    // The current line, 0-based.
    int32_t CurPos = 0;
    // CurPos saved at the start of a print run or preview; never written to files.
    int32_t OldPos = 0;

    void Save2Node(TXmlNode* node) const;
    void Load4Node(const TXmlNode* node);
};
