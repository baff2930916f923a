#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace cf {

// One line of a scenario script:
//   at SECONDS COMMAND ARGS...        # comment
// Commands:
//   key K | keydown K | keyup K       a key by name ("q", "escape", "left shift")
//   mousedown X Y | mousemove X Y | mouseup        layout units, origin bottom left
//   touch begin X Y | touch move X Y | touch end | touch cancel   the first touch
//   click NAME | tap NAME             an object by path, else the first of that name,
//                                     or #17: the object with that instance number
//   focus lost | focus gained | window minimise | window restore   as the window reports them
//   dump FILE | screenshot FILE | quit
struct ScriptLine {
    // clang-format off
    enum class Kind {
        Key, KeyDown, KeyUp,
        MouseDown, MouseMove, MouseUp,
        TouchBegin, TouchMove, TouchEnd, TouchCancel,
        Click, Tap,
        FocusLost, FocusGained, WindowMinimise, WindowRestore,
        Dump, Screenshot, Quit,
    };
    // clang-format on
    double at = 0;  // seconds of unscaled time since launch
    int line = 0;   // in the file, from 1
    Kind kind = Kind::Quit;
    Vec2 point;            // layout units
    std::string text;      // the key, object or file
    int64_t objectId = 0;  // click #17, tap #17: the instance number; 0 names by text

    // Dumps, screenshots and quitting see the frame drawn; the rest is input.
    bool afterDraw() const { return kind == Kind::Dump || kind == Kind::Screenshot || kind == Kind::Quit; }
};

struct Script {
    std::string file;               // as named, for messages
    std::vector<ScriptLine> lines;  // by time; lines of the same time in file order
};

// Throws ContentError "script FILE:LINE: what is wrong".
Script parseScript(const std::string& text, const std::string& file);
Script readScript(const std::string& path);

}  // namespace cf
