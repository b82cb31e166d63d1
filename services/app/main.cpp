// noteswipe-services: the stand-in redeem service and log store on loopback until SIGINT or
// SIGTERM. Prints "redeem URL" and "logstore URL" (the bound ports) once both listen.
#include "platform/log/Log.h"
#include "services/app/ServicesCommandLine.h"
#include "services/common/StartError.h"
#include "services/logstore/LogStoreService.h"
#include "services/redeem/RedeemService.h"

#include <csignal>
#include <cstdio>
#include <iostream>
#include <optional>

#include <pthread.h>

int main(int argc, char** argv) {
  int exitCode = 0;
  const std::optional<Services::ServicesCommandLine> line = Services::ParseServicesCommandLine(argc, argv, exitCode);
  if (!line) return exitCode;

  // Blocked before any server thread exists, so every thread inherits the mask and the signals
  // wait for sigwait below.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  try {
    const Services::RedeemService redeem(line->redeem);
    const Services::LogStoreService logStore(line->logStore);
    std::cout << "redeem " << redeem.BaseUrl() << "\nlogstore " << logStore.BaseUrl() << std::endl;
    int received = 0;
    sigwait(&stopSignals, &received);
    Engine::Log::Info(std::string("services: stopping on signal ") + std::to_string(received));
  } catch (const Services::StartError& error) {
    Engine::Log::Error(std::string("services: cannot start: ") + error.what());
    return 1;
  }
  return 0;
}
