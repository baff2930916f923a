/*
 * Shows a points gain as text with a leading plus, so setData(5) writes "+5", and destroys its own
 * object when "destroy" is called by name.
 */
#include "play/pointsToAdd.h"

#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Graphic.h"

namespace cf::game {

void pointsToAdd::fields(Binder& b) { b.field("tx", tx); }

void pointsToAdd::methods(Methods& m) { m.method("destroy", &pointsToAdd::destroy); }

void pointsToAdd::setData(int points) {
    if (tx) tx->text = "+" + std::to_string(points);
}

void pointsToAdd::destroy() { engine().destroy(&gameObject()); }

}  // namespace cf::game
