#include "engine/ricerca_cerchi.h"

#include <algorithm>
#include <cmath>
#include <limits>
#ifdef __linux__
#include <sys/mman.h>
#endif
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

#include "engine/conci_comuni.h"
#include "engine/fili_ricerca.h"
#include "engine/forze_conci.h"
#include "engine/superfici.h"
#include "engine/termini_concio.h"
#include "model/costanti.h"
#include "model/lingua.h"
#include "model/passi_falliti.h"
#include "model/porta_utente.h"

namespace vardo {

namespace {

constexpr float kDifferenzaRaggiMinima = 0.0001f;  // below it a centre has one radius
constexpr float kDistanzaPuntoSerie = 2.0f;        // type 9 entry this far from the point
constexpr int16_t kPassoAngoloPredefinito = 10;
constexpr int16_t kAngoloMassimoPredefinito = 35;
constexpr float kPassiZone = 20.0f;
constexpr float kPassoZoneMinimo = 0.25f;
// Share of a radius step by which the last radius may overshoot through rounding.
constexpr float kTolleranzaUltimoRaggio = 1e-3f;
constexpr float kRaggioIniziale = 320000.0f;

void PreparaContornoImportato(const Progetto& p, float fl, SessioneRicerca& r) {
  r.ContornoImportato.clear();
  r.ContornoRichiesto = ModoConStrutturaImportata(p.ModoProgetto);
  if (!r.ContornoRichiesto) return;
  auto aggiungi = [&](const std::vector<float>& xs, const std::vector<float>& ys) {
    const long u = std::min(UBound(xs), UBound(ys));
    for (long i = 1; i <= u; ++i)
      r.ContornoImportato.push_back({static_cast<double>(xs[static_cast<std::size_t>(i)]) * fl,
                                     static_cast<double>(ys[static_cast<std::size_t>(i)]) * fl});
  };
  aggiungi(p.OperaImportataX, p.OperaImportataY);
  aggiungi(p.PoligonoImportatoX, p.PoligonoImportatoY);
  // A model imported without any outline has nothing to clear: its circles are searched as
  // in any other mode.
  r.ContornoRichiesto = !r.ContornoImportato.empty();
}

void PreparaNormeProfilo(SessioneRicerca& r) {
  const std::vector<float>& m = r.Spazio.PendenzeProfilo;
  r.NormeProfilo.assign(m.size(), 0.0);
  for (std::size_t i = 1; i < m.size(); ++i)
    r.NormeProfilo[i] = 1.0 / std::sqrt(1.0 + static_cast<double>(m[i]) * m[i]);
}

// Everything a run sizes and computes once, after the model is built.
void PreparaCorsa(Progetto& p, SessioneRicerca& r, int numeroConci) {
  ModelloAnalisi& m = r.Modello;
  StatoLavoro& s = r.Stato;
  if (numeroConci < 1) numeroConci = m.NumeroConci;
  s.Dimensiona(
      numeroConci, m.NumeroStrati, static_cast<int>(UBound(m.CarichiConcentratiModello)),
      static_cast<int>(UBound(m.CarichiDistribuitiModello)),
      static_cast<int>(std::max(UBound(m.TirantiModello), UBound(p.Opere.TirantiSezione))));
  s.MagliaModelloXMin = m.MagliaModelloXMin;
  s.MagliaModelloXMax = m.MagliaModelloXMax;
  s.MagliaModelloYMin = m.MagliaModelloYMin;
  s.MagliaModelloYMax = m.MagliaModelloYMax;
  r.Uscite.Dimensiona(s.NumeroConci);
  r.Opzioni.AmmettiStessoTratto = p.ModelloSezione.OpzioniVincolo.AmmettiStessoTratto != 0;
  r.Opzioni.TralasciaNonLetti = true;
  const int16_t incremento = p.DatiAccelerogramma.IncrementoPressioniNeutre;
  FunzioneSovrapressione sovrapressione;
  if (incremento > 0) {
    r.Sovrapressione = PreparaSovrapressione(p);
    sovrapressione = FunzioneSovrapressioneBase(r.Sovrapressione);
  }
  r.Parametri = ParametriMetodoDaModello(m, incremento, std::move(sovrapressione));
  PreparaConciCerchio(m, s, r.Spazio);
  PreparaPercorsoSnello(m, r.Spazio, r.Parametri, s, r.MetodoSostitutivo != nullptr, r.Snello);
  if (!r.ViaSnella) r.Snello.Attivo = false;
  r.Snello.Metodi.ForzaBaseZengLiang = r.ForzaBaseZengLiang;
  PreparaNormeProfilo(r);
  PreparaContornoImportato(p, r.Fattori.Lunghezze, r);
  r.SuperficieInAnalisi = RecordSuperficie{};
}

OrigineSuperficie Origine(const SessioneRicerca& r) {
  return OrigineSuperficie{r.Stato, r.Uscite, r.Fattori, true};
}

float Dividi(float v, float f) { return f != 0.0f ? v / f : v; }

// Where the centres of one call store their surfaces.
struct Registrazione {
  RaccoltaSuperfici& Raccolta;
  const std::string& Etichetta;
};

// One centre of a search, in the order of the one-thread walk. Rc is the given radius of the
// types that carry one (3, 4, 8); Maglia names the grid node the centre writes, if any.
struct CentroRicerca {
  float Xc = 0.0f, Yc = 0.0f, Rc = 0.0f;
  bool ConRaggio = false;
  Matrice2D<RecordNodoMaglia>* Maglia = nullptr;
  long J = 0, I = 0;
};

// A trial circle as the observer is shown it, kept by a search thread until the merge reaches
// its centre: its scalars and, from Inizio in the figure buffer, the sides' x, arc and ground
// heights (NumeroConci + 1 values each).
struct CerchioVisto {
  float Xc, Yc, Rc, Fs;
  float XIngresso, YIngresso, XUscita, YUscita;
  int NumeroConci;
  std::size_t Inizio;
};

// What the analysis of one centre leaves for the merge.
struct EsitoCentro {
  float FsCorrente = kFsCentroNonValido;
  float RaggioMinimo = 0.0f, RaggioMassimo = 0.0f;
  float XcMigliore = 0.0f, YcMigliore = 0.0f, RcMigliore = 0.0f;
  float RcFinale = 0.0f;  // the radius the loop ended on, when it ran (RaggiProvati)
  bool RaggiProvati = false;
  bool Migliorato = false;
  RecordSuperficie Superficie;  // the centre's best circle, when Migliorato
  // The smallest factor of the centre and its last circle with it (infinite when none).
  float FsMinimo = 0.0f, XcMinimo = 0.0f, YcMinimo = 0.0f, RcMinimo = 0.0f;
  long Analizzati = 0, SenzaRisultato = 0;
  long SottoBedrock = 0, FuoriStrati = 0;  // circles not analysed, by cause
  std::vector<CerchioVisto> Cerchi;        // only when a thread keeps them for the observer
  std::vector<float> Figure;

  void Azzera() {
    FsCorrente = kFsCentroNonValido;
    RaggioMinimo = RaggioMassimo = 0.0f;
    Migliorato = RaggiProvati = false;
    FsMinimo = std::numeric_limits<float>::infinity();
    Analizzati = SenzaRisultato = 0;
    SottoBedrock = FuoriStrati = 0;
    Cerchi.clear();
    Figure.clear();
  }
};

// The slice rows of a centre's record are written once its circles are done, into memory that
// the search has not touched for thousands of centres: waiting there for its lines cost some
// 7 % of a run of 50 slices. The memory is taken before the circles and asked for a few lines
// before each circle, so that the circles' work hides most of the wait.
class AnticipoRecord {
 public:
  AnticipoRecord(RecordSuperficie& r, int conci) {
    const std::size_t righe = static_cast<std::size_t>(std::max(conci, 0)) + 1;
    if (r.Conci.capacity() < righe) r.Conci.reserve(righe);
    inizio_ = reinterpret_cast<const char*>(r.Conci.data());
    totale_ = righe * sizeof(RecordConcio);
    // The next centre's record is most often split off the free memory just after this one,
    // and the allocator then waits on the cold line where the rest of that memory begins, a
    // record further on: asked for now, it is in by then. A wrong guess costs three lines.
    const char* dopo = inizio_ + 2 * r.Conci.capacity() * sizeof(RecordConcio);
    for (std::size_t k = 0; k < 3; ++k) __builtin_prefetch(dopo + k * kLinea, 1, 3);
  }
  void Passo() {
    const std::size_t fino = std::min(totale_, fatto_ + kLineePerPasso * kLinea);
    for (; fatto_ < fino; fatto_ += kLinea) __builtin_prefetch(inizio_ + fatto_, 1, 3);
  }

 private:
  static constexpr std::size_t kLinea = 64, kLineePerPasso = 16;
  const char* inizio_ = nullptr;
  std::size_t totale_ = 0, fatto_ = 0;
};

void ConservaCerchio(EsitoCentro& e, const StatoLavoro& s, float fs) {
  const int n = std::max(s.NumeroConci, 0);
  const std::size_t lati = static_cast<std::size_t>(n) + 1;
  e.Cerchi.push_back({s.XcCorrente, s.YcCorrente, s.RcCorrente, fs, s.XIntersezioniProfilo[1],
                      s.YIntersezioniProfilo[1], s.XIntersezioniProfilo[2],
                      s.YIntersezioniProfilo[2], n, e.Figure.size()});
  for (const std::vector<float>* v : {&s.XLatiConci, &s.YSuperficieLatiConci, &s.YProfiloLatiConci})
    for (std::size_t i = 0; i < lati; ++i) e.Figure.push_back(i < v->size() ? (*v)[i] : 0.0f);
}

// Shows a kept circle to the observer through a state that holds what a circle shows.
void MostraCerchio(OsservatoreRicerca& o, StatoLavoro& vista, const EsitoCentro& e,
                   const CerchioVisto& c, float fl) {
  vista.XcCorrente = c.Xc;
  vista.YcCorrente = c.Yc;
  vista.RcCorrente = c.Rc;
  vista.NumeroConci = c.NumeroConci;
  vista.XIntersezioniProfilo[1] = c.XIngresso;
  vista.YIntersezioniProfilo[1] = c.YIngresso;
  vista.XIntersezioniProfilo[2] = c.XUscita;
  vista.YIntersezioniProfilo[2] = c.YUscita;
  const auto lati = static_cast<std::ptrdiff_t>(c.NumeroConci) + 1;
  const auto primo = e.Figure.begin() + static_cast<std::ptrdiff_t>(c.Inizio);
  vista.XLatiConci.assign(primo, primo + lati);
  vista.YSuperficieLatiConci.assign(primo + lati, primo + 2 * lati);
  vista.YProfiloLatiConci.assign(primo + 2 * lati, primo + 3 * lati);
  o.CerchioProva(vista, c.Fs, fl);
}

EsitoMetodo MetodoDelModello(const Progetto& p, SessioneRicerca& r, float kh, float kv);

// Every trial radius at the centre (XcCorrente, YcCorrente) of w's working state. Reads the
// project and writes only w and e, so that search threads may run it side by side. With
// conserva the trial circles are kept in e for the merge; otherwise w's observer sees each one.
void AnalizzaCentro(const Progetto& p, SessioneRicerca& w, float kh, float kv, int modo,
                    float xPunto, float yPunto, EsitoCentro& e, bool conserva) {
  ModelloAnalisi& m = w.Modello;
  StatoLavoro& s = w.Stato;
  const float xc = s.XcCorrente, yc = s.YcCorrente;
  e.Azzera();

  s.DimensionaTiranti(
      static_cast<int>(std::max(UBound(m.TirantiModello), UBound(p.Opere.TirantiSezione))));
  s.MuriAttraversati.resize(1);
  std::fill(s.ForzaOpereConci.begin(), s.ForzaOpereConci.end(), 0.0f);

  s.RaggioMinimo = RaggioMinimoCentro(w, xc, yc);
  s.RaggioMassimo = RaggioMassimoCentro(w, xc, yc);
  e.RaggioMinimo = s.RaggioMinimo;
  e.RaggioMassimo = s.RaggioMassimo;
  if (s.RaggioMassimo <= s.RaggioMinimo) {
    s.FsCorrente = e.FsCorrente = kFsCentroNonValido;
    return;
  }
  const float dR = (s.RaggioMassimo - s.RaggioMinimo) / static_cast<float>(s.NumeroRaggiAnalisi);
  s.FsCorrente = kFsNonTrovato;

  float primo = 0.0f, ultimo = 0.0f, passo = 0.0f;
  switch (modo) {
    case kRicercaMaglia:
      primo = s.RaggioMinimo + dR;
      ultimo =
          s.RaggioMassimo - s.RaggioMinimo < kDifferenzaRaggiMinima ? primo : s.RaggioMassimo - dR;
      passo = dR;
      break;
    case kRicercaPunto:
    case kRicercaSeriePunti:
      primo = static_cast<float>(RaggioPerPunto(xc, yc, xPunto, yPunto));
      if (primo < s.RaggioMinimo) primo = 0.0f;
      ultimo = passo = primo;
      break;
    case kRicercaTangente: {
      const float fl = w.Fattori.Lunghezze;
      const auto& retta = p.ModelloSezione.VincoliRicerca.RettaVincolo;
      primo = RaggioTangenteRetta(retta[1].X * fl, retta[1].Y * fl, retta[2].X * fl,
                                  retta[2].Y * fl, xc, yc);
      ultimo = passo = primo;
      break;
    }
    default:  // 2 (one given radius), 3, 4, 8
      primo = ultimo = passo = s.RcCorrente;
      break;
  }
  if (primo == 0.0f || ultimo == 0.0f || !(passo > 0.0f)) {
    s.FsCorrente = e.FsCorrente = kFsCentroNonValido;
    return;
  }
  const float limite = ultimo + passo * kTolleranzaUltimoRaggio;
  const float fl = w.Fattori.Lunghezze;
  bool completaSnello = false;  // the centre's best so far took the lean way
  AnticipoRecord anticipo(e.Superficie, m.NumeroConci);
  for (s.RcCorrente = primo; s.RcCorrente <= limite; s.RcCorrente += passo) {
    anticipo.Passo();
    AzzeraIngressoUscita(s);
    if (!ConciCerchio(m, w.Spazio, w.Opzioni, s)) continue;
    const bool arcoLibero = modo == kRicercaSeriePunti &&
                            std::fabs(s.XIntersezioniProfilo[1] - xPunto) > kDistanzaPuntoSerie;
    if (!CerchioAccettabile(s, m.LarghezzaMinimaAnalisi, arcoLibero)) continue;
    // The soil ends at the bedrock: an arc through it has no strength to count on there. The
    // grid's radius cap keeps its circles above; the constrained types are held here.
    if (CerchioSottoBedrock(s, m.QuotaBedrockModello)) {
      ++w.CerchiSottoBedrock;
      ++e.SottoBedrock;
      continue;
    }
    EsitoMetodo esito;
    const bool snello =
        w.Snello.Attivo && FattoreSnello(m, w.Spazio, w.Parametri, kh, kv, s, w.Snello, esito);
    if (!snello) {
      AzzeraAssemblaggio(s);
      std::fill(s.ForzaOpereConci.begin(), s.ForzaOpereConci.end(), 0.0f);
      AssemblaConciCerchio(m, w.Spazio, s);
      // A base in no layer polygon is a fault of the strata, not a soil without strength.
      if (BasiFuoriStrati(s)) {
        ++w.CerchiFuoriStrati;
        ++e.FuoriStrati;
        continue;
      }
      esito =
          w.MetodoSostitutivo != nullptr
              ? w.MetodoSostitutivo(s, w.DatiMetodoSostitutivo)
              : NelVersoDiScivolamento(s, w.Uscite, [&] { return MetodoDelModello(p, w, kh, kv); });
    }
    const float F = esito.FS;
    ++w.CerchiAnalizzati;
    ++e.Analizzati;
    if (conserva)
      ConservaCerchio(e, s, F);
    else if (w.Osservatore != nullptr)
      w.Osservatore->CerchioProva(s, F, fl);
    // A circle without a factor is shown but never becomes the centre's best or the minimum.
    if (!esito.HaRisultato || !std::isfinite(F) || !(F > 0.0f)) {
      ++w.CerchiSenzaRisultato;
      ++e.SenzaRisultato;
      continue;
    }
    if (F < s.FsCorrente) {
      s.FsCorrente = F;
      s.XcMigliore = xc;
      s.YcMigliore = yc;
      s.RcMigliore = s.RcCorrente;
      // Most circles are bettered by the next radius: the record of the surface, in display
      // units, is built once the centre is done, and so is what the lean way leaves out.
      if (snello) ConservaSnello(w.Snello, s);
      CopiaPerSuperficie(s, w.Uscite, w.StatoMigliore, w.UsciteMigliori, snello);
      completaSnello = snello;
      e.Migliorato = true;
    }
    // The run's minimum is the last circle with the smallest factor: a centre keeps its own,
    // which the merge weighs against the minimum so far with the same tie rule.
    if (F <= e.FsMinimo) {
      e.FsMinimo = F;
      e.XcMinimo = xc;
      e.YcMinimo = yc;
      e.RcMinimo = s.RcCorrente;
    }
  }
  e.RcFinale = s.RcCorrente;
  e.RaggiProvati = true;
  if (completaSnello) CompletaSnello(m, w.Parametri, w.StatoMigliore, w.UsciteMigliori, w.Snello);
  if (e.Migliorato)
    RiempiSuperficie(OrigineSuperficie{w.StatoMigliore, w.UsciteMigliori, w.Fattori, true}, 0,
                     e.Superficie);
  if (s.FsCorrente == kFsNonTrovato) s.FsCorrente = kFsCentroNonValido;
  e.FsCorrente = s.FsCorrente;
  e.XcMigliore = s.XcMigliore;
  e.YcMigliore = s.YcMigliore;
  e.RcMigliore = s.RcMigliore;
}

void PreparaCentro(StatoLavoro& s, const CentroRicerca& c) {
  s.XcCorrente = c.Xc;
  s.YcCorrente = c.Yc;
  if (c.ConRaggio) s.RcCorrente = c.Rc;
}

// Brings the outcome of one centre into the session and the project, as its own analysis on
// the session's state would have left them. daFilo: the centre was analysed by a search thread,
// whose circles the observer is now shown and counted.
void UnisciCentro(Progetto& p, SessioneRicerca& r, const CentroRicerca& c, EsitoCentro& e,
                  bool daFilo) {
  StatoLavoro& s = r.Stato;
  if (daFilo) {
    PreparaCentro(s, c);
    if (r.Osservatore != nullptr) {
      StatoLavoro& vista = r.StatoMigliore;
      for (const CerchioVisto& visto : e.Cerchi) {
        ++r.CerchiAnalizzati;
        MostraCerchio(*r.Osservatore, vista, e, visto, r.Fattori.Lunghezze);
      }
    } else {
      r.CerchiAnalizzati += e.Analizzati;
    }
    r.CerchiSenzaRisultato += e.SenzaRisultato;
    r.CerchiSottoBedrock += e.SottoBedrock;
    r.CerchiFuoriStrati += e.FuoriStrati;
    s.RaggioMinimo = e.RaggioMinimo;
    s.RaggioMassimo = e.RaggioMassimo;
    s.FsCorrente = e.FsCorrente;
    if (e.RaggiProvati) s.RcCorrente = e.RcFinale;
    if (e.Migliorato) {
      s.XcMigliore = e.XcMigliore;
      s.YcMigliore = e.YcMigliore;
      s.RcMigliore = e.RcMigliore;
    }
  }
  if (e.Analizzati > 0) {
    p.ModelloSezione.AnalisiEseguita = 1;
    float& janbu = p.ModelloSezione.FattoreCorrezioneJanbu;
    if (r.MetodoSostitutivo == nullptr && r.Modello.MetodoCalcolo == kMetodoJanbu && !(janbu > 0))
      janbu = 1;
  }
  if (e.FsMinimo <= s.FsMinimoRicerca) {
    s.FsMinimoRicerca = e.FsMinimo;
    s.XcMinimo = e.XcMinimo;
    s.YcMinimo = e.YcMinimo;
    s.RcMinimo = e.RcMinimo;
  }
  if (e.Migliorato) std::swap(r.SuperficieInAnalisi, e.Superficie);
}

// Offers the best surface of the centre just merged to the list and, for a grid node, writes
// the node: every node keeps its result, even when the list has no place left for its surface.
void RegistraCentro(SessioneRicerca& r, Registrazione& reg, const CentroRicerca& c) {
  const StatoLavoro& s = r.Stato;
  if (!(s.FsCorrente >= 0.0f && s.RaggioMinimo < s.RaggioMassimo)) return;
  RecordNodoMaglia* nodo = c.Maglia != nullptr ? c.Maglia->Elemento(c.J, c.I) : nullptr;
  // The record is read no more: the next centre's takes its place, and a surface recomputed
  // on its own fills it anew.
  const long indice = reg.Raccolta.Offri(std::move(r.SuperficieInAnalisi), reg.Etichetta, nodo);
  if (nodo == nullptr) return;
  const float fl = r.Fattori.Lunghezze;
  nodo->Valido = 1;
  nodo->Xc = Dividi(s.XcMigliore, fl);
  nodo->Yc = Dividi(s.YcMigliore, fl);
  nodo->R = Dividi(s.RcMigliore, fl);
  nodo->Fs = s.FsCorrente;
  nodo->IndiceSuperficie = static_cast<int16_t>(indice);
}

// The first search of a process finds the heap's pages not yet mapped: faulted in one at a time
// as the records fill them, they cost a search on one thread a third of its time. The thread
// that will fill them first grows its heap by what its records will take, about (the blocks
// taken and given back at once, so that the heap keeps them, see HeapAmpio), and a thread of its
// own maps those pages while the circles are analysed, ahead of the records. A later search of
// the same thread finds them mapped and starts nothing. The mapping leaves the pages' contents
// alone, so it may run beside the allocations that take them.
class MappaturaAnticipata {
 public:
  explicit MappaturaAnticipata(std::size_t byte) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    thread_local std::size_t preparati = 0;
    constexpr std::size_t kMassimo = 192u << 20;  // within what the heap keeps
    byte = std::min(byte, kMassimo);
    if (byte < (1u << 20) || byte <= preparati) return;
    // Blocks below the mmap threshold, so that they come from the heap and go back to it.
    constexpr std::size_t kBlocco = 24u << 20, kPagina = 4096;
    std::vector<void*> blocchi;
    try {
      for (std::size_t fatto = 0; fatto < byte; fatto += kBlocco) {
        const std::size_t b = std::min(kBlocco, byte - fatto);
        void* p = std::malloc(b);
        if (p == nullptr) break;
        blocchi.push_back(p);
        const auto inizio = (reinterpret_cast<std::uintptr_t>(p) + kPagina - 1) & ~(kPagina - 1);
        const auto fine = (reinterpret_cast<std::uintptr_t>(p) + b) & ~(kPagina - 1);
        if (fine > inizio) tratti_.push_back({inizio, fine - inizio});
      }
    } catch (...) {
      RegistraPassoFallito("MappaturaAnticipata: blocchi");
      tratti_.clear();
    }
    for (void* p : blocchi) std::free(p);
    preparati = byte;
    if (tratti_.empty()) return;
    try {
      filo_ = std::thread([this] {
        for (const auto& [inizio, lunghezza] : tratti_)
          madvise(reinterpret_cast<void*>(inizio), lunghezza, MADV_POPULATE_WRITE);
      });
    } catch (...) {
      // Without the thread the records fault their pages in as before.
      RegistraPassoFallito("MappaturaAnticipata: filo");
    }
#else
    (void)byte;
#endif
  }
  MappaturaAnticipata(const MappaturaAnticipata&) = delete;
  MappaturaAnticipata& operator=(const MappaturaAnticipata&) = delete;
  ~MappaturaAnticipata() {
    if (filo_.joinable()) filo_.join();
  }

 private:
  std::vector<std::pair<std::uintptr_t, std::size_t>> tratti_;
  std::thread filo_;
};

// What the record of one centre's best circle takes, about: its slice rows and the rest.
std::size_t ByteRecordCentro(const SessioneRicerca& r) {
  const std::size_t righe = static_cast<std::size_t>(std::max<int>(r.Modello.NumeroConci, 0)) + 1;
  return righe * sizeof(RecordConcio) + sizeof(RecordSuperficie) + 512;
}

unsigned FiliRicerca(const SessioneRicerca& r, std::size_t centri) {
  // A replacement method is a caller's function that may keep state of its own: one thread.
  if (r.MetodoSostitutivo != nullptr || centri < 2) return 1;
  // Asked once: the count is read from the system's files, some 40 µs each time, all of it in
  // the serial part of a search on many threads.
  static const unsigned macchina = std::max(1u, std::thread::hardware_concurrency());
  const unsigned chiesti = r.Fili > 0 ? static_cast<unsigned>(r.Fili) : macchina;
  // The calling thread is one of them: it merges the centres and, while the next is not in,
  // analyses centres too. A search thread on every core besides would keep one of them, or the
  // merge, off its core, and the centre it held would stall the merge and then all the others.
  return static_cast<unsigned>(std::min<std::size_t>(std::min(chiesti, macchina), centri));
}

// The centres of one call as the jobs of the search threads: each thread analyses its centres
// on a copy of the session, and the merge brings them into the session and the project.
class CentriInOrdine final : public LavoriInOrdine<EsitoCentro, SessioneRicerca> {
 public:
  CentriInOrdine(Progetto& p, SessioneRicerca& r, float kh, float kv, int modo, float xPunto,
                 float yPunto, const std::vector<CentroRicerca>& centri, Registrazione& reg,
                 unsigned fili)
      : p_(p),
        r_(r),
        kh_(kh),
        kv_(kv),
        modo_(modo),
        xPunto_(xPunto),
        yPunto_(yPunto),
        centri_(centri),
        reg_(reg),
        conserva_(r.Osservatore != nullptr),
        guasti_(fili > 1 ? fili : 0, 0) {
    if (fili <= 1) return;
    // What each thread copies for itself: the merge changes the session as it goes. Only the
    // merge shows circles to the observer.
    modello_ = std::make_unique<SessioneRicerca>(r);
    modello_->Osservatore = nullptr;
  }
  // The faults recorded by the threads' copies, into the session.
  void RiportaGuastiFili() {
    for (uint32_t g : guasti_) r_.Stato.GuastiRegistrati |= g;
  }

 private:
  void Solo(std::size_t k, EsitoCentro& e) override {
    PreparaCentro(r_.Stato, centri_[k]);
    AnalizzaCentro(p_, r_, kh_, kv_, modo_, xPunto_, yPunto_, e, false);
  }
  std::unique_ptr<SessioneRicerca> NuovaCopia() override {
    return std::make_unique<SessioneRicerca>(*modello_);
  }
  void Lavora(SessioneRicerca& w, std::size_t k, EsitoCentro& e) override {
    PreparaCentro(w.Stato, centri_[k]);
    AnalizzaCentro(p_, w, kh_, kv_, modo_, xPunto_, yPunto_, e, conserva_);
  }
  void Unisci(std::size_t k, EsitoCentro& e, bool daCopia) override {
    UnisciCentro(p_, r_, centri_[k], e, daCopia);
    RegistraCentro(r_, reg_, centri_[k]);
  }
  void Chiudi(unsigned filo, SessioneRicerca& w) override {
    guasti_[filo] = w.Stato.GuastiRegistrati;
  }

  Progetto& p_;
  SessioneRicerca& r_;
  const float kh_, kv_;
  const int modo_;
  const float xPunto_, yPunto_;
  const std::vector<CentroRicerca>& centri_;
  Registrazione& reg_;
  const bool conserva_;
  std::unique_ptr<SessioneRicerca> modello_;
  std::vector<uint32_t> guasti_;  // per thread, the calling one last
};

// Analyses the centres and merges them in their order, on the threads FiliRicerca gives; the
// outcome is the one-thread outcome whatever the number of threads.
void AnalizzaCentri(Progetto& p, SessioneRicerca& r, float kh, float kv, int modo, float xPunto,
                    float yPunto, const std::vector<CentroRicerca>& centri, Registrazione& reg) {
  const unsigned fili = FiliRicerca(r, centri.size());
  HeapAmpio();
  // On many threads each fills its own heap, and a mapping thread beside each cost more than
  // the faults it spared.
  std::optional<MappaturaAnticipata> mappa;
  if (fili <= 1) mappa.emplace(centri.size() * ByteRecordCentro(r));
  CentriInOrdine lavori(p, r, kh, kv, modo, xPunto, yPunto, centri, reg, fili);
  lavori.Esegui(centri.size(), fili);
  lavori.RiportaGuastiFili();
}

// The centres of the grid walk: row by row from the bottom, each main node followed by the
// staggered node half a step up and to the right, when there is one.
void CentriMaglia(Progetto& p, const StatoLavoro& s, float x0, float y0, long colonne, long righe,
                  std::vector<CentroRicerca>& centri) {
  const float dx = s.PassoMagliaX, dy = s.PassoMagliaY;
  // Room for every centre at once: grown centre by centre, a large grid's list moved at every
  // doubling before any search thread could start.
  if (colonne >= 0 && righe >= 0)
    centri.reserve(centri.size() +
                   static_cast<std::size_t>((colonne + 1) * (righe + 1) + colonne * righe));
  for (long i = 0; i <= righe; ++i) {
    const float y = y0 + static_cast<float>(i) * dy;
    float x = x0;
    for (long j = 0; j <= colonne; ++j) {
      centri.push_back({x, y, 0.0f, false, &p.MagliaCentri, j, i});
      if (i < righe && j < colonne)
        centri.push_back(
            {x + dx / 2.0f, y + dy / 2.0f, 0.0f, false, &p.MagliaCentriSfalsata, j, i});
      x += dx;
    }
  }
}

// The listed circles from the 1-based position primo on.
void CentriLista(const SessioneRicerca& r, std::size_t primo, std::vector<CentroRicerca>& centri) {
  for (std::size_t c = primo; c < r.ListaXc.size(); ++c)
    centri.push_back({r.ListaXc[c], r.ListaYc[c], r.ListaR[c], true, nullptr, 0, 0});
}

void SvuotaListe(SessioneRicerca& r) {
  r.ListaXc.assign(1, 0.0f);
  r.ListaYc.assign(1, 0.0f);
  r.ListaR.assign(1, 0.0f);
}

// The circles of the zones: for each step along both zones, the two-point circles through the
// two points reached. The circles do not depend on the factors found, so they are all laid out
// first.
void CerchiZone(Progetto& p, SessioneRicerca& r) {
  const auto& z = r.Modello.VincoliRicercaModello.ZoneVincolo;
  const float x1 = z[1].X, y1 = z[1].Y, x2 = z[2].X, y2 = z[2].Y;
  const float x3 = z[3].X, y3 = z[3].Y, x4 = z[4].X, y4 = z[4].Y;
  float passo = (x2 - x1) / kPassiZone;
  if (!(passo > 0.0f) || passo < kPassoZoneMinimo) passo = kPassoZoneMinimo;
  float xa = x1, xb = x3;
  for (;;) {
    xa += passo;
    xb += passo;
    float ya = y1, yb = y3;
    if (x2 - x1 > 0.0f && x4 - x3 > 0.0f) {
      ya = y1 + (xa - x1) * (y2 - y1) / (x2 - x1);
      yb = y3 + (xb - x3) * (y4 - y3) / (x4 - x3);
    }
    CerchiDuePunti(p, xa, ya, xb, yb, r.ListaXc, r.ListaYc, r.ListaR);
    if (xa >= x2 || xb >= x4) break;
  }
}

}  // namespace

void PassoMaglia(float xMax, float xMin, float yMax, float yMin, int colonne, int righe, float& dx,
                 float& dy) {
  if (colonne > 0 && righe > 0) {
    dx = (xMax - xMin) / static_cast<float>(colonne);
    dy = (yMax - yMin) / static_cast<float>(righe);
  }
}

float RaggioMinimoCentro(const SessioneRicerca& r, float xc, float yc) {
  if (r.ContornoRichiesto) {
    double d = -kRaggioIniziale;
    for (const PuntoModello& v : r.ContornoImportato)
      d = std::max(d, RaggioPerPunto(xc, yc, v.x, v.y));
    // A radius below 0 would let every circle through.
    return static_cast<float>(std::max(d, 0.0));
  }
  double d = kRaggioIniziale;
  const std::vector<float>& m = r.Spazio.PendenzeProfilo;
  const std::vector<float>& q = r.Spazio.IntercetteProfilo;
  const std::size_t segmenti = std::min({m.size(), q.size(), r.NormeProfilo.size()});
  for (std::size_t i = 1; i < segmenti && static_cast<int>(i) < r.Spazio.VerticiProfilo; ++i)
    d = std::min(d, std::fabs(static_cast<double>(m[i]) * xc - yc + q[i]) * r.NormeProfilo[i]);
  return static_cast<float>(d);
}

float RaggioMassimoCentro(const SessioneRicerca& r, float xc, float yc) {
  const ModelloAnalisi& m = r.Modello;
  const int nv = r.Spazio.VerticiProfilo;
  if (nv < 1) return 0.0f;
  const std::size_t ultimo = static_cast<std::size_t>(nv);
  double d = std::min(RaggioPerPunto(xc, yc, m.ProfiloModelloX[1], m.ProfiloModelloY[1]),
                      RaggioPerPunto(xc, yc, m.ProfiloModelloX[ultimo], m.ProfiloModelloY[ultimo]));
  d = std::min(d, static_cast<double>(yc) - m.QuotaBedrockModello);
  if (UBound(m.LineaLimiteRaggi) >= 3)
    for (std::size_t v = 1; v < m.LineaLimiteRaggi.size(); ++v)
      d = std::min(d, RaggioPerPunto(xc, yc, m.LineaLimiteRaggi[v].x, m.LineaLimiteRaggi[v].y));
  return static_cast<float>(d);
}

double RaggioPerPunto(double xc, double yc, double x, double y) {
  return std::hypot(x - xc, y - yc);
}

float RaggioTangenteRetta(float x1, float y1, float x2, float y2, float xc, float yc) {
  const double dx = static_cast<double>(x2) - x1, dy = static_cast<double>(y2) - y1;
  const double l = std::hypot(dx, dy);
  if (l == 0.0) return 0.0f;
  return static_cast<float>(
      std::fabs(dy * xc - dx * yc + static_cast<double>(x2) * y1 - static_cast<double>(y2) * x1) /
      l);
}

bool CerchioTrePunti(float x1, float y1, float x2, float y2, float x3, float y3, float& r,
                     float& xc, float& yc) {
  // x² + y² + D x + E y + F = 0 through the three points, by Cramer's rule.
  const double a[3][3] = {{x1, y1, 1.0}, {x2, y2, 1.0}, {x3, y3, 1.0}};
  const double b[3] = {-(static_cast<double>(x1) * x1 + static_cast<double>(y1) * y1),
                       -(static_cast<double>(x2) * x2 + static_cast<double>(y2) * y2),
                       -(static_cast<double>(x3) * x3 + static_cast<double>(y3) * y3)};
  auto det = [](const double m[3][3]) {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  };
  const double d = det(a);
  if (d == 0.0) return false;
  double sol[3];
  for (int c = 0; c < 3; ++c) {
    double t[3][3];
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) t[i][j] = j == c ? b[i] : a[i][j];
    sol[c] = det(t) / d;
  }
  const double D = sol[0], E = sol[1], F = sol[2];
  const double r2 = D * D + E * E - 4.0 * F;
  if (!(r2 > 0.0)) return false;
  xc = static_cast<float>(-D / 2.0);
  yc = static_cast<float>(-E / 2.0);
  r = static_cast<float>(std::sqrt(r2) / 2.0);
  return true;
}

void CerchiDuePunti(Progetto& p, float x1, float y1, float x2, float y2,
                    std::vector<float>& listaXc, std::vector<float>& listaYc,
                    std::vector<float>& listaR) {
  OpzioniVincolo& o = p.ModelloSezione.OpzioniVincolo;
  // A negative step would never reach the largest angle.
  if (o.PassoAngoloVincolo <= 0) o.PassoAngoloVincolo = kPassoAngoloPredefinito;
  if (o.AngoloMassimoVincolo == 0) o.AngoloMassimoVincolo = kAngoloMassimoPredefinito;
  if (listaXc.empty()) listaXc.assign(1, 0.0f);
  if (listaYc.empty()) listaYc.assign(1, 0.0f);
  if (listaR.empty()) listaR.assign(1, 0.0f);
  const float passo =
      static_cast<float>(o.PassoAngoloVincolo) / kGradiPerRadianteArrotondatoSingolo;
  const float massimo =
      static_cast<float>(o.AngoloMassimoVincolo) / kGradiPerRadianteArrotondatoSingolo;
  const double dx = static_cast<double>(x1) - x2, dy = static_cast<double>(y1) - y2;
  for (float theta = passo; theta <= massimo; theta += passo) {
    // The centre lies on the normal to the tangent at the first point, (sin θ, cos θ), at the
    // distance t that makes it as far from the second point: t = -|d|² / (2 n·d).
    const double nx = std::sin(static_cast<double>(theta)),
                 ny = std::cos(static_cast<double>(theta));
    const double nd = nx * dx + ny * dy;
    if (nd == 0.0) continue;
    const double t = -(dx * dx + dy * dy) / (2.0 * nd);
    listaXc.push_back(static_cast<float>(x1 + t * nx));
    listaYc.push_back(static_cast<float>(y1 + t * ny));
    listaR.push_back(static_cast<float>(std::fabs(t)));
  }
}

void AzzeraMaglie(Progetto& p) {
  for (auto* maglia : {&p.MagliaCentri, &p.MagliaCentriSfalsata})
    for (RecordNodoMaglia& n : maglia->Dati()) n.Valido = 0;
}

namespace {

EsitoMetodo MetodoDelModello(const Progetto& p, SessioneRicerca& r, float kh, float kv) {
  StatoLavoro& s = r.Stato;
  UsciteConci& u = r.Uscite;
  const ParametriMetodo& pm = r.Parametri;
  switch (r.Modello.MetodoCalcolo) {
    case kMetodoFellenius:
      return MetodoFellenius(pm, kh, kv, s, u);
    case kMetodoBishop:
      return MetodoBishop(pm, kh, kv, s, u);
    // The method sets a factor below 0 to 1 on its first call: each thread on its own copy, the
    // merge in the project.
    case kMetodoJanbu:
      return MetodoJanbu(pm, kh, kv, s, u, r.Modello.FattoreCorrezioneJanbu);
    case kMetodoBell:
      return MetodoBell(pm, kh, kv, s, u);
    case kMetodoSarma:
      return MetodoSarma(pm, kh, s, u);
    case kMetodoSpencer:
      return MetodoSpencerMP(pm, kh, kv, 0, s, u);
    case kMetodoMorgensternPrice:
      return MetodoSpencerMP(pm, kh, kv, r.Modello.FunzioneInterconcioMP, s, u);
    case kMetodoZengLiang:
      return MetodoZengLiang(r.Modello.PaliModello, r.ForzaBaseZengLiang, kh, s, u);
    // The DEM works on free-form surfaces only: a circle gets no factor from it.
    default:
      return NessunRisultato(CausaNessunRisultato::DatiDegeneri);
  }
}

}  // namespace

EsitoMetodo EseguiMetodo(Progetto& p, SessioneRicerca& r, float kh, float kv) {
  if (r.MetodoSostitutivo != nullptr) return r.MetodoSostitutivo(r.Stato, r.DatiMetodoSostitutivo);
  return NelVersoDiScivolamento(r.Stato, r.Uscite, [&] { return MetodoDelModello(p, r, kh, kv); });
}

float AnalisiCentro(Progetto& p, SessioneRicerca& r, float kh, float kv, int modo, float xPunto,
                    float yPunto) {
  EsitoCentro e;
  AnalizzaCentro(p, r, kh, kv, modo, xPunto, yPunto, e, false);
  UnisciCentro(p, r, {}, e, false);
  return r.Stato.FsCorrente;
}

EsitoRicerca RicercaCerchi(Progetto& p, SessioneRicerca& r, float kh, float kv, float xPunto,
                           float yPunto, int numeroConci, const std::string& etichetta) {
  EsitoRicerca esito;
  if (!PreparaModello(p, {}, r.Fattori, r.Servizi, r.SvasoRapido, r.Modello)) return esito;
  const long analizzatiPrima = r.CerchiAnalizzati;
  const long sottoBedrockPrima = r.CerchiSottoBedrock, fuoriStratiPrima = r.CerchiFuoriStrati;
  PreparaCorsa(p, r, numeroConci);
  SvuotaListe(r);
  StatoLavoro& s = r.Stato;
  const RecordModelloSezione& ms = p.ModelloSezione;

  s.FsMinimoRicerca = kFsNonTrovato;
  esito.FsMinimo = s.FsMinimoRicerca;
  s.NumeroRaggiAnalisi = ms.NumeroRaggi > 1 ? ms.NumeroRaggi : 10;
  const DatiMaglia& g = ms.DatiMaglia;
  PassoMaglia(s.MagliaModelloXMax, s.MagliaModelloXMin, s.MagliaModelloYMax, s.MagliaModelloYMin,
              g.MagliaNumX, g.MagliaNumY, s.PassoMagliaX, s.PassoMagliaY);
  AzzeraMaglie(p);
  esito.Eseguita = true;
  RaccoltaSuperfici raccolta(p);
  Registrazione reg{raccolta, etichetta};

  const VincoliRicerca& v = r.Modello.VincoliRicercaModello;
  std::vector<CentroRicerca> centri;
  const int modo = ms.TipoRicerca;
  switch (ms.TipoRicerca) {
    case kRicercaMaglia:
    case kRicercaPunto:
    case kRicercaTangente:
    case kRicercaSeriePunti:
      CentriMaglia(p, s, s.MagliaModelloXMin, s.MagliaModelloYMin, g.MagliaNumX, g.MagliaNumY,
                   centri);
      break;
    case kRicercaTrePunti: {
      float rc = 0, xc = 0, yc = 0;
      if (!CerchioTrePunti(v.TrePuntiVincolo[1].X, v.TrePuntiVincolo[1].Y, v.TrePuntiVincolo[2].X,
                           v.TrePuntiVincolo[2].Y, v.TrePuntiVincolo[3].X, v.TrePuntiVincolo[3].Y,
                           rc, xc, yc)) {
        MostraMessaggio(
            TestoLingua(805, "I tre punti sono allineati: nessun cerchio li attraversa."), {},
            TipoMessaggio::Informazione);
        esito.Eseguita = false;
        return esito;
      }
      // The one circle is the single node of a grid of no steps.
      centri.push_back({xc, yc, rc, true, &p.MagliaCentri, 0, 0});
      break;
    }
    case kRicercaDuePunti:
      CerchiDuePunti(p, v.DuePuntiVincolo[1].X, v.DuePuntiVincolo[1].Y, v.DuePuntiVincolo[2].X,
                     v.DuePuntiVincolo[2].Y, r.ListaXc, r.ListaYc, r.ListaR);
      if (UBound(r.ListaXc) < 1) {
        esito.CerchiAnalizzati = 0;
        return esito;
      }
      CentriLista(r, 1, centri);
      break;
    case kRicercaZone:
      CerchiZone(p, r);
      CentriLista(r, 1, centri);
      break;
    default:
      break;
  }
  raccolta.Riserva(centri.size());
  AnalizzaCentri(p, r, kh, kv, modo, xPunto, yPunto, centri, reg);
  // The surfaces are merged into the list in one step, after every centre is analysed.
  raccolta.Concludi();
  esito.SuperficiAnalizzate = raccolta.Offerte();
  esito.SuperficiScartate = raccolta.Scartate();
  esito.CerchiAnalizzati = r.CerchiAnalizzati - analizzatiPrima;
  esito.CerchiSottoBedrock = r.CerchiSottoBedrock - sottoBedrockPrima;
  esito.CerchiFuoriStrati = r.CerchiFuoriStrati - fuoriStratiPrima;
  esito.FsMinimo = s.FsMinimoRicerca;
  RiportaGuasti(s);

  s.XcCorrente = s.XcMinimo;
  s.YcCorrente = s.YcMinimo;
  IndiceSuperficieCritica(p, &raccolta.Fattori());
  const RecordStatoSuperfici& st = p.StatoSuperfici;
  if (st.SuperficieCritica >= 1 && st.SuperficieCritica <= UBound(st.ElencoSuperfici)) {
    const RecordSuperficie& c = st.ElencoSuperfici[static_cast<std::size_t>(st.SuperficieCritica)];
    r.TestoRiepilogo = RiepilogoCerchio(c.Xc, c.Yc, c.R, c.Fs, 1);
    if (r.Osservatore != nullptr) r.Osservatore->Riepilogo(r.TestoRiepilogo);
  }
  return esito;
}

bool PreparaCerchioDato(Progetto& p, SessioneRicerca& r) {
  StatoLavoro& s = r.Stato;
  if (!PreparaModello(p, {}, r.Fattori, r.Servizi, r.SvasoRapido, r.Modello)) return false;
  PreparaCorsa(p, r, p.ModelloSezione.NumeroConci);
  if (s.NumeroRaggiAnalisi == 0) s.NumeroRaggiAnalisi = 10;
  const DatiMaglia& g = p.ModelloSezione.DatiMaglia;
  PassoMaglia(s.MagliaModelloXMax, s.MagliaModelloXMin, s.MagliaModelloYMax, s.MagliaModelloYMin,
              g.MagliaNumX, g.MagliaNumY, s.PassoMagliaX, s.PassoMagliaY);
  return true;
}

std::string TestoCerchioSottoBedrock() {
  return TestoLingua(kTestoCerchioSottoBedrock,
                     "Il cerchio indicato scende sotto il bedrock: non è analizzato, nessun "
                     "risultato memorizzato.");
}

bool RicalcolaSuperficie(Progetto& p, SessioneRicerca& r, int16_t& indice) {
  StatoLavoro& s = r.Stato;
  const float xc = s.XcCorrente, yc = s.YcCorrente, rc = s.RcCorrente;
  if (!PreparaCerchioDato(p, r)) return false;
  s.XcCorrente = xc;
  s.YcCorrente = yc;
  s.RcCorrente = rc;
  const float kh = r.Modello.CoefficienteSismicoKh, kv = r.Modello.CoefficienteSismicoKv;
  const long sottoBedrock = r.CerchiSottoBedrock;
  AnalisiCentro(p, r, kh, kv, kRicercaRaggioDato, 0.0f, 0.0f);
  RiportaGuasti(s);
  bool valido = s.FsCorrente != kFsCentroNonValido;
  if (valido && indice == 0 && UBound(p.StatoSuperfici.ElencoSuperfici) >= kMassimoSuperfici) {
    MostraMessaggio(
        TestoLingua(93506,
                    "L'elenco delle superfici è pieno: il cerchio ricalcolato non può esservi "
                    "aggiunto."),
        {}, TipoMessaggio::Informazione);
    s.XcCorrente = xc;
    s.YcCorrente = yc;
    s.RcCorrente = rc;
    return false;
  }
  if (valido)
    valido = MemorizzaSuperficie(kMemorizzaCopia, indice, indice == 0 ? kVero : kFalso, {},
                                 Origine(r), r.SuperficieInAnalisi, p);
  s.XcCorrente = xc;
  s.YcCorrente = yc;
  s.RcCorrente = rc;
  if (!valido) {
    MostraMessaggio(
        r.CerchiSottoBedrock > sottoBedrock
            ? TestoCerchioSottoBedrock()
            : TestoLingua(0,
                          "Il cerchio indicato non dà una superficie valida: nessun risultato "
                          "memorizzato."),
        {}, TipoMessaggio::Informazione);
    return false;
  }
  RecordStatoSuperfici& st = p.StatoSuperfici;
  st.SuperficieCorrente = indice;
  const RecordSuperficie& c = st.ElencoSuperfici[static_cast<std::size_t>(indice)];
  r.TestoRiepilogo = RiepilogoCerchio(c.Xc, c.Yc, c.R, c.Fs, 1);
  if (r.Osservatore != nullptr) r.Osservatore->Riepilogo(r.TestoRiepilogo);
  p.ModelloSezione.ModoVisualizzazioneSuperfici = kVisualizzaCorrente;
  return true;
}

}  // namespace vardo
