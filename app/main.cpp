// snug: the game's headless runner.
#include <CLI/CLI.hpp>

#include <cstdint>
#include <iostream>
#include <string>

#include "ContentFolder.h"
#include "DataFolder.h"
#include "EditorCommand.h"
#include "OptionChecks.h"
#include "PlaySession.h"

int main(int argc, char** argv) {
  CLI::App app{"Snug, the unpacking game, run headless on a virtual clock"};
  app.require_subcommand(1);
  // Answered before the subcommand is required, so `snug --version` works alone.
  app.set_version_flag("--version", std::string("snug ") + SNUG_VERSION, "Print the runner's version and exit");

  PlayOptions options;
  options.contentDir = DefaultContentFolder(RunningExecutable(argc > 0 ? argv[0] : nullptr), SNUG_INSTALLED_CONTENT,
                                            SNUG_CONTENT_DIR);
  options.dataDir = DefaultDataFolder();
  std::string dataDir = options.dataDir.string();
  std::string contentDir = options.contentDir.string();

  CLI::App* play = app.add_subcommand("play", "Play levels headless and print what happens");
  play->add_option("--levels", options.levels, "Number of levels to play")->check(CLI::Range(0, 100000))->capture_default_str();
  play->add_option("--seed", options.seed, "Seed of the player's choices")
      ->check(WholeNumberUpTo(UINT64_MAX))
      ->capture_default_str();
  play->add_option("--skill", options.skill,
                   "The stand-in player's skill, 0..1: low values dawdle and miss drops, so countdowns run out")
      ->check(FiniteRange(0.0, 1.0))
      ->capture_default_str();
  play->add_option("--data", dataDir, "Data folder (preferences and service logs)")->capture_default_str();
  play->add_option("--content", contentDir, "Content folder (scenes and settings assets)")->capture_default_str();

  const auto editor = AddEditorCommand(app);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  }

  if (editor->Chosen()) return editor->Run(std::cout, std::cerr);
  options.dataDir = dataDir;
  options.contentDir = contentDir;
  try {
    RunPlaySession(options, std::cout);
  } catch (const PlayError& e) {
    std::cerr << "snug: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
