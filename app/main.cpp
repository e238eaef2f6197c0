// snug: the game's headless runner.
//
// Exit codes: 0 done (also for --help, --version and snug alone, which prints
// the help), 1 the run failed, 2 bad usage or bad content (every command-line
// error CLI11 reports, an unusable data folder, a fault in the content's scenes
// or settings assets), 130 and 143 stopped by SIGINT and SIGTERM (the store
// saved and the summary printed).
#include <CLI/CLI.hpp>

#include <cstdint>
#include <iostream>
#include <string>
#include <string_view>

#include "ContentFolder.h"
#include "DataFolder.h"
#include "EditorCommand.h"
#include "OptionChecks.h"
#include "PlaySession.h"
#include "StopSignal.h"

namespace {

constexpr int k_Done = 0;
constexpr int k_RunFailed = 1;
constexpr int k_BadUsage = 2;
constexpr int k_SignalBase = 128;

constexpr const char* k_ExitCodes =
    "Exit codes: 0 done, 1 the run failed, 2 bad usage or bad content, 130/143 stopped by SIGINT/SIGTERM\n"
    "(the store is saved and the summary printed first).\n";

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Snug, the unpacking game, run headless on a virtual clock"};
  app.require_subcommand(0, 1);
  app.footer(k_ExitCodes);
  app.set_version_flag("--version", std::string("snug ") + SNUG_VERSION, "Print the runner's version and exit");

  PlayOptions options;
  options.contentDir = DefaultContentFolder(RunningExecutable(argc > 0 ? argv[0] : nullptr), SNUG_INSTALLED_CONTENT,
                                            SNUG_CONTENT_DIR);
  options.dataDir = DefaultDataFolder();
  std::string dataDir = options.dataDir.string();
  std::string contentDir = options.contentDir.string();

  CLI::App* play = app.add_subcommand("play", "Play levels headless and print what happens");
  play->footer(
      "The data folder holds the preferences store (prefs.sqlite) and the service journal (services.jsonl):\n"
      "one JSON object per line with the run, simulated time and frame of each service call and game-loop\n"
      "event, each run starting with a \"run-start\" record that names it with its seed and options.\n" +
      std::string(k_ExitCodes));
  play->add_option("--levels", options.levels, "Number of levels to play")->check(CLI::Range(0, 100000))->capture_default_str();
  play->add_option("--seed", options.seed, "Seed of the player's choices")
      ->check(WholeNumberUpTo(UINT64_MAX))
      ->capture_default_str();
  play->add_option("--skill", options.skill,
                   "The stand-in player's skill, 0..1: low values dawdle and miss drops, so countdowns run out")
      ->check(FiniteRange(0.0, 1.0))
      ->capture_default_str();
  play->add_option("--data", dataDir, "Data folder (preferences store and service journal, see below)")
      ->capture_default_str();
  play->add_option("--content", contentDir, "Content folder (scenes, rooms and settings assets)")->capture_default_str();
  play->add_flag("--json", options.json,
                 "Print one JSON object per line (time, frame, kind and the event's fields) and the summary as a "
                 "last object, in place of the prose lines");

  // A command line that starts with `play` cannot choose the editor (one
  // subcommand at most, and play takes no positional words), so its subcommand
  // tree, the larger part of the option set-up, is built only for the others.
  const bool playChosen = argc > 1 && std::string_view(argv[1]) == "play";
  const auto editor = playChosen ? nullptr : AddEditorCommand(app);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help and --version answer 0; every other parse error is bad usage.
    return app.exit(e) == 0 ? k_Done : k_BadUsage;
  }
  if (app.get_subcommands().empty()) {
    // `snug` alone asks what it can do: the help, and nothing failed.
    std::cout << app.help();
    return k_Done;
  }

  if (editor != nullptr && editor->Chosen()) return editor->Run(std::cout, std::cerr);
  options.dataDir = dataDir;
  options.contentDir = contentDir;
  StopSignal::Install();
  options.stopRequested = StopSignal::Received;
  try {
    const PlaySummary summary = RunPlaySession(options, std::cout);
    std::cout.flush();
    if (summary.stopSignal != 0) return k_SignalBase + summary.stopSignal;
  } catch (const UsageError& e) {
    std::cerr << "snug: " << e.what() << "\n";
    return k_BadUsage;
  } catch (const PlayError& e) {
    std::cerr << "snug: " << e.what() << "\n";
    return k_RunFailed;
  }
  return k_Done;
}
