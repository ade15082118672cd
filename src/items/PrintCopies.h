#pragma once

#include <QImage>
#include <QString>

// Copies of printed symbols kept beside the log. Writing happens on a
// background thread so a print job does not wait for the disk; the writer
// only ever creates new files, so two symbols printed in the same millisecond
// never share a file. A folder that cannot be written loses the copy, never
// the print.
namespace TPrintCopies {
// Queues image to be saved as BMP under name, or under name with "-2",
// "-3", ... when that file exists by the time it is written. Copies go to disk in small
// batches; Keep waits when many are queued.
void Keep(const QString& name, const QImage& image);
// Blocks until every queued copy is on disk. A print job calls it at its end.
void Flush();
} // namespace TPrintCopies
