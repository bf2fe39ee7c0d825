#include "game/hints.h"

#include <SDL/SDL.h>
#include <SDL/SDL_thread.h>

#include <atomic>
#include <string>
#include <unordered_map>
#include <vector>

#include "assets/catalogue.h"
#include "game/levels.h"
#include "game/records.h"
#include "game/rules.h"
#include "game/solver.h"
#include "platform/host.h"
#include "render/font.h"
#include "render/menu.h"
#include "render/shapes.h"
#include "render/video.h"
#include "shell/app.h"
#include "shell/settings.h"

int hint_state = HINT_PENDING;
int hint_dir;
int hint_back;
int dead_end;
int hint_col, hint_row;
int hint_frames;
int hint_advice;
int hint_asked;

namespace {

// Enough for every position of our levels; a search that runs out says
// nothing rather than guess.
const uint64_t WORKER_NODES = 30000000;
// Without a worker thread the answer is found inside the frame: keep it short.
const uint64_t INLINE_NODES = 300000;

// A job: the position in play, then the positions one, two... undos back.
struct job {
    unsigned gen = 0;
    std::vector<rl_board> chain;
};
struct answer {
    unsigned gen = 0;
    int state = HINT_PENDING, dir = 0, back = 0;
};

// Made once and never freed: the worker may still be searching while the
// program exits, and must not find its data destroyed under it.
struct shared_state {
    job posted;   // guarded by lock
    answer done;  // guarded by lock
    std::atomic<bool> cancel{false};
    // Answers already found, by position, so the walk back over the undo
    // stack rarely searches again. Only the thread that answers touches it.
    std::unordered_map<std::string, sv_answer> known;
};
shared_state &sh()
{
    static shared_state *s = new shared_state;
    return *s;
}

SDL_mutex *lock;
SDL_cond *wake;
SDL_Thread *worker;
bool no_worker;  // the platform gave no thread: answer inline
unsigned gen_now;

std::string key_of(const rl_board &b)
{
    std::string k((const char *)b.cell, sizeof b.cell);
    k.push_back((char)b.pos);
    return k;
}

sv_answer solve(const rl_board &b, uint64_t nodes)
{
    std::unordered_map<std::string, sv_answer> &known = sh().known;
    std::string k = key_of(b);
    auto it = known.find(k);
    if (it != known.end())
        return it->second;
    sv_answer a = sv_position(b, nodes, &sh().cancel);
    if (a.state == SV_UNKNOWN)
        return a;  // cut short: not worth keeping
    if (known.size() > 20000)
        known.clear();
    known.emplace(k, a);
    return a;
}

answer work(const job &j, uint64_t nodes)
{
    answer r;
    r.gen = j.gen;
    r.state = HINT_UNKNOWN;
    if (j.chain.empty())
        return r;
    sv_answer a = solve(j.chain[0], nodes);
    switch (a.state) {
    case SV_WON: r.state = HINT_WON; break;
    case SV_WINNABLE:
        r.state = HINT_WINNABLE;
        r.dir = rl_letter_dir(a.moves[0]);  // the rules share the game's direction numbers
        break;
    case SV_LOST:
        r.state = HINT_LOST;
        for (size_t i = 1; i < j.chain.size(); i++) {
            sv_answer b = solve(j.chain[i], nodes);
            if (b.state == SV_WINNABLE || b.state == SV_WON)
                r.back = (int)i;
            if (b.state != SV_LOST)
                break;
        }
        break;
    }
    return r;
}

int worker_main(void *)
{
    shared_state &s = sh();
    unsigned taken = 0;
    for (;;) {
        SDL_mutexP(lock);
        while (s.posted.gen == taken)
            SDL_CondWait(wake, lock);
        job j = s.posted;
        taken = j.gen;
        s.cancel.store(false);
        SDL_mutexV(lock);

        answer r = work(j, WORKER_NODES);

        SDL_mutexP(lock);
        if (r.gen == s.posted.gen)
            s.done = r;
        SDL_mutexV(lock);
    }
    return 0;
}

bool start_worker()
{
    if (worker || no_worker)
        return worker != nullptr;
    lock = SDL_CreateMutex();
    wake = SDL_CreateCond();
    sh();
    if (lock && wake)
        worker = host_start_thread(worker_main, nullptr);
    no_worker = worker == nullptr;
    return !no_worker;
}

int cell_px() { return 24 * settings.scale; }

// The position in play and every position the undo stack leads back to, as
// the game's undo restores them.
void build_chain(std::vector<rl_board> &chain)
{
    rl_board b;
    if (!rules_position(b))
        return;
    chain.push_back(b);
    for (int i = move_history.done - 1; i >= 0 && move_history.before[i].pos >= 0; i--)
        chain.push_back(move_history.before[i]);
}

}  // namespace

void hints_position_changed()
{
    gen_now++;
    hint_state = HINT_PENDING;
    hint_frames = 0;
    hint_advice = 0;
    hint_asked = 0;
    if (!settings.hints) {
        dead_end = 0;
        return;
    }
    job j;
    j.gen = gen_now;
    build_chain(j.chain);
    if (start_worker()) {
        SDL_mutexP(lock);
        sh().posted = std::move(j);
        sh().cancel.store(true);
        SDL_CondSignal(wake);
        SDL_mutexV(lock);
    } else {
        sh().done = work(j, INLINE_NODES);
    }
}

bool hints_ready()
{
    hints_poll();
    return hint_state != HINT_PENDING;
}

void hints_poll()
{
    if (!settings.hints) {
        dead_end = 0;
        hint_frames = 0;
        return;
    }
    if (hint_state == HINT_PENDING) {
        answer r;
        if (worker)
            SDL_mutexP(lock);
        r = sh().done;
        if (worker)
            SDL_mutexV(lock);
        if (r.gen == gen_now && r.state != HINT_PENDING) {
            hint_state = r.state;
            hint_dir = r.dir;
            hint_back = r.back;
            // Quiet on purpose: the warning only shows, it never sounds.
            dead_end = hint_state == HINT_LOST;
            if (hint_asked)
                hint_request();
        }
    }
    if (hint_frames > 0 && --hint_frames == 0)
        hint_advice = 0;
}

void hint_request()
{
    if (!settings.hints)
        return;
    if (!hint_asked)
        attempt.hints++;
    if (hint_state == HINT_PENDING) {
        hint_asked = 1;
        return;
    }
    hint_asked = 0;
    if (hint_state == HINT_WINNABLE) {
        cell_pos p = token_cell();
        hint_col = p.col + (hint_dir == DIR_RIGHT) - (hint_dir == DIR_LEFT);
        hint_row = p.row + (hint_dir == DIR_DOWN) - (hint_dir == DIR_UP);
        hint_advice = 0;
        hint_frames = fps;
        menu_click();
    } else if (hint_state == HINT_LOST) {
        hint_advice = 1;
        hint_frames = 3 * fps;
        menu_click();
    }
}

namespace {

// Where the warning goes in each layout: the moon's centre and radius, and the
// band its line is written in; never over the cells where there is a panel.
struct warning_place {
    int moon_x, moon_y, moon_r;
    int left, right, text_y;
    font *f;
};

warning_place warning_layout()
{
    int s = settings.scale, w = screen_width(), h = screen_height();
    if (h == 600)  // the column right of the board, below its buttons
        return {w - 90, 250, 16, w - 178, w - 4, 280, &verdana10};
    if (h == 240 * s && w == 320 * s)  // the strip right of the board
        return {280 * s, 100 * s, 9 * s, 242 * s, 318 * s, 114 * s, &verdana7};
    if (h == 320 * s)  // the panel below the board: moon left of the pad, line between Undo and Sound
        return {12 * s, 276 * s, 6 * s, 36 * s, 178 * s, 307 * s, &verdana7};
    // The square screen is all board: one line below its top row of buttons.
    return {10 * s, 20 * s, 5 * s, 18 * s, 238 * s, 14 * s, &verdana7};
}

// A pale moon with a dark disc over it and a thin bright rim: an eclipse.
void draw_eclipse(int x, int y, int r)
{
    shape_disc(screen, x, y, r + 2, {255, 214, 140, 70});
    shape_ring(screen, x, y, r + 1, {255, 226, 170, 200});
    shape_disc(screen, x, y, r, {26, 28, 44, 255});
    shape_ring(screen, x, y, r, {120, 110, 90, 255});
}

void write_line(const warning_place &p, const char *text, int y)
{
    font &f = *p.f;
    f.Alpha(255);
    f.variant = settings.screen_h == 240 * settings.scale && settings.screen_w == 240 * settings.scale ? 1 : 0;
    f.y = (float)y;
    if (f.TextWidth(text) <= p.right - p.left) {
        f.Print(text, 1, p.left, p.right);
    } else {
        f.x = (float)p.left;
        f.PrintWrapped(text, f.row_height, 1, p.left, p.right);
    }
}

}  // namespace

bool hint_button_place(int &x, int &y, int &variant)
{
    int s = settings.scale, w = screen_width(), h = screen_height();
    variant = 1;  // over the board: highlighted, to stand out on the picture
    if (h == 600) {
        x = 310 * s;
        y = 90 * s;
        variant = 0;
    } else if (h == 240 * s && w == 320 * s) {
        x = 250 * s;
        y = 200 * s;
        variant = 0;
    } else if (h == 320 * s) {
        x = s;  // the panel's rows are full: top left over the board
        y = s;
    } else {
        // The square's top row: between Restart and the window buttons.
        x = 100 * s;
        y = s;
    }
    return true;
}

void hints_draw()
{
    if (!settings.hints)
        return;
    int c = cell_px();
    if (hint_frames > 0 && !hint_advice && hint_col >= 0 && hint_row >= 0 && hint_col < LEVEL_SIDE &&
        hint_row < LEVEL_SIDE) {
        // The next move's target: a light frame that fades as the second runs out.
        int x = offset_x + c * hint_col, y = offset_y + c * hint_row;
        Uint8 a = (Uint8)(80 + 175 * hint_frames / (fps > 0 ? fps : 1));
        shape_box(screen, x, y, x + c - 1, y + c - 1, {255, 240, 190, (Uint8)(a / 3)});
        for (int i = 0; i < settings.scale + 1; i++)
            shape_frame(screen, x + i, y + i, x + c - 1 - i, y + c - 1 - i, {255, 244, 200, a});
    }
    if (!dead_end)
        return;
    warning_place p = warning_layout();
    draw_eclipse(p.moon_x, p.moon_y, p.moon_r);
    if (hint_frames > 0 && hint_advice) {
        std::string text = hint_back == 1 ? "Undo 1 move to win again"
            : hint_back > 1               ? "Undo " + std::to_string(hint_back) + " moves to win again"
                                          : "Restart to win again";
        write_line(p, text.c_str(), p.text_y);
    } else {
        write_line(p, "No way to finish from here", p.text_y);
    }
}

void hint_mark_text(const font &f)
{
    int x0 = (int)f.saved_x - 3, y0 = (int)f.saved_y - 2;
    int x1 = (int)(f.saved_x + f.text_w) + 2, y1 = (int)f.saved_y + f.row_height + 1;
    for (int i = 0; i < settings.scale; i++)
        shape_frame(screen, x0 - i, y0 - i, x1 + i, y1 + i, {255, 244, 200, 255});
}
