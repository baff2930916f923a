#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

namespace cf {
class Label;
}  // namespace cf

namespace cf::game {

// The floating "+5" of a perfect. Its template's animation lifts and fades
// it, then calls destroy() at its end.
class pointsToAdd : public Component {
    CF_COMPONENT(pointsToAdd)
    Ref<Label> tx;

    void fields(Binder& b) override;
    void methods(Methods& m) override;

    void setData(int points);
    void destroy();
};

}  // namespace cf::game
