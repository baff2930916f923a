#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/content/Script.h"

namespace cf {

// Plays a scenario script into a launch. A line runs in the first frame whose
// unscaled time has reached its time: input lines right after the devices
// were polled (so pointer events and update see them in that frame), dumps,
// screenshots and quitting after the frame was drawn. "key" and "tap" let go
// in the next frame. A click or tap on a name that matches nothing, a click
// on a button that takes no clicks, and a dump or screenshot that cannot be
// written leave a log line and the script goes on; a "#17" that names no
// living object stops the launch, naming the line.
class ScriptRunner : public FrameHook {
public:
    explicit ScriptRunner(Script script);
    // Reads a script file; throws ContentError naming the line.
    static std::unique_ptr<ScriptRunner> load(const std::string& path);

    void afterInput(Engine& engine) override;
    void afterDraw(Engine& engine) override;
    // At the next line's time; at once after a frame that ran a line.
    Wake nextWake(const Engine& engine) const override;
    // Every line has run.
    bool finished() const;

private:
    struct Release {
        ScriptLine::Kind kind;  // Key or Tap
        std::string key;
        bool touch = false;
    };
    void runInput(Engine& engine, const ScriptLine& line);
    void runAfterDraw(Engine& engine, const ScriptLine& line);
    void click(Engine& engine, const ScriptLine& line);
    void tap(Engine& engine, const ScriptLine& line);
    GameObject* target(Engine& engine, const ScriptLine& line, const char* verb);
    void problem(Engine& engine, const ScriptLine& line, const std::string& what);
    bool due(const Engine& engine, const ScriptLine& line) const;

    Script script_;
    std::vector<bool> done_;
    std::vector<Release> releases_;  // let go at the next frame's input
    bool ranLine_ = false;           // in this frame
};

}  // namespace cf
