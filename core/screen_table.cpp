/*
 * Keeps a registry of screens keyed by name. Each entry holds optional callbacks: enter, a
 * per-frame update, a quit handler and a handler for a won level. Each registration call creates
 * the entry on first use and fills in only its own part, so the calls may come in any order.
 * Lookups scan by name, and each dispatch does nothing when the name or that callback is missing.
 */
#include "core/screen_table.h"

#include <vector>

namespace {

struct screen_entry {
    std::string name;
    screen_step enter = nullptr, update = nullptr, on_quit = nullptr;
    void (*after_win)(int level) = nullptr;
};

// Built at run time, so a registration never waits on another file's statics.
std::vector<screen_entry> &table()
{
    static std::vector<screen_entry> entries;
    return entries;
}

screen_entry *find(const std::string &name)
{
    for (screen_entry &e : table())
        if (e.name == name)
            return &e;
    return nullptr;
}

screen_entry &entry(const char *name)
{
    if (screen_entry *e = find(name))
        return *e;
    // push_back may move the entries, so pointers returned by find must not be kept across
    // registrations.
    table().push_back({name});
    return table().back();
}

}  // namespace

void screen_register(const char *name, screen_step enter, screen_step update)
{
    screen_entry &e = entry(name);
    e.enter = enter;
    e.update = update;
}

void screen_register_quit(const char *name, screen_step on_quit) { entry(name).on_quit = on_quit; }

void screen_register_after_win(const char *name, void (*after_win)(int level)) { entry(name).after_win = after_win; }

bool screen_can_enter(const std::string &name)
{
    const screen_entry *e = find(name);
    return e && e->enter;
}

void screen_enter(const std::string &name)
{
    if (screen_can_enter(name))
        find(name)->enter();
}

void screen_enter_after_win(const std::string &name, int level)
{
    const screen_entry *e = find(name);
    if (e && e->after_win)
        e->after_win(level);
}

void screen_quit(const std::string &name)
{
    const screen_entry *e = find(name);
    if (e && e->on_quit)
        e->on_quit();
}

screen_step screen_update(const std::string &name)
{
    const screen_entry *e = find(name);
    return e ? e->update : nullptr;
}
