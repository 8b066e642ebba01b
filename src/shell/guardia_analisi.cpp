/*
 * Counts the live GuardiaAnalisi objects, so nested guards keep the run on until the last is
 * destroyed.
 */
#include "shell/guardia_analisi.h"

namespace vardo {

namespace {
int& runAperte() {
  static int n = 0;
  return n;
}
}  // namespace

bool AnalisiInCorso() { return runAperte() > 0; }

GuardiaAnalisi::GuardiaAnalisi() { ++runAperte(); }

GuardiaAnalisi::~GuardiaAnalisi() { --runAperte(); }

}  // namespace vardo
