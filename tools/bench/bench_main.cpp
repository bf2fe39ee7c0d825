// trellune_bench: how long the game's frames, level starts and start-up take,
// and how much memory it holds, on the real media of one layout. Headless.
//
//   cmake --build <build> --target trellune_bench media
//   <build>/tools/bench/trellune_bench [media-folder] [--frames N]
//
// The media folder defaults to the build's media (its config.tll picks the
// layout); layouts/<name>/media of the media_<name> targets work as well.
// A frame has 50 ms at 20 frames per second; each row gives the median, 95th
// percentile and maximum in ms, the p95's share of that budget, and the p95 of
// the CPU time the frame took (wall far above CPU: the machine was busy), and
// that CPU p95 in full-screen copies of the same mode, measured in the same run.
// The scaling rows show the frame scaled into 1920x1080 and 3840x2160 windows.
// Start-up is timed from starting a process of this program to its first intro
// frame, against reading and decoding the same pictures with nothing else.
// Only figures are printed: the exit status is 0 unless the media are missing.
// Without level.txt: the bench builds its own full boards.
#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "assets/catalogue.h"
#include "audio/audio.h"
#include "bench_alloc.h"
#include "bench_scaling.h"
#include "bench_table.h"
#include "core/input.h"
#include "core/names.h"
#include "core/pack.h"
#include "core/settings.h"
#include "game/board.h"
#include "game/bursts.h"
#include "game/buttons.h"
#include "game/game_screen.h"
#include "game/levels.h"
#include "game/moves.h"
#include "game/rules.h"
#include "game/solver.h"
#include "render/fade.h"
#include "render/video.h"
#include "screens/all_screens.h"
#include "screens/end_screens.h"
#include "screens/intro.h"
#include "screens/options.h"
#include "screens/pages.h"
#include "shell/app.h"

static int sample_frames = 200;

// --- set-up ---------------------------------------------------------------------

// No tap lands on a menu entry or button, no key is held.
static void quiet_input()
{
    input_reset(input);
    input.click_x = input.click_y = -10000;
    input.press_x = input.press_y = -10000;
}

// A level with every cell taken, so the board draws all 100 cells: the start in
// one corner, the goal in the other, numbers, arrows and teleports between.
static void fill_levels()
{
    static const int codes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16, 17, 18, 19, 20, 21};
    const int n = (int)(sizeof codes / sizeof codes[0]);
    for (int l = 0; l < LEVEL_COUNT; l++)
        for (int x = 0; x < LEVEL_SIDE; x++)
            for (int y = 0; y < LEVEL_SIDE; y++)
                level_store[l][x][y] = codes[(x * LEVEL_SIDE + y + l) % n];
    for (int l = 0; l < LEVEL_COUNT; l++) {
        level_store[l][0][0] = CELL_START;
        level_store[l][LEVEL_SIDE - 1][LEVEL_SIDE - 1] = CELL_GOAL;
    }
}

// Keeps all five burst slots running, as after a quick run of moves.
static void keep_bursts_running()
{
    static int next = 0;
    int c = 24 * settings.scale;
    for (int i = 0; i < BURST_SLOTS; i++)
        if (burst_timer[i] == 0) {
            burst_spawn(c * (next % LEVEL_SIDE), c * (next * 3 % LEVEL_SIDE));
            next++;
        }
}

static int live_particles()
{
    int n = 0;
    for (int i = 0; i < BURST_SLOTS; i++)
        for (particle *p = bursts[i].particles; p; p = p->next)
            n++;
    return n;
}

// Play of level `level` with a still token: what faza6 draws each frame.
static void enter_play(int level)
{
    settings.level = level;
    level_start();
    phase_name = PHASE_6;
    fader.done = 1;
    quiet_input();
}

// --- cases ----------------------------------------------------------------------

// The unit of the "copies" column: buffer 0 copied whole onto the display.
static void bench_copy()
{
    table_head("One full-screen copy (back buffer to display): the unit of the copies column");
    samples ms;
    for (int i = 0; i < sample_frames; i++)
        ms.time([] { screen2_screen(0); });
    copy_ms = percentile(ms.cpu, 0.5);
    table_row("screen2_screen(0)", ms);
}

// Every frame a screen draws from its entry on: the entering transition, then
// its live phase with no key pressed; a screen that leaves is entered again.
static void bench_screens()
{
    struct screen_case {
        const char *name, *screen;
        void (*enter)();
        void (*update)();
    } cases[] = {
        {"intro and main menu", SCREEN_INTRO, enter_intro, update_intro},
        {"options", SCREEN_OPTIONS, enter_options, update_options},
        {"how to play", SCREEN_HOWTOPLAY, enter_howtoplay, update_howtoplay},
        {"credits", SCREEN_CREDITS, enter_credits, update_credits},
        {"bad level", SCREEN_BAD, enter_bad, update_bad},
        {"end of game", SCREEN_GAME_END, enter_koniecgry, update_koniecgry},
    };
    table_head("Screens: every frame from entering the screen, transition included, no key pressed");
    for (const screen_case &c : cases) {
        settings.level = 1;
        level_setup();
        samples ms;
        while ((int)ms.wall.size() < sample_frames) {
            c.enter();
            quiet_input();
            while (screen_name == c.screen && (int)ms.wall.size() < sample_frames)
                ms.time(c.update);
        }
        table_row(c.name, ms);
    }
}

static void bench_intro()
{
    enter_intro();
    phase_name = PHASE_5;
    fader.done = 1;
    quiet_input();
    for (int i = 0; i < 20; i++)
        update_intro();
    samples ms;
    for (int i = 0; i < sample_frames; i++)
        ms.time(update_intro);
    table_row("intro menu (update_intro, live phase)", ms);
    if (screen_name != SCREEN_INTRO || phase_name != PHASE_5)
        printf("  note: the menu left its live phase (%s/%s)\n", screen_name.c_str(), phase_name.c_str());
}

struct transition_case {
    const char *name;
    int type, direction, distance_a, distance_b;  // distances: times the scale if scaled
    bool scaled;
    double zoom_x0, zoom_y0;
};

static void set_up_transition(const transition_case &t)
{
    int s = t.scaled ? settings.scale : 1;
    // The old picture is the intro, the new one a full board: as different as screens get.
    background.Blit();
    capture_transition([] {
        draw_backdrop();
        draw_cells();
    });
    fader.set_colour(255, 255, 255);
    fader.duration = 20;
    fader.type = t.type;
    fader.direction = t.direction;
    fader.distance_a = t.distance_a * s;
    fader.distance_b = t.distance_b * s;
    fader.zoom_x0 = t.zoom_x0;
    fader.zoom_y0 = t.zoom_y0;
    fader.zoom_alpha = 1;
    fader.start();
}

static void bench_transitions()
{
    // The settings the screens use for each type; types 5 and 7 have no
    // caller, so they get a full-screen move from below.
    int h = screen_height() / settings.scale;
    const transition_case cases[] = {
        {"1 cross-fade", 1, 1, 1, 1, false, 1, 1},
        {"2 slide+fade, dir 8", 2, 8, 50, 50, false, 1, 1},
        {"3 fade to colour", 3, 1, 1, 1, false, 1, 1},
        {"4 slide+fade to colour, dir 8", 4, 8, 50, 250, true, 1, 1},
        {"5 slide, dir 1", 5, 1, h, 0, true, 1, 1},
        {"6 zoom, level number (dir 5)", 6, 5, 120, 120, true, 0.0, 1.0},
        {"6 zoom, empty board (dir 1)", 6, 1, 110, 10, true, 0.0, 0.0},
        {"7 curtain, dir 1", 7, 1, 1, 1, false, 1, 1},
        {"7 curtain, dir 2", 7, 2, 1, 1, false, 1, 1},
        {"7 curtain, dir 3", 7, 3, 1, 1, false, 1, 1},
        {"7 curtain, dir 4", 7, 4, 1, 1, false, 1, 1},
        {"8 interlace, dir 1", 8, 1, 1, 1, false, 1, 1},
        {"9 blinds, dir 1, 50 bands", 9, 1, 50, 1, false, 1, 1},
        {"9 blinds, dir 2, 20 bands", 9, 2, 20, 1, false, 1, 1},
    };

    settings.level = 1;
    level_setup();  // pictures and a full board to capture
    table_head("Transitions: one frame of fade::maluj + flip, duration 20 (21 frames each run)");
    for (const transition_case &t : cases) {
        samples ms, setup;
        while ((int)ms.wall.size() < sample_frames) {
            setup.time([&] { set_up_transition(t); });
            while (!fader.done && (int)ms.wall.size() < sample_frames)
                ms.time([] {
                    fader.maluj();
                    screen_flip();
                });
        }
        table_row(t.name, ms);
        table_row("  set-up (capture_transition + start)", setup);
    }
    fader.done = 1;
}

static void bench_play()
{
    table_head("Game screen, play phase (faza6), full board, token at rest");

    enter_play(1);
    for (int i = 0; i < 20; i++)
        game_update();
    samples idle;
    for (int i = 0; i < sample_frames; i++)
        idle.time(game_update);
    table_row("game_update, bursts idle", idle);

    enter_play(1);
    for (int i = 0; i < 40; i++) {
        keep_bursts_running();
        game_update();
    }
    samples busy;
    long particles = 0;
    int most = 0;
    for (int i = 0; i < sample_frames; i++) {
        keep_bursts_running();
        busy.time(game_update);
        int n = live_particles();
        particles += n;
        most = std::max(most, n);
    }
    table_row("game_update, 5 bursts running", busy);
    printf("  (live particles: %.0f on average, %d at most)\n", (double)particles / (double)sample_frames, most);
    if (screen_name != SCREEN_GAME || phase_name != PHASE_6)
        printf("  note: play left its phase (%s/%s)\n", screen_name.c_str(), phase_name.c_str());

    // Where a busy frame's time goes.
    enter_play(1);
    const char *part_names[6] = {"  draw_backdrop", "  draw_cells", "  bursts_update_draw", "  draw_token",
        "  bursts_tick + game_buttons", "  screen_flip"};
    const std::function<void()> parts[6] = {draw_backdrop, draw_cells, bursts_update_draw, draw_token,
        [] {
            bursts_tick();
            game_buttons();
        },
        screen_flip};
    samples part_ms[6];
    for (int i = 0; i < 40 + sample_frames; i++) {
        keep_bursts_running();
        for (int k = 0; k < 6; k++) {
            if (i < 40)
                parts[k]();
            else
                part_ms[k].time(parts[k]);
        }
    }
    for (int k = 0; k < 6; k++)
        table_row(part_names[k], part_ms[k]);
    bursts_reset();
}

static void bench_level_start()
{
    table_head("Level start (two pictures from the pack, a new tune, the title transition)");
    samples ms;
    int runs = std::max(16, sample_frames / 10);
    for (int i = 0; i < runs; i++) {
        settings.level = 1 + (i % 8) * 10;  // every picture set in turn
        ms.time(level_start);
    }
    table_row("level_start", ms);
}

// The sound mixer's own cost: what the audio callback spends per second of
// output, rendered offline while the device's thread waits on the lock.
static void bench_sound()
{
    printf("\nSound mixer: CPU per second of output (22050 Hz stereo, 1024-frame callbacks)\n");
    if (!speaker.ready()) {
        printf("  no sound device\n");
        return;
    }
    const int callback_bytes = 1024 * 4;
    const double callback_s = 1024.0 / 22050;
    std::vector<unsigned char> out(callback_bytes);
    auto run = [&](const char *what, double seconds, bool effects) {
        samples ms;
        int callbacks = (int)(seconds / callback_s);
        for (int i = 0; i < callbacks; i++) {
            // Two clicks a second and a jingle every five, as a quick player makes them.
            if (effects && i % 11 == 0)
                speaker.playSound(&sounds[i % 22 ? 0 : 1], HSS_EFFECT);
            if (effects && i % 108 == 0)
                speaker.playSound(&sounds[2 + i / 108 % 4], HSS_JINGLE);
            ms.time([&] { speaker.mix(out.data(), callback_bytes); });
        }
        double cpu = 0;
        for (double c : ms.cpu)
            cpu += c;
        std::vector<double> wall = ms.wall;
        printf("  %-34s %6.2f ms CPU per s (%.2f%% of a core); callback p95 %.3f ms, max %.3f ms of %.1f\n", what,
            cpu / (callbacks * callback_s), cpu / (callbacks * callback_s) / 10, percentile(wall, 0.95),
            percentile(wall, 1.0), callback_s * 1000);
    };
    SDL_LockAudio();
    speaker.volumeMusics(64);
    speaker.volumeSounds(64);
    for (const char *tune : {"intro.mod", "tl_gra.mod", "tl_gra2.mod", "tl_gra3.mod", "tl_gra4.mod", "tl_gra5.mod"}) {
        music_load(music, media_path, tune);
        music_play(music);
        run((std::string(tune) + ", 10 s").c_str(), 10, false);
    }
    music_load(music, media_path, "intro.mod");
    music_play(music);
    run("intro.mod + clicks + jingles, 60 s", 60, true);
    music_stop();
    run("effects alone, 60 s", 60, true);
    speaker.stopSounds();
    SDL_UnlockAudio();
}

// The level's stored solution (levels/solutions.txt, a line per level), or
// the solver's own when the file is not there.
static std::vector<std::string> stored_solutions()
{
    std::vector<std::string> lines;
    if (FILE *f = fopen(BENCH_SOLUTIONS_FILE, "r")) {
        char buf[1024];
        while (fgets(buf, sizeof buf, f)) {
            buf[strcspn(buf, "\r\n")] = 0;
            lines.push_back(buf);
        }
        fclose(f);
    }
    return lines;
}

// The slowest of one kind of answer, and where.
struct slowest {
    double ms = 0;
    int level = 0, at = 0;
    void note(double t, int n, int i)
    {
        if (t > ms) {
            ms = t;
            level = n;
            at = i;
        }
    }
};

// The in-game solver's answer ("winnable or not, and how") from every position
// along each level's stored solution and from every wrong turn one move off it,
// each asked afresh as the game's worker asks it. Goal: p95 under 5 ms, the
// slowest under 250 ms.
static void bench_solver()
{
    levels_read();  // the shipped levels, not the bench's full boards
    std::vector<std::string> stored = stored_solutions();
    table_head(stored.empty() ? "Solver answers, all 80 levels, along the solver's own solutions"
                              : "Solver answers, all 80 levels, along the stored solutions (levels/solutions.txt)");
    samples along, off, all;
    slowest worst_along, worst_all;
    int undecided = 0, wrong = 0;
    auto ask = [&](samples &kind, const rl_board &b, int level, int at, int expect) {
        int state = SV_UNKNOWN;
        kind.time([&] { state = sv_position(b).state; });
        double t = kind.wall.back();
        all.wall.push_back(t);
        all.cpu.push_back(kind.cpu.back());
        undecided += state == SV_UNKNOWN;
        wrong += state != SV_UNKNOWN && state != expect;
        worst_all.note(t, level, at);
        if (&kind == &along)
            worst_along.note(t, level, at);
    };
    for (int n = 1; n <= LEVEL_COUNT; n++) {
        int8_t grid[100];
        for (int i = 0; i < 100; i++)
            grid[i] = (int8_t)level_store[n - 1][i % 10][i / 10];
        std::string line = n <= (int)stored.size() ? stored[n - 1] : sv_solve(grid).moves;
        rl_board b;
        if (line.empty() || !rl_init(b, grid) || rl_replay(grid, line) != RL_REPLAY_WON)
            continue;
        // Wrong turns whose loss a search of half a million nodes proves; a few
        // might need more and are left out (the game then warns only when its
        // own, larger search ends).
        std::vector<sv_trap> traps = sv_traps(grid, line, 500000);
        size_t t = 0;
        for (size_t i = 0; i <= line.size(); i++) {
            ask(along, b, n, (int)i, i == line.size() ? SV_WON : SV_WINNABLE);
            for (; t < traps.size() && traps[t].at == (int)i; t++) {
                rl_undo u;
                rl_apply(b, rl_letter_dir(traps[t].move), &u);
                ask(off, b, n, (int)i, SV_LOST);
                rl_revert(b, u);
            }
            if (i < line.size()) {
                rl_undo u;
                rl_apply(b, rl_letter_dir(line[i]), &u);
            }
        }
    }
    table_row("along the solutions", along);
    table_row("one wrong turn off them (lost)", off);
    table_row("all positions", all);
    printf("  along the solutions: p95 %.2f ms, slowest %.1f ms (level %d, after %d moves)\n",
        percentile(along.wall, 0.95), worst_along.ms, worst_along.level, worst_along.at);
    printf("  all positions: slowest %.1f ms (level %d); %d undecided within the node budget, %d wrong answers\n",
        worst_all.ms, worst_all.level, undecided, wrong);
}

static void bench_allocations()
{
    printf("\nAllocations: operator new calls on the main thread during 100 play frames\n");
    alloc_watch_size = sizeof(particle);

    enter_play(1);
    for (int i = 0; i < 10; i++)
        game_update();
    alloc_count_begin();
    for (int i = 0; i < 100; i++)
        game_update();
    alloc_counts idle = alloc_count_end();
    printf("  bursts idle:      %ld calls, %ld bytes%s\n", idle.calls, idle.bytes,
        idle.calls == 0 ? "  (none, as intended)" : "  UNEXPECTED: a still frame allocates");

    enter_play(1);
    for (int i = 0; i < 40; i++) {
        keep_bursts_running();
        game_update();
    }
    alloc_count_begin();
    for (int i = 0; i < 100; i++) {
        keep_bursts_running();
        game_update();
    }
    alloc_counts busy = alloc_count_end();
    printf("  5 bursts running: %ld calls, %ld bytes; %ld of them particles (%zu bytes each), "
           "%ld other\n",
        busy.calls, busy.bytes, busy.sized, sizeof(particle), busy.calls - busy.sized);
    bursts_reset();
}

// --- start-up -------------------------------------------------------------------

// Start-up as the game does it, minus the save files: the bench writes nothing.
// Returns the milliseconds of video_init.
static double start_game(const std::string &media)
{
    media_path = media;
    config_load();
    options_load();
    levels_read();
    settings.fullscreen = 0;
    settings.level = 1;
    fps = 20;
    double video_ms = time_ms([] { video_init("Trellune", settings.screen_w, settings.screen_h, 0); });
    offset_x = offset_y = screen_height() == 600 ? 60 : 0;
    if (settings.sound_on == 1)
        set_volumes(settings.music_vol * 16, settings.sfx_vol * 16);
    sound_apply_volume();
    music_apply_volume();
    drawing_enabled = true;
    pacer_set_frame(1000 / fps);
    running = true;
    return video_ms;
}

// Milliseconds from starting a process of this program to its first intro
// frame, median of five: the bench runs itself as a probe that starts up as the
// game does and writes one byte to a pipe once it has drawn that frame.
static double probe_startup(const char *self, const std::string &media)
{
    std::vector<double> runs;
    for (int i = 0; i < 5; i++) {
        int fds[2];
        if (pipe(fds) != 0)
            return 0;
        std::string fd = std::to_string(fds[1]);
        const char *args[] = {self, media.c_str(), "--startup-probe", fd.c_str(), nullptr};
        pid_t pid;
        double t = time_ms([&] {
            if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, (char **)args, environ) != 0)
                pid = -1;
            close(fds[1]);
            char byte;
            if (pid > 0 && read(fds[0], &byte, 1) != 1)
                pid = -1;
        });
        close(fds[0]);
        int status = 0;
        if (pid > 0)
            waitpid(pid, &status, 0);
        if (pid > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0)
            runs.push_back(t);
    }
    return runs.empty() ? 0 : percentile(runs, 0.5);
}

// Reading and decoding, with nothing else, of the pictures start-up loads: every
// picture of the pack but the ones a level start brings (board pictures, cell sheets
// of the later groups). Median of five passes, in milliseconds.
static double bare_decode_ms()
{
    std::vector<double> runs;
    for (int pass = 0; pass < 5; pass++)
        runs.push_back(time_ms([] {
            for (int i = 0; i < gfx_pack.count; i++) {
                std::string name = gfx_pack.names[i];
                bool level_picture = name == "end";
                for (int n = 1; n <= LEVEL_COUNT && !level_picture; n++)
                    level_picture = name == board_picture_name(n) || (n > 10 && name == cell_sheet_name(n));
                if (level_picture)
                    continue;
                int size = 0;
                unsigned char *bytes = pack_read(gfx_pack, name.c_str(), &size);
                if (!bytes)
                    continue;
                SDL_Surface *image = IMG_Load_RW(SDL_RWFromMem(bytes, size), 1);
                free(bytes);
                if (image)
                    SDL_FreeSurface(image);
            }
        }));
    return percentile(runs, 0.5);
}

// --- main -----------------------------------------------------------------------

static bool readable(const std::string &path)
{
    FILE *f = fopen(path.c_str(), "rb");
    if (f)
        fclose(f);
    return f != nullptr;
}

int main(int argc, char **argv)
{
    std::string media = BENCH_MEDIA_DIR;
    int probe_fd = -1;
    bool solver_only = false;
    for (int i = 1; i < argc; i++) {
        if (strcmp(argv[i], "--solver") == 0) {
            solver_only = true;
        } else if (strcmp(argv[i], "--startup-probe") == 0 && i + 1 < argc) {
            probe_fd = atoi(argv[++i]);
        } else if (strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            sample_frames = std::max(20, atoi(argv[++i]));
        } else if (argv[i][0] == '-') {
            fprintf(stderr, "usage: %s [media-folder] [--frames N] [--solver]\n", argv[0]);
            return 1;
        } else {
            media = argv[i];
        }
    }
    if (!media.empty() && media.back() != '/')
        media += '/';
    // The game reaches the end screens by name, as in the program.
    screens_register_all();
    for (const char *name : {"config.tll", "gfx.def", "gfx.pak", "msx.def", "msx.pak"})
        if (!readable(media + name)) {
            fprintf(stderr, "No %s in %s: build the media target first, or name a media folder\n", name, media.c_str());
            return 1;
        }

    // Headless unless the caller chose a driver.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    if (probe_fd >= 0) {  // a start-up probe: as the game starts, up to its first intro frame
        start_game(media);
        load_assets();
        enter_intro();
        update_intro();
        if (write(probe_fd, "!", 1) != 1)
            _exit(1);
        _exit(0);
    }
    double startup_ms = probe_startup(argv[0], media);

    double video_ms = start_game(media);
    double load_ms = time_ms(load_assets);
    long rss_start = peak_rss_kb();

    // Other work on the machine shows up as spikes in p95 and max.
    char load[64] = "?";
    if (FILE *f = fopen("/proc/loadavg", "r")) {
        if (!fgets(load, sizeof load, f))
            strcpy(load, "?");
        fclose(f);
        load[strcspn(load, "\n")] = 0;
    }
    fflush(stderr);
    printf("trellune_bench (%s build): media %s\n", BENCH_BUILD_TYPE, media.c_str());
    printf("load average at start: %s\n", load);
    printf("layout %dx%d scale %d, device kind %d, display %d bits per pixel; "
           "%d frames per case, budget %.0f ms per frame\n",
        screen_width(), screen_height(), settings.scale, settings.device_kind,
        screen ? screen->format->BitsPerPixel : 0, sample_frames, BUDGET_MS);

    double decode_ms = bare_decode_ms();
    printf("\nStart-up\n");
    printf("  process start to first intro frame (median of 5) %7.3f ms\n", startup_ms);
    printf("  bare reading and decoding of its pictures        %7.3f ms  (start-up = %.2f x decode)\n", decode_ms,
        decode_ms > 0 ? startup_ms / decode_ms : 0.0);
    printf("  video_init (mode, back buffers, sound device)  %9.3f ms\n", video_ms);
    printf("  load_assets, first call                        %9.3f ms\n", load_ms);
    std::vector<double> reloads;
    for (int i = 0; i < 5; i++)
        reloads.push_back(time_ms(load_assets));
    printf("  load_assets, again (median of 5)               %9.3f ms\n", percentile(reloads, 0.5));
    printf("  peak RSS after start-up                        %9ld KiB\n", rss_start);

    if (solver_only) {
        bench_solver();
        printf("\nMemory\n");
        printf("  peak RSS at the end of the run                 %9ld KiB\n", peak_rss_kb());
        app_shutdown();
        return 0;
    }
    bench_copy();
    bench_scaling(sample_frames);
    fill_levels();
    table_head("Menus");
    bench_intro();
    bench_screens();
    bench_transitions();
    bench_play();
    bench_level_start();
    bench_solver();
    fill_levels();
    bench_allocations();
    bench_sound();

    printf("\nMemory\n");
    printf("  peak RSS after start-up                        %9ld KiB\n", rss_start);
    printf("  peak RSS at the end of the run                 %9ld KiB\n", peak_rss_kb());
    printf("  RSS now                                        %9ld KiB\n", current_rss_kb());

    music_stop();
    app_shutdown();
    return 0;
}
