/*
 * Runs an analysis from the data check to the stored critical surface. EseguiAnalisi checks the
 * data, clears the previous results and passes control to RicercaCircolare or SuperficiDate
 * according to TipoSuperficie; both report through the same EsitoAnalisi. Engine calls can be
 * replaced through MotoreAnalisi, and the window is reached through the optional functions of
 * AgganciAnalisi and through messages. OsservatoreCadenzato takes every trial circle but passes
 * figures and text on only at a set pace, so a caller must end with Concludi to get what is still
 * waiting.
 */
#include "engine/analisi.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/superfici.h"
#include "model/array_util.h"
#include "model/controllo_dati.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "model/strati_asciutti.h"

namespace vardo {

namespace {

void Rifiuta(int id, const char* predefinito) {
  MostraMessaggio(TestoLingua(id, predefinito), TestoLingua(0, "Vardo"),
                  TipoMessaggio::Informazione);
}

// Hooks may be left unset, and calling an empty std::function throws.
void Chiama(const std::function<void()>& f) {
  if (f) f();
}

// The hourglass goes off on every way out of a search, an engine error included.
class ClessidraAccesa {
 public:
  // Without accendi the pointer stays null, which also silences the destructor, so the on and off
  // calls remain paired.
  ClessidraAccesa(const AgganciAnalisi& a, bool accendi) : a_(accendi ? &a : nullptr) {
    if (a_ != nullptr && a_->Clessidra) a_->Clessidra(true);
  }
  ~ClessidraAccesa() {
    if (a_ != nullptr && a_->Clessidra) a_->Clessidra(false);
  }
  // A copy would switch the hourglass off a second time, at its own end.
  ClessidraAccesa(const ClessidraAccesa&) = delete;
  ClessidraAccesa& operator=(const ClessidraAccesa&) = delete;

 private:
  // Points at the caller's hooks, which must outlive this object.
  const AgganciAnalisi* a_;
};

// The constraint check of the circular search types; false after its message was shown.
bool VincoliValidi(const RecordModelloSezione& ms) {
  const VincoliRicerca& v = ms.VincoliRicerca;
  switch (ms.TipoRicerca) {
    case kRicercaMaglia:
    case kRicercaDuePunti:
    case kRicercaSeriePunti:
      // These need no check here; a series without points is reported by RicercaCircolare once it
      // has looked through all of them.
      return true;
    case kRicercaPunto:
      // Only both coordinates at 0 mean no point was entered: a toe at elevation 0 is a point.
      if (v.PuntoVincoloX != 0.0f || v.PuntoVincoloY != 0.0f) return true;
      Rifiuta(kTestoPuntoVincolo, "Assegnare il punto di passaggio dei cerchi.");
      return false;
    case kRicercaTrePunti:
      if (TrePuntiDefinisconoCerchio(v.TrePuntiVincolo[1], v.TrePuntiVincolo[2],
                                     v.TrePuntiVincolo[3]))
        return true;
      break;
    case kRicercaTangente:
      // The second point must lie strictly to the right of the first, so a vertical line and one
      // entered from right to left are refused.
      if (v.RettaVincolo[2].X > v.RettaVincolo[1].X) return true;
      break;
    case kRicercaZone:
      // Each zone needs a width above zero: points 1 and 2 bound the first, points 3 and 4 the
      // second.
      if (v.ZoneVincolo[2].X > v.ZoneVincolo[1].X && v.ZoneVincolo[4].X > v.ZoneVincolo[3].X)
        return true;
      break;
    default:
      Rifiuta(kTestoRicercaNonPrevista, "Tipo di ricerca non disponibile.");
      return false;
  }
  // Reached by the break of the three-point, tangent and zone cases, which share this message.
  Rifiuta(kTestoVincoliNonValidi, "Vincoli della ricerca non validi.");
  return false;
}

constexpr const char* kCausaNessunFattore =
    "Il metodo non ha dato un fattore di sicurezza su nessuna delle superfici esaminate.";

// Everything of the run before goes, the critical surface and the contour lines too: a run that
// ends without results shows none of them.
void AzzeraRisultati(Progetto& p) {
  // The single blank record is the placeholder at index 0; surfaces are counted from 1, so this is
  // an empty list.
  p.StatoSuperfici.ElencoSuperfici.assign(1, RecordSuperficie{});
  p.StatoSuperfici.SuperficieCritica = 0;
  p.StatoSuperfici.SuperficieCorrente = 0;
  p.Isolinee = UscitaIsolinee{};
  const DatiMaglia& g = p.ModelloSezione.DatiMaglia;
  // Both grids take the present node counts, which may have changed since the last run.
  p.MagliaCentri.Redim(g.MagliaNumX, g.MagliaNumY);
  p.MagliaCentriSfalsata.Redim(g.MagliaNumX, g.MagliaNumY);
  p.ModelloSezione.AnalisiEseguita = 0;
}

bool HaSuperficieCritica(const Progetto& p) {
  // 0 means no critical surface; the upper bound keeps callers from indexing past the list.
  const auto c = p.StatoSuperfici.SuperficieCritica;
  return c >= 1 && c <= UBound(p.StatoSuperfici.ElencoSuperfici);
}

// Refuses bad constraints before anything is redrawn or searched, then makes one call of the
// search, or one for each point of the series. Eseguita is set only when a critical surface
// exists; each earlier return sets a Stato of its own.
void RicercaCircolare(Progetto& p, SessioneRicerca& r, const AgganciAnalisi& a,
                      const MotoreAnalisi& m, EsitoAnalisi& e) {
  RecordModelloSezione& ms = p.ModelloSezione;
  const int tipo = ms.TipoRicerca;
  if (!VincoliValidi(ms)) {
    e.Stato = StatoAnalisi::Rifiutata;
    return;
  }
  if (tipo == kRicercaMaglia) e.TornaSelezione = true;
  ms.AnalisiEseguita = 0;
  Chiama(a.Ridisegna);
  const bool clessidra = tipo == kRicercaMaglia || tipo == kRicercaPunto ||
                         tipo == kRicercaTangente || tipo == kRicercaSeriePunti;
  // The guard lasts until the function returns, so it also covers the closing messages.
  ClessidraAccesa guardia(a, clessidra);
  // Every search call goes through here, so that a series adds up into a single result. It returns
  // whether the search ran, not whether it found a surface.
  auto cerca = [&](float x, float y, const std::string& etichetta) {
    const float kh = ms.CoefficienteSismicoKh, kv = ms.CoefficienteSismicoKv;
    const EsitoRicerca esito = m.RicercaCerchi
                                   ? m.RicercaCerchi(p, r, kh, kv, x, y, ms.NumeroConci, etichetta)
                                   : RicercaCerchi(p, r, kh, kv, x, y, ms.NumeroConci, etichetta);
    // A call without a minimum leaves the earlier one in place.
    if (esito.FsMinimo) e.FsMinimo = *esito.FsMinimo;
    e.CerchiAnalizzati += esito.CerchiAnalizzati;
    e.SuperficiAnalizzate += esito.SuperficiAnalizzate;
    e.SuperficiScartate += esito.SuperficiScartate;
    e.SottoBedrock += esito.CerchiSottoBedrock;
    e.FuoriStrati += esito.CerchiFuoriStrati;
    return esito.Eseguita;
  };
  const float fl = r.Fattori.Lunghezze;
  bool eseguita = false, cercato = false;
  if (tipo == kRicercaSeriePunti) {
    // An empty series (the user's, beside generated ones) is passed over; only a run with no
    // point in any series is told so, once.
    for (std::size_t serie = 0; serie < p.SerieVincoli.size(); ++serie) {
      const auto& punti = p.SerieVincoli[serie].Punti;
      // Series count from 0 but their points from 1.
      for (std::size_t k = 1; k < punti.size(); ++k) {
        cercato = true;
        // The |= operator always evaluates its right side, so every point is searched even after
        // one has succeeded. The label joins both indices: point 3 of the second series is "1*3".
        eseguita |= cerca(punti[k].X * fl, punti[k].Y * fl,
                          std::to_string(serie) + "*" + std::to_string(k));
      }
    }
    if (!cercato)
      Rifiuta(kTestoSerieSenzaPunti,
              "E' stato scelto un calcolo vincolato su una serie di punti, ma non "
              "sono stati assegnati i vincoli.");
  } else {
    const bool punto = tipo == kRicercaPunto;
    cercato = true;
    // Only the single-point search passes coordinates, converted to internal lengths; the other
    // types make the same single call with 0, 0.
    eseguita = cerca(punto ? ms.VincoliRicerca.PuntoVincoloX * fl : 0.0f,
                     punto ? ms.VincoliRicerca.PuntoVincoloY * fl : 0.0f, "0");
  }
  if (tipo == kRicercaMaglia || tipo == kRicercaTangente) r.Stato.FsCorrente = e.FsMinimo;
  if (tipo == kRicercaDuePunti) Chiama(a.Ridisegna);
  // The user has already had the message above, so only the state is set.
  if (!cercato) {
    e.Stato = StatoAnalisi::Rifiutata;
    return;
  }
  if (!eseguita) {
    e.Stato = StatoAnalisi::ModelloNonCostruito;
    return;
  }
  const std::string nonAnalizzate = TestoProveNonAnalizzate(e.SottoBedrock, e.FuoriStrati);
  if (p.StatoSuperfici.SuperficieCritica == 0) {
    // Why: no circle met the ground twice within the model, the circles that did were not
    // analysed, or the method found no factor.
    std::string causa =
        e.CerchiAnalizzati == 0 && !nonAnalizzate.empty() ? nonAnalizzate
        : r.CerchiAnalizzati == 0
            ? TestoLingua(kTestoCausaNessunIncrocio,
                          "Nessun cerchio taglia il profilo del terreno in due punti.")
            : TestoLingua(kTestoCausaNessunFattore, kCausaNessunFattore) +
                  (nonAnalizzate.empty() ? std::string{} : "\n" + nonAnalizzate);
    MostraMessaggio(
        TestoLingua(91200,
                    "Nessuna superficie valida trovata: nessun cerchio ha dato un fattore di "
                    "sicurezza.") +
            " " + causa,
        {}, TipoMessaggio::Informazione);
    e.Stato = StatoAnalisi::NessunaSuperficie;
    return;
  }
  // Told once per run, after every call of the search.
  if (const std::string t = TestoSuperficiScartate(e, UBound(p.StatoSuperfici.ElencoSuperfici));
      !t.empty())
    MostraMessaggio(t, {}, TipoMessaggio::Informazione);
  // Refused trials are told after a successful run too, because the critical surface was then
  // chosen without them.
  if (!nonAnalizzate.empty()) MostraMessaggio(nonAnalizzate, {}, TipoMessaggio::Informazione);
  e.Stato = StatoAnalisi::Eseguita;
}

// Analyses each surface of SuperficiQualsiasi in turn and stores those that were not refused, then
// reports the critical one or the reason there is none. A refused surface does not stop the
// others.
void SuperficiDate(Progetto& p, SessioneRicerca& r, const AgganciAnalisi& a, const MotoreAnalisi& m,
                   EsitoAnalisi& e) {
  RecordModelloSezione& ms = p.ModelloSezione;
  p.StatoSuperfici.ElencoSuperfici.assign(1, RecordSuperficie{});
  // A surface this run cannot analyse must show no result rather than an earlier run's.
  p.RisultatiDEM.assign(1, RecordRisultatoDEM{});
  LavoroQualsiasi proprio;
  // With a work area from the caller, the data of the last surface analysed remain available after
  // the run; otherwise a local one is used and lost.
  LavoroQualsiasi& w = a.Lavoro != nullptr ? *a.Lavoro : proprio;
  w.SvasoRapido = r.SvasoRapido;
  ServiziQualsiasi servizi;
  servizi.Fattori = r.Fattori;
  servizi.Sezione = r.Servizi;
  bool memorizzata = false;
  int nonTaglia = 0;
  for (std::size_t i = 1; i < ms.SuperficiQualsiasi.size(); ++i) {
    const auto& vertici = ms.SuperficiQualsiasi[i].Vertici;
    // Passed by reference to the analysis, starting from the current factor; it goes back into the
    // state only when the surface is not refused.
    float fs = r.Stato.FsCorrente;
    const auto numero = static_cast<int16_t>(i);
    const int16_t esito =
        m.AnalisiSuperficieQualsiasi
            ? m.AnalisiSuperficieQualsiasi(p, servizi, ms.CoefficienteSismicoKh,
                                           ms.CoefficienteSismicoKv, vertici, numero, fs, w)
            : AnalisiSuperficieQualsiasi(p, servizi, ms.CoefficienteSismicoKh,
                                         ms.CoefficienteSismicoKv, vertici, numero, fs, w);
    // Counted before the refusals are sorted out, because the choice of the cause further down
    // compares the refusals with this total.
    ++e.CerchiAnalizzati;
    if (esito == kQualsiasiNonTaglia) ++nonTaglia;
    if (esito == kQualsiasiSottoBedrock) ++e.SottoBedrock;
    if (esito == kQualsiasiFuoriStrati) ++e.FuoriStrati;
    // These three outcomes carry no factor to keep. Any other outcome goes on to be stored.
    if (esito == kQualsiasiNonTaglia || esito == kQualsiasiSottoBedrock ||
        esito == kQualsiasiFuoriStrati)
      continue;
    r.Stato.FsCorrente = fs;
    // MemorizzaSuperficieQualsiasi builds its record from w.Stato, so the factor must be there as
    // well as in the session.
    w.Stato.FsCorrente = fs;
    if (m.MemorizzaQualsiasi)
      m.MemorizzaQualsiasi(p, w, r.Fattori);
    else
      MemorizzaSuperficieQualsiasi(p, w, r.Fattori);
    memorizzata = true;
  }
  // With nothing stored there is no factor to show: a 0 would read like a result.
  if (memorizzata && HaSuperficieCritica(p)) {
    char testo[48];
    const auto c = static_cast<std::size_t>(p.StatoSuperfici.SuperficieCritica);
    std::snprintf(testo, sizeof testo, " Fs=%.4f",
                  static_cast<double>(p.StatoSuperfici.ElencoSuperfici[c].Fs));
    if (a.Informazione) a.Informazione(testo);
    e.FsMinimo = p.StatoSuperfici.ElencoSuperfici[c].Fs;
    e.Stato = StatoAnalisi::Eseguita;
  } else {
    const long nonAnalizzate = e.SottoBedrock + e.FuoriStrati;
    // Of 5 surfaces, 5 that miss the ground give the first text; 2 that miss it and 3 refused give
    // the counts of the refused; 2 and 2 leave one that was analysed without a factor, so the last
    // text applies.
    const std::string causa =
        nonTaglia == static_cast<int>(e.CerchiAnalizzati)
            ? TestoLingua(kTestoCausaNessunIncrocioQualsiasi,
                          "Nessuna superficie taglia il profilo del terreno in due punti.")
        : nonTaglia + nonAnalizzate == e.CerchiAnalizzati
            ? TestoProveNonAnalizzate(e.SottoBedrock, e.FuoriStrati)
            : TestoLingua(kTestoCausaNessunFattore, kCausaNessunFattore);
    const std::string testo =
        TestoLingua(kTestoNessunaSuperficieValida, "Nessuna superficie valida.") + " " + causa;
    if (a.Informazione) a.Informazione(testo);
    // The command box shows one line: the whole reason goes into a message as well.
    MostraMessaggio(testo, {}, TipoMessaggio::Informazione);
    e.Stato = StatoAnalisi::NessunaSuperficie;
  }
  // Entries of surfaces the DEM could not analyse hold no block: an empty window says nothing.
  bool conBlocchi = false;
  for (std::size_t i = 1; i < p.RisultatiDEM.size(); ++i)
    conBlocchi |= UBound(p.RisultatiDEM[i].Conci) >= 1;
  // Both conditions are needed: blocks to show and the DEM as the chosen method.
  if (conBlocchi && ms.MetodoCalcolo == kMetodoDEM) Chiama(a.FinestraDEM);
  // The circular search gets its display mode from EseguiAnalisi; given surfaces get theirs here,
  // with a filter that lets all of them through.
  ms.ModoVisualizzazioneSuperfici = kVisualizzaFiltrate;
  SuperficiVisibili(p, kFiltroTutte, 0, 0, "");
}

}  // namespace

void MemorizzaSuperficieQualsiasi(Progetto& p, LavoroQualsiasi& w, const FattoriUnita& f) {
  // Holds the state and outputs of the surface just analysed, so this must run before w is used
  // for the next one.
  const OrigineSuperficie o{w.Stato, w.Uscite, f, false};
  RecordSuperficie inAnalisi;
  int16_t indice = 0;
  // Storing takes two calls: the first fills inAnalisi, the second copies it into the project.
  MemorizzaSuperficie(kMemorizzaRiempi, indice, kVero, "0", o, inAnalisi, p);
  // The index is a variable handed to both calls, so it is set back to 0 for the second.
  indice = 0;
  MemorizzaSuperficie(kMemorizzaCopia, indice, kVero, "0", o, inAnalisi, p);
  // Done after every store, so the critical index is up to date when SuperficiDate reads it after
  // its loop.
  IndiceSuperficieCritica(p);
}

// Empty when nothing was dropped, which the caller takes as no message. With 40000 analysed and
// 32767 kept, the text gives both numbers and then the reason.
std::string TestoSuperficiScartate(const EsitoAnalisi& e, long conservate) {
  if (e.SuperficiScartate <= 0) return {};
  return TestoLingua(kTestoSuperficiAnalizzate, "Superfici analizzate:") + " " +
         std::to_string(e.SuperficiAnalizzate) + ", " +
         TestoLingua(kTestoSuperficiConservate, "conservate:") + " " + std::to_string(conservate) +
         ". " +
         TestoLingua(kTestoElencoSuperficiPieno,
                     "L'elenco delle superfici ne contiene al massimo 32767: sono conservate "
                     "quelle con il fattore "
                     "di sicurezza più basso, compresa la superficie critica.");
}

// One line for each count above zero, with a break only between two lines. Two zero counts give an
// empty text, which RicercaCircolare reads as nothing to report.
std::string TestoProveNonAnalizzate(long sottoBedrock, long fuoriStrati) {
  std::string t;
  auto riga = [&t](long n, int id, const char* predefinito) {
    if (n <= 0) return;
    if (!t.empty()) t += "\n";
    t += TestoLingua(id, predefinito) + " " + std::to_string(n);
  };
  riga(sottoBedrock, kTestoProveSottoBedrock,
       "Superfici di prova che scendono sotto il bedrock, non analizzate:");
  riga(fuoriStrati, kTestoProveFuoriStrati,
       "Superfici di prova con la base di un concio fuori da ogni strato, non analizzate "
       "(controllare i "
       "contorni degli strati):");
  return t;
}

std::string TestoAvanzamentoRicerca(long analizzate) {
  return TestoLingua(kTestoSuperficiAnalizzate, "Superfici analizzate:") + " " +
         std::to_string(analizzate);
}

namespace {
std::string Secondi(double secondi, char separatoreDecimale) {
  // A negative duration, as from a clock that was set back, is shown as zero.
  std::string tempo = FormattaDecimali(std::max(secondi, 0.0), 1, false);
  std::replace(tempo.begin(), tempo.end(), '.', separatoreDecimale);
  return tempo + " s";
}
}  // namespace

std::string TestoFineAnalisi(long analizzate, double secondi, char separatoreDecimale) {
  return TestoLingua(kTestoAnalisiTerminata, "Analisi terminata:") + " " +
         std::to_string(analizzate) + " " +
         TestoLingua(kTestoProveAnalizzate, "superfici di prova analizzate in") + " " +
         Secondi(secondi, separatoreDecimale);
}

// Has no words to translate: 1500 surfaces in 12.3 seconds read "1500 - 12,3 s" with a comma as
// separator.
std::string TestoFineAnalisiBreve(long analizzate, double secondi, char separatoreDecimale) {
  return std::to_string(analizzate) + " - " + Secondi(secondi, separatoreDecimale);
}

bool TrePuntiDefinisconoCerchio(const Punto& a, const Punto& b, const Punto& c) {
  // Widened to double before subtracting, so the differences of large coordinates are not rounded
  // to float.
  const double ux = double(b.X) - a.X, uy = double(b.Y) - a.Y;
  const double vx = double(c.X) - a.X, vy = double(c.Y) - a.Y;
  // The cross product equals the product of the two side lengths and the sine of the angle at a,
  // so the test below limits that sine. Points (0,0), (1,1) and (3,3) give 0 and are refused;
  // (0,0), (1,0) and (2,1) give 1 against a scale of about 2.24 and pass.
  const double croce = ux * vy - uy * vx;
  const double scala = std::hypot(ux, uy) * std::hypot(vx, vy);
  // Relative to the sides, so that the test holds at any scale; coincident points give 0 too.
  return scala > 0.0 && std::fabs(croce) > 1e-9 * scala;
}

EsitoAnalisi EseguiAnalisi(Progetto& p, SessioneRicerca& r, const AgganciAnalisi& agganci,
                           const MotoreAnalisi& motore) {
  EsitoAnalisi e;
  // The check comes before AzzeraRisultati, so missing data leave the surfaces of the last run in
  // place. A refusal inside RicercaCircolare comes after the clearing and leaves none.
  const EsitoControlloDati controllo = ControllaDatiAnalisi(p);
  e.MetodoCambiato = controllo.MetodoCambiato;
  // Water over a layer kept dry by its flag is told, and the run goes on.
  const std::string asciutti = NotaStratiAsciutti(p);
  if (!controllo.Elenco.empty()) {
    e.Stato = StatoAnalisi::DatiMancanti;
    e.ElencoDati = controllo.Elenco + asciutti;
    return e;
  }
  if (controllo.MetodoCambiato && agganci.Informazione) agganci.Informazione(TestoMetodoCambiato());
  if (!asciutti.empty() && agganci.Informazione) agganci.Informazione(asciutti);
  AzzeraRisultati(p);
  RecordModelloSezione& ms = p.ModelloSezione;
  // The session counter is not reset here, so this run's share is the difference: 120 before and
  // 500 after give 380.
  const long analizzatiPrima = r.CerchiAnalizzati;
  if (ms.TipoSuperficie == kSuperficiCircolari) {
    RicercaCircolare(p, r, agganci, motore, e);
    ms.ModoVisualizzazioneSuperfici = kVisualizzaCritica;
    // A replaced search need not update the session counter, so in that case the sum made in
    // RicercaCircolare is kept.
    if (!motore.RicercaCerchi) e.CerchiAnalizzati = r.CerchiAnalizzati - analizzatiPrima;
  } else if (ms.TipoSuperficie == kSuperficiQualsiasi) {
    SuperficiDate(p, r, agganci, motore, e);
  }
  // Any other TipoSuperficie runs no search: the results are already cleared and e keeps its
  // initial Stato.
  return e;
}

OsservatoreCadenzato::OsservatoreCadenzato(Uscite uscite, std::function<double()> orologioMs,
                                           ProveMostrate prove, double passoMs)
    : uscite_(std::move(uscite)),
      orologio_(std::move(orologioMs)),
      mostraTutte_(prove == ProveMostrate::Tutte),
      passo_(passoMs) {}

// Copies the sides of the slices into f, scaled to display units. The arrays are resized in place,
// so a figure used again for the same number of slices needs no new memory. d must not be 0;
// CerchioProva sees to that.
void OsservatoreCadenzato::Riempi(FiguraProva& f, const StatoLavoro& s, float d, bool terreno) {
  // n slices have n + 1 sides: 30 slices give 31 points.
  const auto lati = static_cast<std::size_t>(std::max(s.NumeroConci, 0) + 1);
  // Display coordinates: a product with the reciprocal is exact enough to draw with.
  const float inverso = 1.0f / d;
  f.Xc = s.XcCorrente * inverso;
  f.Yc = s.YcCorrente * inverso;
  f.X.resize(lati);
  f.YArco.resize(lati);
  f.YTerreno.resize(terreno ? lati : 0);
  for (std::size_t i = 0; i < lati; ++i) {
    // Sides that the state does not hold are drawn at 0 instead of being read past the end.
    f.X[i] = i < s.XLatiConci.size() ? s.XLatiConci[i] * inverso : 0.0f;
    f.YArco[i] = i < s.YSuperficieLatiConci.size() ? s.YSuperficieLatiConci[i] * inverso : 0.0f;
    if (terreno)
      f.YTerreno[i] = i < s.YProfiloLatiConci.size() ? s.YProfiloLatiConci[i] * inverso : 0.0f;
  }
}

// Counts every circle and, when all are to be shown, copies every one; the outputs run only when
// passo_ milliseconds have gone by since the last time.
void OsservatoreCadenzato::CerchioProva(const StatoLavoro& s, float fs, float fl) {
  ++cerchi_;
  const float d = fl != 0.0f ? fl : 1.0f;
  if (mostraTutte_) {
    // tenute_ is a store that only grows: daTenere_ says how many of its figures are in use, and a
    // new one is added only when all are taken.
    if (daTenere_ == tenute_.size()) tenute_.emplace_back();
    Riempi(tenute_[daTenere_++], s, d, false);
  }
  const double ora = orologio_ ? orologio_() : 0.0;
  // With a step of 40 and the last output at 100, a circle at 130 stops here and one at 145 goes
  // on.
  if (ora - ultimo_ < passo_) return;
  ultimo_ = ora;
  // When only the latest circle is shown, the copy is put off until it is about to be drawn, so
  // the circles in between cost almost nothing.
  if (!mostraTutte_) Riempi(nuova_, s, d, true);
  // The text uses true division, not the rounded reciprocal that is good enough for drawing.
  rigaInAttesa_ = RiepilogoCerchio(s.XcCorrente / d, s.YcCorrente / d, s.RcCorrente / d, fs, 1);
  Scatta();
}

// Goes out at once, whatever the pace, and replaces a trial line still waiting. Figures held back
// stay until the next Scatta or Concludi.
void OsservatoreCadenzato::Riepilogo(const std::string& testo) {
  rigaInAttesa_ = testo;
  if (uscite_.Riga) uscite_.Riga(rigaInAttesa_);
  rigaInAttesa_.clear();
  if (uscite_.Eventi) uscite_.Eventi();
}

void OsservatoreCadenzato::Scatta() {
  ++scatti_;
  if (mostraTutte_) {
    if (daTenere_ > 0 && uscite_.Tieni)
      uscite_.Tieni(std::span<const FiguraProva>(tenute_.data(), daTenere_));
    // Only the count goes back to 0; the figures keep their memory and are overwritten by the next
    // circles. A receiver of Tieni must therefore copy what it wants to keep.
    daTenere_ = 0;
  } else if (uscite_.Figura) {
    uscite_.Figura(nuova_);
  }
  if (!rigaInAttesa_.empty() && uscite_.Riga) uscite_.Riga(rigaInAttesa_);
  rigaInAttesa_.clear();
  // Events come last, so they are handled after the new figure and line have been delivered.
  if (uscite_.Eventi) uscite_.Eventi();
}

// Hands over the circles gathered since the last Scatta, which would otherwise never be drawn. The
// single latest figure is not sent again, and a second call finds nothing left.
void OsservatoreCadenzato::Concludi() {
  if (daTenere_ > 0 && uscite_.Tieni)
    uscite_.Tieni(std::span<const FiguraProva>(tenute_.data(), daTenere_));
  daTenere_ = 0;
  if (!rigaInAttesa_.empty() && uscite_.Riga) uscite_.Riga(rigaInAttesa_);
  rigaInAttesa_.clear();
}

}  // namespace vardo
