#include "data/SqlSource.h"

#include "model/DataSources.h"

std::unique_ptr<TRecordSource> TSqlSource::OpenForRun(TLabelPrint&) {
    return nullptr;
}

QString TSqlSource::FieldValue(TLabelPrint&, const QString&) {
    return {};
}
