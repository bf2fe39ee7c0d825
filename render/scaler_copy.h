// The frame's pixels copied into the window where render/scaler places them:
// whole multiples by repeating pixels, other sizes filtered (bilinear).
// 32-bit pixels in the same format on both sides; pitches in bytes.
#pragma once
#include <cstddef>
#include <cstdint>

#include "render/scaler.h"

// Writes each pixel of the scaled frame once; returns the bytes written.
size_t scaler_copy(const scaler_view &v, const void *frame, int frame_pitch, void *window, int window_pitch);

// The window outside the scaled frame in one colour; returns the bytes written.
size_t scaler_fill_bars(const scaler_view &v, void *window, int window_pitch, uint32_t colour);
