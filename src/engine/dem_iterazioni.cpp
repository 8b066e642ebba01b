#include <cmath>
#include <string>

#include "engine/dem_analisi.h"
#include "engine/dem_modello.h"
#include "model/porta_utente.h"

namespace vardo {
namespace {

// A face gets at most this many softening steps in one inner repeat (the counter runs over
// the passes, so a face past it gets one step per pass in which it still yields).
constexpr int kPassiMassimiFaccia = 100;

const char* const kTestoCalcolo = "1) Please WAIT. Running calculation of nonlinear.";
const char* const kTestoFine = "1) Finished. Number of iterations: ";

}  // namespace

int LimitePassateDEM(float maxIterazioni, int n) {
  // Halves to the even number, as the option's 16-bit conversion rounds.
  double limite = std::isfinite(maxIterazioni) ? std::nearbyint(maxIterazioni) : 0;
  if (limite > 32767) limite = 32767;
  if (limite < 1) limite = 3.0 * n - 4;
  return limite < 1 ? 1 : static_cast<int>(limite);
}

double TolleranzaIterazioniDEM(float tolleranza) {
  const double t = 0.1 * static_cast<double>(tolleranza);
  return t > 0 ? t : 0.01;
}

EsitoIterazioniDEM IterazioniNonLineari(const IngressoDEM& in, const StatoLavoro& s, StatoDEM& d,
                                        const OsservatoreDEM& osservatore) {
  EsitoIterazioniDEM esito;
  const int n = d.NumeroBlocchi;
  for (int i = 1; i <= n; ++i)
    for (int f = 1; f <= kFacceBlocco; ++f) d.PlasticizzazioneFacce(f, i) = 0;
  const int limite = LimitePassateDEM(in.MaxIterazioniDEM, n);
  const double tolleranza = TolleranzaIterazioniDEM(in.TolleranzaDEM);
  const double rho = d.RapportoRigidezzeDEM;
  PortaUtente& porta = portaUtente();
  int& passate = esito.Passate;
  porta.Progresso(0, limite, kTestoCalcolo);

  bool convergente = false;
  while (!convergente) {
    convergente = true;
    ++passate;
    porta.Progresso(passate, limite, {});
    for (int i = 1; i <= n; ++i) {
      const RecordParametriDEM* r = ParametriBloccoDEM(in, s, i);
      if (r == nullptr) continue;
      for (int f = 1; f <= kFacceBlocco; ++f) {
        // The total normal stress: the loop looks for yield of the springs, not of the soil.
        const double tauf = ResistenzaTaglioFaccia(*r, d.SpostamentoTangenzialeFacce(f, i),
                                                   d.TensioneNormaleFacce(f, i))
                                .tauf;
        d.ResistenzaFacce(f, i) = tauf;
        const bool candidata = in.VerificaFacceDEM == 1 ? f == kFacciaBase : f != kFacciaTerreno;
        if (!candidata) continue;
        // A face within the tolerance of its strength has yielded already: the secant leaves
        // the shear just above the strength, and testing it without the tolerance would
        // soften it again in every pass, so that no pass could ever find the mass at rest.
        if (!(std::fabs(d.TensioneTangenzialeFacce(f, i)) - tauf >= tolleranza &&
              d.TensioneNormaleFacce(f, i) > 0))
          continue;
        bool fine = false;
        while (!fine) {
          ++d.IterazioniFacce(f, i);
          if (std::fabs(d.TensioneTangenzialeFacce(f, i)) - tauf < tolleranza) fine = true;
          if (d.IterazioniFacce(f, i) > kPassiMassimiFaccia) fine = true;
          const double dt = std::fabs(d.SpostamentoTangenzialeFacce(f, i));
          if (dt == 0) break;
          if (osservatore.FacciaPlasticizzata) osservatore.FacciaPlasticizzata(d, i, f);
          d.PlasticizzazioneFacce(f, i) = 1;
          convergente = false;
          // Secant: the face's tangential stiffness kn ÷ ρ becomes τf ÷ |δt|.
          d.RigidezzaFacce(f, i) = tauf / dt * rho;
          AggiornaRigidezzaBlocco(d, i);
          if (!RisolviSistemaDEM(d)) {
            esito.Singolare = true;
            porta.Progresso(passate, limite, kTestoFine + std::to_string(passate));
            return esito;
          }
          ForzeFacce(d);
          porta.Progresso(passate, limite,
                          std::string(kTestoCalcolo) + " Slice=" + std::to_string(i) +
                              " Face:" + std::to_string(f) + " Face " + std::to_string(f) +
                              " Iter:" + std::to_string(d.IterazioniFacce(f, i)) +
                              " -IterTot:" + std::to_string(passate));
          if (d.InterrompiDEM == -1) {
            esito.Interrotte = true;
            porta.Progresso(passate, limite, kTestoFine + std::to_string(passate));
            return esito;
          }
        }
      }
    }
    if (passate >= limite) convergente = true;
    porta.Progresso(passate, limite,
                    std::string(kTestoCalcolo) + " Iteration=" + std::to_string(passate));
  }
  porta.Progresso(passate, limite, kTestoFine + std::to_string(passate));
  return esito;
}

}  // namespace vardo
