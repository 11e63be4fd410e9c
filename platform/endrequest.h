#pragma once

#include <functional>

// The system's request that the program end (SIGTERM, as a logout or shutdown sends it; SIGHUP
// when its terminal goes; SIGINT for Ctrl+C), taken in the event loop like any other event
// instead of ending the process where it stands.
namespace qm {

// From now on each such request runs `end` once the current event is done, through runEvent.
// Installed once per process; a later call replaces `end`.
void onEndRequest(std::function<void()> end);

} // namespace qm
