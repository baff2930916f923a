#pragma once
#include <string>

namespace cf::game {

// The climb of the final score on the results panel and of a daily reward. A single-precision
// running value grows by a 75th of the target each step and is shown to the
// nearest integer, halves to even; once it has reached the target the
// target itself is shown. At one step a frame the climb lasts about 1.25 s
// whatever the score.
class CountUp {
public:
    explicit CountUp(int target);

    // Takes one step. False when the value had already reached the target:
    // the climb is over and `text()` is the target.
    bool step();
    // What the label shows after the last step (the target once over).
    const std::string& text() const { return text_; }

private:
    int target_;
    float value_ = 0;
    float increment_;
    std::string text_;
};

}  // namespace cf::game
