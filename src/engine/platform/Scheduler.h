#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "platform/Sequence.h"
#include "platform/Wake.h"

namespace cf {

class Component;
class Engine;
class GameObject;

// The delayed calls and timed sequences of one launch, run at step 4 of the
// engine's frame. Each belongs to a component; an object's sequences end
// when it is deactivated or destroyed, its delayed calls when it is freed.
class Scheduler {
public:
    explicit Scheduler(Engine& engine) : engine_(engine) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Calls `method` on `c` after `delay` seconds of scaled time, at the
    // earliest in the next frame.
    void invoke(Component* c, const std::string& method, float delay);
    // Every pending call of `c` to `method`; every one of them when empty.
    void cancelInvoke(const Component* c, const std::string& method);
    bool isInvoking(const Component* c, const std::string& method) const;
    // Runs `s` at once up to its first wait; refused (with a log line) on an
    // inactive or dying object.
    void startSequence(Component* c, Sequence s);
    void stopSequences(const Component* c);
    // The object was deactivated: its sequences end.
    void endSequencesOf(const GameObject* obj);
    // The object is being freed: its sequences and delayed calls go.
    void forget(const GameObject* obj);
    // Ends every sequence (the engine closing).
    void endAll();

    // Step 4: the calls that are due, in due order, then the sequences. Each
    // returns how many it ran.
    size_t runInvokes();
    size_t runSequences();
    // The earliest moment a delayed call or a sequence is due; at once for a
    // sequence waiting for the next frame.
    Wake nextWake() const;

    size_t runningSequences() const { return sequences_.size(); }
    size_t pendingInvokes() const { return invokes_.size(); }

private:
    struct Invoke {
        Component* owner;
        ObjectRef object;
        std::string method;
        double due;
        long frame;
        uint64_t order;
    };
    struct Running {
        Component* owner;
        ObjectRef object;
        Sequence::Handle handle;
        WaitKind kind;
        double due;
        long frame;
    };

    void resume(Running r);

    Engine& engine_;
    std::vector<Invoke> invokes_;
    uint64_t invokeOrder_ = 0;
    std::vector<Running> sequences_;
};

}  // namespace cf
