/*
 * Writes each batch-generator setting to an XML node under a key equal to its field name, and
 * reads every setting back from the same keys. Loading overwrites every field. A missing integer
 * falls back to the value given here, which matches the class default: 5 for SNLen, 1 for
 * ValueStep, 100 for Count, otherwise 0.
 */
#include "model/LabelBatchGenNoRepeat.h"

#include "platform/FileLimits.h"
#include "platform/XmlNode.h"

void TLabelBatchGenNoRepeat::Save2Node(TXmlNode* node) const {
    node->WriteInteger(u"FieldIndex", FieldIndex);
    node->WriteString(u"Prefix1", Prefix1);
    node->WriteString(u"Prefix2", Prefix2);
    node->WriteString(u"Prefix3", Prefix3);
    node->WriteString(u"Suffix1", Suffix1);
    node->WriteString(u"Suffix2", Suffix2);
    node->WriteString(u"Suffix3", Suffix3);
    node->WriteInteger(u"IsDate1", IsDate1);
    node->WriteInteger(u"IsDate2", IsDate2);
    node->WriteInteger(u"DateFmt1", DateFmt1);
    node->WriteInteger(u"DateFmt2", DateFmt2);
    node->WriteInteger(u"SNLen", SNLen);
    node->WriteString(u"ValueFirst", ValueFirst);
    node->WriteInteger(u"ValueStep", ValueStep);
    node->WriteInteger(u"Count", Count);
    node->WriteInteger(u"Style", Style);
    node->WriteString(u"CharsUsed", CharsUsed);
}

void TLabelBatchGenNoRepeat::Load4Node(const TXmlNode* node) {
    FieldIndex = node->ReadInteger(u"FieldIndex", 0);
    Prefix1 = node->ReadString(u"Prefix1");
    Prefix2 = node->ReadString(u"Prefix2");
    Prefix3 = node->ReadString(u"Prefix3");
    Suffix1 = node->ReadString(u"Suffix1");
    Suffix2 = node->ReadString(u"Suffix2");
    Suffix3 = node->ReadString(u"Suffix3");
    IsDate1 = node->ReadInteger(u"IsDate1", 0);
    IsDate2 = node->ReadInteger(u"IsDate2", 0);
    DateFmt1 = node->ReadInteger(u"DateFmt1", 0);
    DateFmt2 = node->ReadInteger(u"DateFmt2", 0);
    // SNLen and Count are the only settings read through ReadBounded, kept between 0 and their
    // TFileLimits maximum, with 5 and 100 as defaults.
    SNLen = node->ReadBounded(u"SNLen", 5, 0, TFileLimits::SerialDigits);
    // Defaults to "1", so a file without this value starts its counter at 1, like a new generator.
    ValueFirst = node->ReadString(u"ValueFirst", QStringLiteral("1"));
    ValueStep = node->ReadInteger(u"ValueStep", 1);
    // The upper bound is TFileLimits::Records, the same cap that applies when a table stream is
    // loaded.
    Count = node->ReadBounded(u"Count", 100, 0, TFileLimits::Records);
    Style = node->ReadInteger(u"Style", 0);
    CharsUsed = node->ReadString(u"CharsUsed");
}
