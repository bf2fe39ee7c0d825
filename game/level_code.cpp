/*
 * Turns a level (look, name and 100-cell grid) into a short text code and back. lc_encode cleans
 * the name with lc_fit_name, packs look, name length, name characters and cells into bits with
 * bit_writer, maps each six bits to a DIGITS character, puts PREFIX in front and appends a CRC-24
 * of everything before it as four more digits. lc_decode goes the other way: it rejects bad text
 * first, then reads the body with bit_reader, and checks shape, then checksum, then content, then
 * the board rules from lc_board_problems.
 */
#include "game/level_code.h"

#include <algorithm>

#include "game/cells.h"

static const char SYMBOLS[] = ".123456789>^<vSGabcABC";  // index = cell code
// Sixty-four characters, one per six-bit value: a digit's value is its index here, and digit_value
// inverts this table.
static const char DIGITS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
static const char PREFIX[] = "T1";  // 'T' for Trellune, then the format's version
enum {
    PREFIX_LEN = 2,
    CHECK_LEN = 4,  // 24 bits
    NAME_LEN_BITS = 6,
    NAME_CHAR_BITS = 7,
    LOOK_BITS = 3,
    CODE_BITS = 5,
};
static_assert(LC_NAME_MAX < (1 << NAME_LEN_BITS), "name length field");
// Each cell costs at most 2 + CODE_BITS bits, so the longest body is the header, a full name and
// 100 long-form cells, rounded up to whole six-bit characters by the + 5.
static_assert(LC_CODE_MAX ==
        PREFIX_LEN + CHECK_LEN +
            (LOOK_BITS + NAME_LEN_BITS + LC_NAME_MAX * NAME_CHAR_BITS + 100 * (2 + CODE_BITS) + 5) / 6,
    "longest code");

// Codes outside 0..CELL_LAST give '?' rather than reading past the table.
char lc_symbol_of(int code) { return code < 0 || code > CELL_LAST ? '?' : SYMBOLS[code]; }

int lc_code_of(char symbol)
{
    for (int i = 0; SYMBOLS[i]; i++)
        if (SYMBOLS[i] == symbol)
            return i;
    return -1;
}

// Printable ASCII: minus 32 this is 0..94, which fits the NAME_CHAR_BITS field.
bool lc_name_char_ok(char c) { return c >= 32 && c <= 126; }

std::string lc_fit_name(const std::string &name)
{
    std::string s;
    for (char c : name)
        s += lc_name_char_ok(c) ? c : '?';
    size_t a = s.find_first_not_of(' ');
    s = a == std::string::npos ? std::string() : s.substr(a, s.find_last_not_of(' ') - a + 1);
    // Were the limit 10, "Moon over river" would have its last blank at or before index 10 at 9,
    // so it is cut to "Moon over".
    if (s.size() > LC_NAME_MAX) {
        // Cut at the last blank that keeps a word whole, else mid-word.
        size_t cut = s.rfind(' ', LC_NAME_MAX);
        s.resize(cut == std::string::npos || cut == 0 ? (size_t)LC_NAME_MAX : cut);
        // Drops blanks left before the cut when words were split by more than one.
        s.erase(s.find_last_not_of(' ') + 1);
    }
    return s;
}

std::vector<std::string> lc_board_problems(const int8_t grid[100])
{
    std::vector<std::string> problems;
    int count[CELL_LAST + 1] = {0};
    for (int i = 0; i < 100; i++) {
        int c = grid[i];
        // Out-of-range codes are reported but not counted, so they cannot index count.
        if (c < 0 || c > CELL_LAST)
            problems.push_back("unknown cell code " + std::to_string(c));
        else
            count[c]++;
    }
    // In the editor's words: "no start", "two starts", "3 goals".
    auto exactly_one = [&](int code, const char *what) {
        if (count[code] == 0)
            problems.push_back(std::string("no ") + what);
        else if (count[code] > 1)
            problems.push_back(
                (count[code] == 2 ? std::string("two") : std::to_string(count[code])) + " " + what + "s");
    };
    exactly_one(CELL_START, "start");
    exactly_one(CELL_GOAL, "goal");
    for (int c = CELL_TELEPORT_A1; c <= CELL_TELEPORT_C2; c++) {
        // The first three teleport codes pair with the code three after them; a teleport missing
        // along with its partner is no problem.
        int partner = c < CELL_TELEPORT_A2 ? c + 3 : c - 3;
        std::string name = std::string("teleport ") + lc_symbol_of(c);
        if (count[c] > 1)
            problems.push_back(name + " used " + std::to_string(count[c]) + " times");
        if (count[c] > 0 && count[partner] == 0)
            problems.push_back(name + " without its partner");
    }
    return problems;
}

// Only the first problem goes into why; why is left untouched on success.
bool lc_check_board(const int8_t grid[100], std::string &why)
{
    std::vector<std::string> problems = lc_board_problems(grid);
    if (problems.empty())
        return true;
    why = problems[0];
    return false;
}

// CRC-24 (the OpenPGP one) of the text before the check.
static uint32_t crc24(const std::string &text)
{
    uint32_t crc = 0xB704CE;
    for (unsigned char byte : text) {
        // Each byte enters at the top of the 24-bit register and is shifted out bit by bit; a
        // carry into bit 24 triggers the xor, which also clears that carry.
        crc ^= (uint32_t)byte << 16;
        for (int i = 0; i < 8; i++) {
            crc <<= 1;
            if (crc & 0x1000000)
                crc ^= 0x1864CFB;
        }
    }
    return crc & 0xFFFFFF;
}

static int digit_value(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    return c == '-' ? 62 : c == '_' ? 63 : -1;
}

// Bits, first bit first, six to a character.
struct bit_writer {
    std::string text;
    // Starting at 6 makes the first bit open a new character.
    int used = 6;  // bits filled in the last character
    void put(unsigned value, int bits)
    {
        for (int i = bits - 1; i >= 0; i--) {
            if (used == 6) {
                text += '\0';
                used = 0;
            }
            // Bits fill a character from its highest of six bits down: put(5, 3) on an empty
            // writer sets the value 40, shown as DIGITS[40], 'o'; unfilled bits of the last
            // character stay zero.
            text.back() = (char)(text.back() | ((value >> i & 1) << (5 - used)));
            used++;
        }
    }
    std::string digits() const
    {
        std::string s;
        for (char v : text)
            s += DIGITS[(int)v];
        return s;
    }
};

struct bit_reader {
    // Only a reference: the string must outlive the reader.
    const std::string &digits;
    size_t pos = 0;  // in bits
    bool ran_out = false;
    explicit bit_reader(const std::string &d)
        : digits(d)
    {
    }
    unsigned get(int bits)
    {
        unsigned v = 0;
        for (int i = 0; i < bits; i++, pos++) {
            // Once the input runs out every read returns 0 and pos stays at the end, so the caller
            // checks ran_out once after reading everything.
            if (pos >= 6 * digits.size()) {
                ran_out = true;
                return 0;
            }
            v = v << 1 | (digit_value(digits[pos / 6]) >> (5 - pos % 6) & 1);
        }
        return v;
    }
};

std::string lc_encode(const lc_level &lv)
{
    std::string name = lc_fit_name(lv.name);
    bit_writer w;
    // An out-of-range look is clamped rather than refused, so it always fits its bits.
    w.put((unsigned)std::min(std::max(lv.look, 0), LC_LOOK_COUNT - 1), LOOK_BITS);
    w.put((unsigned)name.size(), NAME_LEN_BITS);
    for (char c : name)
        w.put((unsigned)(c - 32), NAME_CHAR_BITS);
    // Most cells are empty or plain tiles: one and two bits; the rest seven.
    for (int i = 0; i < 100; i++) {
        int c = lv.grid[i];
        // Unknown codes are written as empty cells; code 1 takes the two-bit form and every other
        // code the long form, matching what read_body accepts.
        if (c <= CELL_EMPTY || c > CELL_LAST)
            w.put(0, 1);
        else if (c == 1)
            w.put(2, 2);
        else
            w.put(3u << CODE_BITS | (unsigned)c, 2 + CODE_BITS);
    }
    std::string code = PREFIX + w.digits();
    uint32_t check = crc24(code);
    // The check goes out most significant six bits first, as lc_decode reads it back.
    for (int i = CHECK_LEN - 1; i >= 0; i--)
        code += DIGITS[check >> (6 * i) & 63];
    return code;
}

// Reads the bits after the prefix. Damage to the code's shape (too few or too
// many characters) goes in shape; damage to what it says in what.
static void read_body(const std::string &body, lc_level &lv, std::string &shape, std::string &what)
{
    // Reading goes on past a bad field, so the shape checks below still see the whole body; only
    // the first content fault is kept.
    bit_reader r(body);
    lv.look = (int)r.get(LOOK_BITS);
    unsigned name_len = r.get(NAME_LEN_BITS);
    if (name_len > LC_NAME_MAX)
        what = "The level's name is too long.";
    lv.name.clear();
    for (unsigned i = 0; i < name_len; i++) {
        char c = (char)(32 + r.get(NAME_CHAR_BITS));
        if (!lc_name_char_ok(c) && what.empty())
            what = "The level's name has a character the game cannot show.";
        lv.name += c;
    }
    // Blanks at its ends would give one level two codes.
    if (what.empty() && !lv.name.empty() && (lv.name.front() == ' ' || lv.name.back() == ' '))
        what = "The level's name begins or ends with a blank.";
    for (int i = 0; i < 100; i++) {
        int c = CELL_EMPTY;
        bool long_form = false;
        if (r.get(1)) {
            long_form = r.get(1) != 0;
            c = long_form ? (int)r.get(CODE_BITS) : 1;
        }
        // Codes 0 and 1 have their own shorter forms, so each level has one code.
        if (((long_form && c < 2) || c > CELL_LAST) && what.empty())
            what = "The board has a cell the game does not know.";
        lv.grid[i] = (int8_t)c;
    }
    if (r.ran_out)
        shape = "The code is too short: part of it is missing.";
    else if (body.size() > (r.pos + 5) / 6)
        shape = "The code is too long: it goes on after the level.";
    else if (r.pos % 6 && (digit_value(body.back()) & ((1 << (6 - r.pos % 6)) - 1)))
        shape = "The code is damaged: its last character is wrong.";
}

bool lc_decode(const std::string &code_in, lc_level &out, std::string &reason)
{
    // Whitespace around a pasted code is ignored; an all-blank input ends up empty.
    size_t a = code_in.find_first_not_of(" \t\r\n");
    std::string code = a == std::string::npos ? std::string() : code_in.substr(a);
    code.erase(code.find_last_not_of(" \t\r\n") + 1);

    if (code.empty()) {
        reason = "There is no code.";
        return false;
    }
    if (code.size() > LC_CODE_MAX) {
        reason = "The code is too long: no level's code has more than " + std::to_string(LC_CODE_MAX) + " characters.";
        return false;
    }
    for (char c : code)
        if (digit_value(c) < 0) {
            reason = "The code has a character that is not allowed";
            reason += c > 32 && c < 127 ? std::string(": \"") + c + "\"." : ".";
            return false;
        }
    if (code[0] != PREFIX[0]) {
        reason = "This is not a Trellune level code: they begin with \"T\".";
        return false;
    }
    // A lone "T" skips this test and is then caught as too short.
    if (code.size() >= PREFIX_LEN && code[1] != PREFIX[1]) {
        reason = "The code is for another version of Trellune: this one reads codes beginning \"" +
            std::string(PREFIX) + "\".";
        return false;
    }
    // The prefix, the four check digits and at least one body character.
    if (code.size() < PREFIX_LEN + CHECK_LEN + 1) {
        reason = "The code is too short: part of it is missing.";
        return false;
    }
    std::string body = code.substr(PREFIX_LEN, code.size() - PREFIX_LEN - CHECK_LEN);
    lc_level lv;
    std::string shape, what;
    read_body(body, lv, shape, what);
    // Shape errors come before the checksum so a cut-off code is called missing rather than
    // damaged.
    if (!shape.empty()) {
        reason = shape;
        return false;
    }
    uint32_t check = 0;
    for (size_t i = code.size() - CHECK_LEN; i < code.size(); i++)
        check = check << 6 | (uint32_t)digit_value(code[i]);
    // The CRC covers the prefix and the body, the same text lc_encode hashed.
    if (check != crc24(code.substr(0, code.size() - CHECK_LEN))) {
        reason = "The code is damaged: a character is wrong or missing.";
        return false;
    }
    if (!what.empty()) {
        reason = what;
        return false;
    }
    std::string why;
    if (!lc_check_board(lv.grid, why)) {
        reason = "This level cannot be played: " + why + ".";
        return false;
    }
    // out is only written once every check has passed.
    out = lv;
    return true;
}
