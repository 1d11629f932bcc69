#pragma once
// The thread's message queue: posted messages, input, and the paint and timer messages that
// are made up when nothing else is waiting.
#include <optional>

#include "windows.h"

namespace w32::user {

struct RawInput;

// Queues an input event; it becomes a message when it is taken (see RawInput).
void post_input(const RawInput& input);
void drop_messages_for(HWND hwnd);

// Takes the next message as GetMessageW and PeekMessageW do; waits for one when `wait`.
// Returns false when nothing is there (only without `wait`).
bool next_message(MSG& out, HWND filter, UINT lowest, UINT highest, bool remove, bool wait);

}  // namespace w32::user
