// Whether the machine has a network to reach an update server through, behind
// a seam that tests set.
#pragma once
#include <functional>

namespace OnlineTest {

// True when a network interface other than loopback is up and has an address.
bool IsOnline();

// Test seam: while set, IsOnline() asks it instead. nullptr restores the real test.
void SetAnswer(std::function<bool()> answer);

} // namespace OnlineTest
