#include "app/Launch.h"
#include "app/LaunchOptions.h"

int main(int argc, char** argv) {
    cf::LaunchOptions options;
    if (auto status = cf::parseCommandLine(argc, argv, options)) return *status;
    cf::Launch launch(options);
    if (!launch.start()) return launch.exitStatus();
    return launch.run();
}
