// Start-up of the main window: created and shown up to its first question, beside the floor of a bare
// main window of the same size created and shown. Runs on the offscreen platform unless told
// otherwise, and prints how many times the floor the start-up takes.

#include "platform/Application.h"
#include "windows/QuizU.h"

#include <QMainWindow>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

void BareMainWindow(benchmark::State& state) {
  for (auto _ : state) {
    QMainWindow window;
    window.resize(518, 329);
    window.show();
    benchmark::DoNotOptimize(window.isVisible());
  }
}

void MainWindowToFirstQuestion(benchmark::State& state) {
  for (auto _ : state) {
    TfrmMain window;
    window.show();
    benchmark::DoNotOptimize(window.lblQnElement->text());
  }
}

BENCHMARK(BareMainWindow)->Unit(benchmark::kMicrosecond);
BENCHMARK(MainWindowToFirstQuestion)->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's time per iteration, so the ratio can be printed after the table.
class TRatioReporter final : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration) {
        Times[run.benchmark_name()] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> Times;
};

} // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  benchmark::Initialize(&argc, argv);
  platform::Application app(argc, argv);
  platform::Application::SetTitle(QStringLiteral("Element Tarvin"));
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double floor = reporter.Times["BareMainWindow"];
  const double startup = reporter.Times["MainWindowToFirstQuestion"];
  if (floor > 0 && startup > 0) {
    std::printf("start-up takes %.1f times the floor of a bare main window\n", startup / floor);
  }
  benchmark::Shutdown();
  return 0;
}
