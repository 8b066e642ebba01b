#pragma once
// Whether an analysis run is on. While it is, the run lets pending events through so that the
// search shows live, and everything that could change the project under it must stay still:
// the dispatcher refuses commands, the update pass shows every command disabled, the canvas
// takes only Esc, the main window does not close.
namespace vardo {

bool AnalisiInCorso();

// Held by the run from its start to its end; the flag drops on every way out.
class GuardiaAnalisi {
 public:
  GuardiaAnalisi();
  ~GuardiaAnalisi();
  GuardiaAnalisi(const GuardiaAnalisi&) = delete;
  GuardiaAnalisi& operator=(const GuardiaAnalisi&) = delete;
};

}  // namespace vardo
