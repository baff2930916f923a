#include "shell/Awake_scene.h"

#include "platform/Engine.h"
#include "shell/LoadingText.h"

namespace cf::game {

void Awake_scene::awake() { startSequence(load_STARTER()); }

Sequence Awake_scene::load_STARTER() {
    // The engine switches to "Starter" by itself once it is ready, which
    // ends this scene and the sequence with it.
    std::shared_ptr<AsyncLoad> load = engine().loadSceneAsync("Starter");
    while (!load->isDone()) {
        if (Label* label = percentage.get()) label->text = loadingText(load->progress(), testo);
        co_await nextFrame();
    }
}

}  // namespace cf::game
