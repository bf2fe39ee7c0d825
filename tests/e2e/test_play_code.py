"""trellune --play CODE plays the level a code holds at once: level 5's code
shows level 5's board, and its stored solution wins it (marked won in the
custom levels list it is in), with the run's level untouched. A damaged code
is refused before any window, with its reason and status 2."""
import os
import subprocess
import time

import harness
from player import Player, wait_text

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def test(program):
    player = Player(program)
    code = subprocess.run([player.tool, "code", "5"], capture_output=True, text=True, timeout=30)
    assert code.returncode == 0, code.stderr
    code = code.stdout.strip()
    with open(os.path.join(SOURCE, "levels", "solutions.txt")) as f:
        moves = f.read().splitlines()[4]

    # One character changed: the check no longer matches.
    damaged = code[:6] + ("B" if code[6] == "A" else "A") + code[7:]
    game = harness.Game(program, media=player.media, args=["--play", damaged])
    try:
        assert game.wait_exit(30) == 2, game.stderr()
        assert game.stderr() == "trellune: --play: The code is damaged: a character is wrong or missing.\n", \
            game.stderr()
    finally:
        game.stop()

    listed = "trellune-custom 1\n%s\t0\tLevel five\n" % code
    game = harness.Game(program, media=player.media, args=["--play", code],
                        files={"cont.tll": "2", "custom.tll": listed})
    try:
        game.wait_window()
        player.wait_play(game, 5)
        player.play(game, moves)
        wait_text(game.media("custom.tll"), listed.replace("\t0\t", "\t1\t"))
        time.sleep(1.5)
        after = player.shot(game, "after-win")
        assert not player.board_shown(after, 5), "the board is still shown after the win"
        assert game.read_media("cont.tll") == "2"
        assert not os.path.exists(game.media("progress.tll")) or "\n5 " not in game.read_media("progress.tll")
        assert game.proc.poll() is None, game.stderr()
    finally:
        game.stop()


harness.run(test)
