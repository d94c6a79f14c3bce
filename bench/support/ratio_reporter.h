// The console table of Google Benchmark, keeping each benchmark's time per iteration (the
// median when repetitions are asked for) so a benchmark can print its ratios at the end, and
// the main of a benchmark program that does.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bench_support {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
      const std::string& name = r.run_name.function_name;
      if (median || (r.run_type == Run::RT_Iteration && !medians_.count(name))) {
        seconds_[name] = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
        for (const auto& [counter, value] : r.counters) counters_[name][counter] = value.value;
        if (median) medians_[name] = true;
      }
    }
  }

  /// Seconds per iteration of a benchmark that ran.
  std::optional<double> seconds(const std::string& benchmark) const {
    auto it = seconds_.find(benchmark);
    if (it == seconds_.end()) return std::nullopt;
    return it->second;
  }

  /// Prints "ratio WHAT  R  (target <= T: met|MISSED)" for a ratio a benchmark measured itself
  /// (its counter, the median when repetitions are asked for), when it ran.
  void printCounterRatio(const char* what, const std::string& benchmark, const std::string& counter,
                         double target, int width = 50) const {
    auto b = counters_.find(benchmark);
    if (b == counters_.end() || !b->second.count(counter)) return;
    const double r = b->second.at(counter);
    std::printf("ratio %-*s %7.3f  (target <= %.2f: %s)\n", width, what, r, target,
                r <= target ? "met" : "MISSED");
  }

  /// Prints "ratio WHAT  R  (target <= T: met|MISSED)" when both benchmarks ran.
  void printRatio(const char* what, const std::string& measured, const std::string& baseline,
                  double target, int width = 50) const {
    auto m = seconds(measured), b = seconds(baseline);
    if (!m || !b) return;
    const double r = *m / *b;
    std::printf("ratio %-*s %7.3f  (target <= %.2f: %s)\n", width, what, r, target,
                r <= target ? "met" : "MISSED");
  }

 private:
  std::map<std::string, double> seconds_;
  std::map<std::string, std::map<std::string, double>> counters_;
  std::map<std::string, bool> medians_;
};

/// Runs the benchmarks the command line picks into a RatioReporter, then `printRatios(reporter)`
/// after a blank line. Returns the exit status: 1 for an argument Google Benchmark does not know.
template <class PrintRatios>
int runWithRatios(int argc, char** argv, PrintRatios printRatios) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n");
  printRatios(static_cast<const RatioReporter&>(reporter));
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench_support
