#pragma once
// The report window's own table of ribbon texts in Italian, English, Spanish and Romanian, apart
// from the program's language table. A text's id is the command id of the control showing it.
#include <cstdint>
#include <string>
#include <vector>

namespace vardo {

struct RecordTestoRibbon {
  int32_t id = 0;
  std::string testo;
};

class TestiFinestraRelazione {
 public:
  // Upper-cases the code in place ("" becomes "IT") and builds the table of its column:
  // IT, EN, ES, RO; any other code takes English.
  void LoadResourcesTx(std::string& Language);
  // The text of the id; when the table lacks it the fallback, or the id in digits when the
  // fallback is empty.
  std::string LrTx(int32_t id, const std::string& substring) const;

  int32_t NumeroTestiRibbon() const { return static_cast<int32_t>(TestiRibbon.size()); }
  const std::vector<RecordTestoRibbon>& Testi() const { return TestiRibbon; }

 private:
  std::vector<RecordTestoRibbon> TestiRibbon;
};

// The source lines, "id * IT * EN * ES * RO" with blanks around the fields.
const std::vector<std::string>& RigheTestiFinestraRelazione();

}  // namespace vardo
