/*
 * Runs the calculation of one typology in two passes over its combinations, through a table of
 * replaceable routines. The first pass computes, stores and checks the thrust of each combination;
 * Inviluppo then copies the governing layers into the typology, the geometry is prepared again,
 * and the second pass checks the reinforced mass. The routines share the engine state, so
 * ImpostaCombinazione has to open the work on a combination in both passes. An exception in a step
 * stops the run and is reported as that step. Combinations and layers are counted from 1.
 */
#include "reinforced/calcolo_tr.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "model/array_util.h"
#include "reinforced/combinazioni_tr.h"
#include "reinforced/geometria_tr.h"
#include "reinforced/spinta_tr.h"
#include "reinforced/verifiche_tr.h"

namespace vardo {

namespace {

constexpr float kNonCalcolato = -100.0f;

// Marks the results the run wrote into combinations 1..fino as not computed.
void AnnullaRisultati(ReinforcedEarthTypology& tip, int fino) {
  for (int k = 1; k <= fino && k <= UBound(tip.Combinazioni); ++k) {
    CombinationTR& c = tip.Combinazioni[static_cast<std::size_t>(k)];
    c.CoeffScorrimento = c.CoeffRibaltamento = c.CoeffCaricoLimite = kNonCalcolato;
    c.ValoriVerifica[kMassaSFScorrimento] = c.ValoriVerifica[kMassaSFCaricoLimite] =
        c.ValoriVerifica[kMassaSFRibaltamento] = kNonCalcolato;
    // One element leaves only index 0, which the loops from 1 skip, so the lists count as empty.
    c.Rinforzi.assign(1, LayerTR{});
    for (auto* v :
         {&c.BlocchiFsRibaltamento, &c.BlocchiFsScorrimento, &c.BlocchiSpinta, &c.BlocchiX,
          &c.BlocchiY, &c.BlocchiResistenzaGeogriglia, &c.BlocchiFondazione}) {
      v->assign(1, 0.0f);
    }
  }
}

// Null when the combination has fewer layers than the wall, as after AnnullaRisultati; callers
// must test it.
const LayerTR* Strato(const CombinationTR& c, long v) {
  return v <= UBound(c.Rinforzi) ? &c.Rinforzi[static_cast<std::size_t>(v)] : nullptr;
}

// The combination whose layer v is longest; the lower one on ties, 0 when none is above -100.
int16_t PiuLunga(const ReinforcedEarthTypology& tip, long v) {
  float migliore = kNonCalcolato;
  int16_t governa = 0;
  for (long k = 1; k <= UBound(tip.Combinazioni); ++k) {
    const LayerTR* l = Strato(tip.Combinazioni[static_cast<std::size_t>(k)], v);
    if (l != nullptr && l->Lt > migliore) {
      migliore = l->Lt;
      governa = static_cast<int16_t>(k);
    }
  }
  return governa;
}

// Governing layers. In design the longest layer of every combination; in verification, where
// the lengths are the given ones, the combination with the smallest pull-out or break factor,
// each factor the smallest over the combinations.
void Inviluppo(ReinforcedEarthTypology& tip) {
  const bool progetto = tip.TipoCalcolo == 0;
  for (long v = 1; v <= UBound(tip.Rinforzi); ++v) {
    int16_t governa = 0;
    float minimoSfilamento = std::numeric_limits<float>::max();
    float minimoRottura = std::numeric_limits<float>::max();
    if (!progetto) {
      float minimo = std::numeric_limits<float>::max();
      for (long k = 1; k <= UBound(tip.Combinazioni); ++k) {
        const LayerTR* l = Strato(tip.Combinazioni[static_cast<std::size_t>(k)], v);
        if (l == nullptr) continue;
        // The -100 marker has to be skipped, or it would win every minimum.
        if (l->FsSfilamento != kNonCalcolato)
          minimoSfilamento = std::min(minimoSfilamento, l->FsSfilamento);
        if (l->FsRottura != kNonCalcolato) minimoRottura = std::min(minimoRottura, l->FsRottura);
        for (float fs : {l->FsSfilamento, l->FsRottura}) {
          // Chooses the combination by its worst factor of either kind. With pull-out 1.8 and
          // break 1.4 in combination 1, and 1.5 and 2.0 in combination 2, combination 1 governs
          // because of 1.4. On a tie the lower combination stays.
          if (fs != kNonCalcolato && fs < minimo) {
            minimo = fs;
            governa = static_cast<int16_t>(k);
          }
        }
      }
    }
    // Design arrives here with 0, and so does a verification in which no factor was computed; both
    // take the longest layer. If that finds none either, the wall's layer is left as it is.
    if (governa == 0) governa = PiuLunga(tip, v);
    if (governa == 0) continue;
    LayerTR& strato = tip.Rinforzi[static_cast<std::size_t>(v)];
    // The pointer cannot be null, since governa is only set from a layer that exists.
    strato = *Strato(tip.Combinazioni[static_cast<std::size_t>(governa)], v);
    // The copied layer has the factors of one combination, so each is replaced by its own minimum:
    // in the example above the wall gets pull-out 1.5 from combination 2 and break 1.4 from
    // combination 1.
    if (!progetto) {
      if (minimoSfilamento != std::numeric_limits<float>::max())
        strato.FsSfilamento = minimoSfilamento;
      if (minimoRottura != std::numeric_limits<float>::max()) strato.FsRottura = minimoRottura;
    }
  }
}

}  // namespace

RoutineCalcoloTR RoutineMotoreTR() {
  RoutineCalcoloTR r;
  r.ControllaGeometria = &ControllaGeometria;
  r.ImpostaCombinazione = &ImpostaCombinazione;
  r.CalcolaSpinta = &CalcolaSpinta;
  r.SalvaRisultatiSpinta = &SalvaRisultatiSpinta;
  r.VerificaCombinazione = &VerificaCombinazione;
  r.VerificaMassaRinforzata = &VerificaMassaRinforzata;
  r.SalvaRisultatiVerifiche = &SalvaRisultatiVerifiche;
  return r;
}

EsitoCalcoloTR CalcoloTerraRinforzata(Progetto& p, StatoMotoreTR& s, const UnitaVisualizzazione& u,
                                      int16_t t, const std::string& condizione,
                                      int16_t angoloImposto, std::string& statoDisegno,
                                      const std::function<void()>& dopoPrimoPasso,
                                      const RoutineCalcoloTR& routine) {
  const bool esiste = t >= 1 && t <= UBound(p.TerreRinforzate);
  const auto tipologia = [&]() -> ReinforcedEarthTypology& {
    return p.TerreRinforzate[static_cast<std::size_t>(t)];
  };
  // Stored before the geometry check, which receives the project; a run refused by the checks
  // below still keeps the new angle and condition.
  if (esiste) {
    tipologia().AngoloRotturaImposto = angoloImposto;
    tipologia().Condizione = condizione;
  }

  // Before the first pass nothing has been overwritten yet.
  const auto prepara = [&]() {
    Flag errore = kFalso;
    try {
      routine.ControllaGeometria(p, s, u, t, errore);
    } catch (...) {
      errore = kVero;
    }
    // The routine is called even for a t out of range; esiste then makes the preparation fail, so
    // nothing below indexes the array with it.
    return errore == kFalso && esiste;
  };
  // These three exits do not go through ferma: no result has been written, so the earlier results
  // and statoDisegno stay valid.
  if (!prepara()) return {false, 0, PassoCalcoloTR::Geometria};
  if (s.QuotaSommitaTR == 0.0f) return {false, 0, PassoCalcoloTR::AltezzaNulla};
  const int16_t n =
      static_cast<int16_t>(std::min<long>(UBound(tipologia().Combinazioni), INT16_MAX));
  if (n < 1) return {false, 0, PassoCalcoloTR::SenzaCombinazioni};

  const int16_t tipoCalcolo = tipologia().TipoCalcolo;
  const int16_t angolo = tipologia().AngoloRotturaImposto;
  s.MetodoCaricoLimite = tipologia().MetodoCarico;

  // Highest combination whose results must be cleared on a stop. It is raised just before saving,
  // so a save that throws halfway is covered. If setting up combination 3 fails, it is still 2: 1
  // and 2 are cleared, and 3 keeps what it had.
  int toccate = 0;
  const auto ferma = [&](int16_t k, PassoCalcoloTR passo) {
    AnnullaRisultati(tipologia(), toccate);
    statoDisegno = "I";
    return EsitoCalcoloTR{false, k, passo};
  };
  // Runs one step; false when it failed.
  const auto esegui = [](const auto& passo) {
    try {
      passo();
      return true;
    } catch (...) {
      return false;
    }
  };

  for (int16_t k = 1; k <= n; ++k) {
    if (!esegui([&] { routine.ImpostaCombinazione(p, s, u, t, k); }))
      return ferma(k, PassoCalcoloTR::ImpostaCombinazione);
    if (!esegui([&] { routine.CalcolaSpinta(s, tipoCalcolo, angolo); }))
      return ferma(k, PassoCalcoloTR::CalcolaSpinta);
    // From here on combination k holds results of this run.
    toccate = k;
    if (!esegui([&] { routine.SalvaRisultatiSpinta(p, s, u, t, k); }))
      return ferma(k, PassoCalcoloTR::SalvaRisultatiSpinta);
    if (!esegui([&] { routine.VerificaCombinazione(p, s, u, t, k); }))
      return ferma(k, PassoCalcoloTR::VerificaCombinazione);
  }
  if (!esegui([&] { Inviluppo(tipologia()); })) return ferma(0, PassoCalcoloTR::Inviluppo);
  // The layers are final here, but the reinforced mass has not been checked yet.
  if (dopoPrimoPasso) dopoPrimoPasso();

  // Inviluppo has changed the wall's layers, so the geometry in the engine state must be prepared
  // again. Results now exist, so a failure goes through ferma.
  if (!prepara()) return ferma(0, PassoCalcoloTR::GeometriaFinale);
  for (int16_t k = 1; k <= n; ++k) {
    // The engine state was last set up for combination n in the first pass, so each combination is
    // set up again.
    if (!esegui([&] { routine.ImpostaCombinazione(p, s, u, t, k); }))
      return ferma(k, PassoCalcoloTR::ImpostaCombinazione);
    if (!esegui([&] {
          routine.VerificaMassaRinforzata(s, tipologia().LarghezzaFondazione * u.FattoreLunghezze);
        }))
      return ferma(k, PassoCalcoloTR::VerificaMassa);
    if (!esegui([&] { routine.SalvaRisultatiVerifiche(p, s, u, t, k); }))
      return ferma(k, PassoCalcoloTR::SalvaRisultatiVerifiche);
  }
  // Set only after the last save, so "C" stands for two complete passes.
  statoDisegno = "C";
  return {true, 0, PassoCalcoloTR::Nessuno};
}

}  // namespace vardo
