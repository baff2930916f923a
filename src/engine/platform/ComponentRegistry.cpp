/*
 * Makes the engine's own component types available to content files by name. Each add() stores a
 * factory under the type's TypeName, which create() looks up later; a type left out here gives
 * null there unless other code adds it.
 */
#include "platform/ComponentRegistry.h"
#include "platform/services/InterstitialAd.h"
#include "platform/services/LeaderboardScreen.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/TriggerArea.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/VerticalLayout.h"
#include "platform/video/VideoPlayer.h"

namespace cf {

void registerPlatformComponents(ComponentRegistry& r) {
    r.add<Image>();
    r.add<RawImage>();
    r.add<Label>();
    r.add<ProgressBar>();
    r.add<Button>();
    r.add<PointerEvents>();
    r.add<FocusScope>();
    r.add<VerticalLayout>();
    r.add<TriggerArea>();
    r.add<AudioSource>();
    r.add<VideoPlayer>();
    r.add<Animator>();
    r.add<InterstitialAd>();
    r.add<LeaderboardScreen>();
}

}  // namespace cf
