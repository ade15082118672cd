#pragma once

#include <QPaintDevice>
#include <QSize>
#include <memory>
#include <vector>

class QPainter;
class TRecordingEngine;

// A page drawn once and played back later, on another thread if need be,
// onto a real device: every drawing call and state change the painter hands
// its engine is kept as it came, with its own copy of every font and path, so
// a played-back page is the same sequence of calls on the target's engine.
//
// The painter stays active on the recording for a whole job; TakePage hands
// over what was drawn since the last page. A page starts by setting the
// painter state the previous page ended with, so pages play back in order on
// one painter, or each on a painter of its own.
class TPageRecording final : public QPaintDevice {
public:
    class TPage;

    // size in device pixels at dpi pixels per inch.
    TPageRecording(QSize size, int dpi);
    ~TPageRecording() override;

    QPaintEngine* paintEngine() const override;

    // What was drawn since the last call; never null.
    std::shared_ptr<const TPage> TakePage();

    // What a page is played onto: a vector device (a PDF), or a raster of
    // black and white dots, where glyphs come out in whole dots as a one-bit
    // label printer prints them.
    enum class TTarget { Vector, Dots };

    // Plays a page onto an active painter.
    static void Play(const TPage& page, QPainter& painter, TTarget target = TTarget::Vector);

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize FSize;
    int FDpi;
    std::unique_ptr<TRecordingEngine> FEngine;
};
