#pragma once
// Sets an environment variable for the life of the object (nullptr unsets it) and restores
// what it was when the test ends.
#include <cstdlib>
#include <optional>
#include <string>

namespace vardo::test {

class Ambiente {
 public:
  Ambiente(const char* nome, const char* valore) : nome_(nome) {
    if (const char* v = std::getenv(nome)) vecchio_ = v;
    if (valore)
      ::setenv(nome, valore, 1);
    else
      ::unsetenv(nome);
  }
  ~Ambiente() {
    if (vecchio_)
      ::setenv(nome_, vecchio_->c_str(), 1);
    else
      ::unsetenv(nome_);
  }
  Ambiente(const Ambiente&) = delete;
  Ambiente& operator=(const Ambiente&) = delete;

 private:
  const char* nome_;
  std::optional<std::string> vecchio_;
};

}  // namespace vardo::test
