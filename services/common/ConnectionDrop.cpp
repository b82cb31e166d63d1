/*
 * Finds a request's socket by walking the process's open descriptors in Linux's /proc/self/fd and
 * comparing local and peer ports, then shuts it down in both directions. Entries that are not
 * connected internet sockets are passed over, and the walk ends at the first match.
 */
#include "services/common/ConnectionDrop.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <charconv>
#include <filesystem>
#include <string>
#include <system_error>

namespace Services {

namespace {

// The ports are stored in network byte order, hence ntohs; -1 stands for a family without ports,
// such as a Unix socket.
int PortOf(const sockaddr_storage& address) {
  if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
  if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
  return -1;
}

bool HasPorts(int descriptor, int localPort, int peerPort) {
  struct stat status {};
  if (fstat(descriptor, &status) != 0 || !S_ISSOCK(status.st_mode)) return false;
  sockaddr_storage local{};
  sockaddr_storage peer{};
  socklen_t localLength = sizeof local;
  socklen_t peerLength = sizeof peer;
  if (getsockname(descriptor, reinterpret_cast<sockaddr*>(&local), &localLength) != 0) return false;
  // Fails for a listening socket, which has the same local port as its connections but no peer, so
  // the listener is never the one shut down.
  if (getpeername(descriptor, reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0) return false;
  return PortOf(local) == localPort && PortOf(peer) == peerPort;
}

}  // namespace

bool DropConnection(const httplib::Request& request) {
  std::error_code error;
  // With the error_code overload an unreadable folder gives an empty walk instead of an exception,
  // and the function returns false.
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
    const std::string name = entry.path().filename().string();
    int descriptor = -1;
    const auto [end, parseError] = std::from_chars(name.data(), name.data() + name.size(), descriptor);
    if (parseError != std::errc() || end != name.data() + name.size()) continue;
    if (HasPorts(descriptor, request.local_port, request.remote_port)) {
      // Shut down, not closed: the library still owns the descriptor and closes it itself.
      return shutdown(descriptor, SHUT_RDWR) == 0;
    }
  }
  return false;
}

}  // namespace Services
