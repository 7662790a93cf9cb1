// A host name whose look-up never answers, for tests of aborts during a look-up:
// this test program's own getaddrinfo() holds "unanswered.test" until released
// and passes every other name on to the system's.
#pragma once

namespace SlowResolver {
inline constexpr const char *kHost = "unanswered.test";
// Look-ups of the host being held right now.
int Held();
// Lets held and later look-ups of the host fail at once.
void Release();
} // namespace SlowResolver
