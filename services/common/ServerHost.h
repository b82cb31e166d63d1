// An HTTP server of a stand-in service, serving on its own thread from Start() until the object
// is destroyed (RAII: the destructor stops the server and joins every thread). Handlers run on
// the server's worker threads, several at once; whatever they touch must be thread-safe and
// must outlive this object, so owners declare it as their last member. An idle server holds
// one thread: workers start as connections need them and end when idle (ServerHostWorkers).
//
// Starting also sets SIGPIPE to be ignored for the whole process: the HTTP library writes to
// sockets without suppressing it, and a peer that hangs up would otherwise end the process.
#pragma once

#include <httplib.h>

#include <cstddef>
#include <string>
#include <thread>

namespace Services {

class ServerHost {
 public:
  ServerHost();
  ~ServerHost();
  ServerHost(const ServerHost&) = delete;
  ServerHost& operator=(const ServerHost&) = delete;

  // Register the handlers here before Start().
  httplib::Server& Server() { return _server; }

  // Binds host:port (port 0 takes an ephemeral one) and serves. Throws StartError when the
  // address cannot be bound.
  void Start(const std::string& host, int port, std::size_t maxRequestBytes);

  int Port() const { return _port; }
  // "http://HOST:PORT", with an IPv6 host in brackets.
  std::string BaseUrl() const;

 private:
  httplib::Server _server;
  std::string _host;
  int _port = 0;
  std::thread _thread;
};

}  // namespace Services
