#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Math.h"

namespace wimbly::play {

// Where a verb acts: an object by name, id or path, an object by the picture it shows, the
// object drawn in the colour of another, or a point of the root canvas (canvas units, origin at
// the centre).
struct Target {
    std::string name;  // empty for a canvas point
    Vec2 canvas{0};
    bool byPicture = false;  // `name` is a picture's name, as dump prints it
    // `name` names an object; the target is the one other shown object drawn in its colour.
    bool byColourOf = false;

    bool IsPoint() const { return name.empty(); }
    // As a script writes it: "Name", picture "set:envelope", colour of "Dot" or 120 -300.
    std::string Describe() const;
};

enum class Verb {
    Tap,
    Drag,
    Wait,
    Press,
    Move,
    Release,
    Tilt,
    Shake,
    Type,
    Back,
    Alert,
    Pause,
    Resume,
    ExpectRight,
    ExpectWrong,
    ExpectNoRight,
    ExpectShown,
    ExpectHidden,
    ExpectText,
    ExpectRecord,
    Shot,
    Dump,
};

// What `if` tests, at once and without waiting, before the rest of its line runs: whether a
// target is shown or hidden, or whether it is a text showing the term KEY in whatever language.
struct Condition {
    enum class Kind { Shown, Hidden, Term };
    Kind kind = Kind::Shown;
    Target target;
    std::string term;
};

// One line of a script, its arguments read.
struct Command {
    Verb verb;
    int line = 0;
    std::string source;             // the line as written, trimmed, for messages
    std::vector<Target> targets;    // tap, press, move, expect shown/hidden/text: one; drag: two
    std::optional<double> seconds;  // wait, shake, expect no right; the length of drag, move
    int finger = 0;                 // press, move, release; the button of alert
    Vec3 vector{0};                 // tilt
    float g = 3;                    // shake: its strength, the magnitude of the reading in g
    std::string text, value;        // type, shot, expect text's value; expect record's field, value
    std::optional<Condition> when;  // `if ...`: the command runs only when it holds
};

// A name or line of a script as messages echo it: bytes that are no printable UTF-8 written as
// \xNN, and cut to `most` characters with "..." after, so that a long or binary target cannot
// flood the terminal.
std::string Echo(std::string_view text, size_t most = 60);

// The longest a wait, shake, drag or move may take: an hour of game time is far more than any
// script needs, and more would keep the player stepping for hours.
inline constexpr double kMaxSeconds = 3600;

struct Script {
    std::string file;  // as named in messages: the path given, or "stdin"
    std::vector<Command> commands;

    // Blank lines and lines starting with # are skipped; so is the rest of a line after an
    // unquoted #. Quoted strings take \" \\ \n \t and \b (the Backspace key). Null on the first
    // bad line, with "file:line: what is wrong" in `error`.
    static std::optional<Script> Parse(std::string_view text, std::string file, std::string* error);
    // "-" reads standard input.
    static std::optional<Script> Load(const std::string& path, std::string* error);
};

}  // namespace wimbly::play
