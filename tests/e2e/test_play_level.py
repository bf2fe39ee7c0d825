"""A player starts a new game, plays level 1 to the end with the arrow keys,
sees level 2 begin with the progress saved, then restarts level 2 with R and
"YES" and finds it back at its start.

The moves come from the level tool's solution; what the player sees is read
from screenshots: the board picture must show through the level's holes.
"""

import harness
from player import Player, same_fraction, wait_text


def wait_file(game, name, text):
    wait_text(game.media(name), text)


def test(program):
    player = Player(program)
    moves1, moves2 = player.solution(1), player.solution(2)
    assert player.holes(1) and player.holes(2), "levels 1 and 2 need holes to see the board"

    # A fresh player: level 1, transitions on.
    game = harness.Game(program, media=player.media,
                        files={"cont.tll": "1", "opt.tll": "5 8 0 0 1"})
    try:
        game.wait_window()
        # The intro comes in (keys meanwhile are ignored); the cursor rests on "New game".
        harness.settle(game, game.media("menu.png"), first_wait=2)
        game.key("Return")
        player.wait_play(game, 1)

        player.play(game, moves1)
        wait_file(game, "cont.tll", "2")
        assert game.read_media("opt.tll") == "5 8 0 0 1 1 0", game.read_media("opt.tll")

        start = player.wait_play(game, 2)
        player.play(game, moves2[:1])
        # A loaded machine may draw the move late: look a few times.
        for _ in range(10):
            moved = player.shot(game, "level2-moved")
            if same_fraction(player.board_region(start), player.board_region(moved)) < 0.999:
                break
        assert same_fraction(player.board_region(start), player.board_region(moved)) < 0.999, \
            "the first move of level 2 changed nothing on screen"

        game.key("r")
        harness.settle(game, game.media("question.png"))
        question = player.shot(game, "question")
        assert not player.board_shown(question, 2), "no question over the board"
        game.key("Return")  # "YES" is under the cursor
        again = player.wait_play(game, 2)
        fraction = same_fraction(player.board_region(start), player.board_region(again))
        assert fraction > 0.995, "level 2 did not start over (%.3f of the board alike)" % fraction
        assert game.read_media("cont.tll") == "2"
        assert game.proc.poll() is None, game.stderr()
    finally:
        game.stop()


harness.run(test)
