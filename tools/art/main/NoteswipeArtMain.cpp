// noteswipe-art: the art generator on its own, for the data build step.
#include <string>
#include <vector>

#include "tools/art/ArtCommand.h"

int main(int argc, char** argv) { return Tools::RunArtCommand(std::vector<std::string>(argv + 1, argv + argc)); }
