// The settings files: the same bytes as config.tll, opt.tll and cont.tll.
#include "core/settings.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    for (const char *name : {"config.tll", "opt.tll", "cont.tll"})
        fuzz_write(name, data, size);
    settings = settings_state{};
    config_load();
    options_load();
    cont_load();

    // Whatever the files hold, play starts from values the game can use.
    FUZZ_CHECK(settings.scale >= 1 && settings.screen_w >= 1 && settings.screen_h >= 1);
    FUZZ_CHECK(settings.music_vol >= 0 && settings.music_vol <= 8);
    FUZZ_CHECK(settings.sfx_vol >= 0 && settings.sfx_vol <= 8);
    FUZZ_CHECK(settings.fullscreen == 0 || settings.fullscreen == 1);
    FUZZ_CHECK(settings.fade_effects == 0 || settings.fade_effects == 1);
    FUZZ_CHECK(settings.sound_on == 0 || settings.sound_on == 1);
    FUZZ_CHECK(settings.level >= 1 && settings.level <= 80);
    return 0;
}
