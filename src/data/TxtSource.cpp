#include "data/TxtSource.h"

#include "model/DataSources.h"

std::unique_ptr<TRecordSource> TTxtSource::OpenForRun(TLabelPrint&) {
    return nullptr;
}

QString TTxtSource::FieldValue(TLabelPrint&, int) {
    return {};
}
