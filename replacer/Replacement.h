// One upgrade as the replacement program carries it out: wait for the
// program to end, check and install the manifest's files (or run the setup
// program), and start the program again. Any failure leaves the old files in
// place and starts the old program, except when it never ended.
#pragma once
#include "replacer/ReplacerArguments.h"

// Returns only when the program could not be started again: the exit status.
int RunReplacement(const ReplacementRequest &request);
