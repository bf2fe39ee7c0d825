"""Start-up with the shipped media: the loading picture shows, then the intro
picture with its tune playing."""
import os
import signal
import struct
import tempfile
import time

import harness


def test(program):
    media = harness.default_media(program)
    work = tempfile.mkdtemp(prefix="trellune-startup-")
    loading = os.path.join(work, "loading.jpg")
    intro = os.path.join(work, "intro.jpg")
    for name, path in (("loading.jpg", loading), ("intro.jpg", intro)):
        with open(path, "wb") as f:
            f.write(harness.pack_entry(media, "gfx.pak", name))

    audio_out = os.path.join(work, "audio.raw")
    game = harness.Game(program, media=media, audio="disk",
                        extra_env={"SDL_DISKAUDIOFILE": audio_out})
    # Run the game in short slices from its very start, so the brief loading
    # screen is on display while a screenshot is taken.
    game.proc.send_signal(signal.SIGSTOP)
    try:
        shot = os.path.join(work, "shot.png")
        seen_loading = False
        deadline = time.time() + 30
        while time.time() < deadline and not seen_loading:
            game.proc.send_signal(signal.SIGCONT)
            time.sleep(0.01)
            game.proc.send_signal(signal.SIGSTOP)
            if game.find_window():
                game.screenshot(shot)
                seen_loading = harness.picture_difference(shot, loading) < 0.03
        game.proc.send_signal(signal.SIGCONT)
        assert seen_loading, "the loading picture never showed"
        game.wait_window()

        # The opening ends on the intro picture with the menu at the left;
        # the right half is the picture alone.
        w, h = game.window_size()
        crop = (w // 2, h, w // 2, 0)
        deadline = time.time() + 20
        diff = 1.0
        while time.time() < deadline:
            game.screenshot(shot)
            diff = harness.picture_difference(shot, intro, crop)
            if diff < 0.03:
                break
            time.sleep(0.3)
        assert diff < 0.03, "the intro picture did not show (difference %.3f)" % diff

        time.sleep(2)
        with open(audio_out, "rb") as f:
            raw = f.read()
        samples = struct.unpack("<%dh" % (len(raw) // 2), raw[: len(raw) // 2 * 2])
        assert len(samples) > 22050, "only %d samples written" % len(samples)
        rms = (sum(s * s for s in samples) / len(samples)) ** 0.5
        assert rms > 100, "the intro tune is silent (rms %.1f)" % rms
        print("audio rms %.0f over %.1f s" % (rms, len(samples) / 2 / 22050))
    finally:
        game.proc.send_signal(signal.SIGCONT)
        game.stop()


harness.run(test)
