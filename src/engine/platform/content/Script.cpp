/*
 * Turns script text into a time-ordered list of ScriptLine. readScript checks the file and reads
 * it whole, parseScript splits it into lines, words() cuts a line into words and drops its
 * comment, and a LineParser made for that one line checks the words and fills the result. A
 * mistake throws ContentError, so one bad line means no script at all. Lines that are blank or
 * hold nothing but a comment are skipped yet still counted, which keeps the reported numbers true
 * to the file.
 */
#include "platform/content/Script.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/KeyNames.h"
#include "platform/SceneSource.h"
#include "platform/content/ContentLimits.h"

namespace cf {

namespace {

bool namesObject(const std::string& command) { return command == "click" || command == "tap"; }

// "#17" right after click or tap names an object by its instance number;
// anywhere else a word starting with '#' opens a comment.
bool isObjectId(const std::vector<std::string>& before, const std::string& word) {
    // Three words before it means the time and command are in place: in "at 2 click #17" they are
    // "at", "2" and "click". A "#" followed by something other than a digit still opens a comment,
    // so "click #pad" ends up without a name and fails.
    return before.size() == 3 && namesObject(before[2]) && word.size() > 1 && word[0] == '#' &&
           std::isdigit(static_cast<unsigned char>(word[1]));
}

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string w; in >> w;) {
        if (w[0] == '#' && !isObjectId(out, w)) break;  // a comment runs to the end of the line
        out.push_back(w);
    }
    return out;
}

// Puts words back together with single spaces, so a run of spaces or tabs inside a name or file
// name comes out as one space.
std::string joined(const std::vector<std::string>& w, size_t from) {
    std::string out;
    for (size_t i = from; i < w.size(); ++i) out += (i == from ? "" : " ") + w[i];
    return out;
}

// Holds `file` by reference, so it must not outlive that string, and needs at least one word,
// since parse() looks at w_[0] straight away.
class LineParser {
public:
    LineParser(const std::string& file, int line, std::vector<std::string> w)
        : file_(file), line_(line), w_(std::move(w)) {}

    ScriptLine parse() {
        ScriptLine s;
        s.line = line_;
        if (w_[0] != "at") fail("expected \"at SECONDS COMMAND\", found \"" + w_[0] + "\"");
        if (w_.size() < 2) fail("expected the time after \"at\"");
        if (!number(w_[1], s.at) || s.at < 0) fail("expected the time in seconds (0 or more), found \"" + w_[1] + "\"");
        if (w_.size() < 3) fail("expected a command after the time");
        const std::string& cmd = w_[2];
        using K = ScriptLine::Kind;
        static const std::map<std::string, K> keyed = {{"key", K::Key}, {"keydown", K::KeyDown}, {"keyup", K::KeyUp}};
        static const std::map<std::string, K> named = {
            {"click", K::Click}, {"tap", K::Tap}, {"dump", K::Dump}, {"screenshot", K::Screenshot}};
        if (auto it = keyed.find(cmd); it != keyed.end()) {
            s.kind = it->second;
            s.text = rest(3, "a key name");
            // Names come from the game's one key table; a typo would press nothing.
            if (keysOfChord(s.text).empty())
                fail("unknown key \"" + s.text + "\" (keys are named as in \"q\", \"escape\", \"left shift\")");
        } else if (auto n = named.find(cmd); n != named.end()) {
            s.kind = n->second;
            s.text =
                rest(3, n->second == K::Dump || n->second == K::Screenshot ? "a file name" : "an object name or path");
            // Only the form isObjectId lets through can start with "#" here. Words after it are
            // joined in too, so "click #17 Pad" arrives as "#17 Pad" and instanceNumber refuses
            // it.
            if (namesObject(cmd) && s.text[0] == '#') s.objectId = instanceNumber(s.text);
        } else if (cmd == "mousedown" || cmd == "mousemove") {
            s.kind = cmd == "mousedown" ? K::MouseDown : K::MouseMove;
            s.point = point(3);
        } else if (cmd == "mouseup" || cmd == "quit") {
            s.kind = cmd == "quit" ? K::Quit : K::MouseUp;
            nothingFrom(3);
        } else if (cmd == "touch") {
            touch(s);
        } else if (cmd == "focus" || cmd == "window") {
            window(s);
        } else {
            fail("unknown command \"" + cmd +
                 "\" (expected key, keydown, keyup, mousedown, mousemove, mouseup, touch, focus, window, click, tap, "
                 "dump, screenshot or quit)");
        }
        return s;
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw ContentError("script " + file_ + ":" + std::to_string(line_) + ": " + what);
    }

    // The whole word must be a number: "1.5s" stops strtod at the "s" and is refused. The isfinite
    // test turns away "nan", "inf" and values too large for a double.
    static bool number(const std::string& text, double& out) {
        char* end = nullptr;
        out = std::strtod(text.c_str(), &end);
        return end != text.c_str() && *end == 0 && std::isfinite(out);
    }

    // "#17": a whole positive number and nothing after it.
    int64_t instanceNumber(const std::string& text) const {
        const std::string digits = text.substr(1);
        errno = 0;
        char* end = nullptr;
        const long long n = std::strtoll(digits.c_str(), &end, 10);
        // strtoll stops at the "x" of "#12x", and ERANGE marks a number past 64 bits. Zero is
        // refused because objectId 0 means the line names its object by text.
        if (*end != 0 || errno == ERANGE || n <= 0 || digits.find_first_not_of("0123456789") != std::string::npos)
            fail("expected an instance number after \"#\", found \"" + text + "\"");
        return n;
    }

    // Callers make sure that word from - 1 exists, as the message quotes it.
    std::string rest(size_t from, const char* what) const {
        if (w_.size() <= from) fail("expected " + std::string(what) + " after \"" + w_[from - 1] + "\"");
        return joined(w_, from);
    }

    void nothingFrom(size_t from) const {
        if (w_.size() > from) fail("unexpected \"" + w_[from] + "\" after \"" + w_[from - 1] + "\"");
    }

    // Takes exactly two words: "mousedown 10 20 30" fails on "30", and "mousedown 10" on the
    // missing Y.
    Vec2 point(size_t from) const {
        if (w_.size() < from + 2) fail("expected X and Y in layout units after \"" + w_[from - 1] + "\"");
        double x = 0, y = 0;
        if (!number(w_[from], x)) fail("expected a number for X, found \"" + w_[from] + "\"");
        if (!number(w_[from + 1], y)) fail("expected a number for Y, found \"" + w_[from + 1] + "\"");
        nothingFrom(from + 2);
        return {float(x), float(y)};
    }

    void touch(ScriptLine& s) const {
        using K = ScriptLine::Kind;
        if (w_.size() < 4) fail("expected begin, move, end or cancel after \"touch\"");
        const std::string& phase = w_[3];
        if (phase == "begin" || phase == "move") {
            s.kind = phase == "begin" ? K::TouchBegin : K::TouchMove;
            s.point = point(4);
        } else if (phase == "end" || phase == "cancel") {
            s.kind = phase == "end" ? K::TouchEnd : K::TouchCancel;
            nothingFrom(4);
        } else {
            fail("expected begin, move, end or cancel after \"touch\", found \"" + phase + "\"");
        }
    }

    void window(ScriptLine& s) const {
        using K = ScriptLine::Kind;
        // One routine serves both commands; lost and gained go with focus only, so "window lost"
        // fails with the words that window takes.
        const bool focus = w_[2] == "focus";
        const char* expected = focus ? "lost or gained" : "minimise or restore";
        if (w_.size() < 4) fail("expected " + std::string(expected) + " after \"" + w_[2] + "\"");
        const std::string& what = w_[3];
        if (focus && (what == "lost" || what == "gained")) s.kind = what == "lost" ? K::FocusLost : K::FocusGained;
        else if (!focus && (what == "minimise" || what == "restore"))
            s.kind = what == "minimise" ? K::WindowMinimise : K::WindowRestore;
        else fail("expected " + std::string(expected) + " after \"" + w_[2] + "\", found \"" + what + "\"");
        nothingFrom(4);
    }

    const std::string& file_;
    int line_;
    std::vector<std::string> w_;
};

}  // namespace

Script parseScript(const std::string& text, const std::string& file) {
    Script script;
    script.file = file;
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        auto w = words(line);
        if (w.empty()) continue;
        script.lines.push_back(LineParser(file, number, std::move(w)).parse());
    }
    // Playback stops at the first line that is not due, so it needs this order. The sort is
    // stable: lines at 2, 1 and 1 play as second, third, first, and each keeps its own line number
    // for messages.
    std::stable_sort(script.lines.begin(), script.lines.end(),
                     [](const ScriptLine& a, const ScriptLine& b) { return a.at < b.at; });
    return script;
}

Script readScript(const std::string& path) {
    namespace fs = std::filesystem;
    // With an error code, status() reports trouble in its result instead of throwing
    // filesystem_error, so callers get a ContentError that names the script.
    std::error_code ec;
    const auto status = fs::status(path, ec);
    if (!fs::exists(status)) throw ContentError("script " + path + ": no such file");
    // Reading a pipe or a device could hold the launch forever before its first frame.
    if (!fs::is_regular_file(status)) throw ContentError("script " + path + ": not a regular file");
    if (auto problem = fileSizeProblem(path))
        throw ContentError("script " + path + ": expected " + problem->expected + ", found " + problem->found);
    // Binary mode may leave a carriage return at the end of a line; words() drops it as
    // whitespace.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError("script " + path + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return parseScript(text.str(), path);
}

}  // namespace cf
