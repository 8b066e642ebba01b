/*
 * Fills the pore pressure and the horizontal load of each slice, and mirrors a sliced surface so
 * that a method can treat a mass sliding towards higher x as one sliding towards lower x.
 * ScivolaVersoXCrescenti decides from the weights and base angles, so both must be in place before
 * it is asked. InvertiVersoConci then rewrites the working state in place, and a second call after
 * the method restores it. InvertiVersoUscite touches only the method's results and belongs after
 * that second call. Slices count from 1 to n and sides from 0 to n, which is why the reversals use
 * two different ranges.
 */
#include "engine/conci_comuni.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/forze_conci.h"
#include "engine/geometria_motore.h"

namespace vardo {
namespace {

constexpr float kTolleranzaCarichi = 0.01f;  // a load this far left of a side is in the slice

// An index outside the vector reads as zero, so a short array acts like one padded with zeros.
template <class T>
T Leggi(const std::vector<T>& v, long i) {
  return (i >= 0 && i < static_cast<long>(v.size())) ? v[static_cast<std::size_t>(i)] : T{};
}

}  // namespace

// Works in two passes: the first brings every line's heights up to date for this surface, the
// second finds the polygon under each base and reads only the lines tied to it.
void PressioniPiezometriche(ModelloAnalisi& m, StatoLavoro& s) {
  const int n = s.NumeroConci;
  for (std::size_t o = 1; o < m.LineeAcquaModello.size(); ++o) {
    RecordLineaAcquaModello& linea = m.LineeAcquaModello[o];
    // A line without vertices keeps whatever heights it held, so the second pass has to skip it by
    // the same test.
    if (linea.NumeroVertici <= 0) continue;
    // A mid line beyond the line's ends takes no height from it, not one left by another surface.
    std::fill(linea.QuoteConci.begin(), linea.QuoteConci.end(), 0.0f);
    QuotaPolilineaConci(n, linea.X, linea.Y, s.XMezzeriaConci, linea.QuoteConci);
  }
  const int ultimo = std::min<int>(n, static_cast<int>(s.PressioneNeutraConci.size()) - 1);
  for (int i = 1; i <= ultimo; ++i) {
    const std::size_t a = static_cast<std::size_t>(i);
    const float base = Leggi(s.YBaseMezzeriaConci, i);
    const int c =
        geometria_motore::PoligonoContenente(m.PoligoniModello, Leggi(s.XMezzeriaConci, i), base);
    s.PressioneNeutraConci[a] = 0.0f;
    // The test on c comes first because 0 means no polygon and must not be used as an index. The
    // pressure was already cleared above, so leaving here means a dry base.
    if (c < 1 || m.PoligoniModello[static_cast<std::size_t>(c)].Attivo == 0) continue;
    for (std::size_t o = 1; o < m.LineeAcquaModello.size(); ++o) {
      const RecordLineaAcquaModello& linea = m.LineeAcquaModello[o];
      if (linea.NumeroVertici <= 0 || linea.IndiceStrato != c) continue;
      // The pressure is a height of water, with no unit weight applied: a line at 12.5 over a base
      // at 10 gives 2.5, and a line at 9 gives -1, kept as 0. When several lines share the
      // polygon, the last one in the array decides.
      const float u = Leggi(linea.QuoteConci, i) - base;
      s.PressioneNeutraConci[a] = u > 0.0f ? u : 0.0f;
    }
  }
}

void CarichiOrizzontaliConci(const ModelloAnalisi& m, StatoLavoro& s) {
  // XLatiConci also holds side 0, so its size less one is the last slice with both sides present.
  const int ultimo =
      std::min<int>({s.NumeroConci, static_cast<int>(s.CarichiConcentratiConci.size()) - 1,
                     static_cast<int>(s.XLatiConci.size()) - 1});
  for (int i = 1; i <= ultimo; ++i) {
    const std::size_t a = static_cast<std::size_t>(i);
    double fx = 0.0;
    for (std::size_t c = 1; c < m.CarichiConcentratiModello.size(); ++c) {
      const float x = m.CarichiConcentratiModello[c].X;
      if (s.XLatiConci[a - 1] - kTolleranzaCarichi <= x && x < s.XLatiConci[a])
        fx += m.CarichiConcentratiModello[c].Fx;
    }
    s.CarichiConcentratiConci[a] = static_cast<float>(fx);
  }
}

namespace {

// Reverses elements primo..ultimo of v, as far as v holds them.
template <class T>
void Rovescia(std::vector<T>& v, int primo, int ultimo) {
  ultimo = std::min<int>(ultimo, static_cast<int>(v.size()) - 1);
  if (primo >= ultimo) return;
  // The end iterator is exclusive, hence the + 1. With sides 0..4, side 0 trades with 4, 1 with 3,
  // and 2 stays.
  std::reverse(v.begin() + primo, v.begin() + ultimo + 1);
}

template <class T>
void Nega(std::vector<T>& v, int primo, int ultimo) {
  ultimo = std::min<int>(ultimo, static_cast<int>(v.size()) - 1);
  for (int i = primo; i <= ultimo; ++i)
    v[static_cast<std::size_t>(i)] = -v[static_cast<std::size_t>(i)];
}

// Rows i and n + 1 - i trade places until they meet, so the middle row of an odd n stays. The
// table must have at least n rows, as nothing here checks it.
void RovesciaRighe(Tabella2D<float>& t, int n) {
  for (int i = 1, j = n; i < j; ++i, --j)
    for (int k = 0; k <= t.Colonne(); ++k) std::swap(t(i, k), t(j, k));
}

// A slice number of a load or an anchor (0 none) in the reversed order.
void RovesciaIndici(std::vector<int16_t>& v, int n) {
  // With n = 10, slice 3 becomes 8. Values outside 1..n, the 0 of "none" included, are left as
  // they are.
  for (std::size_t a = 1; a < v.size(); ++a)
    if (v[a] >= 1 && v[a] <= n) v[a] = static_cast<int16_t>(n + 1 - v[a]);
}

}  // namespace

// Only a strictly negative sum asks for mirroring: a balanced mass or a state without slices gives
// 0 and stays as it is.
bool ScivolaVersoXCrescenti(const StatoLavoro& s) {
  const int n = std::min<int>(
      s.NumeroConci, static_cast<int>(std::min(s.PesoConci.size(), s.AlfaConci.size())) - 1);
  double spinta = 0.0;
  if (n >= 1 && s.AlfaTrigonometria.size() > static_cast<std::size_t>(n) &&
      s.SinAlfaConci.size() > static_cast<std::size_t>(n)) {
    // The sine as TrigonometriaAlfa gives it, read from plain arrays.
    const float* alfa = s.AlfaConci.data();
    const float* alfaTrigonometria = s.AlfaTrigonometria.data();
    const double* seni = s.SinAlfaConci.data();
    const float* pesi = s.PesoConci.data();
    for (int i = 1; i <= n; ++i) {
      const std::size_t a = static_cast<std::size_t>(i);
      // A stored sine is valid only while the angle it was worked out from still equals the
      // current one; otherwise it is computed again.
      const double sn =
          alfaTrigonometria[a] == alfa[a] ? seni[a] : std::sin(static_cast<double>(alfa[a]));
      spinta += pesi[a] * sn;
    }
    return spinta < 0.0;
  }
  for (int i = 1; i <= n; ++i) {
    double c = 0, sn = 0, t = 0;
    s.TrigonometriaAlfa(i, c, sn, t);
    spinta += s.PesoConci[static_cast<std::size_t>(i)] * sn;
  }
  return spinta < 0.0;
}

// Each array indexed by slice or side that a method reads has to be turned here, or it would
// describe another slice than its neighbours do. With no slices it returns before flipping
// VersoInvertito, so flag and data stay in step.
void InvertiVersoConci(StatoLavoro& s) {
  const int n = s.NumeroConci;
  if (n < 1) return;
  s.VersoInvertito = !s.VersoInvertito;
  for (auto* v : {&s.XLatiConci, &s.YSuperficieLatiConci, &s.YProfiloLatiConci}) Rovescia(*v, 0, n);
  // Reversing and negating together keep x ascending: sides 0, 2, 5 become -5, -2, 0, and the
  // widths 2, 3 become 3, 2.
  Nega(s.XLatiConci, 0, n);
  for (auto* v : {&s.LarghezzaConci,
                  &s.XMezzeriaConci,
                  &s.YBaseMezzeriaConci,
                  &s.YBaseMezzeriaConciCopia,
                  &s.YProfiloMezzeriaConci,
                  &s.BraccioMezzeriaConci,
                  &s.AlfaConci,
                  &s.AlfaTrigonometria,
                  &s.LunghezzaBaseConci,
                  &s.PesoConci,
                  &s.PesoConciSisma,
                  &s.PesoAcquaConci,
                  &s.PressioneNeutraConci,
                  &s.CoesioneBaseConci,
                  &s.AttritoBaseConci,
                  &s.SovrapressioneConci,
                  &s.CarichiConcentratiConci,
                  &s.ForzaOpereConci,
                  &s.ForzaMuriConci,
                  &s.BraccioMuriConci,
                  &s.PesoMuriConci,
                  &s.ForzaRinforziConci,
                  &s.QuoteAcquaConci,
                  &s.SpintaAcquaConci,
                  &s.QuotaSpintaAcquaConci})
    Rovescia(*v, 1, n);
  // These hold doubles, and one initializer list can carry pointers of a single type only.
  for (auto* v : {&s.DislivelloCentroBase, &s.CosAlfaConci, &s.SinAlfaConci, &s.TanAlfaConci})
    Rovescia(*v, 1, n);
  for (auto* v : {&s.StratoBaseConci, &s.TipoTiranteConcio, &s.TiranteConcio}) Rovescia(*v, 1, n);
  Rovescia(s.ConciSommersi, 1, n);
  Nega(s.XMezzeriaConci, 1, n);
  Nega(s.SpintaAcquaConci, 1, n);
  // A horizontal load keeps its side: towards lower x of the section is towards higher x here.
  Nega(s.CarichiConcentratiConci, 1, n);
  Nega(s.AlfaConci, 1, n);
  // The angle behind the stored sines changes sign with AlfaConci, so the two still match and the
  // stored values stay usable. The cosine is even and needs only the reordering.
  Nega(s.AlfaTrigonometria, 1, n);
  Nega(s.SinAlfaConci, 1, n);
  Nega(s.TanAlfaConci, 1, n);
  RovesciaRighe(s.QuoteStratiConci, n);
  RovesciaRighe(s.PesoStratiConci, n);
  for (int k = 0; k <= s.IntersezioniStrati.Colonne(); ++k) {
    // Entry and exit trade places as well as signs: crossings at 4 and 10 become -10 and -4, so
    // the entry remains the lower x.
    const float ingresso = s.IntersezioniStrati(1, k), uscita = s.IntersezioniStrati(2, k);
    s.IntersezioniStrati(1, k) = -uscita;
    s.IntersezioniStrati(2, k) = -ingresso;
  }
  std::swap(s.XIntersezioniProfilo[1], s.XIntersezioniProfilo[2]);
  s.XIntersezioniProfilo[1] = -s.XIntersezioniProfilo[1];
  s.XIntersezioniProfilo[2] = -s.XIntersezioniProfilo[2];
  // Heights trade places without a change of sign, since the mirror acts on x alone.
  std::swap(s.YIntersezioniProfilo[1], s.YIntersezioniProfilo[2]);
  std::swap(s.SegmentiIntersezioni[1], s.SegmentiIntersezioni[2]);
  s.XcCorrente = -s.XcCorrente;
  RovesciaIndici(s.CaricoConcentratoConcio, n);
  RovesciaIndici(s.ConcioTirante, n);
  // The first and last slice wholly under a distributed load change places, and so do the
  // parts of it on the slices at its ends.
  const std::size_t carichi =
      std::min({s.PrimoConcioCarico.size(), s.UltimoConcioCarico.size(),
                s.TrattoInizialeCarico.size(), s.TrattoFinaleCarico.size()});
  for (std::size_t c = 1; c < carichi; ++c) {
    const int primo = s.PrimoConcioCarico[c], ultimo = s.UltimoConcioCarico[c];
    // The new first slice comes from the old last one: with n = 10, slices 3..5 become 6..8. A 0
    // stays 0, where the formula would give n + 1.
    s.PrimoConcioCarico[c] = static_cast<int16_t>(ultimo != 0 ? n + 1 - ultimo : 0);
    s.UltimoConcioCarico[c] = static_cast<int16_t>(primo != 0 ? n + 1 - primo : 0);
    std::swap(s.TrattoInizialeCarico[c], s.TrattoFinaleCarico[c]);
  }
  for (IncrocioTirante& t : s.IncrociTiranti) t.x = -t.x;
}

void InvertiVersoUscite(int n, UsciteConci& u) {
  if (n < 1) return;
  for (auto* v : {&u.ForzaNormaleBase, &u.ForzaTangenzialeBase, &u.ResistenzaDisponibileConci,
                  &u.ForzaNeutraConci, &u.ValoriRiservatiConci, &u.BaricentroBloccoY})
    Rovescia(*v, 1, n);
  // Side j of the mirrored surface is side n - j of the surface; its entry side (0) is not kept
  // and carries no force.
  for (auto* v : {&u.ForzaNormaleInterconcio, &u.ForzaTaglioInterconcio}) {
    // A vector that does not reach index n is skipped whole, because element n is written below.
    // With n = 4, sides 1, 2, 3 become 3, 2, 1 and side 4 is set to 0.
    if (static_cast<int>(v->size()) <= n) continue;
    Rovescia(*v, 1, n - 1);
    (*v)[static_cast<std::size_t>(n)] = 0.0f;
  }
}

}  // namespace vardo
