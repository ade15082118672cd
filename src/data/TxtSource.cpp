/*
 * Loads the label's text file into listTxtData and splits its current line into fields for the
 * tokens. OpenForRun comes first: it checks the name and the file, reads every line, stores them
 * on the label and returns a TTxtRecordSource over them. FieldValue then reads the line at CurPos,
 * or the last line when CurPos is out of range, and cuts it at the separator of the Delimeter
 * setting.
 */
#include "data/TxtSource.h"

#include "app/GLang.h"
#include "data/TxtRecordSource.h"
#include "model/LabelPrint.h"
#include "model/LabelTxtData.h"
#include "platform/KelvoraError.h"
#include "platform/TextFile.h"

#include <QFileInfo>

QChar TTxtSource::Separator(int delimeter) {
    switch (delimeter) {
    case 1:
        return u'\t';
    case 2:
        return u';';
    case 3:
        return u'|';
    default:
        return u',';
    }
}

std::unique_ptr<TRecordSource> TTxtSource::OpenForRun(TLabelPrint& label) {
    const TGLang& lang = TGLang::Current();
    const QString fileName = label.LabelTxtData->FileName;
    if (fileName.isEmpty())
        throw EKelvoraError(lang.sMsgTextFileNameCannotEmpty);
    if (!QFileInfo(fileName).isFile())
        throw EKelvoraError(lang.sMsgTextFileNotExist + u':' + fileName);
    // The lines are read into a local list and replace listTxtData only after a successful read,
    // so a read failure leaves the label's earlier lines untouched.
    QStringList lines;
    if (!TTextFile::ReadLines(fileName, lines))
        throw EKelvoraError(lang.sMsgTextFileNotExist + u':' + fileName);
    label.listTxtData = std::move(lines);
    if (label.listTxtData.isEmpty())
        throw EKelvoraError(lang.sMsgTextFileNameIsEmpty + u':' + fileName);
    return std::make_unique<TTxtRecordSource>(label);
}

QString TTxtSource::FieldValue(TLabelPrint& label, int index) {
    const QStringList& lines = label.listTxtData;
    if (lines.isEmpty() || index < 0)
        return {};
    const int pos = label.LabelTxtData->CurPos;
    const QString& line = pos >= 0 && pos < lines.size() ? lines[pos] : lines.last();
    // Every separator counts, so empty pieces keep their places; blanks and
    // quotes are part of the value.
    const QChar sep = Separator(label.LabelTxtData->Delimeter);
    qsizetype start = 0;
    // Piece k lies between separators k and k+1: with ',' and the line "a,,c", index 1 gives the
    // empty text, index 2 gives "c", and index 3 gives the empty text because the line ends at
    // piece 2.
    for (int piece = 0;; ++piece) {
        const qsizetype end = line.indexOf(sep, start);
        if (piece == index)
            return line.mid(start, end < 0 ? -1 : end - start);
        if (end < 0)
            return {};
        start = end + 1;
    }
}
