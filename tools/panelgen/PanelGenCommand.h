// The "panelgen" command: writes (or checks) a panel's components class from its template.
// Prints what it did on stdout, problems on stderr. Not thread-safe.
#pragma once

#include <string>
#include <vector>

namespace Tools {

// `panelgen write TEMPLATE_JSON OUT_HEADER` writes the header (atomically, untouched when
// unchanged); `panelgen check TEMPLATE_JSON HEADER` tells whether the header is what the template
// gives. args start after the word "panelgen". Returns 0 on success, 1 when the template is
// refused, a file cannot be read or written, or the check finds a difference; 2 on a bad command
// line.
int RunPanelGenCommand(const std::vector<std::string>& args);

}  // namespace Tools
