/*
 * Keeps one record per printed label in the label's record table. EnsureTable runs before printing
 * and creates the table if it is absent. Write runs after each label: it gathers the label's
 * mappings as column and value pairs, adds the first serial number's value, the trigger count, the
 * label's date and the current time, and turns a refused insert into an EKelvoraError. Both
 * methods return at once for a label that does not use print records. Both check the table name
 * before any statement is built.
 */
#include "data/PrintRecords.h"

#include "app/GLang.h"
#include "content/LabelSN.h"
#include "content/SNNumber.h"
#include "data/RecordStore.h"
#include "model/DataSources.h"
#include "model/LabelPrint.h"
#include "model/LabelSaveItem.h"
#include "platform/Clock.h"
#include "platform/KelvoraError.h"

#include <limits>

void TPrintRecords::EnsureTable(TLabelPrint& label) {
    if (!TDataSources::UsesPrintRecords(label))
        return;
    // A name that is no plain identifier fails the run before anything
    // prints, whatever the database would make of it.
    TRecordStore::CheckTableName(label.FSaveTableName);
    // A store built with no arguments opens or reuses this thread's connection.
    TRecordStore store;
    if (!store.IsTableExist(label.FSaveTableName))
        store.CreateTable(label.FSaveTableName);
}

void TPrintRecords::Write(TLabelPrint& label, int nTriggerCnt, const QDateTime& label_date) {
    if (!TDataSources::UsesPrintRecords(label))
        return;
    TRecordStore::CheckTableName(label.FSaveTableName);
    // The pairs keep mapping order; SaveData drops any column outside its fixed set, and a later
    // pair for the same column replaces an earlier one.
    std::vector<std::pair<QString, QString>> values;
    for (const auto& item : label.FSaveItems)
        values.emplace_back(item->FieldName, item->Value);
    TRecordStore store;
    QString error;
    switch (store.SaveData(label.FSaveTableName, values, LabelSN(label), nTriggerCnt, label_date.date(),
                           TClock::Now(), error)) {
    case TRecordStore::TSaveResult::Saved:
        return;
    case TRecordStore::TSaveResult::Duplicate:
        // Without an SN_200 mapping there is no value to name, so a duplicate falls through and
        // reports the database's own message.
        if (const TLabelSaveItem* sn = GetSN200LabelSaveItem(label))
            throw EKelvoraError(TGLang::Current().Text(u"GLang", u"sMsgCannotPrintAgain") +
                                QStringLiteral(",(") + sn->Caption + u':' + sn->Value + u')');
        [[fallthrough]];
    case TRecordStore::TSaveResult::Failed:
        throw EKelvoraError(error);
    }
}

const TLabelSaveItem* TPrintRecords::GetSN200LabelSaveItem(const TLabelPrint& label) {
    for (const auto& item : label.FSaveItems)
        if (item->FieldName == u"SN_200")
            return item.get();
    return nullptr;
}

int64_t TPrintRecords::LabelSN(const TLabelPrint& label) {
    if (label.FSNs.empty())
        return 0;
    const TLabelSN& sn = *label.FSNs.front();
    try {
        // Read yields no value for text it cannot read; a value above the int64_t range also
        // records as 0, since the LABEL_SN column is a signed BIGINT.
        const std::optional<uint64_t> value = TSNNumber(sn.Alphabet()).Read(sn.ValueCur);
        if (value && *value <= uint64_t(std::numeric_limits<int64_t>::max()))
            return int64_t(*value);
    } catch (const EKelvoraError&) {
        // A value outside its alphabet records as 0.
    }
    return 0;
}
