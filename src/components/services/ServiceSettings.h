#pragma once
#include <string>

#include "services/BuildSettings.h"

namespace cf::game {

// The outside services' settings for one launch: the build's, with the ads
// switch address that the command line may replace.
struct ServiceSettings {
    std::string adsGameId = build::kAdsGameId;
    std::string adsSwitchUrl = build::kAdsSwitchUrl;  // empty: the switch is not asked
    std::string rateLinkAndroid = build::kRateLinkAndroid;
    std::string rateLinkIOS = build::kRateLinkIOS;
    std::string leaderboardId = build::kLeaderboardId;
};

}  // namespace cf::game
