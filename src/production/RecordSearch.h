#pragma once

#include <QString>

class TLabelPrint;

// Looks a scanned key up in the column the label's search settings name and
// makes the record found the current one, so that the next print run of the
// label starts at it.
namespace TRecordSearch {

// The data-table column a picker name stands for: every "字段" becomes
// "Field", so "字段3" is field3.
QString TableColumn(const QString& FieldName);

// Finds key, as a whole value with case ignored, in the label's data view
// (the rows its filter lets through, in table order) or in its SQL result,
// read afresh; the first match becomes the current record. False, moving
// nothing, when no record matches. Throws EKelvoraError when the column does
// not exist or the SQL source cannot be read.
bool Locate(TLabelPrint& label, const QString& key);

} // namespace TRecordSearch
