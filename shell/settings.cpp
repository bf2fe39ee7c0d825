/*
 * Reads and writes the three small text files in the media folder: config.tll for the screen
 * layout, opt.tll for the options and cont.tll for the level reached. Each load keeps defaults or
 * earlier values for any field the file lacks, then clamps the values. Every write goes through
 * settings_write_file, which replaces the file in one rename. options_save also re-applies the
 * volumes, and it carries out a video reset when one is pending.
 */
#include "shell/settings.h"

#include <cstdio>
#include <string>

#include "assets/catalogue.h"
#include "audio/audio.h"
#include "render/video.h"
#include "shell/app.h"

settings_state settings;

static int clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// Names are relative to media_path, which app_startup sets before any load.
static FILE *open_media(const char *name, const char *mode) { return fopen((media_path + name).c_str(), mode); }

void config_load()
{
    if (FILE *f = open_media("config.tll", "rb")) {
        // fscanf stops at the first field that does not read; fields read before it keep their
        // values, and the fields after it keep the earlier values.
        if (fscanf(f, "%d %d %d %d", &settings.device_kind, &settings.scale, &settings.screen_w, &settings.screen_h) <
            0) {
            // empty file: the defaults below apply
        }
        fclose(f);
    }
    // Without a usable layout nothing can be drawn: fall back to our desktop build.
    if (settings.scale < 1 || settings.screen_w < 1 || settings.screen_h < 1) {
        settings.device_kind = 4;
        settings.scale = 2;
        settings.screen_w = 800;
        settings.screen_h = 600;
    }
}

void options_load()
{
    settings.music_vol = 5;
    settings.fade_effects = 0;
    settings.sfx_vol = 8;
    settings.fullscreen = 0;
    settings.sound_on = 1;
    settings.hints = 1;  // files written before the switch have five numbers
    if (FILE *f = open_media("opt.tll", "rb")) {
        if (fscanf(f, "%d %d %d %d %d %d", &settings.music_vol, &settings.sfx_vol, &settings.fullscreen,
                &settings.fade_effects, &settings.sound_on, &settings.hints) < 0) {
            // empty file: defaults stand
        }
        fclose(f);
    }
    // Volumes run from 0 to 8; they are multiplied by 16 for set_volumes, so 8 becomes 128.
    settings.music_vol = clamp(settings.music_vol, 0, 8);
    settings.sfx_vol = clamp(settings.sfx_vol, 0, 8);
    // Any non-zero value becomes 1, so a 5 in the file reads as on.
    settings.fullscreen = settings.fullscreen ? 1 : 0;
    settings.fade_effects = settings.fade_effects ? 1 : 0;
    settings.sound_on = settings.sound_on ? 1 : 0;
    settings.hints = settings.hints ? 1 : 0;
}

void cont_load()
{
    if (FILE *f = open_media("cont.tll", "rb")) {
        if (fscanf(f, "%d", &settings.level) < 0) {
            // empty file: level stays
        }
        fclose(f);
    }
    // app_startup sets level 1 before this, so a missing cont.tll gives level 1; a value of 95 is
    // cut to 80.
    settings.level = clamp(settings.level, 1, 80);
}

bool settings_write_file(const char *name, const char *text)
{
    std::string path = media_path + name;
    std::string temp = path + ".tmp";
    // The text is written to a .tmp file first; rename then replaces the real file, so a failed
    // write leaves the old file as it was.
    FILE *f = fopen(temp.c_str(), "wb");
    bool ok = f != nullptr;
    if (ok) {
        ok = fputs(text, f) >= 0;
        // fflush and fclose are checked as well, so a full disk is caught even when fputs
        // succeeded.
        ok = (fflush(f) == 0) && ok;
        ok = (fclose(f) == 0) && ok;
    }
    if (ok)
        ok = rename(temp.c_str(), path.c_str()) == 0;
    // On failure the temporary file is removed and the name goes to stderr; callers here ignore
    // the result.
    if (!ok) {
        remove(temp.c_str());
        fprintf(stderr, "Couldn't save %s\n", name);
    }
    return ok;
}

void cont_save()
{
    char text[32];
    snprintf(text, sizeof text, "%d", settings.level);
    settings_write_file("cont.tll", text);
}

void options_save(bool keep_sound)
{
    // Leaving the options turns the sound on; the file says so too, or the next
    // start would be silent while this one plays.
    if (!keep_sound)
        settings.sound_on = 1;

    char text[80];
    snprintf(text, sizeof text, "%d %d %d %d %d %d", settings.music_vol, settings.sfx_vol, settings.fullscreen,
        settings.fade_effects, settings.sound_on, settings.hints);
    settings_write_file("opt.tll", text);

    // Volumes are applied again only when this call may have turned the sound on.
    if (!keep_sound) {
        set_volumes(settings.music_vol * 16, settings.sfx_vol * 16);
        sound_apply_volume();
        music_apply_volume();
    }

    if (video_reset_pending) {
        // The flag is cleared first, so the reset runs once; suspended makes app_turn skip screen
        // updates, and the pictures are loaded again for the new video mode.
        video_reset_pending = false;
        suspended = true;
        video_reset("Trellune", settings.fullscreen);
        load_pictures();
        background.Blit();
    }
}
