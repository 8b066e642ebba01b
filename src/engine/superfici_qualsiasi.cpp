/*
 * Computes the safety factor of a polygonal slip surface. The preparation builds the model,
 * crosses the surface with the layer lines and the profile, cuts the mass into equal slices and
 * puts water, walls, loads and anchors on them. Weights and base strength come next, then one
 * limit-equilibrium method or the DEM, and last a judgement of the solution's tensions. All steps
 * share one LavoroQualsiasi, whose arrays are 1-based and reused between surfaces, so each step
 * relies on the earlier ones having run for the same surface.
 */
#include "engine/superfici_qualsiasi.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/conci_comuni.h"
#include "engine/forze_conci.h"
#include "engine/forze_tiranti.h"
#include "engine/geometria_motore.h"
#include "engine/pali.h"
#include "model/archivio_impostazioni.h"
#include "model/lingua.h"
#include "model/porta_utente.h"

namespace vardo {
namespace {

// The two end sides of the sliding mass get a ground height this far below the surface, so
// that no slice side is of zero height.
constexpr float kScartoLatiEstremi = 0.01f;

// Reads an element by value and gives T{} for an index outside the vector, so a table shorter than
// the number of layers counts as zero there.
template <class T>
T Leggi(const std::vector<T>& v, long i) {
  return (i >= 0 && i < static_cast<long>(v.size())) ? v[static_cast<std::size_t>(i)] : T{};
}

// Element 0 holds no vertex, hence the minus one: vectors of size 5 hold 4 vertices. Empty vectors
// give -1, and the shorter of the two coordinates sets the count.
int VerticiSuperficie(const ModelloAnalisi& m) {
  return static_cast<int>(std::min(m.SuperficieModelloX.size(), m.SuperficieModelloY.size())) - 1;
}

// Model line k as a 1-based polyline.
int LineaModello(const ModelloAnalisi& m, int k, std::vector<float>& x, std::vector<float>& y) {
  // The stored count is held between 0 and the rows of the coordinate table. A line without a
  // count gives 0 and leaves x and y with element 0 alone.
  const int nv = std::clamp<int>(Leggi(m.NumeroVerticiLineeStrati, k), 0, m.LineeStratiX.Righe());
  x.assign(static_cast<std::size_t>(nv) + 1, 0.0f);
  y.assign(static_cast<std::size_t>(nv) + 1, 0.0f);
  for (int j = 1; j <= nv; ++j) {
    x[static_cast<std::size_t>(j)] = m.LineeStratiX(j, k);
    y[static_cast<std::size_t>(j)] = m.LineeStratiY(j, k);
  }
  return nv;
}

// Sizes the run's arrays for n slices; the crossings table takes ten crossings per line.
void Dimensiona(ModelloAnalisi& m, LavoroQualsiasi& w) {
  StatoLavoro& s = w.Stato;
  // The arrays are sized for at least one slice, even when the model's count is zero or negative.
  const int n = std::max<int>(m.NumeroConci, 1);
  const int ns = m.NumeroStrati;
  // The load and anchor vectors keep element 0 empty, so their size less one is the number of
  // items.
  s.Dimensiona(n, ns, static_cast<int>(m.CarichiConcentratiModello.size()) - 1,
               static_cast<int>(m.CarichiDistribuitiModello.size()) - 1,
               static_cast<int>(m.TirantiModello.size()) - 1);
  s.IntersezioniStrati.Dimensiona(kMaxIntersezioniLinea, ns + 1);
  w.QuoteIntersezioni.Dimensiona(kMaxIntersezioniLinea, ns + 1);
  w.IntersezioniLinea.assign(static_cast<std::size_t>(ns) + 2, 0);
  w.PressioniFalda.assign(static_cast<std::size_t>(n) + 1, 0.0f);
  w.Spazio.OrizzontaliTiranti.assign(m.TirantiModello.size(), 0.0f);
  for (RecordLineaAcquaModello& linea : m.LineeAcquaModello)
    linea.QuoteConci.assign(static_cast<std::size_t>(n) + 2, 0.0f);
}

// Crossings of every model line with the surface; line NumeroStrati is the profile.
void IntersezioniLinee(LavoroQualsiasi& w) {
  ModelloAnalisi& m = w.Modello;
  StatoLavoro& s = w.Stato;
  const int ns = m.NumeroStrati;
  const int nsup = VerticiSuperficie(m);
  w.PrimoStratoConci = 1;
  for (int k = 1; k <= ns; ++k) {
    const int nv = LineaModello(m, k, w.LineaX, w.LineaY);
    const int trovate = IntersezioniPolilinee(w.LineaX, w.LineaY, nv, m.SuperficieModelloX,
                                              m.SuperficieModelloY, nsup, w.IncrociX, w.IncrociY);
    w.IntersezioniLinea[static_cast<std::size_t>(k)] = static_cast<int16_t>(trovate);
    // All ten places are written, not just those found: with 3 crossings, places 4 to 10 become 0
    // and keep nothing from the line's earlier surface.
    for (int c = 1; c <= kMaxIntersezioniLinea; ++c) {
      const bool c_presente = c <= trovate;
      s.IntersezioniStrati(c, k) = c_presente ? w.IncrociX[static_cast<std::size_t>(c)] : 0.0f;
      w.QuoteIntersezioni(c, k) = c_presente ? w.IncrociY[static_cast<std::size_t>(c)] : 0.0f;
    }
    // Counts uncrossed lines wherever they stand in the order: with 5 lines of which 2 are not
    // crossed it ends at 3. PesiStratiQualsiasi starts its layers from this number.
    if (trovate == 0) ++w.PrimoStratoConci;
  }
}

// Heights of every model line on the slices' mid lines; 0 where no segment holds the mid line.
void QuoteStratiMezzerie(ModelloAnalisi& m, StatoLavoro& s) {
  for (int k = 1; k <= m.NumeroStrati; ++k) {
    // Comes before the segment loop, which reads the slopes and intercepts of this same line.
    PendenzeLineeStrati(m, k);
    const int nv = std::min<int>(Leggi(m.NumeroVerticiLineeStrati, k), m.LineeStratiX.Righe());
    for (int i = 1; i <= s.NumeroConci; ++i) {
      const float xm = s.XMezzeriaConci[static_cast<std::size_t>(i)];
      float quota = 0.0f;
      // The loop does not stop at the first match: where a line folds over itself, the last
      // segment holding the mid line gives the height. With slope 0.5 and intercept 2, a mid line
      // at x = 10 gets 7.
      for (int j = 1; j < nv; ++j) {
        const float xa = m.LineeStratiX(j, k), xb = m.LineeStratiX(j + 1, k);
        // A vertical segment has no slope to evaluate. Its neighbours include their end points, so
        // they still cover this x.
        if (xa == xb) continue;
        // Ordering the two ends lets a line be drawn from right to left as well.
        if (std::min(xa, xb) <= xm && xm <= std::max(xa, xb))
          quota = static_cast<float>(static_cast<double>(m.PendenzaLineeStrati(j, k)) * xm +
                                     m.IntercettaLineeStrati(j, k));
      }
      s.QuoteStratiConci(i, k) = quota;
    }
  }
}

// Fills the pore pressures at the slice bases. With type "F" two versions are kept: PressioniFalda
// as the routine gave them, and PressioneNeutraConci with zeros wherever the base is in no active
// polygon.
void AcquaConci(LavoroQualsiasi& w) {
  ModelloAnalisi& m = w.Modello;
  StatoLavoro& s = w.Stato;
  // Cleared before any return, so that a surface without water, or with piezometric lines, does
  // not inherit the pressures of the previous one.
  std::fill(w.PressioniFalda.begin(), w.PressioniFalda.end(), 0.0f);
  if (m.LineeAcquaModello.size() < 2) return;
  if (m.TipoAcquaModello == "F") {
    ApplicaFaldaConci(m, s);
    const std::size_t ultimo = std::min(w.PressioniFalda.size(), s.PressioneNeutraConci.size());
    // This copy must precede the loop below, which zeroes some of the slice pressures. The DEM is
    // given the copy.
    std::copy_n(s.PressioneNeutraConci.begin(), ultimo, w.PressioniFalda.begin());
    for (int i = 1; i <= s.NumeroConci; ++i) {
      const std::size_t a = static_cast<std::size_t>(i);
      const int c = geometria_motore::PoligonoContenente(m.PoligoniModello, s.XMezzeriaConci[a],
                                                         s.YBaseMezzeriaConci[a]);
      // An index below 1 means no polygon holds the base point; the test comes first so that the
      // vector is not read with it.
      if (c < 1 || m.PoligoniModello[static_cast<std::size_t>(c)].Attivo == 0)
        s.PressioneNeutraConci[a] = 0.0f;
    }
  } else if (m.TipoAcquaModello == "P") {
    PressioniPiezometriche(m, s);
  }
}

// A wall whose centroid stands between entry and exit rides on the slice holding it.
void MuriConci(const ModelloAnalisi& m, StatoLavoro& s) {
  const float ingresso = s.XIntersezioniProfilo[1];
  const float uscita = s.XIntersezioniProfilo[2];
  for (std::size_t k = 1; k < m.MuriModello.size(); ++k) {
    const RecordMuroModello& muro = m.MuriModello[k];
    const float x = muro.XBaricentro;
    if (!(ingresso <= x && x < uscita)) continue;
    for (int i = 1; i <= s.NumeroConci; ++i) {
      const std::size_t a = static_cast<std::size_t>(i);
      // The interval is closed on the left and open on the right, so a wall on a shared side goes
      // to one slice only. With sides at 4, 5 and 6, a wall at x = 5 rides on slice 2.
      if (s.XLatiConci[a - 1] <= x && x < s.XLatiConci[a]) {
        s.ForzaMuriConci[a] = muro.SpintaMuro;
        s.PesoMuriConci[a] = muro.Peso;
        break;
      }
    }
  }
}

// Puts external actions on slices that already have their sides and base heights. The anchors go
// through three steps in a fixed order, forces, components, assignment, and are skipped when the
// vector holds only element 0, as are the piles.
void CarichiOpere(LavoroQualsiasi& w) {
  ModelloAnalisi& m = w.Modello;
  StatoLavoro& s = w.Stato;
  const int nsup = VerticiSuperficie(m);
  AssegnaCarichiConcentrati(m, s);
  AssegnaCarichiDistribuiti(m, s);
  if (m.TirantiModello.size() > 1) {
    CalcolaForzeTiranti(m, m.SuperficieModelloX, m.SuperficieModelloY, nsup, s);
    ComponentiTiranti(m, s);
    AssegnaTiranti(m, w.Spazio, s);
  }
  CalcolaForzeRinforzi(m, nsup, m.SuperficieModelloX, m.SuperficieModelloY, s);
  if (m.PaliModello.size() > 1) ResistenzaPali(m, s);
}

EsitoMetodo NessunRisultato() { return EsitoMetodo{}; }

}  // namespace

std::string TestoSuperficieSottoBedrock() {
  return TestoLingua(kTestoSuperficieSottoBedrock,
                     "La superficie scende sotto il bedrock: non è analizzata.");
}

std::string TestoSuperficieFuoriStrati() {
  return TestoLingua(
      kTestoSuperficieFuoriStrati,
      "La base di un concio della superficie è fuori da ogni strato: controllare i contorni degli "
      "strati.");
}

std::string TestoNonTaglia() {
  return TestoLingua(794, "La superficie non interseca il profilo del terreno in due punti");
}

// The order of the steps matters: the model gives the sizes, the sizes the arrays, the profile
// crossings the slice sides, and the sides the mid lines at which layers, water and loads are
// read. An early return leaves the later arrays unfilled, so callers must check the status before
// weighing the slices or running a method.
int16_t PreparaSuperficieQualsiasi(Progetto& p, const ServiziQualsiasi& servizi,
                                   const std::vector<RecordVertice>& superficie,
                                   LavoroQualsiasi& w) {
  ModelloAnalisi& m = w.Modello;
  StatoLavoro& s = w.Stato;
  if (!PreparaModello(p, superficie, servizi.Fattori, servizi.Sezione, w.SvasoRapido, m))
    return kQualsiasiModelloNonCostruito;
  Dimensiona(m, w);
  // Prepared ahead of the method parameters and the DEM input, since both are built from it.
  w.Sovrapressione = PreparaSovrapressione(p);
  w.Parametri = ParametriMetodoDaModello(m, p.DatiAccelerogramma.IncrementoPressioniNeutre,
                                         FunzioneSovrapressioneBase(w.Sovrapressione));
  // The DEM input is built only when the model's own method is the DEM. A caller that passes
  // kMetodoDEM to MetodoQualsiasi must have prepared the surface with that method set.
  if (m.MetodoCalcolo == kMetodoDEM)
    w.DEM = IngressoDEMDaModello(m, p, servizi.Fattori.Pressioni,
                                 FunzioneSovrapressioneBase(w.Sovrapressione));

  s.FsMinimoRicerca = 0.0f;
  p.ModelloSezione.AnalisiEseguita = 1;
  AzzeraConci(s);

  const int ns = m.NumeroStrati;
  const int nv = std::min<int>(m.VerticiProfilo, static_cast<int>(m.ProfiloModelloX.size()) - 1);
  if (ns >= 1 && ns < static_cast<int>(m.NumeroVerticiLineeStrati.size())) {
    // The last model line is overwritten with the ground profile, so the crossings on line ns are
    // the candidates for entry and exit. This has to happen before IntersezioniLinee.
    m.NumeroVerticiLineeStrati[static_cast<std::size_t>(ns)] =
        static_cast<int16_t>(std::max(nv, 0));
    for (int j = 1; j <= nv; ++j) {
      m.LineeStratiX(j, ns) = m.ProfiloModelloX[static_cast<std::size_t>(j)];
      m.LineeStratiY(j, ns) = m.ProfiloModelloY[static_cast<std::size_t>(j)];
    }
  }
  IntersezioniLinee(w);

  // Entry and exit: the first and the last crossing with the profile, in profile order.
  const int trovate = ns >= 1 ? w.IntersezioniLinea[static_cast<std::size_t>(ns)] : 0;
  if (trovate < 1) return kQualsiasiNonTaglia;
  const int nsup = VerticiSuperficie(m);
  {
    const int nvp = LineaModello(m, ns, w.LineaX, w.LineaY);
    IntersezioniPolilinee(w.LineaX, w.LineaY, nvp, m.SuperficieModelloX, m.SuperficieModelloY, nsup,
                          w.IncrociX, w.IncrociY);
  }
  const float xe = w.IncrociX[1], ye = w.IncrociY[1];
  const float xu = w.IncrociX.back(), yu = w.IncrociY.back();
  // A single crossing is both first and last, so it ends here too. Past this test the slice width
  // computed below cannot come out of two equal x.
  if (xe == xu) return kQualsiasiNonTaglia;
  s.XIntersezioniProfilo[1] = xe;
  s.XIntersezioniProfilo[2] = xu;
  s.YIntersezioniProfilo[1] = ye;
  s.YIntersezioniProfilo[2] = yu;

  const int n = s.NumeroConci;
  const std::size_t nn = static_cast<std::size_t>(n);
  s.XLatiConci[0] = xe;
  s.YSuperficieLatiConci[0] = ye;
  s.YProfiloLatiConci[0] = ye - kScartoLatiEstremi;
  // Equal widths across the whole mass: entry at x = 10, exit at x = 30 and 20 slices give b = 1.
  const float b = (xu - xe) / static_cast<float>(n);
  s.LarghezzaConcio = b;
  for (std::size_t j = 1; j <= nn; ++j) s.XLatiConci[j] = s.XLatiConci[j - 1] + b;
  // Sampled by x only: where several segments span the same x the last one gives the height.
  QuotaPolilineaConci(n, m.SuperficieModelloX, m.SuperficieModelloY, s.XLatiConci,
                      s.YSuperficieLatiConci);
  QuotaPolilineaConci(n, m.ProfiloModelloX, m.ProfiloModelloY, s.XLatiConci, s.YProfiloLatiConci);
  // The last side is reached by adding b repeatedly, so rounding may leave it slightly off the
  // exit. Its height is therefore set from the crossing itself and not from the sampling.
  s.YSuperficieLatiConci[nn] = yu;
  s.YProfiloLatiConci[nn] = yu - kScartoLatiEstremi;

  for (std::size_t i = 1; i <= nn; ++i) {
    // The rise of the base from left to right, so alfa is positive where the base climbs towards
    // larger x. With b = 1 and d = 1, alfa is 0.785 rad and the base length 1.414.
    const float d = s.YSuperficieLatiConci[i] - s.YSuperficieLatiConci[i - 1];
    const double alfa = std::atan(static_cast<double>(d) / b);
    s.LarghezzaConci[i] = b;
    s.AlfaConci[i] = static_cast<float>(alfa);
    s.LunghezzaBaseConci[i] = static_cast<float>(b / std::cos(alfa));
    s.XMezzeriaConci[i] = s.XLatiConci[i - 1] + b / 2.0f;
    s.YBaseMezzeriaConci[i] = s.YSuperficieLatiConci[i - 1] + d / 2.0f;
    s.YBaseMezzeriaConciCopia[i] = s.YBaseMezzeriaConci[i];
  }
  QuotaPolilineaConci(n, m.ProfiloModelloX, m.ProfiloModelloY, s.XMezzeriaConci,
                      s.YProfiloMezzeriaConci);

  // Needs the mid lines computed above; AcquaConci also needs the base heights, to find the
  // polygon holding each base.
  QuoteStratiMezzerie(m, s);
  AcquaConci(w);
  MuriConci(m, s);
  CarichiOpere(w);
  return kQualsiasiAnalizzata;
}

// Weighs each slice as a column of layers. The lines are taken from the lowest up: those not above
// the base are passed over, the first one above it gives its height over the base, and each later
// one its height over the line before. With base 2, lines at 1, 5 and 8, width 1 and unit weights
// 18 and 20 for the last two, the soil weighs 3 × 18 + 3 × 20 = 114.
void PesiResistenzeQualsiasi(LavoroQualsiasi& w) {
  const ModelloAnalisi& m = w.Modello;
  StatoLavoro& s = w.Stato;
  for (int i = 1; i <= s.NumeroConci; ++i) {
    const std::size_t a = static_cast<std::size_t>(i);
    const double base = s.YBaseMezzeriaConci[a];
    const double b = s.LarghezzaConci[a];
    double peso = 0.0;
    bool primo = true;
    for (int k = 1; k <= m.NumeroStrati; ++k) {
      const double tetto = s.QuoteStratiConci(i, k);
      const double gamma = Leggi(m.PesoUnitaStrati, k);
      if (primo) {
        if (!(tetto > base)) continue;
        peso += (tetto - base) * b * gamma;
        primo = false;
      } else {
        // A line below the one under it (or absent at this x) takes weight away.
        peso += (tetto - s.QuoteStratiConci(i, k - 1)) * b * gamma;
      }
    }
    s.PesoConci[a] = static_cast<float>(peso + s.PesoAcquaConci[a]);
    // Copied before AggiungiCarichiPesoConci runs, so at this point it holds soil and water
    // without the loads.
    s.PesoConciSisma[a] = s.PesoConci[a];
  }
  AggiungiCarichiPesoConci(m, s, std::max<int>(static_cast<int>(m.TirantiModello.size()) - 1, 0));
  ParametriBaseConci(m, s);
  CarichiOrizzontaliConci(m, s);
}

// Takes its starting layer from PrimoStratoConci, so the preparation must have run on this same
// surface. The layer table is cleared first because the storage is reused.
void PesiStratiQualsiasi(LavoroQualsiasi& w) {
  const ModelloAnalisi& m = w.Modello;
  StatoLavoro& s = w.Stato;
  const int primo = w.PrimoStratoConci;
  s.PesoStratiConci.Azzera();
  PesiPrimoStrato(m, s, primo);
  PesiStratiSuperiori(m, s, primo);
  SommaPesoStratiConci(m, s, primo);
  AggiungiCarichiPesoConci(m, s, std::max<int>(static_cast<int>(m.TirantiModello.size()) - 1, 0));
  CarichiOrizzontaliConci(m, s);
}

// Runs on slices already prepared and weighed, and picks the routine by number. The methods other
// than the DEM are handed to NelVersoDiScivolamento as callables; the DEM is called directly and
// its outcome translated into an EsitoMetodo.
EsitoMetodo MetodoQualsiasi(int metodo, float kh, float kv, Progetto& p,
                            const ServiziQualsiasi& servizi, int16_t numeroSuperficie,
                            LavoroQualsiasi& w) {
  const ParametriMetodo& par = w.Parametri;
  StatoLavoro& s = w.Stato;
  UsciteConci& u = w.Uscite;
  const auto nelVerso = [&](auto&& m) { return NelVersoDiScivolamento(s, u, m); };
  switch (metodo) {
    case kMetodoJanbu:
      return nelVerso(
          [&] { return MetodoJanbu(par, kh, kv, s, u, p.ModelloSezione.FattoreCorrezioneJanbu); });
    case kMetodoBell:
      return nelVerso([&] { return MetodoBell(par, kh, kv, s, u); });
    case kMetodoDEM: {
      w.DEM.MostraMessaggi = !w.Silenzioso;
      const EsitoDEM d = AnalisiDEM(w.DEM, s, w.PressioniFalda, numeroSuperficie, w.BlocchiDEM, u,
                                    p.RisultatiDEM, s.FsMinimoRicerca, servizi.OsservatoreBlocchi);
      // The DEM returns its own result type. Without a result the factor becomes
      // kFsNessunRisultato and the cause DatiDegeneri, so callers can treat it like the other
      // methods.
      EsitoMetodo e;
      e.HaRisultato = d.HaRisultato;
      e.FS = d.HaRisultato ? d.Fs : kFsNessunRisultato;
      e.Causa = d.HaRisultato ? CausaNessunRisultato::Nessuna : CausaNessunRisultato::DatiDegeneri;
      e.Passate = d.Passate;
      return e;
    }
    case kMetodoSarma:
      return nelVerso([&] { return MetodoSarma(par, kh, s, u); });
    case kMetodoSpencer:
      // Spencer is the Morgenstern-Price method with a constant interslice function, so both share
      // one routine: 0 is passed here, the model's choice in the next case.
      return nelVerso([&] { return MetodoSpencerMP(par, kh, kv, 0, s, u); });
    case kMetodoMorgensternPrice:
      return nelVerso(
          [&] { return MetodoSpencerMP(par, kh, kv, w.Modello.FunzioneInterconcioMP, s, u); });
    case kMetodoZengLiang:
      return nelVerso([&] {
        return MetodoZengLiang(w.Modello.PaliModello, kForzaBaseZengLiangQualsiasi, kh, s, u);
      });
    default:
      return NessunRisultato();
  }
}

// Runs the whole chain for one surface: preparation, bedrock test, weights, strata test, method,
// judgement. Each failed test returns its own status before the next stage, leaving fs untouched.
int16_t AnalisiSuperficieQualsiasi(Progetto& p, const ServiziQualsiasi& servizi, float kh, float kv,
                                   const std::vector<RecordVertice>& superficie, int16_t numero,
                                   float& fs, LavoroQualsiasi& w, Avvisi avvisi) {
  const bool silenzioso = avvisi == Avvisi::Taciuti;
  w.Silenzioso = silenzioso;
  // The judgement of the previous surface is dropped first, since w is reused and the early
  // returns below would otherwise leave it standing.
  w.ConciNonAmmissibili.clear();
  w.Fessura = {};
  int16_t stato = PreparaSuperficieQualsiasi(p, servizi, superficie, w);
  if (stato == kQualsiasiNonTaglia && !silenzioso)
    MostraMessaggio(TestoNonTaglia() + "...." + std::to_string(numero), kNomeApplicazione,
                    TipoMessaggio::Informazione);
  if (stato != kQualsiasiAnalizzata) return stato;
  // The soil ends at the bedrock: a surface through it has no strength to count on there.
  if (SuperficieSottoBedrock(w)) stato = kQualsiasiSottoBedrock;
  // Weights and strength are computed only for a surface that stays above the bedrock. The strata
  // test has to follow them, as it reads the slice state they leave.
  if (stato == kQualsiasiAnalizzata) {
    PesiResistenzeQualsiasi(w);
    // A base in no layer polygon is a fault of the strata, not a soil without strength.
    if (BasiFuoriStrati(w.Stato)) stato = kQualsiasiFuoriStrati;
  }
  if (stato != kQualsiasiAnalizzata) {
    if (!silenzioso)
      MostraMessaggio((stato == kQualsiasiSottoBedrock ? TestoSuperficieSottoBedrock()
                                                       : TestoSuperficieFuoriStrati()) +
                          "...." + std::to_string(numero),
                      kNomeApplicazione, TipoMessaggio::Informazione);
    return stato;
  }
  const int metodo = p.ModelloSezione.MetodoCalcolo;
  const EsitoMetodo e = MetodoQualsiasi(metodo, kh, kv, p, servizi, numero, w);
  w.Stato.FsMinimoRicerca = e.HaRisultato ? e.FS : kFsNessunRisultato;
  fs = w.Stato.FsMinimoRicerca;
  // Only a found solution is judged. Without one, both the list of slices and the crack stay empty
  // as cleared at the start.
  if (e.HaRisultato) {
    GiudizioSoluzione g = GiudicaSoluzione(metodo, w.Stato, w.Uscite);
    w.ConciNonAmmissibili = std::move(g.NonAmmissibili);
    w.Fessura = g.Fessura;
  }
  // The crack is announced only when no slice is inadmissible, so at most one of this message and
  // the next appears.
  if (!silenzioso && w.ConciNonAmmissibili.empty() && w.Fessura.Presente())
    MostraMessaggio(TestoFessuraTrazione(w.Fessura, servizi.Fattori.Lunghezze), kNomeApplicazione,
                    TipoMessaggio::Informazione);
  if (!silenzioso && !w.ConciNonAmmissibili.empty()) {
    std::string conci;
    for (int i : w.ConciNonAmmissibili) conci += (conci.empty() ? "" : ", ") + std::to_string(i);
    MostraMessaggio(
        TestoLingua(kTestoSoluzioneNonAmmissibile,
                    "Soluzione non ammissibile (forza normale negativa alla base o trazione "
                    "tra i conci) nei conci:") +
            " " + conci,
        kNomeApplicazione, TipoMessaggio::Avviso);
  }
  // This status covers a method without a result and an inadmissible solution as well. Callers
  // must look at fs and at w.ConciNonAmmissibili to tell them apart.
  return kQualsiasiAnalizzata;
}

// Works in two passes: the first walks the sides from the crest to find a tension crack, the
// second tests each slice's base and inner side, sparing the sides in the crack. All limits scale
// with the total weight: for 1000 they are 10 for a pull, 0.1 for tension in a crack and 100 for
// the crack's mass.
GiudizioSoluzione GiudicaSoluzione(int metodo, const StatoLavoro& s, const UsciteConci& u) {
  // Shares of the total weight: what a base may pull and a side may carry in tension, what
  // counts as tension in a crack, and the most a crack may hold of the mass.
  constexpr double kTolleranzaMassa = 0.01;
  constexpr double kTrazioneFessura = 1e-4;
  constexpr double kMassaFessura = 0.1;
  GiudizioSoluzione g;
  if (metodo == kMetodoDEM || metodo == kMetodoZengLiang) return g;
  // The count is held to the shortest array read below, each having an unused element 0.
  const int n = std::min<int>({s.NumeroConci, static_cast<int>(s.PesoConci.size()) - 1,
                               static_cast<int>(u.ForzaNormaleBase.size()) - 1});
  if (n < 1) return g;
  double totale = 0.0;
  // Absolute values, so that a slice of negative weight cannot cancel others and shrink the
  // limits.
  for (int i = 1; i <= n; ++i) totale += std::fabs(s.PesoConci[static_cast<std::size_t>(i)]);
  const double limite = kTolleranzaMassa * totale;
  // Only these two methods have their interslice forces judged, and only when the array reaches
  // index n.
  const bool interconcio = (metodo == kMetodoSpencer || metodo == kMetodoMorgensternPrice) &&
                           static_cast<int>(u.ForzaNormaleInterconcio.size()) > n;

  // The crack: sides 1..n-1 from the crest end inwards, while they pull and the slices they
  // bound weigh little.
  const bool crestaADestra = s.YIntersezioniProfilo[2] > s.YIntersezioniProfilo[1];
  int primoLato = 0, ultimoLato = -1;  // the crack's sides, when primoLato <= ultimoLato
  if (interconcio && n >= 2) {
    const double trazione = kTrazioneFessura * totale;
    double massa = 0.0;
    for (int k = 1; k <= n - 1; ++k) {
      // Side k lies between slices k and k + 1. For n = 10 and the crest at the right, the walk
      // visits sides 9, 8, 7 and adds the weights of slices 10, 9, 8.
      const int lato = crestaADestra ? n - k : k;
      // The slice between this side and the crest.
      massa += std::fabs(s.PesoConci[static_cast<std::size_t>(crestaADestra ? lato + 1 : lato)]);
      // The slice's weight is already in massa, so the side that brings the crack over its share
      // is left out. The walk stops at the first failing side: tension further in is not part of
      // the crack.
      if (!(u.ForzaNormaleInterconcio[static_cast<std::size_t>(lato)] < -trazione) ||
          massa > kMassaFessura * totale)
        break;
      // From the right the last side stays fixed and the first moves down; from the left the first
      // stays at 1 and the last moves up.
      if (crestaADestra) {
        primoLato = lato;
        if (ultimoLato < 0) ultimoLato = lato;
      } else {
        if (k == 1) primoLato = lato;
        ultimoLato = lato;
      }
    }
    if (ultimoLato >= primoLato && primoLato > 0) {
      // The innermost side gives the depth. With n = 10, the crest at the right and sides 8 and 9
      // pulling, the crack is slices 9 to 10 and its depth is the ground height less the surface
      // height at side 8, never below 0.
      const int interno = crestaADestra ? primoLato : ultimoLato;
      g.Fessura.Primo = crestaADestra ? primoLato + 1 : 1;
      g.Fessura.Ultimo = crestaADestra ? n : ultimoLato;
      g.Fessura.Profondita = std::max(
          0.0f, Leggi(s.YProfiloLatiConci, interno) - Leggi(s.YSuperficieLatiConci, interno));
    }
  }
  for (int i = 1; i <= n; ++i) {
    const std::size_t a = static_cast<std::size_t>(i);
    bool fuori = u.ForzaNormaleBase[a] < -limite;
    const bool nellaFessura = primoLato > 0 && primoLato <= i && i <= ultimoLato;
    // Slice n has no neighbour after it, so its outer side is not tested. The crack excuses only
    // the side: a base pulling beyond the limit still counts, even inside it.
    if (interconcio && i < n && !nellaFessura)
      fuori = fuori || u.ForzaNormaleInterconcio[a] < -limite;
    if (fuori) g.NonAmmissibili.push_back(i);
  }
  return g;
}

// The depth is internal and the factor converts display to internal, so it is divided: a depth of
// 3 with factor 2 prints as 1.50. A factor of 0 leaves the depth unconverted instead of dividing
// by it.
std::string TestoFessuraTrazione(const FessuraTrazione& f, float fattoreLunghezze) {
  if (!f.Presente()) return {};
  const float d = fattoreLunghezze != 0.0f ? f.Profondita / fattoreLunghezze : f.Profondita;
  char profondita[32];
  std::snprintf(profondita, sizeof profondita, "%.2f", static_cast<double>(d));
  return TestoLingua(kTestoFessuraTrazione, "Fessura di trazione in cresta nei conci") + " " +
         std::to_string(f.Primo) + "-" + std::to_string(f.Ultimo) + ", " +
         TestoLingua(kTestoProfonditaFessura, "profondità") + " " + profondita;
}

// Valid only after a successful preparation, which writes the entry and exit x read here. They
// bound the test, so parts of the drawn surface outside the sliding mass do not count.
bool SuperficieSottoBedrock(const LavoroQualsiasi& w) {
  const ModelloAnalisi& m = w.Modello;
  return PolilineaSottoBedrock(m.SuperficieModelloX, m.SuperficieModelloY, VerticiSuperficie(m),
                               w.Stato.XIntersezioniProfilo[1], w.Stato.XIntersezioniProfilo[2],
                               m.QuotaBedrockModello);
}

}  // namespace vardo
