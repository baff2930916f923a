#include "services/Counter.h"

#include "platform/Engine.h"
#include "platform/EscapedText.h"
#include "platform/services/HttpClient.h"
#include "progression/achievmentsManager.h"
#include "progression/levelNotifics.h"
#include "services/Rate_Manager.h"
#include "services/ServiceSettings.h"
#include "shell/KeepOnce.h"

namespace cf::game {

namespace {
const char* const kPlacement = "skip10";
constexpr int kAdPoints = 150;
constexpr int kSomePoints = 50;
constexpr int kRunsWithSomePoints = 3;
constexpr int kRunsWithFewPoints = 5;
// A run this long (scaled seconds of the game scene) earns the prompt.
constexpr double kLongRun = 40;
constexpr size_t kShownAnswer = 80;
}  // namespace

void Counter::fields(Binder& b) {
    b.field("show", show);
    b.field("notifics", notifics);
    b.field("puntiTotali", puntiTotali);
    b.field("numeroPartite", numeroPartite);
    if (shared_) b.field("created", shared_->created);
}

void Counter::awake() {
    shared_ = &engine().shared<CounterShared>();
    keepOnce<CounterShared>(*this);
    // Every counter made initialises the ads, also one that is not kept.
    if (auto* ads = engine().service<AdsService>())
        ads->initialize(engine().shared<ServiceSettings>().adsGameId, false);
}

void Counter::start() { startSequence(checkAds()); }

Sequence Counter::checkAds() {
    const std::string url = engine().shared<ServiceSettings>().adsSwitchUrl;
    HttpClient* http = engine().service<HttpClient>();
    // No address in this build: `show` keeps its scene value.
    if (url.empty() || !http) co_return;
    auto download = http->get(url);
    while (!download->isDone()) co_await nextFrame();
    engine().log(switchLogLine(download->result()));
    // Exact: "yes\n" or "No" change nothing, nor does a failed download.
    const std::string& text = download->result().body;
    if (text == "no") show = false;
    else if (text == "yes") show = true;
}

std::string Counter::switchLogLine(const HttpResult& answer) {
    if (!answer.ok) return "ads switch: no answer (" + escapedForTerminal(answer.error.substr(0, kShownAnswer)) + ")";
    std::string line = "ads switch: \"" + escapedForTerminal(answer.body.substr(0, kShownAnswer)) + "\"";
    if (answer.body.size() > kShownAnswer) line += " (" + std::to_string(answer.body.size()) + " bytes)";
    return line;
}

bool Counter::adDue(int total, int runs) {
    return total >= kAdPoints || (total >= kSomePoints && runs >= kRunsWithSomePoints) ||
           (total < kSomePoints && runs == kRunsWithFewPoints);
}

void Counter::setPoint(int points, bool haveToshow) {
    puntiTotali += points;
    numeroPartite += 1;
    if (adDue(puntiTotali, numeroPartite)) {
        // Cleared even when the switch forbids the ad; no prompt this time.
        showAD();
        puntiTotali = 0;
        numeroPartite = 0;
        return;
    }
    const bool longRun = engine().time().timeSinceLevelLoad() > kLongRun;
    if ((longRun || numeroPartite == kRunsWithSomePoints) && !levelUpShowing() && !haveToshow)
        Rate_Manager::showRateWindows(engine());
}

bool Counter::levelUpShowing() {
    // The panel is a kept object of the boot path; the missions manager
    // holds it.
    if (!notifics)
        if (GameObject* o = engine().findWithTag("achievment"))
            if (auto* m = o->getComponent<achievmentsManager>()) notifics = m->LevelNotifics;
    return notifics && notifics->isShowing;
}

void Counter::showAD() {
    if (!show) return;
    AdsService* ads = engine().service<AdsService>();
    if (!ads) return;
    Ref<Counter> self(this);
    ads->show(kPlacement, [self](ShowResult r) {
        if (self) self->HandleShowResult(r);
    });
}

void Counter::HandleShowResult(ShowResult result) {
    // Shown, skipped or failed: the counters were cleared already.
    (void)result;
}

}  // namespace cf::game
