#include "assets/catalogue.h"

#include "audio/audio.h"
#include "core/pack.h"
#include "core/settings.h"
#include "core/state.h"
#include "platform/host.h"
#include "render/font.h"
#include "render/picture.h"
#include "render/video.h"

sprite background;
sprite token;
sprite particle_picture;
sprite panel_picture;
sprite question_picture;
sprite bad_picture;
sprite level_title_picture;
sprite cell_sheet;
sprite board_picture;
sprite end_pictures[4];

// The desktop's icon for the window, when the media have one: no game picture
// stands in for it.
static void set_window_icon()
{
    const char *name = "icon.bmp";
    if (gfx_pack.count > 0 && !pack_holds(gfx_pack, name))
        return;
    SDL_Surface *icon = picture_load(media_path.c_str(), name);
    if (!icon)
        return;
    host_colour_key(icon);
    video_set_icon(icon);
}

// The intro tune is read while the pictures decode, where the platform has
// threads: the sound library's first module costs as much as several pictures.
static int load_intro_tune(void *)
{
    music_load(music, media_path, "intro.mod");
    return 0;
}

void load_assets()
{
    pack_open(msx_pack, media_path, "msx.pak", "msx.def");
    pack_open(gfx_pack, media_path, "gfx.pak", "gfx.def");
    set_window_icon();

    // The loading picture stays up, without progress, until the intro draws over it.
    background.Load(media_path.c_str(), "loading.jpg", false);
    background.Blit();
    screen_flip();

    SDL_Thread *tune = host_start_thread(load_intro_tune, nullptr);
    load_pictures();

    if (tune)
        SDL_WaitThread(tune, nullptr);
    else
        load_intro_tune(nullptr);
    music_play(music);
    static const char *const effect_files[6] = {
        "tl_1.wav", "tl_2.wav", "level.wav", "level_n.wav", "maybe.wav", "tl_end.wav"};
    for (int i = 0; i < 6; i++)
        sound_load(sounds[i], media_path, effect_files[i]);
}

static void load_font(font &f, const char *picture, const char *metrics, int space, int row)
{
    const char *media = media_path.c_str();
    f.Load(media, picture, true);
    f.LoadMetrics(media, metrics, space * settings.scale, row * settings.scale);
}

void load_pictures()
{
    const char *media = media_path.c_str();
    background.Load(media, "intro.jpg", false);
    video_set_backdrop(background.surface);
    token.Load(media, "ja.bmp", true);

    load_font(verdana12, "verdana12.bmp", "verdana12.txt", 5, 19);
    load_font(verdana7, "verdana7.bmp", "verdana7.txt", 3, 11);
    load_font(verdana10, "verdana10.bmp", "verdana10.txt", 4, 16);
    load_font(bravo80, "bravo80.bmp", "bravo80.txt", 5, 0);

    particle_picture.Load(media, "particle.bmp", true);

    panel_picture.Load(media, "gra.jpg", false);
    question_picture.Load(media, "areyou.jpg", false);
    bad_picture.Load(media, "bad.jpg", false);
    level_title_picture.Load(media, "level.jpg", false);
    cell_sheet.Load(media, "klocki.jpg", false);
    static const char *const end_files[4] = {"end1.jpg", "end2.jpg", "end3.jpg", "end4.jpg"};
    for (int i = 0; i < 4; i++)
        end_pictures[i].Load(media, end_files[i], false);

    // These pictures are sheets of square frames.
    float cell = (float)(24 * settings.scale), spark = (float)(5 * settings.scale);
    token.frame_w = token.frame_h = cell;
    cell_sheet.frame_w = cell_sheet.frame_h = cell;
    particle_picture.frame_w = particle_picture.frame_h = spark;
}
