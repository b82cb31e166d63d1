// noteswipe-panelgen: writes or checks a panel's components class from its template.
#include <string>
#include <vector>

#include "tools/panelgen/PanelGenCommand.h"

int main(int argc, char** argv) { return Tools::RunPanelGenCommand(std::vector<std::string>(argv + 1, argv + argc)); }
