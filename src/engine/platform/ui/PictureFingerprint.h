#pragma once
#include <cstdint>

namespace cf {

class Engine;
class Fingerprint;

// Feeds in everything the engine's part of a picture depends on: the
// screen, which objects are drawn in which order, where each one and every
// object above it is placed, and every field of their graphics. Equal
// fingerprints on two frames mean the same picture, so a window need not
// draw it again.
void addPicture(Fingerprint& f, Engine& engine);

}  // namespace cf
