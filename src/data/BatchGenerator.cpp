#include "data/BatchGenerator.h"

QString TBatchGenerator::DatePart(int, const QDate&) {
    return {};
}

QString TBatchGenerator::Alphabet(const TLabelBatchGenNoRepeat&) {
    return {};
}

QString TBatchGenerator::Validate(TLabelBatchGenNoRepeat&) {
    return {};
}

QStringList TBatchGenerator::Codes(const TLabelBatchGenNoRepeat&, QString&, QString&) {
    return {};
}

TBatchResult TBatchGenerator::Generate(TLabelPrint&) {
    return {};
}
