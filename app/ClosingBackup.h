// The backup the program makes as it closes: it waits for it (and for one still
// under way from the start), silently at first, and shows a small window with a
// progress bar only when that takes longer than a moment.
#pragma once

class AutomaticBackup;

namespace ClosingBackup {
// How long the program waits before it shows the window.
constexpr int kQuietMs = 1000;

// Starts a backup when one is due and returns once none is under way.
void Run(AutomaticBackup &backup, int quietMs = kQuietMs);
} // namespace ClosingBackup
