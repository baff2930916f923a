#pragma once
// Prints the usual table, then chosen benchmarks as multiples of a baseline
// measured in the same run: the machines are shared and noisy, so only such
// ratios can be compared over time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (auto& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                times_[r.benchmark_name()].push_back(r.GetAdjustedRealTime());
        ConsoleReporter::ReportRuns(runs);
    }
    // The median time of a benchmark over its repetitions; 0 when it did not run.
    double median(const std::string& name) const {
        auto it = times_.find(name);
        if (it == times_.end() || it->second.empty()) return 0;
        std::vector<double> t = it->second;
        std::sort(t.begin(), t.end());
        return t[t.size() / 2];
    }
    // "name / baseline = ratio", when both ran.
    void printRatio(const std::string& name, const std::string& baseline) const {
        double n = median(name), b = median(baseline);
        if (n > 0 && b > 0) std::printf("%s / %s = %.2f\n", name.c_str(), baseline.c_str(), n / b);
    }

private:
    std::map<std::string, std::vector<double>> times_;
};

// Runs the registered benchmarks, then prints the ratios asked for.
inline int runWithRatios(int argc, char** argv, const std::vector<std::pair<std::string, std::string>>& ratios) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (auto& [name, baseline] : ratios) reporter.printRatio(name, baseline);
    benchmark::Shutdown();
    return 0;
}
