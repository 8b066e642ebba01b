#pragma once
// The bytes a project saves to, for tests that compare two runs file against file. The file is
// written beside the other tests' under a name of this process and the caller's tag, and removed.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "model/file_progetto.h"

namespace vardo {

inline std::string ByteSalvati(Progetto& p, const std::string& etichetta) {
  const auto percorso = std::filesystem::temp_directory_path() /
                        ("vardo_" + etichetta + "_" + std::to_string(::getpid()) + ".sta");
  EXPECT_TRUE(SalvaProgetto(p, percorso.string()));
  std::ifstream in(percorso, std::ios::binary);
  std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(percorso);
  return file;
}

}  // namespace vardo
