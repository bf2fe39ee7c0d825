// The command line: what each option sets, and which ones end the program at once.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "shell/cmdline.h"

namespace {

// Puts the program name in front as argv[0], as a real command line has, so the cases list only
// options. The vector is taken by value, so the caller's list is left as it was.
command_line parse(std::vector<const char *> args)
{
    args.insert(args.begin(), "trellune");
    return parse_command_line((int)args.size(), args.data());
}

TEST(CommandLine, ParsesEachOption)
{
    struct {
        std::vector<const char *> args;
        bool help, version;
        const char *media;
        // -1 means neither option was given, 1 means --fullscreen and 0 means --window.
        int fullscreen;
        bool error;
        // Defaults for cases that name no level or code, so the short entries can leave them out.
        int level = 0;
        const char *play = "";
    } cases[] = {
        {{}, false, false, "", -1, false},
        {{"--help"}, true, false, "", -1, false},
        {{"-h"}, true, false, "", -1, false},
        {{"--version"}, false, true, "", -1, false},
        {{"--fullscreen"}, false, false, "", 1, false},
        {{"--window"}, false, false, "", 0, false},
        {{"--fullscreen", "--window"}, false, false, "", 0, false},  // the last one counts
        {{"--media", "layouts/square/media"}, false, false, "layouts/square/media", -1, false},
        {{"--media=/srv/m", "--fullscreen"}, false, false, "/srv/m", 1, false},
        {{"--media"}, false, false, "", -1, true},
        {{"--media", ""}, false, false, "", -1, true},
        {{"--media="}, false, false, "", -1, true},
        {{"--bogus"}, false, false, "", -1, true},
        {{"-x"}, false, false, "", -1, true},
        {{"levels.txt"}, false, false, "", -1, true},
        {{"--FULLSCREEN"}, false, false, "", -1, true},
        {{"--level", "12"}, false, false, "", -1, false, 12},
        {{"--level=80", "--window"}, false, false, "", 0, false, 80},
        {{"--level"}, false, false, "", -1, true},
        {{"--level", "0"}, false, false, "", -1, true},
        {{"--level", "81"}, false, false, "", -1, true},
        {{"--level", "007"}, false, false, "", -1, false, 7},
        {{"--level=1x"}, false, false, "", -1, true},
        {{"--level", "-3"}, false, false, "", -1, true},
        {{"--level", "99999999999"}, false, false, "", -1, true},
        {{"--play", "T1xyz"}, false, false, "", -1, false, 0, "T1xyz"},
        {{"--play=T1xyz", "--window"}, false, false, "", 0, false, 0, "T1xyz"},
        {{"--play"}, false, false, "", -1, true},
        {{"--play="}, false, false, "", -1, true},
        {{"--play", "T1xyz", "--level", "3"}, false, false, "", -1, true},
    };
    for (auto &c : cases) {
        std::string line;
        for (const char *a : c.args)
            line += std::string(a) + " ";
        command_line cl = parse(c.args);
        EXPECT_EQ(cl.help, c.help) << line;
        EXPECT_EQ(cl.version, c.version) << line;
        EXPECT_EQ(cl.media, c.media) << line;
        EXPECT_EQ(cl.fullscreen, c.fullscreen) << line;
        EXPECT_EQ(!cl.error.empty(), c.error) << line;
        // After a mistake the level reads 0 whatever the case holds; "--level 81", for example, is
        // an error with level 0.
        EXPECT_EQ(cl.level, c.error ? 0 : c.level) << line;
        // The code to play is checked only for lines that parse; "--play T1xyz --level 3" is a
        // mistake, and its play field is not compared.
        if (!c.error) {
            EXPECT_EQ(cl.play, c.play) << line;
        }
    }
}

// The exit status and everything written to the two streams.
struct answer {
    int status;
    std::string out, err;
};

// open_memstream gives streams backed by growing buffers, whose pointer and length are final only
// after fclose. The text is copied into strings first, and then the buffers are freed. The two
// folder paths are fixed so that the help text can be searched for them.
answer run(std::vector<const char *> args)
{
    char *out_text = nullptr, *err_text = nullptr;
    size_t out_len = 0, err_len = 0;
    FILE *out = open_memstream(&out_text, &out_len);
    FILE *err = open_memstream(&err_text, &err_len);
    int status =
        command_line_answer(parse(args), "/usr/share/trellune/media/", "/home/p/.local/share/trellune/", out, err);
    fclose(out);
    fclose(err);
    answer a{status, std::string(out_text, out_len), std::string(err_text, err_len)};
    free(out_text);
    free(err_text);
    return a;
}

TEST(CommandLine, HelpVersionAndMistakesEndTheProgramWithTheirStatus)
{
    // --help still answers when it comes after a playing option: status 0 and nothing on standard
    // error.
    answer help = run({"--window", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    for (const char *part : {"Usage: trellune", "--fullscreen", "--window", "--media DIR", "--version", "Keys:", "undo",
             "/usr/share/trellune/media/", "/home/p/.local/share/trellune/", "XDG_DATA_HOME"})
        EXPECT_NE(help.out.find(part), std::string::npos) << part;

    answer version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("trellune ", 0), 0u) << version.out;
    // "trellune " is 9 characters, so index 9 is the first character of the version number, which
    // must be a digit, and the line ends with a newline.
    EXPECT_TRUE(version.out.size() > 10 && isdigit((unsigned char)version.out[9]) && version.out.back() == '\n')
        << version.out;
    EXPECT_EQ(version.err, "");

    // A mistake wins over --help: the usage goes to standard error, status 2.
    for (auto args : {std::vector<const char *>{"--bogus"}, {"--help", "--media"}}) {
        answer bad = run(args);
        EXPECT_EQ(bad.status, 2);
        EXPECT_EQ(bad.out, "");
        EXPECT_EQ(bad.err.rfind("trellune: ", 0), 0u) << bad.err;
        EXPECT_NE(bad.err.find("Usage: trellune"), std::string::npos);
    }

    // A level code that does not read: its reason, status 2, no window. On the
    // page (bad_code_ends false) the game starts and says why itself.
    const std::string empty_board = "T1" + std::string(23, 'A');  // its check is wrong
    answer bad_code = run({"--play", empty_board.c_str()});
    EXPECT_EQ(bad_code.status, 2);
    EXPECT_EQ(bad_code.err, "trellune: --play: The code is damaged: a character is wrong or missing.\n");
    char *none = nullptr;
    size_t none_len = 0;
    FILE *quiet = open_memstream(&none, &none_len);
    // With bad_code_ends false the damaged code does not end the program: -1, the same as the
    // playing options below. One discarded stream takes both outputs.
    EXPECT_EQ(command_line_answer(parse({"--play", "T1AAAA"}), "", "", quiet, quiet, false), -1);
    fclose(quiet);
    free(none);

    // Playing options start the game.
    for (auto args : {std::vector<const char *>{}, {"--fullscreen", "--media", "/tmp"}})
        EXPECT_EQ(run(args).status, -1);
}

// --media names the folder to play. Anything else is a mistake of the command
// line, told before a window opens, and told first (--help does not hide it).
TEST(CommandLine, MediaThatIsNoFolderIsAMistake)
{
    char folder[] = "/tmp/trellune-cmdline-XXXXXX";
    // mkdtemp replaces the XXXXXX with a unique name and creates the folder, or returns null.
    ASSERT_NE(mkdtemp(folder), nullptr);
    std::string dir = folder, file = dir + "/plain", fifo = dir + "/fifo", missing = dir + "/missing";
    FILE *f = fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fclose(f);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A path of 5001 characters, long enough for the system to refuse its length.
    std::string deep = "/" + std::string(5000, 'd');
    struct {
        std::string media, says;
    } cases[] = {
        {missing, ": No such file or directory"},
        {file, ": not a folder"},
        {fifo, ": not a folder"},
        {deep, ": File name too long"},
    };
    for (auto &c : cases) {
        // --help comes last, so the first line of standard error must still be the --media
        // mistake.
        answer a = run({"--media", c.media.c_str(), "--help"});
        EXPECT_EQ(a.status, 2) << c.media;
        EXPECT_EQ(a.out, "") << c.media;
        std::string first = a.err.substr(0, a.err.find('\n'));
        EXPECT_EQ(first, "trellune: --media " + c.media + c.says) << c.media;
    }
    // A real folder passes, and the game would start.
    EXPECT_EQ(run({"--media", dir.c_str()}).status, -1);
    std::filesystem::remove_all(dir);
}

// What the command line says back never sends a terminal escapes: control
// characters, bytes that are not UTF-8 and C1 controls are shown as \xNN.
TEST(CommandLine, ArgumentsAreShownPrintable)
{
    struct {
        const char *text, *shown;
    } cases[] = {
        {"--bogus", "--bogus"},
        {"\x1b[2J\x1b]0;owned\x07", "\\x1B[2J\\x1B]0;owned\\x07"},
        {"tab\there\r\n", "tab\\x09here\\x0D\\x0A"},
        {"caf\xc3\xa9 \xe2\x86\x92 \xf0\x9f\x8c\x99", "caf\xc3\xa9 \xe2\x86\x92 \xf0\x9f\x8c\x99"},  // UTF-8 stays
        {"\x9b"
         "31m",
            "\\x9B31m"},  // an 8-bit CSI
        {"\xc2\x9b"
         "31m",
            "\\xC2\\x9B31m"},                                     // the same as UTF-8
        {"\xc3(\xe2\x82", "\\xC3(\\xE2\\x82"},                    // cut and broken sequences
        {"\xc0\xaf \xed\xa0\x80", "\\xC0\\xAF \\xED\\xA0\\x80"},  // over-long, surrogate
        {"a\\b\x7f", "a\\x5Cb\\x7F"},
    };
    for (auto &c : cases) {
        EXPECT_EQ(printable(c.text), c.shown) << c.shown;
        answer a = run({c.text});
        // A lone argument that is not an option is reported as unknown, and it must appear in the
        // same escaped form that printable gives.
        EXPECT_EQ(a.err.substr(0, a.err.find('\n')), std::string("trellune: unknown option ") + c.shown);
    }
}

}  // namespace
