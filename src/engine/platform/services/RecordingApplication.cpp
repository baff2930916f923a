/*
 * Records an address and reports success only when isOpenableURL() accepts it; no browser is
 * started.
 */
#include "platform/services/RecordingApplication.h"

#include "platform/services/OpenableUrl.h"

namespace cf {

bool RecordingApplication::openURL(const std::string& url) {
    if (!isOpenableURL(url)) return false;
    openedURLs_.push_back(url);
    return true;
}

}  // namespace cf
