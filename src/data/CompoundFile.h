#pragma once

#include <QByteArray>
#include <QString>

// A compound document (the container of legacy Office files) holding one
// stream, written whole: version 3, 512-byte sectors, no mini stream (the
// stream is padded to the 4096 bytes below which a mini stream would be
// due), as many FAT and DIFAT sectors as the stream needs.
class TCompoundFile {
public:
    static QByteArray Build(const QString& streamName, QByteArray stream);
};
