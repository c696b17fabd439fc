#pragma once

// The offscreen platform warns each time a window asks for something it cannot
// do (raise, size hints); over thousands of steps that buries real messages.
// Drops exactly those notices and passes every other message on.
void silenceOffscreenPlatformNotices();
