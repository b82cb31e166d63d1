// Closing a request's connection without any answer, for the "dropped connection" fault: the
// client sees the connection end before a status line. Thread-safe (touches only that socket).
#pragma once

#include <httplib.h>

namespace Services {

// Shuts down the socket whose local and peer ports are the request's. The HTTP library gives
// handlers no socket, so it is found among the process's descriptors by those two ports, which
// together name exactly one TCP connection. False when no such socket was found.
bool DropConnection(const httplib::Request& request);

}  // namespace Services
