// The redeem inspectors of noteswipe-tools, as functions the executable calls with the words
// after the command name and its three streams; each returns the process exit status.
//   json FILE                      read FILE with the SDK reader, print it with the SDK writer;
//                                  status 1 and "absent" when the reader gives absent
//   rdm encrypt|decrypt --key KEY  stdin to stdout in the service's wire form (Base64 of
//                                  AES-128-ECB/PKCS#7); status 1 when the input does not decrypt
//   rdm-config check FILE [--simulate PROFILE]
//                                  read a remote configuration and build its rules; print a
//                                  summary, or the first reason it is unreadable or a rule cannot
//                                  be built (status 1); with --simulate PROFILE, then a small
//                                  simulation against FILE (the simulator's status)
// Usage errors give status 2. Nothing here throws for bad input.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace Tools {

int RunJsonCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);
int RunRdmCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);
int RunRdmConfigCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace Tools
