// tolvan-record --verdict FILE: the repetition rule's verdict on a saved game.
#pragma once

namespace tolvan {

// Reads the record at `path` (a regular file only; opening it never waits),
// judges its moves by the repetition rule and prints one line to stdout: the
// result as a record writes it (1-0, 0-1, 1/2-1/2, or * while the game goes
// on), a space, and the reason. Returns the exit status: 0, or 2 with the
// error on stderr when the record cannot be read.
int PrintVerdict(const char* path);

}  // namespace tolvan
