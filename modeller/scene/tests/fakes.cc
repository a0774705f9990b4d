// Helpers of the scene core tests: temporary directories, files, a German locale.
#include "fakes.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "tests/support/file_traps.h"

TempDir::TempDir() {
  const char* base = std::getenv("TMPDIR");
  std::string tmpl = std::string(base && *base ? base : "/tmp") + "/velmo-scene-XXXXXX";
  if (!mkdtemp(tmpl.data())) ADD_FAILURE() << "mkdtemp failed";
  path_ = tmpl;
}

TempDir::~TempDir() {
  std::string cmd = "chmod -R u+rwx '" + path_ + "' 2>/dev/null; rm -rf '" + path_ + "'";
  if (std::system(cmd.c_str()) != 0) {
  }
}

std::vector<std::string> TempDir::entries() const { return velmo::test::dir_entries(path_); }

std::string read_file(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void write_file(const std::string& name, const std::string& text) {
  std::ofstream out(name, std::ios::binary);
  out << text;
}

bool use_german_locale() {
  if (std::setlocale(LC_ALL, "de_DE.UTF-8")) return true;
  // Built once per build tree: into a temporary directory, then renamed into place, so tests
  // running side by side never see a half-written locale.
  const std::string locpath = std::string(VELMO_BIN_DIR) + "/test-locales";
  struct stat st;
  if (stat((locpath + "/de_DE.UTF-8").c_str(), &st) != 0) {
    std::string tmpl = std::string(VELMO_BIN_DIR) + "/test-locales-XXXXXX";
    if (!mkdtemp(tmpl.data())) return false;
    std::string cmd = "localedef -i de_DE -f UTF-8 '" + tmpl + "/de_DE.UTF-8' >/dev/null 2>&1";
    int rc = std::system(cmd.c_str());
    (void)rc;  // localedef may warn with a non-zero status although it wrote the locale
    if (rename(tmpl.c_str(), locpath.c_str()) != 0) {
      std::string rm = "rm -rf '" + tmpl + "'";
      rc = std::system(rm.c_str());
    }
  }
  setenv("LOCPATH", locpath.c_str(), 1);
  return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}

void use_c_locale() { std::setlocale(LC_ALL, "C"); }
