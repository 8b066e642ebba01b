/*
 * Prepares the colour bands and contour limits of the safety-factor map. Limits come from the
 * valid grid nodes and fill in settings left unset; bands come from a fixed default, from a
 * gradient between two colours, or from the rows of an edited table. The functions keep no state
 * and work on what the caller passes in.
 */
#include "render/impostazioni_mappa.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "model/numeri.h"

namespace vardo {

namespace {

bool Vuota(const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; }

}  // namespace

// Eight hexadecimal digits between &H and &, after two blanks: 255 gives "  &H000000FF&".
std::string FormatColor(int32_t colore) {
  char testo[24];
  std::snprintf(testo, sizeof testo, "  &H%08X&", static_cast<unsigned>(colore));
  return testo;
}

// Returns n + 1 colours, both ends included, interpolating each of the three low bytes separately.
// A channel going from 0 to 255 with n = 2 gives 0, 128, 255. The check on n also prevents a
// division by zero.
std::vector<Colore> CreateGradateColors(int n, Colore primo, Colore ultimo) {
  if (n < 1) return {};
  const auto canale = [](Colore c, int k) { return (c >> (8 * k)) & 0xFF; };
  std::vector<Colore> colori(static_cast<std::size_t>(n) + 1, 0);
  for (int k = 0; k < 3; ++k) {
    const double inizio = canale(primo, k);
    const double passo = (canale(ultimo, k) - inizio) / n;
    for (int i = 0; i <= n; ++i) {
      const double v = std::clamp(std::nearbyint(inizio + i * passo), 0.0, 255.0);
      colori[static_cast<std::size_t>(i)] |= static_cast<Colore>(v) << (8 * k);
    }
  }
  return colori;
}

void ValoriLimiteFS(const Progetto& p, float& fsMin, float& fsMax) {
  // The limits start crossed, so a result with minimum 300 above maximum -300 means that no valid
  // node was found.
  fsMin = 300.0f;
  fsMax = -300.0f;
  for (const auto* maglia : {&p.MagliaCentri, &p.MagliaCentriSfalsata}) {
    for (const RecordNodoMaglia& n : maglia->Dati()) {
      if (n.Valido != 1) continue;
      fsMin = std::min(fsMin, n.Fs);
      fsMax = std::max(fsMax, n.Fs);
    }
  }
}

void CompletaIntervalloIsolinee(RecordImpostazioniMappa& m, float fsMin, float fsMax) {
  // The negated test treats zero, negative and NaN alike as unset.
  if (!(m.ValoreMassimoIsolinee > 0.0f)) m.ValoreMassimoIsolinee = fsMax;
  if (!(m.ValoreMinimoIsolinee > 0.0f)) m.ValoreMinimoIsolinee = fsMin;
  // Reached when fsMin is not positive either. With minimum 0, maximum 20 and computed limits 0
  // and 3, the maximum becomes 3; a maximum other than 20 is kept.
  if (!(m.ValoreMinimoIsolinee > 0.0f) && m.ValoreMassimoIsolinee == 20.0f) {
    m.ValoreMassimoIsolinee = fsMax;
    m.ValoreMinimoIsolinee = fsMin;
  }
}

std::vector<RecordIntervalloColore> IntervalliPredefiniti() {
  // Element 0 is a default record, so the real intervals start at 1.
  return {RecordIntervalloColore{},
          {0.0f, 1.3f, static_cast<float>(RGB(255, 0, 0))},
          {1.3f, 6.0f, static_cast<float>(RGB(0, 255, 0))}};
}

int NumeroIntervalliDaTesto(const std::string& testo) {
  // Rounds first, so "7.6" gives 8. The limit is compared as a double, before the cast, because a
  // huge number would not fit an int.
  const double v = std::nearbyint(ValoreNumerico(testo));
  if (!(v > 0.0)) return kIntervalliGradientePredefiniti;
  return v >= kMassimoIntervalliGradiente ? kMassimoIntervalliGradiente : static_cast<int>(v);
}

std::vector<RecordIntervalloColore> IntervalliGradiente(int n, float fsMin, float fsMax,
                                                        Colore& primo, Colore& ultimo) {
  // The colours are passed by reference, so the caller also receives the defaults when its two
  // colours are equal.
  if ((primo == 0 && ultimo == 0) || primo == ultimo) {
    primo = kColoreGradiente1Predefinito;
    ultimo = kColoreGradiente2Predefinito;
  }
  std::vector<RecordIntervalloColore> intervalli = VettoreBase<RecordIntervalloColore>();
  if (n < 1) return intervalli;
  const std::vector<Colore> colori = CreateGradateColors(n, primo, ultimo);
  // Limits 1.0 and 3.0 with n = 4 give a width of 0.5, and interval 2 runs from 1.5 to 2.0.
  const float larghezza = (fsMax - fsMin) / static_cast<float>(n);
  for (int i = 1; i <= n; ++i) {
    RecordIntervalloColore r;
    r.FsMin = fsMin + static_cast<float>(i - 1) * larghezza;
    r.FsMax = r.FsMin + larghezza;
    // Interval i takes colour i, so the last one gets ultimo. A 24-bit colour fits a float
    // exactly.
    r.Colore = static_cast<float>(colori[static_cast<std::size_t>(i)]);
    intervalli.push_back(r);
  }
  return intervalli;
}

LetturaIntervalli LeggiIntervalli(const std::vector<RigaIntervallo>& righe) {
  LetturaIntervalli l;
  // Row 0 is skipped, and reading stops at the first row whose upper limit or colour is blank.
  // RigaNera keeps the first row whose colour reads as 0.
  for (std::size_t r = 1; r < righe.size(); ++r) {
    const RigaIntervallo& riga = righe[r];
    if (Vuota(riga[1]) || Vuota(riga[2])) break;
    RecordIntervalloColore i;
    i.FsMin = static_cast<float>(ValoreNumerico(riga[0]));
    i.FsMax = static_cast<float>(ValoreNumerico(riga[1]));
    i.Colore = static_cast<float>(ValoreCellaColore(riga[2]));
    if (i.Colore == 0.0f && l.RigaNera == 0) l.RigaNera = static_cast<int>(r);
    l.Intervalli.push_back(i);
  }
  return l;
}

// Moves later rows up and blanks the freed ones; the table keeps its length. With rows 1 to 5
// filled, deleting 2 from row 2 copies 4 to 2 and 5 to 3, then blanks 4 and 5.
void EliminaRigheIntervalli(std::vector<RigaIntervallo>& righe, int prima, int conteggio) {
  const int ultima = static_cast<int>(righe.size()) - 1;
  if (prima < 1 || conteggio < 1 || prima > ultima) return;
  int n = ultima;
  for (int r = 1; r <= ultima; ++r) {
    if (Vuota(righe[static_cast<std::size_t>(r)][1])) {
      n = r - 1;
      break;
    }
  }
  // Going upwards matters: each source row lies below its target and must be read before it is
  // overwritten.
  for (int r = prima; r <= n; ++r) {
    const int origine = r + conteggio;
    righe[static_cast<std::size_t>(r)] =
        origine <= ultima ? righe[static_cast<std::size_t>(origine)] : RigaIntervallo{};
  }
}

}  // namespace vardo
