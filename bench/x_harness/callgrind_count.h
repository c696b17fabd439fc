#pragma once

#include <string>

// The instructions a program executes from its start to its own end, counted
// by callgrind (valgrind must be on PATH), on Qt's offscreen platform: a
// figure that load on the machine does not move.
long long callgrindInstructions(const std::string &program);
