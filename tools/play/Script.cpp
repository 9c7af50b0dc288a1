/*
 * Turns the text of a play script into a list of checked commands, without running any of them.
 * Loading reads a file or standard input and hands the text on to be cut into lines; a line is
 * split into tokens, an `if` prefix is peeled off into a condition, and what remains is read as
 * one verb with its arguments. A cursor over the tokens does the argument reading and fills in the
 * command as it goes. The first bad line ends the parse with its file, line number and reason, so
 * a script is accepted whole or not at all. The functions that print names back make them fit for
 * messages.
 */
#include "play/Script.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <iostream>
#include <iterator>

#include "base/Files.h"

namespace wimbly::play {

namespace {

// A word with its quotes and escapes already resolved. Whether it was quoted has to be kept beside
// the text, since the parser treats the two differently: `to` is a keyword and `5` a number, while
// "to" and "5" in quotes are plain strings.
struct Token {
    std::string text;
    bool quoted = false;
};

// Splits a line into words and quoted strings. False, with the reason, for a broken string.
bool Tokenise(std::string_view line, std::vector<Token>& tokens, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // A # starts a comment where a token could begin. Inside a word or a string it is an
        // ordinary character, so a#b stays one word.
        if (c == '#') return true;
        Token token;
        if (c == '"') {
            token.quoted = true;
            bool closed = false;
            // The loop starts past the opening quote and, on the closing one, leaves i just behind
            // it, where the check after the loop looks for a separator.
            for (++i; i < line.size(); ++i) {
                const char d = line[i];
                if (d == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                if (d != '\\') {
                    token.text.push_back(d);
                    continue;
                }
                // A backslash as the last character of the line has nothing to escape. Leaving the
                // loop here keeps line[i] in range, and the string is then reported as not closed.
                if (++i == line.size()) break;
                switch (line[i]) {
                    case '"': token.text.push_back('"'); break;
                    case '\\': token.text.push_back('\\'); break;
                    case 'n': token.text.push_back('\n'); break;
                    case 't': token.text.push_back('\t'); break;
                    case 'b': token.text.push_back('\b'); break;
                    default:
                        error = fmt::format("unknown escape '\\{}' in a string", line[i]);
                        return false;
                }
            }
            if (!closed) {
                error = "a string is not closed with \"";
                return false;
            }
            // Without this, "a"b would silently become two tokens. The carriage return counts as a
            // separator so that lines ending in CR LF still parse.
            if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                error = "a string runs into the next word";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                token.text.push_back(line[i++]);
        }
        tokens.push_back(std::move(token));
    }
    return true;
}

// Reads the whole token as a finite number, or gives nothing. Quoted tokens are refused, so that
// "12" in quotes can be the name of an object and not a coordinate.
std::optional<double> Number(const Token& token) {
    if (token.quoted || token.text.empty()) return std::nullopt;
    const char* begin = token.text.data();
    const char* end = begin + token.text.size();
    // std::from_chars takes a minus sign but no plus, so a leading plus is stepped over first. A
    // lone + leaves an empty range, which from_chars rejects.
    if (*begin == '+') ++begin;
    double value = 0;
    auto [stop, problem] = std::from_chars(begin, end, value);
    // Comparing stop with end refuses trailing characters, as in 5s, and the finite test is needed
    // because from_chars accepts inf and nan.
    if (problem != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The syntax shown at the end of an argument error. ParseLine reads the arguments, so a change to
// a verb's form there needs the same change here.
const char* Usage(Verb verb) {
    switch (verb) {
        case Verb::Tap: return "tap TARGET";
        case Verb::Drag: return "drag TARGET to TARGET [SECONDS]";
        case Verb::Wait: return "wait SECONDS";
        case Verb::Press: return "press N TARGET";
        case Verb::Move: return "move N TARGET [SECONDS]";
        case Verb::Release: return "release N";
        case Verb::Tilt: return "tilt X Y Z";
        case Verb::Shake: return "shake SECONDS [G]";
        case Verb::Type: return "type \"text\"";
        case Verb::Back: return "back";
        case Verb::Alert: return "alert 0|1";
        case Verb::Pause: return "pause";
        case Verb::Resume: return "resume";
        case Verb::ExpectRight:
        case Verb::ExpectWrong: return "expect right|wrong";
        case Verb::ExpectNoRight: return "expect no right SECONDS";
        case Verb::ExpectShown:
        case Verb::ExpectHidden: return "expect shown|hidden \"Name\"";
        case Verb::ExpectText: return "expect text \"Name\" \"value\"";
        case Verb::ExpectRecord: return "expect record FIELD VALUE";
        case Verb::Shot: return "shot FILE.png";
        case Verb::Dump: return "dump";
    }
    return "";
}

// Reads the arguments of one verb from the tokens after it.
class Reader {
public:
    // Starts at token `first`, just after the words that named the verb. The command and the
    // tokens are held by reference and must outlive the reader.
    Reader(Command& command, const std::vector<Token>& tokens, size_t first)
        : command_(command), tokens_(tokens), at_(first) {}

    // Appends one target to the command and moves past the tokens it took: one for a quoted name,
    // two for a picture or a point, three for a colour. Quoted tokens are handled first, so an
    // object that is itself called picture or colour can still be named in quotes.
    bool Target() {
        if (at_ >= tokens_.size()) return Fail("a TARGET is missing: a quoted name or canvas x y");
        const Token& token = tokens_[at_];
        if (token.quoted) {
            if (token.text.empty()) return Fail("an empty name");
            command_.targets.push_back({token.text, Vec2(0)});
            ++at_;
            return true;
        }
        // An object found by what it shows, for pictures dealt at random.
        if (token.text == "picture") {
            // The length test comes first in the condition, so the tokens after the keyword are
            // looked at once they are known to exist.
            if (at_ + 1 >= tokens_.size() || !tokens_[at_ + 1].quoted ||
                tokens_[at_ + 1].text.empty())
                return Fail("picture wants a quoted picture name, as dump prints it");
            command_.targets.push_back({tokens_[at_ + 1].text, Vec2(0), true});
            at_ += 2;
            return true;
        }
        // The object drawn in another's colour, for colours dealt at random: what a player
        // matches by eye.
        if (token.text == "colour") {
            if (at_ + 2 >= tokens_.size() || tokens_[at_ + 1].quoted ||
                tokens_[at_ + 1].text != "of" || !tokens_[at_ + 2].quoted ||
                tokens_[at_ + 2].text.empty())
                return Fail("colour wants of and a quoted name: colour of \"Name\"");
            command_.targets.push_back({tokens_[at_ + 2].text, Vec2(0), false, true});
            at_ += 3;
            return true;
        }
        // Anything else has to be a point, two numbers in a row. When x is the last token, y stays
        // empty and the message names the first token of the pair.
        const auto x = Number(token);
        const auto y = at_ + 1 < tokens_.size() ? Number(tokens_[at_ + 1]) : std::nullopt;
        if (!x || !y)
            return Fail(
                fmt::format("'{}' is no TARGET: a quoted name or canvas x y", Echo(token.text)));
        // A point is stored with an empty name. The other three forms refuse empty names, so the
        // two kinds can't be confused.
        command_.targets.push_back({{}, Vec2(float(*x), float(*y))});
        at_ += 2;
        return true;
    }

    bool Seconds(bool optional) {
        // `optional` excuses a missing value and nothing else: command_.seconds then keeps what it
        // held. A token that is present must be a valid duration, so `drag "A" to "B" fast` fails
        // here.
        if (at_ >= tokens_.size()) return optional || Fail("SECONDS are missing");
        const auto value = Number(tokens_[at_]);
        if (!value || *value < 0)
            return Fail(fmt::format("'{}' is no number of seconds", Echo(tokens_[at_].text)));
        if (*value > kMaxSeconds)
            return Fail(fmt::format("'{}' seconds are more than {:g}", Echo(tokens_[at_].text),
                                    kMaxSeconds));
        command_.seconds = *value;
        ++at_;
        return true;
    }

    // Reads a whole number from min to max, both included. The range is tested on the double
    // before the cast, so a huge value is refused and never converted; 3.0 passes as 3.
    bool Integer(int& out, int min, int max, const char* what) {
        if (at_ >= tokens_.size()) return Fail(fmt::format("{} is missing", what));
        const auto value = Number(tokens_[at_]);
        if (!value || *value != std::floor(*value) || *value < min || *value > max)
            return Fail(
                fmt::format("'{}' is no {} ({} to {})", Echo(tokens_[at_].text), what, min, max));
        out = int(*value);
        ++at_;
        return true;
    }

    bool Float(float& out, const char* what) {
        if (at_ >= tokens_.size()) return Fail(fmt::format("{} is missing", what));
        const auto value = Number(tokens_[at_]);
        if (!value) return Fail(fmt::format("'{}' is no number", Echo(tokens_[at_].text)));
        out = float(*value);
        ++at_;
        return true;
    }

    // An optional strength in g, as a phone can be shaken: 1 (no more than at rest) to 8.
    bool Strength(float& out) {
        // With no token left, `out` keeps the value the command came with.
        if (at_ >= tokens_.size()) return true;
        const auto value = Number(tokens_[at_]);
        if (!value || *value < 1 || *value > 8)
            return Fail(fmt::format("'{}' is no strength in g (1 to 8)", tokens_[at_].text));
        out = float(*value);
        ++at_;
        return true;
    }

    // Takes one token as text. With mustBeQuoted false, quotes are still allowed, which is how a
    // value or file name containing spaces can be given.
    bool Word(std::string& out, const char* what, bool mustBeQuoted) {
        if (at_ >= tokens_.size()) return Fail(fmt::format("{} is missing", what));
        if (mustBeQuoted && !tokens_[at_].quoted)
            return Fail(fmt::format("{} must be in quotes", what));
        out = tokens_[at_++].text;
        return true;
    }

    // Steps over a fixed word of the syntax, such as the `to` in a drag. The same word in quotes
    // doesn't count.
    bool Keyword(std::string_view word) {
        if (at_ < tokens_.size() && !tokens_[at_].quoted && tokens_[at_].text == word) {
            ++at_;
            return true;
        }
        return Fail(fmt::format("'{}' is missing", word));
    }

    // Where the cursor stands, which tells ParseCondition where the conditional command begins.
    size_t At() const { return at_; }

    // Fails if tokens are left over, so that a surplus argument is reported and not ignored.
    bool End() {
        if (at_ >= tokens_.size()) return true;
        return Fail(fmt::format("unexpected '{}'", Echo(tokens_[at_].text)));
    }

    // Keeps the first problem and drops later ones. It returns false in every case, so a caller
    // can report and fail in one expression, and a chain of reads joined by && stops at the first
    // failure.
    bool Fail(std::string problem) {
        if (error_.empty()) error_ = std::move(problem);
        return false;
    }
    const std::string& Error() const { return error_; }

private:
    Command& command_;
    const std::vector<Token>& tokens_;
    size_t at_;
    std::string error_;
};

// The verbs of one word. A new one also needs a case in Usage and in ParseLine's switch; without
// the latter it would be accepted with no arguments.
const std::pair<std::string_view, Verb> kVerbs[] = {
    {"tap", Verb::Tap},       {"drag", Verb::Drag},   {"wait", Verb::Wait},
    {"press", Verb::Press},   {"move", Verb::Move},   {"release", Verb::Release},
    {"tilt", Verb::Tilt},     {"shake", Verb::Shake}, {"type", Verb::Type},
    {"back", Verb::Back},     {"alert", Verb::Alert}, {"pause", Verb::Pause},
    {"resume", Verb::Resume}, {"shot", Verb::Shot},   {"dump", Verb::Dump},
};
// The words that may follow `expect`. The two-word `no right` isn't here, because ParseLine
// matches it by itself.
const std::pair<std::string_view, Verb> kExpectations[] = {
    {"right", Verb::ExpectRight},   {"wrong", Verb::ExpectWrong}, {"shown", Verb::ExpectShown},
    {"hidden", Verb::ExpectHidden}, {"text", Verb::ExpectText},   {"record", Verb::ExpectRecord},
};

// The highest finger number a script may use; with 0 as the lowest, that makes ten fingers.
constexpr int kMaxFinger = 9;

// The command of one line; its problem in `error` otherwise.
bool ParseLine(const std::vector<Token>& tokens, Command& command, std::string& error) {
    // Needs at least one token. Parse skips empty lines, and ParseCondition fails when no command
    // follows the condition, so both ways in guarantee it.
    const Token& first = tokens[0];
    // Index of the first argument: 1 after a plain verb, 2 after `expect` and one word, 3 after
    // `expect no right`. The error message below uses it again to tell these forms apart.
    size_t next = 1;
    std::optional<Verb> verb;
    if (!first.quoted) {
        for (const auto& [name, value] : kVerbs)
            if (first.text == name) verb = value;
        if (first.text == "expect") {
            if (tokens.size() < 2) {
                error =
                    "expect: what is expected is missing (usage: expect right|wrong|shown|"
                    "hidden|text|record ...)";
                return false;
            }
            for (const auto& [name, value] : kExpectations)
                if (!tokens[1].quoted && tokens[1].text == name) verb = value;
            next = 2;
            // "no right" is two words: that no right answer comes for a while.
            if (!tokens[1].quoted && tokens[1].text == "no" && tokens.size() > 2 &&
                !tokens[2].quoted && tokens[2].text == "right") {
                verb = Verb::ExpectNoRight;
                next = 3;
            }
            // Reported here and not by the general check below, so that the message can list the
            // expectations. A bare `expect no` also ends up here, as `no` alone matches nothing.
            if (!verb) {
                error = fmt::format(
                    "unknown expectation '{}' (right, wrong, no right, shown, hidden, text "
                    "or record)",
                    Echo(tokens[1].text));
                return false;
            }
        }
    }
    if (!verb) {
        error = fmt::format("unknown verb '{}'", Echo(first.text));
        return false;
    }
    command.verb = *verb;
    Reader r(command, tokens, next);
    bool ok = true;
    switch (*verb) {
        case Verb::Tap: ok = r.Target(); break;
        // For `drag 100 200 to "Slot" 0.5` the cursor starts at 1, goes to 3 past the point, 4
        // past `to`, 5 past the name and 6 past the seconds, which is the token count, so End is
        // content.
        case Verb::Drag: ok = r.Target() && r.Keyword("to") && r.Target() && r.Seconds(true); break;
        case Verb::Wait:
        case Verb::ExpectNoRight: ok = r.Seconds(false); break;
        case Verb::Shake: ok = r.Seconds(false) && r.Strength(command.g); break;
        case Verb::Press:
            ok = r.Integer(command.finger, 0, kMaxFinger, "finger") && r.Target();
            break;
        case Verb::Move:
            ok =
                r.Integer(command.finger, 0, kMaxFinger, "finger") && r.Target() && r.Seconds(true);
            break;
        case Verb::Release: ok = r.Integer(command.finger, 0, kMaxFinger, "finger"); break;
        case Verb::Tilt:
            ok = r.Float(command.vector.x, "X") && r.Float(command.vector.y, "Y") &&
                 r.Float(command.vector.z, "Z");
            break;
        case Verb::Type: ok = r.Word(command.text, "the text", true); break;
        // The button number travels in command.finger, so that field means a button for an alert
        // and a finger for press, move and release.
        case Verb::Alert: ok = r.Integer(command.finger, 0, 1, "button"); break;
        case Verb::Back:
        case Verb::Pause:
        case Verb::Resume:
        case Verb::ExpectRight:
        case Verb::ExpectWrong:
        case Verb::Dump: break;
        case Verb::ExpectShown:
        case Verb::ExpectHidden: ok = r.Target(); break;
        case Verb::ExpectText: ok = r.Target() && r.Word(command.value, "the value", true); break;
        // The field goes into command.text and the expected value into command.value, both as
        // text. Neither has to be quoted.
        case Verb::ExpectRecord:
            ok = r.Word(command.text, "FIELD", false) && r.Word(command.value, "VALUE", false);
            break;
        case Verb::Shot:
            ok = r.Word(command.text, "FILE", false);
            if (ok && !command.text.ends_with(".png")) ok = r.Fail("the FILE must end in .png");
            break;
    }
    ok = ok && r.End();
    // Target also accepts points, which these three verbs can't use. Testing ok first matters: it
    // is what guarantees that targets[0] exists.
    if (ok &&
        (*verb == Verb::ExpectShown || *verb == Verb::ExpectHidden || *verb == Verb::ExpectText) &&
        command.targets[0].IsPoint())
        ok = r.Fail("expects a quoted name, not a point");
    if (!ok) {
        // Names the command as the script wrote it. `expect shown 10 20` gives: expect shown:
        // expects a quoted name, not a point (usage: expect shown|hidden "Name").
        const std::string name = next == 3   ? std::string("expect no right")
                                 : next == 2 ? "expect " + Echo(tokens[1].text)
                                             : Echo(first.text);
        error = fmt::format("{}: {} (usage: {})", name, r.Error(), Usage(*verb));
    }
    return ok;
}

// `if shown|hidden TARGET COMMAND` or `if term TARGET "KEY" COMMAND`: the condition into
// `command`, and the tokens of the command after it into `rest`.
bool ParseCondition(const std::vector<Token>& tokens, Command& command, std::vector<Token>& rest,
                    std::string& error) {
    const char* usage =
        "(usage: if shown|hidden TARGET COMMAND, or if term TARGET \"KEY\" COMMAND)";
    Condition condition;
    if (tokens.size() < 2 || tokens[1].quoted) {
        error = fmt::format("if: what to test is missing {}", usage);
        return false;
    }
    if (tokens[1].text == "shown")
        condition.kind = Condition::Kind::Shown;
    else if (tokens[1].text == "hidden")
        condition.kind = Condition::Kind::Hidden;
    else if (tokens[1].text == "term")
        condition.kind = Condition::Kind::Term;
    else {
        error = fmt::format("if: unknown test '{}' {}", Echo(tokens[1].text), usage);
        return false;
    }
    // Reader puts targets into a command, so the condition's target is read into a throwaway one.
    // In the real command it would become targets[0] and push the verb's own targets back by one.
    Command scratch{};
    Reader r(scratch, tokens, 2);
    bool ok = r.Target();
    if (ok && condition.kind == Condition::Kind::Term) ok = r.Word(condition.term, "KEY", true);
    // This must come before the test for a second `if`, which indexes the token at the cursor.
    if (ok && r.At() >= tokens.size()) ok = r.Fail("the COMMAND to run is missing");
    if (ok && scratch.targets[0].IsPoint()) ok = r.Fail("tests a quoted name, not a point");
    if (ok && !tokens[r.At()].quoted && tokens[r.At()].text == "if")
        ok = r.Fail("one if to a line");
    if (!ok) {
        error = fmt::format("if {}: {} {}", Echo(tokens[1].text), r.Error(), usage);
        return false;
    }
    condition.target = scratch.targets[0];
    command.when = std::move(condition);
    // For `if shown "Panel" tap "Close"` the cursor stands at 3, so rest holds `tap` and "Close",
    // and ParseLine reads them as though they were a line of their own.
    rest.assign(tokens.begin() + long(r.At()), tokens.end());
    return true;
}

}  // namespace

// Gives the target back in the form a script would write it, for use in messages: 100 200, "Name",
// picture "Name" or colour of "Name". The name goes through Echo and may therefore be shortened.
std::string Target::Describe() const {
    if (IsPoint()) return fmt::format("{:g} {:g}", canvas.x, canvas.y);
    const char* form = byPicture ? "picture \"" : byColourOf ? "colour of \"" : "\"";
    return form + Echo(name) + "\"";
}

// Makes text printable for a message, in at most `most` units. A plain character, a UTF-8 sequence
// and an escaped byte count as one unit each, so a multibyte character isn't cut in half by the
// limit. Control characters and bytes that fit no sequence appear as hex: a newline becomes \x0A.
std::string Echo(std::string_view text, size_t most) {
    std::string out;
    size_t shown = 0, i = 0;
    while (i < text.size() && shown < most) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The length of a well-formed UTF-8 sequence starting here, or 0.
        size_t length = c >= 0x20 && c < 0x7F    ? 1
                        : c >= 0xC2 && c <= 0xDF ? 2
                        : c >= 0xE0 && c <= 0xEF ? 3
                        : c >= 0xF0 && c <= 0xF4 ? 4
                                                 : 0;
        // The lead byte promised this many bytes; a missing or wrong continuation byte sets length
        // to 0, which also ends the loop. The lead byte alone is then escaped, and reading resumes
        // at the byte after it.
        for (size_t k = 1; k < length; ++k) {
            if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                length = 0;
        }
        if (length == 0) {
            out += fmt::format("\\x{:02X}", c);
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
        ++shown;
    }
    // The dots mean that something was left out. With `most` at 4, abcdef becomes abcd... while
    // abcd stays as it is.
    if (i < text.size()) out += "...";
    return out;
}

// Parses the whole text, or returns nothing at the first bad line, with a message such as
// intro.txt:3: unknown verb 'tapp'. `error` may be null. Words and source lines are copied into
// the script, so the text needn't outlive the call.
std::optional<Script> Script::Parse(std::string_view text, std::string file, std::string* error) {
    Script script;
    script.file = std::move(file);
    // Blank and comment lines are counted too, so the number matches what an editor shows. A
    // newline at the very end doesn't produce another line.
    for (int number = 1; !text.empty(); ++number) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        std::vector<Token> tokens;
        std::string problem;
        Command command{};
        // Success is judged by `problem` staying empty, which is why the results of the two parse
        // functions can be ignored. Any new failure in them must set a message, or the line would
        // be taken as good.
        if (Tokenise(line, tokens, problem) && !tokens.empty()) {
            std::vector<Token> rest;
            if (!tokens[0].quoted && tokens[0].text == "if") {
                if (ParseCondition(tokens, command, rest, problem))
                    ParseLine(rest, command, problem);
            } else {
                ParseLine(tokens, command, problem);
            }
        }
        if (!problem.empty()) {
            if (error) *error = fmt::format("{}:{}: {}", script.file, number, problem);
            return std::nullopt;
        }
        // This has to follow the problem check: an unclosed string at the start of a line also
        // leaves no tokens, and would otherwise be skipped like a blank line.
        if (tokens.empty()) continue;
        // Trims the line for display. The line has at least one token here, so both searches find
        // a character. A trailing comment remains part of the source.
        const size_t from = line.find_first_not_of(" \t");
        const size_t to = line.find_last_not_of(" \t\r");
        command.line = number;
        command.source = std::string(line.substr(from, to - from + 1));
        script.commands.push_back(std::move(command));
    }
    return script;
}

// Reads a script from a path, or from standard input up to its end when the path is a single dash;
// errors then give stdin as the file name.
std::optional<Script> Script::Load(const std::string& path, std::string* error) {
    if (path == "-") {
        std::string text(std::istreambuf_iterator<char>(std::cin), {});
        return Parse(text, "stdin", error);
    }
    // The overload with an error code doesn't throw. For a path that doesn't exist it returns
    // false, and the failure is left to the read below.
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
        if (error) *error = path + ": is a folder, not a script";
        return std::nullopt;
    }
    auto text = ReadFile(path);
    if (!text) {
        if (error) *error = path + ": cannot be read";
        return std::nullopt;
    }
    return Parse(*text, path, error);
}

}  // namespace wimbly::play
