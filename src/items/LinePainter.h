#pragma once

#include <QPoint>

class TCanvas;

// A line drawn the way the label files describe it: a solid black pen of a
// width in pixels, a dash pattern, caps at both ends and on every dash.
struct TLinePen {
    enum TCap {
        Flat = 0,
        Square = 1,
        Round = 2,
        Triangle = 3,
        NoAnchor = 4,
        SquareAnchor = 5,
        RoundAnchor = 6,
        DiamondAnchor = 7,
        ArrowAnchor = 8,
    };
    enum TDashCap { DashFlat = 0, DashRound = 1, DashTriangle = 2 };

    // Width in pixels; below 1 counts as 1.
    int Width = 1;
    // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot; other values solid.
    int Dash = 0;
    // Caps at the start and the end point (TCap); unknown values are flat.
    int StartCap = Flat;
    int EndCap = Flat;
    // Cap at the inner ends of every dash (TDashCap); unknown values are flat.
    int DashCap = DashFlat;
};

// Draws the line from start to end in device pixels, without smoothing.
// Points name pixel centres: a one-pixel horizontal line covers the row of
// its points, from the start pixel up to the pixel before the end. The
// painter's state is left as it was.
void DrawPenLine(TCanvas& canvas, QPoint start, QPoint end, const TLinePen& pen);
