#pragma once
// `snug editor ...`: the kit's editor-side project tools on a project folder
// (--project DIR, whose data folder is DIR/Assets).
//
//   snug editor manifest package [NAME] --project DIR
//   snug editor manifest get KEY --project DIR
//   snug editor manifest set KEY VALUE --project DIR
//   snug editor manifest network-config add|remove --project DIR
//   snug editor files remove PATH --project DIR
//   snug editor files copy SRC DST [--overwrite] --project DIR
//   snug editor versions status|update|sync --project DIR
//
// Exit codes: 0 done, 1 the step failed (nothing was written), 2 bad usage
// (a bad argument, a path outside the data folder, no such project).
#include <CLI/CLI.hpp>

#include <iosfwd>
#include <memory>
#include <string>

class EditorCommand {
 public:
  virtual ~EditorCommand() = default;
  // Whether the command line chose one of the editor's subcommands.
  virtual bool Chosen() const = 0;
  // Runs the chosen step after parsing: results on i_Out, errors on i_Err.
  virtual int Run(std::ostream& i_Out, std::ostream& i_Err) const = 0;
};

// Adds the `editor` subcommand tree to the runner's command line. Call Run on
// the result after a successful parse when Chosen() holds.
std::shared_ptr<const EditorCommand> AddEditorCommand(CLI::App& i_App);
