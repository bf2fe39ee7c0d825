// Where the game's frame lies in a window of any size, and which frame pixel
// a pointer in the window points at. Pure arithmetic: the desktop's pixel copy
// (render/scaler_copy) and the page's canvas size both follow it.
#pragma once

struct scaler_view {
    int frame_w, frame_h;    // what the game draws (its layout's size)
    int window_w, window_h;  // the window or screen it is shown in
    int out_w, out_h;        // the frame's size on the window, aspect kept
    int off_x, off_y;        // its top-left corner; the rest are bars
    int whole;               // the whole multiple drawn, or 0 when filtered
};

// smooth 0: the largest whole multiple that fits, except where only 1x fits in
// a window at least 5/4 of the frame each way: that is filled as smooth is.
// smooth 1, or a window smaller than the frame: as large as fits.
scaler_view scaler_fit(int frame_w, int frame_h, int window_w, int window_h, int smooth);

// The frame exactly fills the window: it is drawn straight, with no copy.
bool scaler_is_identity(const scaler_view &v);

// A window position as a frame position; outside the frame (over a bar) it
// lies below 0 or beyond the frame's size, so it touches nothing.
void scaler_to_frame(const scaler_view &v, int window_x, int window_y, int &frame_x, int &frame_y);
