/*
 * Pushes the settings' volumes, or silence before iconifying, through the sound layer.
 */
#include "audio/volumes.h"

#include "audio/audio.h"
#include "core/settings.h"
#include "core/state.h"
#include "platform/host.h"

void apply_volumes()
{
    if (settings.sound_on != 1)
        return;
    // Four levels per music step while lowered, sixteen otherwise: step 8 gives 32 or 128.
    set_volumes(settings.music_vol * (music_lowered ? 4 : 16), settings.sfx_vol * 16);
    sound_apply_volume();
    music_apply_volume();
}

void resume()
{
    suspended = false;
    apply_volumes();
}

void minimize()
{
    set_volumes(0, 0);
    sound_apply_volume();
    music_apply_volume();
    host_iconify();
}
