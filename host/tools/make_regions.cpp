// Writes the host installation's region files ("*.MAP") and city list ("sitename.txt") into a folder.
#include <iostream>

#include "host/tools/region_files.h"

int main(int argc, char** argv) {
  if (argc != 2 || argv[1][0] == '-') {
    std::cerr << "usage: korb-make-regions FOLDER\n";
    return 2;
  }
  if (!Korb::Tools::writeRegionFiles(argv[1])) {
    std::cerr << "korb-make-regions: cannot write into " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
