/*
 * Turns one screen layout into the game's whole media set in memory, then writes it to a folder.
 * mg_build draws each picture on a cairo canvas at the layout's scale and hands it to the local
 * builder, which encodes it as a JPEG or an 8-bit BMP into gfx and, when asked, keeps a preview.
 * Font metrics and config.tll go into the loose list, and the music and sounds, when built in, go
 * into msx. mg_write then packs gfx and msx into .pak files with .def indexes and writes the loose
 * files beside them.
 */
#include "mg_media.h"

#include "mg_board.h"
#include "mg_font.h"
#include "mg_icon.h"
#include "mg_screens.h"
#include "mg_sprites.h"

#ifdef MG_HAVE_AUDIO
#include "audio_media.h"
#endif

#include <cstdio>

static const int JPEG_QUALITY = 90;

bool mg_audio_built_in()
{
#ifdef MG_HAVE_AUDIO
    return true;
#else
    return false;
#endif
}

std::vector<mg_file> mg_build_audio(const std::string &scores_dir)
{
    std::vector<mg_file> out;
#ifdef MG_HAVE_AUDIO
    // Music comes before sounds here, and mg_pack keeps list order, so that is also their order in
    // msx.pak and msx.def.
    for (auto &f : build_music(scores_dir))
        out.push_back({f.name, mg_bytes(f.bytes.begin(), f.bytes.end())});
    for (auto &f : build_sounds())
        out.push_back({f.name, mg_bytes(f.bytes.begin(), f.bytes.end())});
#else
    (void)scores_dir;
#endif
    return out;
}

// The palettised picture as the game will see it: key pixels clear.
static std::shared_ptr<mg_canvas> from_indexed(const mg_indexed &img)
{
    auto c = std::make_shared<mg_canvas>(img.w, img.h);
    for (int y = 0; y < img.h; y++) {
        uint32_t *row = c->row(y);
        for (int x = 0; x < img.w; x++) {
            uint8_t i = img.idx[(size_t)y * img.w + x];
            // Index 0 is the key colour and becomes fully transparent. Every other index is ORed
            // with 0xFF000000, so it is always opaque whatever the palette entry's top byte holds.
            row[x] = i == 0 ? 0 : 0xFF000000u | img.pal[i];
        }
    }
    // The pixels were written straight into the surface's memory, and cairo requires mark_dirty
    // after such writes before the surface is used as a source again.
    cairo_surface_mark_dirty(c->surf);
    return c;
}

namespace {
// Each call appends to m.gfx, so the order of calls in mg_build becomes the order of files in
// gfx.pak and its index.
struct builder {
    mg_media &m;
    bool previews;

    void jpeg(const std::string &name, std::shared_ptr<mg_canvas> c, int fw = 0, int fh = 0, int keep_w = 0)
    {
        // keep_w > 0 encodes only the left keep_w columns; 0 keeps the whole width.
        int w = keep_w > 0 ? keep_w : c->w;
        m.gfx.push_back({name, mg_jpeg_rect(*c, 0, 0, w, c->h, JPEG_QUALITY)});
        if (previews) {
            // The preview is cropped the same way, by painting the full canvas onto a narrower
            // one, so it matches what the JPEG holds.
            if (keep_w > 0) {
                auto cut = std::make_shared<mg_canvas>(w, c->h);
                cairo_set_source_surface(cut->cr, c->surf, 0, 0);
                cairo_paint(cut->cr);
                c = cut;
            }
            m.previews.push_back({name, c, fw, fh});
        }
    }
    void bmp(const std::string &name, const mg_indexed &img, int fw = 0, int fh = 0)
    {
        m.gfx.push_back({name, mg_bmp8(img)});
        if (previews)
            m.previews.push_back({name, from_indexed(img), fw, fh});
    }
};

std::shared_ptr<mg_canvas> screen(const mg_layout &L, void (*draw)(cairo_t *, const mg_layout &))
{
    auto c = std::make_shared<mg_canvas>(L.w, L.h);
    draw(c->cr, L);
    return c;
}
}  // namespace

mg_media mg_build(const mg_layout &L, const std::string &scores_dir, bool previews)
{
    mg_media m;
    builder b{m, previews};
    // cell is one sprite or block frame in pixels, 24 base units; at scale 2 it is 48 pixels.
    const int s = L.s, cell = 24 * s;
    std::vector<mg_font> fonts;
    for (const mg_font_style &st : MG_FONTS)
        fonts.push_back(mg_font_make(st, s));
    auto font = [&](const char *name) -> const mg_font & {
        for (size_t i = 0; i < 4; i++)
            if (std::string(MG_FONTS[i].name) == name)
                return fonts[i];
        return fonts[0];
    };

    b.jpeg("loading.jpg", screen(L, mg_draw_loading));
    b.jpeg("intro.jpg", screen(L, mg_draw_intro));

    auto token = std::make_shared<mg_canvas>(MG_TOKEN_ACROSS * cell, MG_TOKEN_FRAMES / MG_TOKEN_ACROSS * cell);
    // The painters draw in base units, so scaling by s first makes the same drawing fill a canvas
    // s times larger.
    cairo_scale(token->cr, s, s);
    mg_paint_token_sheet(token->cr);
    // The cell size goes with the preview so the sheet can be shown split into frames.
    b.bmp("ja.bmp", mg_quantise(*token), cell, cell);

    for (const char *name : {"verdana12", "verdana7", "verdana10", "bravo80"})
        b.bmp(std::string(name) + ".bmp", font(name).pic);

    auto spark = std::make_shared<mg_canvas>(MG_SPARK_FRAMES * 5 * s, 5 * s);
    cairo_scale(spark->cr, s, s);
    mg_paint_spark_sheet(spark->cr);
    b.bmp("particle.bmp", mg_quantise(*spark), 5 * s, 5 * s);

    // The window's icon, as the desktop's menus show the program: the same
    // 32 pixels on every layout.
    auto icon = std::make_shared<mg_canvas>(MG_WINDOW_ICON, MG_WINDOW_ICON);
    mg_paint_icon(icon->cr, MG_WINDOW_ICON);
    b.bmp("icon.bmp", mg_quantise(*icon));

    b.jpeg("gra.jpg", screen(L, mg_draw_panel));
    b.jpeg("areyou.jpg", screen(L, mg_draw_question));
    b.jpeg("bad.jpg", screen(L, mg_draw_bad));
    b.jpeg("level.jpg", screen(L, mg_draw_level));

    for (int t = 0; t < 8; t++) {
        auto sheet = std::make_shared<mg_canvas>(
            MG_CELLS_ACROSS * cell, (MG_CELL_FRAMES + MG_CELLS_ACROSS - 1) / MG_CELLS_ACROSS * cell);
        cairo_scale(sheet->cr, s, s);
        mg_paint_cells(sheet->cr, t);
        // t = 0 gives klocki.jpg and every later set is numbered from 2, so t = 1 gives
        // klocki2.jpg and t = 7 gives klocki8.jpg.
        b.jpeg(t == 0 ? "klocki.jpg" : "klocki" + std::to_string(t + 1) + ".jpg", sheet, cell, cell);
    }
    for (int t = 0; t < 8; t++) {
        auto board = std::make_shared<mg_canvas>(240 * s, 240 * s);
        cairo_scale(board->cr, s, s);
        mg_paint_board(board->cr, t);
        // Boards are 1.jpg to 8.jpg, each 240 base units square whatever the layout's screen size.
        b.jpeg(std::to_string(t + 1) + ".jpg", board);
    }

    b.jpeg("end1.jpg", screen(L, mg_draw_end1));
    auto strip = std::make_shared<mg_canvas>(16 * s, L.h);
    mg_draw_end_strip(strip->cr, L);
    b.jpeg("end2.jpg", strip);
    for (int step = 3; step <= 4; step++) {
        auto c = std::make_shared<mg_canvas>(L.w, L.h);
        mg_draw_end_text(c->cr, L, step);
        // end3.jpg and end4.jpg are drawn at full screen size but encoded only
        // mg_end_text_width(L) pixels across.
        b.jpeg("end" + std::to_string(step) + ".jpg", c, 0, 0, mg_end_text_width(L));
    }

    for (size_t i = 0; i < fonts.size(); i++) {
        const std::string &t = fonts[i].metrics;
        // The fonts list was built in MG_FONTS order, so index i names the right metrics file.
        m.loose.push_back({std::string(MG_FONTS[i].name) + ".txt", mg_bytes(t.begin(), t.end())});
    }
    m.fonts = fonts;
    std::string config =
        std::to_string(L.kind) + " " + std::to_string(L.s) + " " + std::to_string(L.w) + " " + std::to_string(L.h);
    m.loose.push_back({"config.tll", mg_bytes(config.begin(), config.end())});

    // With no scores folder or no audio library, msx stays empty and audio stays false.
    if (!scores_dir.empty() && mg_audio_built_in()) {
        m.msx = mg_build_audio(scores_dir);
        m.audio = true;
    }
    return m;
}

bool mg_write(const std::string &dir, const mg_media &m)
{
    bool ok = true;
    // Both packs are always written, so with no audio msx.pak is empty and msx.def holds only the
    // end line.
    for (const char *pack : {"gfx", "msx"}) {
        const std::vector<mg_file> &files = std::string(pack) == "gfx" ? m.gfx : m.msx;
        mg_bytes pak;
        std::string def;
        if (!mg_pack(files, &pak, &def)) {
            fprintf(stderr, "mediagen: a file name cannot go into %s.pak\n", pack);
            // A bad name stops at once; when it is in msx, gfx.pak and gfx.def are already on
            // disk.
            return false;
        }
        // &= keeps going after a failed write, so every file is still tried and the result is
        // false if any of them failed.
        ok &= mg_write_file(dir + "/" + pack + ".pak", pak.data(), pak.size());
        ok &= mg_write_file(dir + "/" + pack + ".def", def.data(), def.size());
    }
    for (const mg_file &f : m.loose)
        ok &= mg_write_file(dir + "/" + f.name, f.bytes.data(), f.bytes.size());
    return ok;
}
