#pragma once
// Process-wide settings that the main window reads or writes and that are not project data.
// The preference-file work stores the report ones; until then they live only for the run.
#include <array>
#include <cstdint>
#include <string>

#include "model/archivio_impostazioni.h"
#include "model/tipi_record.h"

namespace vardo {

struct StatoShell {
  Flag ApplicaAspettoForm = kFalso;          // -1: forms apply AspettoControlli when they load
  int32_t AspettoControlli = 0;              // the controls' look
  std::array<std::string, 5> FileRecenti{};  // entries 1..4, newest first; 0 unused
  std::string NomeAppRegistro = kNomeApplicazione;
};

StatoShell& statoShell();

}  // namespace vardo
