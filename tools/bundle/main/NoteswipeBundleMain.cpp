// noteswipe-bundle: the bundle builder on its own, for the data build step.
#include <string>
#include <vector>

#include "tools/bundle/BundleCommand.h"

int main(int argc, char** argv) { return Tools::RunBundleCommand(std::vector<std::string>(argv + 1, argv + argc)); }
