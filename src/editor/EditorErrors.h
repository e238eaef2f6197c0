#pragma once
// The two ways an editor-side tool refuses: the input it was given is not
// acceptable (a path outside the project's data folder, an empty package name:
// the caller's mistake, nothing was tried), or the step itself failed (a
// missing or malformed file, an entry that is not there, a write that did not
// happen). Either way nothing was written.
#include <stdexcept>

namespace BrevikSDKSlim {

class EditorInputError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

class EditorStepError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace BrevikSDKSlim
