// The section window, built apart: its header and the works' headers each declare a
// PuntoProfilo of their own, so the two cannot share a file.
#include <memory>

#include "exchange/frm_section.h"

namespace vardo {

std::unique_ptr<QWidget> FinestraSezione(Progetto& p) { return std::make_unique<FRM_SECTION>(p); }

}  // namespace vardo
