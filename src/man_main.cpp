// zelvora-man TEMPLATE OUTPUT de|en: writes a manual page from its template, with the synopsis and
// the command-line section taken from the option table. Run by the build, not installed.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "cli/man_page.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: zelvora-man TEMPLATE OUTPUT de|en\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::ostringstream manTemplate;
  manTemplate << in.rdbuf();
  const std::string page =
      zelvora::ManPageFromTemplate(manTemplate.str(), std::string(argv[3]) == "de");
  if (!in || page.empty()) {
    std::cerr << argv[1] << ": no template with @SYNOPSIS@ and @COMMANDS@ lines\n";
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary);
  out << page;
  out.close();
  if (!out) {
    std::cerr << argv[2] << ": cannot be written\n";
    return 1;
  }
  return 0;
}
