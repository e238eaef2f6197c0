#pragma once
// SIGINT and SIGTERM ask a run to stop instead of killing it: the handler only
// notes the signal, and the session stops at the next frame boundary, saves the
// store, prints its summary and exits 128 + the signal (130, 143). A second
// signal of the same kind, with the first not yet acted on, ends the process
// at once, as it would without the handler.
#include <csignal>

namespace StopSignal {

// Installs the handlers for SIGINT and SIGTERM.
void Install();
// The signal received, 0 while none is. Safe to read from the main loop.
int Received();

}  // namespace StopSignal
