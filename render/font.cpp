#include "render/font.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/paths.h"
#include "render/video.h"

font verdana12, verdana7, verdana10, bravo80;

static bool skip(FILE *f, int count)
{
    for (int i = 0; i < count; i++)
        if (fgetc(f) == EOF)
            return false;
    return true;
}

// A decimal number and the one separator byte after it; the end of the file counts
// as that byte (a file saved without a final line end), and a read after it fails.
static bool number(FILE *f, int &value)
{
    if (fscanf(f, "%d", &value) != 1)
        return false;
    fgetc(f);
    return true;
}

// A glyph lies in the picture loaded before its metrics; one that does not is
// damage, and its width would throw the layout arithmetic out of range.
bool font::inside_picture(const rect &r) const
{
    return r.x >= 0 && r.y >= 0 && r.w >= 0 && r.h >= 0 && (long long)r.x + r.w <= image_w &&
        (long long)r.y + r.h <= image_h;
}

void font::LoadMetrics(const char *folder, const char *name, int space, int row)
{
    space_width = space;
    row_height = row;
    variant = 0;

    // Start from an empty table, so a failed read never leaves glyphs of an older load.
    glyph_count = 0;
    memset(glyph_of, 0, sizeof glyph_of);
    memset(glyph_widths, 0, sizeof glyph_widths);
    memset(glyph_rects, 0, sizeof glyph_rects);

    FILE *f = open_regular(std::string(folder) + name, nullptr);
    if (!f) {
        fprintf(stderr, "Couldn't load %s\n", name);
        return;
    }

    // Labels are skipped by their byte counts; the tables hold at most 255 glyphs.
    int n = -1;
    bool ok = skip(f, 13) && fscanf(f, "%d", &n) == 1 && n >= 0 && n <= 255 && skip(f, 18);
    for (int i = 0; ok && i < n; i++) {
        int c = fgetc(f);
        ok = c != EOF && fgetc(f) != EOF;
        if (ok)
            glyph_of[c] = (unsigned char)i;
    }
    ok = ok && skip(f, 19);
    for (int i = 0; ok && i < n; i++)
        ok = number(f, glyph_widths[i]);
    ok = ok && skip(f, 18);
    for (int i = 0; ok && i < n; i++) {
        rect &r = glyph_rects[i];
        ok = number(f, r.x) && number(f, r.y) && number(f, r.w) && number(f, r.h) && inside_picture(r);
    }
    fclose(f);

    if (!ok) {
        fprintf(stderr, "Couldn't load %s\n", name);
        memset(glyph_of, 0, sizeof glyph_of);
        memset(glyph_widths, 0, sizeof glyph_widths);
        memset(glyph_rects, 0, sizeof glyph_rects);
        return;
    }
    glyph_count = n;
}

float font::advance(unsigned char c) const
{
    if (c == ' ')
        return (float)space_width;
    return (float)(glyph_rects[glyph_of[c]].w + 1);
}

int font::TextWidth(const char *text)
{
    saved_x = x;
    saved_y = y;
    float sum = 0;
    for (const char *c = text; *c; c++)
        sum += advance((unsigned char)*c);
    text_w = sum;
    text_h = frame_h;
    return (int)sum;
}

void font::Print(const char *text, int mode, int left, int right)
{
    float extra = 0;  // justification share per space
    if (mode == 1 || mode == 2 || mode == 3) {
        int w = TextWidth(text);
        if (mode == 1)
            x = (float)(left == 0 && right == 0 ? (screen_width() - w) / 2 : (right - w - left) / 2 + left);
        else if (mode == 2)
            x = (float)(left == 0 && right == 0 ? screen_width() - w : right - w);
        else {
            if (left != 0)
                x = (float)left;
            int available = right != 0 ? right - left : screen_width() - left;
            int spaces = 0;
            for (const char *c = text; *c; c++)
                spaces += *c == ' ';
            // A short line (the end of a paragraph) is left as it is.
            if (spaces > 0 && !((double)w * 1.6 < (double)available))
                extra = (float)(available - w) / (float)spaces;
        }
    }

    saved_x = x;
    saved_y = y;
    float accum = 0;
    for (const char *c = text; *c; c++) {
        unsigned char ch = (unsigned char)*c;
        if (ch == ' ') {
            // Whole pixels of the share now, the fractions one pixel at a time.
            int n = (int)extra;
            accum += extra - (float)n;
            x += (float)(n + (int)accum + space_width);
            if (accum >= 1.0f)
                accum -= 1.0f;
            continue;
        }
        int g = glyph_of[ch];
        const rect &r = glyph_rects[g];
        if (g < glyph_count)
            BlitPart(r.x, r.y + variant * row_height, r.w, r.h);
        x += (float)(r.w + 1);
    }
    text_w = x - saved_x;
    text_h = frame_h;
    x = saved_x;
    y = saved_y;
}

void font::PrintWrapped(const char *text, int line_step, int mode, int left, int right)
{
    int limit = right != 0 ? right - left : screen_width() - left;
    int len = (int)strlen(text);
    int g = 0;
    while (g < len) {
        float sum = 0;
        int stop = len;
        bool pair = false;
        for (int i = g; i < len; i++) {
            float a = advance((unsigned char)text[i]);
            if (sum + a > (float)limit) {
                stop = i;
                break;
            }
            sum += a;
            if (text[i] == ' ' && i + 1 < len && text[i + 1] == ' ') {
                stop = i + 2;
                pair = true;
                break;
            }
        }

        int j = stop, next;
        if (stop == len) {
            next = len;
        } else {
            // Break at the last space of this line; a word wider than the line is cut
            // where it overflows, and at least one character is always taken.
            while (j > g && text[j] != ' ')
                j--;
            if (text[j] == ' ') {
                next = j + 1;
            } else {
                j = stop > g ? stop : g + 1;
                next = j;
            }
        }

        std::string line(text + g, text + j);
        Print(line.c_str(), pair ? 0 : mode, left, right);
        y += (float)line_step;
        g = next;
    }
}

bool font::IsInside(int px, int py) const
{
    float fx = (float)px, fy = (float)py;
    return x < fx && fx < x + text_w && y < fy && fy < y + (float)row_height;
}
