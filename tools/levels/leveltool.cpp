// leveltool: the level designer's bench.  See usage() for the commands.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/level_code.h"
#include "game/moves.h"
#include "game/solver.h"
#include "generate.h"
#include "report.h"
#include "source.h"

// Prints the command summary to standard error and returns 2, the exit status callers pass on for
// a malformed command line.
static int usage()
{
    fputs("usage: leveltool COMMAND [options] [SOURCES...]\n"
          "SOURCES are .lvl files or folders of them (default: the game's levels/).\n"
          "  compile -o FILE [--names NAMES] SOURCES\n"
          "                            write the binary level file (80 levels) and the names the game shows\n"
          "  check SOURCES             solve every level; fail if one is unsolvable\n"
          "  solve N [SOURCES]         print level N's solution as R/L/U/D moves\n"
          "  count N [SOURCES]         solutions of level N, up to --cap (default 2)\n"
          "  solutions [SOURCES]       one solution per line, level 1 first\n"
          "  lines N [SOURCES]         every solution of level N, up to --cap (default 64)\n"
          "  show N [SOURCES]          print level N, its cell counts, bounce cells and hubs\n"
          "  traps N [SOURCES]         wrong turns off level N's solution: moves before, the\n"
          "                            turn, the token's column and row before it\n"
          "  report [SOURCES]          Markdown tables: cells, length, decisions, traps, effort\n"
          "    --docs FILE             write them between the report markers of FILE\n"
          "    --check-docs FILE       fail if FILE's tables differ from them\n"
          "  code N [SOURCES]          print level N's level code (its title for a name)\n"
          "  decode CODE               print the level a level code holds, as source text\n"
          "  generate [options]        propose levels (see leveltool generate --help)\n"
          "options: --cap K (count: 1-255), --limit NODES (search budget)\n",
        stderr);
    return 2;
}

// Settings for every command but generate; main fills them once, and words that are not options go
// to args, where a command's level number, if it takes one, is args[0].
struct options {
    int cap = 0;  // 0: the command's own default
    // The node budget for each solver call; a --limit value strtoull cannot parse becomes 0.
    uint64_t limit = SV_DEFAULT_LIMIT;
    std::string out;
    std::string names;  // compile: the names file beside the level file
    std::string docs;   // Markdown file for the report
    bool check_docs = false;
    std::vector<std::string> args;
};

// Loads the sources named from args[first] on, or the default sources when none are given; on
// failure prints the loader's message and returns false.
static bool load(const options &o, size_t first, std::vector<src_level> &levels)
{
    std::vector<std::string> paths(o.args.begin() + first, o.args.end());
    if (paths.empty())
        paths.push_back(LEVELTOOL_DEFAULT_SOURCES);
    std::string err;
    if (!src_load(paths, levels, err)) {
        fprintf(stderr, "leveltool: %s\n", err.c_str());
        return false;
    }
    return true;
}

// The level the first argument names, loaded from the sources; null when there
// is none, with *status the command's exit status (the usage's when unnamed).
static const src_level *named_level(const options &o, std::vector<src_level> &levels, int *status)
{
    if (o.args.empty()) {
        *status = usage();
        return nullptr;
    }
    *status = 1;
    if (!load(o, 1, levels))
        return nullptr;
    // atoi gives 0 for a non-number, so "leveltool solve x" reports "no level x" unless some level
    // is numbered 0.
    int n = atoi(o.args[0].c_str());
    // Returns a pointer into levels, so the caller's vector must outlive it; if two levels share a
    // number, the first one loaded wins.
    for (const src_level &lv : levels)
        if (lv.number == n)
            return &lv;
    fprintf(stderr, "leveltool: no level %s\n", o.args[0].c_str());
    return nullptr;
}

static int cmd_solve(const options &o, bool count)
{
    std::vector<src_level> levels;
    int status;
    const src_level *lv = named_level(o, levels, &status);
    if (!lv)
        return status;
    auto t0 = std::chrono::steady_clock::now();
    // count asks for up to --cap solutions, 2 by default, which is enough to tell unique from not;
    // solve needs one.
    sv_result r = sv_solve(lv->grid, count ? (o.cap ? o.cap : 2) : 1, o.limit);
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // A search that spent its budget without finding a solution proves nothing either way, so both
    // commands fail with status 1.
    if (!r.complete && r.solutions == 0) {
        fprintf(stderr, "level %d: undecided after %llu nodes\n", lv->number, (unsigned long long)r.nodes);
        return 1;
    }
    if (count) {
        // "at least" appears when the count reached the cap or the search stopped early: with the
        // default cap, finding 2 prints "at least 2 solutions", since no third was sought.
        printf("level %d: %s%d solution%s (%llu nodes, %.2f s)\n", lv->number,
            r.solutions >= (o.cap ? o.cap : 2) || !r.complete ? "at least " : "", r.solutions,
            r.solutions == 1 ? "" : "s", (unsigned long long)r.nodes, secs);
        return 0;
    }
    if (r.solutions == 0) {
        fprintf(stderr, "level %d: no solution (%llu nodes)\n", lv->number, (unsigned long long)r.nodes);
        return 1;
    }
    printf("%s\n", r.moves.c_str());
    return 0;
}

// check and solutions share this loop, solving each level once; check prints only a summary, while
// solutions prints one line per level, an empty one for a failure so lines stay matched to levels.
static int cmd_solutions(const options &o, bool check_only)
{
    std::vector<src_level> levels;
    if (!load(o, 0, levels))
        return 1;
    int bad = 0;
    for (const src_level &lv : levels) {
        sv_result r = sv_solve(lv.grid, 1, o.limit);
        if (r.solutions == 0) {
            fprintf(stderr, "%s: level %d %s\n", lv.where.c_str(), lv.number,
                r.complete ? "has no solution" : "is undecided");
            bad++;
            if (!check_only)
                printf("\n");
            continue;
        }
        if (!check_only)
            printf("%s\n", r.moves.c_str());
        // A solved level of 450 moves or more still counts as bad, the same bound as the generator
        // profile's 449-move maximum.
        if (r.moves.size() >= 450) {
            fprintf(stderr, "%s: level %d needs %zu moves\n", lv.where.c_str(), lv.number, r.moves.size());
            bad++;
        }
    }
    if (check_only && !bad)
        printf("%zu levels, all solvable\n", levels.size());
    return bad ? 1 : 0;
}

static int cmd_traps(const options &o)
{
    std::vector<src_level> levels;
    int status;
    const src_level *lv = named_level(o, levels, &status);
    if (!lv)
        return status;
    sv_result r = sv_solve(lv->grid, 1, o.limit);
    if (r.solutions == 0) {
        fprintf(stderr, "level %d: no solution\n", lv->number);
        return 1;
    }
    // Each trap prints the solution up to the wrong turn, the turn's letter, then the token's
    // column and row from the 10-wide index: pos 37 prints "7 3".
    for (const sv_trap &t : sv_traps(lv->grid, r.moves, o.limit))
        printf("%s %c %d %d\n", r.moves.substr(0, t.at).c_str(), t.move, t.pos % 10, t.pos / 10);
    return 0;
}

static int cmd_lines(const options &o)
{
    std::vector<src_level> levels;
    int status;
    const src_level *lv = named_level(o, levels, &status);
    if (!lv)
        return status;
    // A budget cut still prints what was found, with a warning; status 1 comes only when no line
    // was found at all.
    sv_lines all = sv_solutions(lv->grid, o.cap ? o.cap : REP_LINES, o.limit);
    for (const std::string &line : all.lines)
        printf("%s\n", line.c_str());
    if (!all.complete)
        fprintf(stderr, "level %d: search budget ran out; there may be more\n", lv->number);
    return all.lines.empty() ? 1 : 0;
}

// Cells as column,row pairs.
static std::string cell_list(const std::vector<int> &cells)
{
    std::string s;
    for (int i : cells)
        s += " " + std::to_string(i % 10) + "," + std::to_string(i / 10);
    // Each entry carries a leading space so the list follows its label directly: cells {12, 40}
    // give " 2,1 0,4".
    return cells.empty() ? " none" : s;
}

static int cmd_show(const options &o)
{
    std::vector<src_level> levels;
    int status;
    const src_level *lv = named_level(o, levels, &status);
    if (!lv)
        return status;
    fputs(src_format(*lv).c_str(), stdout);
    printf("%s\n", rep_cell_mix(*lv).c_str());
    // Solves the level again under the limit; all_listed false means the bounce cells come from
    // the listed solutions only.
    rep_level m = rep_measure_level(*lv, o.limit);
    printf("bounce cells (column,row):%s%s\n", cell_list(m.shape.bounces).c_str(),
        m.shape.all_listed ? "" : " (over the first solutions only)");
    printf("structural 3+ cells:%s\n", cell_list(m.shape.structural).c_str());
    printf("traps: %d, %d of them at a bounce\n", m.traps(), m.shape.bounce_traps);
    return 0;
}

static int cmd_compile(const options &o)
{
    // compile needs -o; without it the usage text is printed and the status is 2.
    if (o.out.empty())
        return usage();
    std::vector<src_level> levels;
    if (!load(o, 0, levels))
        return 1;
    std::string err;
    // The names file is written only when --names was given and only after the level file
    // succeeded; either failure prints err.
    if (!src_compile(levels, o.out, err) || (!o.names.empty() && !src_write_file(o.names, src_names(levels), err))) {
        fprintf(stderr, "leveltool: %s\n", err.c_str());
        return 1;
    }
    return 0;
}

static int cmd_report(const options &o)
{
    std::vector<src_level> levels;
    if (!load(o, 0, levels))
        return 1;
    bool ok;
    // rep_table's ok decides the exit status whether the table is printed or written into the
    // document.
    std::string table = rep_table(levels, o.limit, ok);
    if (o.docs.empty()) {
        fputs(table.c_str(), stdout);
        return ok ? 0 : 1;
    }
    std::string err;
    // With --check-docs the file is compared against the table instead of rewritten, as the usage
    // text describes.
    if (!rep_update_doc(o.docs, table, o.check_docs, err)) {
        fprintf(stderr, "leveltool: %s\n", err.c_str());
        return 1;
    }
    return ok ? 0 : 1;
}

static int cmd_code(const options &o)
{
    std::vector<src_level> levels;
    int status;
    const src_level *lv = named_level(o, levels, &status);
    if (!lv)
        return status;
    lc_level code;
    memcpy(code.grid, lv->grid, sizeof code.grid);
    code.name = lc_fit_name(src_title(*lv));
    // Looks go by blocks of ten levels and wrap after LC_LOOK_COUNT: level 23 gives (23 - 1) / 10
    // = 2, then modulo the count.
    code.look = (lv->number - 1) / 10 % LC_LOOK_COUNT;
    printf("%s\n", lc_encode(code).c_str());
    return 0;
}

static int cmd_decode(const options &o)
{
    if (o.args.size() != 1)
        return usage();
    lc_level code;
    std::string reason;
    if (!lc_decode(o.args[0], code, reason)) {
        fprintf(stderr, "leveltool: %s\n", reason.c_str());
        // An undecodable code exits 2, like a command-line error.
        return 2;
    }
    src_level lv;
    // The inverse of cmd_code's mapping: look 2 gives level 21, the first of its block, so the
    // header reads 21-30.
    lv.number = 10 * code.look + 1;
    lv.comment = code.name;
    memcpy(lv.grid, code.grid, sizeof lv.grid);
    printf("# look %d: the pictures of levels %d-%d\n%s", code.look, lv.number, lv.number + 9, src_format(lv).c_str());
    return 0;
}

int main(int argc, char **argv)
{
    if (argc < 2)
        return usage();
    std::string cmd = argv[1];
    // generate parses its own options, so it gets argv shifted by one, with its name as argv[0].
    if (cmd == "generate")
        return gen_main(argc - 1, argv + 1);
    options o;
    for (int i = 2; i < argc; i++) {
        std::string a = argv[i];
        // A value option given last has no value, so it falls to the dash test below and prints
        // usage.
        if ((a == "-o" || a == "--names" || a == "--cap" || a == "--limit" || a == "--docs" || a == "--check-docs") &&
            i + 1 < argc) {
            std::string v = argv[++i];
            if (a == "--docs" || a == "--check-docs") {
                o.docs = v;
                // Both options fill the same file field; whichever comes last decides whether the
                // report is checked or written.
                o.check_docs = a == "--check-docs";
            } else if (a == "-o")
                o.out = v;
            else if (a == "--names")
                o.names = v;
            else if (a == "--cap")
                o.cap = atoi(v.c_str());
            else
                o.limit = strtoull(v.c_str(), nullptr, 10);
        } else if (a.size() > 1 && a[0] == '-') {
            return usage();
        } else {
            o.args.push_back(a);
        }
    }
    // An unknown command falls through every test to usage at the end.
    if (cmd == "compile")
        return cmd_compile(o);
    if (cmd == "check")
        return cmd_solutions(o, true);
    if (cmd == "solve")
        return cmd_solve(o, false);
    if (cmd == "count")
        return cmd_solve(o, true);
    if (cmd == "solutions")
        return cmd_solutions(o, false);
    if (cmd == "traps")
        return cmd_traps(o);
    if (cmd == "show")
        return cmd_show(o);
    if (cmd == "lines")
        return cmd_lines(o);
    if (cmd == "report")
        return cmd_report(o);
    if (cmd == "code")
        return cmd_code(o);
    if (cmd == "decode")
        return cmd_decode(o);
    return usage();
}
