#pragma once
// The design run of a reinforced-earth typology: the layers and facing blocks checked for every
// load combination, the governing layers copied into the wall, then the reinforced mass checked
// for every combination with those layers. Everything lands in the typology; the run never
// leaves a result it did not finish marked as calculated.
#include <cstdint>
#include <functional>
#include <string>

#include "model/progetto.h"
#include "model/tipi_record.h"
#include "model/unita.h"
#include "reinforced/stato_motore_tr.h"

namespace vardo {

// The steps of the run, named in its outcome.
enum class PassoCalcoloTR : uint8_t {
  Nessuno,
  Geometria,     // the first preparation of the geometry
  AltezzaNulla,  // the wall has no height
  SenzaCombinazioni,
  ImpostaCombinazione,
  CalcolaSpinta,
  SalvaRisultatiSpinta,
  VerificaCombinazione,
  Inviluppo,
  GeometriaFinale,  // the preparation on the governing layers
  VerificaMassa,
  SalvaRisultatiVerifiche,
};

struct EsitoCalcoloTR {
  bool Completato = false;
  int16_t Combinazione = 0;  // the combination being worked on when the run stopped; 0 none
  PassoCalcoloTR Passo = PassoCalcoloTR::Nessuno;
  friend bool operator==(const EsitoCalcoloTR&, const EsitoCalcoloTR&) = default;
};

// The engine routines the run calls; the defaults are the engine's own. A routine fails by
// throwing, ControllaGeometria also by its flag.
struct RoutineCalcoloTR {
  std::function<void(const Progetto&, StatoMotoreTR&, const UnitaVisualizzazione&, int16_t, Flag&)>
      ControllaGeometria;
  std::function<void(const Progetto&, StatoMotoreTR&, const UnitaVisualizzazione&, int16_t,
                     int16_t)>
      ImpostaCombinazione;
  std::function<void(StatoMotoreTR&, int16_t, int16_t)> CalcolaSpinta;
  std::function<void(Progetto&, const StatoMotoreTR&, const UnitaVisualizzazione&, int16_t,
                     int16_t)>
      SalvaRisultatiSpinta;
  std::function<void(Progetto&, StatoMotoreTR&, const UnitaVisualizzazione&, int16_t, int16_t)>
      VerificaCombinazione;
  std::function<void(StatoMotoreTR&, float)> VerificaMassaRinforzata;
  std::function<void(Progetto&, const StatoMotoreTR&, const UnitaVisualizzazione&, int16_t,
                     int16_t)>
      SalvaRisultatiVerifiche;
};
RoutineCalcoloTR RoutineMotoreTR();

// Runs the design of typology t: condition "CD" or "CU" and the imposed failure angle (whole
// degrees, 0 computed) are stored into the typology first. dopoPrimoPasso, when given, is called
// once the governing layers are in the wall (the window redraws there). statoDisegno becomes
// "C" when the run completes; a stop after the first pass began sets it to "I" and marks the
// combinations' results of this run as not computed.
EsitoCalcoloTR CalcoloTerraRinforzata(Progetto& p, StatoMotoreTR& s, const UnitaVisualizzazione& u,
                                      int16_t t, const std::string& condizione,
                                      int16_t angoloImposto, std::string& statoDisegno,
                                      const std::function<void()>& dopoPrimoPasso = {},
                                      const RoutineCalcoloTR& routine = RoutineMotoreTR());

}  // namespace vardo
