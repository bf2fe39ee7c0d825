#include "render/scaler.h"

// Rounded to the nearest pixel; all sizes are positive.
static int scaled(int size, int num, int den) { return (int)(((long long)size * num + den / 2) / den); }

// Rounds towards minus infinity, so a pointer just left of the frame is at -1, not 0.
static int floor_div(long long a, long long b) { return (int)(a >= 0 ? a / b : -((-a + b - 1) / b)); }

scaler_view scaler_fit(int frame_w, int frame_h, int window_w, int window_h, int smooth)
{
    scaler_view v = {frame_w, frame_h, window_w, window_h, frame_w, frame_h, 0, 0, 1};
    if (frame_w <= 0 || frame_h <= 0 || window_w <= 0 || window_h <= 0) {
        v.window_w = frame_w;
        v.window_h = frame_h;
        return v;
    }
    int whole = window_w / frame_w < window_h / frame_h ? window_w / frame_w : window_h / frame_h;
    // Only 1x fits: a big window (a 1080p screen for an 800x600 frame) would
    // show a small box, so the frame is filtered to fill it instead; a window
    // a little larger than the frame keeps 1x, crisp, with thin bars.
    bool small_box = whole == 1 && (long long)window_w * 4 >= (long long)frame_w * 5 &&
        (long long)window_h * 4 >= (long long)frame_h * 5;
    if (!smooth && whole >= 1 && !small_box) {
        v.whole = whole;
        v.out_w = frame_w * whole;
        v.out_h = frame_h * whole;
    } else if ((long long)window_w * frame_h <= (long long)window_h * frame_w) {
        v.out_w = window_w;  // the width decides
        v.out_h = scaled(frame_h, window_w, frame_w);
    } else {
        v.out_h = window_h;
        v.out_w = scaled(frame_w, window_h, frame_h);
    }
    // A filtered size that is an exact multiple is drawn as one: the same
    // picture as a filter gives there, and crisper.
    if (v.out_w % frame_w == 0 && v.out_h % frame_h == 0 && v.out_w / frame_w == v.out_h / frame_h)
        v.whole = v.out_w / frame_w;
    else
        v.whole = 0;
    v.off_x = (window_w - v.out_w) / 2;
    v.off_y = (window_h - v.out_h) / 2;
    return v;
}

bool scaler_is_identity(const scaler_view &v)
{
    return v.window_w == v.frame_w && v.window_h == v.frame_h && v.out_w == v.frame_w && v.out_h == v.frame_h;
}

void scaler_to_frame(const scaler_view &v, int window_x, int window_y, int &frame_x, int &frame_y)
{
    if (v.out_w <= 0 || v.out_h <= 0) {  // no mode set yet: nothing is scaled
        frame_x = window_x;
        frame_y = window_y;
        return;
    }
    frame_x = floor_div((long long)(window_x - v.off_x) * v.frame_w, v.out_w);
    frame_y = floor_div((long long)(window_y - v.off_y) * v.frame_h, v.out_h);
}
