#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// The first graphic a ZPL stream downloads with ~DG, expanded to a picture:
// one pixel per printer dot, black where a bit is set, the rows in the order
// they were sent. The hex data may use the printer's compression: G..Y repeat
// the next digit 1..19 times, g..z 20..400 times, ',' fills the rest of the
// row with zeros, '!' with ones, ':' repeats the previous row.
struct TZplGraphic {
    QImage Image;
    // What was wrong with the stream; empty when the graphic was read whole.
    QString Error;

    static TZplGraphic Expand(const QByteArray& zpl);
};
