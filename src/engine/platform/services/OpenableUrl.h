#pragma once

#include <string>

namespace cf {

// Whether an address may go to the system browser: only http:// and
// https:// addresses with a host and without spaces or control characters.
// Every Application uses this one rule, so the fake refuses what the real
// one refuses.
bool isOpenableURL(const std::string& url);

}  // namespace cf
