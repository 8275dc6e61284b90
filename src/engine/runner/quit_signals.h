// The signals that ask a program to end (SIGTERM from a logout or a launcher, SIGHUP from a
// closed terminal, SIGINT from Ctrl+C) end the game as its own quit does: the step loop stops
// at its next step and the process exits normally, so that the background file writer lands
// every file handed over to it.
#pragma once

namespace kv {

// Catches SIGTERM, SIGHUP and SIGINT from now on, those of them that the process does not
// ignore from its start (nohup's SIGHUP). Their handler only notes which one came.
void quit_on_signals();
// The last of those signals to come since quit_on_signals, or 0 while none has.
int quit_signal();
// The signal's name as the shell says it ("SIGTERM").
const char* quit_signal_name(int signal);

} // namespace kv
