/*
 * Keeps the latest picture under each name, numbered from one counter shared by all names.
 */
#include "platform/video/LivePictures.h"

namespace cf {

void LivePictures::set(const std::string& name, int width, int height, std::vector<uint8_t> rgba) {
    // A mismatched buffer leaves the earlier picture; 2 by 2 needs 16 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) return;
    Picture& p = pictures_[name];
    p.width = width;
    p.height = height;
    p.rgba = std::move(rgba);
    p.serial = ++serial_;
}

void LivePictures::remove(const std::string& name) { pictures_.erase(name); }

}  // namespace cf
