// Pasting on the desktop: the X clipboard is read through xclip, else xsel,
// when one is installed. Stand-in tools on PATH play their part here.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/host.h"

namespace {

std::string tool_dir()
{
    std::string dir = testing::TempDir() + "paste-tools";
    mkdir(dir.c_str(), 0755);
    return dir;
}

void tool(const std::string &dir, const char *name, const std::string &script)
{
    std::string path = dir + "/" + name;
    if (script.empty()) {
        remove(path.c_str());
        return;
    }
    std::ofstream(path) << "#!/bin/sh\n" << script << "\n";
    chmod(path.c_str(), 0755);
}

TEST(Paste, ReadsTheClipboardThroughXclipOrElseXsel)
{
    struct paste_case {
        const char *what, *xclip, *xsel;
        bool taken;
        std::string text;
    } cases[] = {
        {"xclip answers", "printf 'T1abc-_9'", "", true, "T1abc-_9"},
        {"xclip fails, xsel answers", "exit 1", "echo xsel-text", true, "xsel-text\n"},
        {"neither is installed", "", "", false, ""},
        {"too much text is no paste", "/usr/bin/head -c 5000 /dev/zero", "", false, ""},
        {"a tool that never answers is given up", "/bin/sleep 5; echo late", "", false, ""},
    };
    std::string dir = tool_dir();
    std::string keep = getenv("PATH") ? getenv("PATH") : "";
    // Only the stand-ins are found: an installed xclip or xsel stays out.
    setenv("PATH", dir.c_str(), 1);
    for (const paste_case &c : cases) {
        SCOPED_TRACE(c.what);
        tool(dir, "xclip", c.xclip);
        tool(dir, "xsel", c.xsel);
        std::string text;
        host_paste_request();
        EXPECT_EQ(host_paste_take(text), c.taken);
        EXPECT_EQ(text, c.text);
        EXPECT_FALSE(host_paste_take(text)) << "a paste is taken once";
    }
    setenv("PATH", keep.c_str(), 1);
}

}  // namespace
