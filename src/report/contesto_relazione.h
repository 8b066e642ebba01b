#pragma once
// The state every report writer reads: the document, the table and label styles the driver set
// at the start of the report, and the user's decimal separator passed down from the window layer.
#include <cstdint>
#include <string>

namespace vardo {

class ControlloTesto;

struct ContestoRelazione {
  ControlloTesto* ControlloRelazione = nullptr;
  uint32_t ColoreIntestazioneRelazione = 0xC0C0C0;
  int StileCelleRelazione = 1;  // 1 bordered cells, 0 none
  std::string EtichettaLunghezzaRelazione;
  std::string EtichettaAreaRelazione;
  bool LegendaConciScritta = false;
  char separatoreDecimale = '.';
};

}  // namespace vardo
