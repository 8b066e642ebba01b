/*
 * Carries the choices made on the results page into the project and derives from the project the
 * texts, counts and flags the page shows. Choices of surfaces to draw go through SuperficiVisibili
 * and then mark the project modified. The lists are read from element 1, which leaves 0 free to
 * mean no surface. RicalcolaCerchio goes furthest: it matches a typed circle, has it recomputed
 * and then reads the current surface back from the project.
 */
#include "editor/sintesi_risultati.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/superfici.h"
#include "model/array_util.h"
#include "model/numeri.h"

namespace vardo {

namespace {

constexpr float kTolleranzaCerchio = 0.001f;

std::string DueDecimali(float v) { return FormattaDecimali(v, 2, true); }

// An index of 0 or past the end gives null, so callers can pass a stored index without checking it
// first. The pointer refers into the list and must not be kept across a resize of it.
const RecordSuperficie* Superficie(const Progetto& p, long i) {
  const auto& el = p.StatoSuperfici.ElencoSuperfici;
  if (i < 1 || i > UBound(el)) return nullptr;
  return &el[static_cast<std::size_t>(i)];
}

void Modificato(Progetto& p) { p.ProgettoModificato = kVero; }

}  // namespace

RiepilogoRisultati RiepilogoSuperfici(const Progetto& p) {
  RiepilogoRisultati r;
  const auto& el = p.StatoSuperfici.ElencoSuperfici;
  r.Superfici = UBound(el);
  if (const RecordSuperficie* c = Superficie(p, p.StatoSuperfici.SuperficieCritica))
    r.FsCritica = DueDecimali(c->Fs);
  // The methods' no-result value (and a failed factor) is no factor of a surface: it never
  // becomes the largest one shown.
  bool trovata = false;
  // This starting value is never shown: the first valid factor replaces it even when it is lower,
  // because trovata is still false.
  float massimo = -20.0f;
  for (long i = 1; i <= r.Superfici; ++i) {
    const float fs = el[static_cast<std::size_t>(i)].Fs;
    if (!FsValido(fs)) continue;
    if (!trovata || fs > massimo) massimo = fs;
    trovata = true;
  }
  if (trovata) r.FsMassima = DueDecimali(massimo);
  return r;
}

std::vector<OpzioneClasse> OpzioniClassi(const Progetto& p) {
  std::vector<OpzioneClasse> o;
  const auto& c = p.ModelloSezione.IntervalliColoriFs;
  for (long i = 1; i <= UBound(c) && o.size() < kMassimoOpzioniClassi; ++i) {
    const RecordIntervalloColore& k = c[static_cast<std::size_t>(i)];
    o.push_back(
        {DueDecimali(k.FsMin) + " - " + DueDecimali(k.FsMax), static_cast<int32_t>(k.Colore)});
  }
  return o;
}

// The list order differs from the stored codes, and VistaDaPosizione is the inverse of this
// mapping, so the two switches must change together. View 1 sits at position 3, and position 3
// gives view 1 again.
int PosizioneDaVista(int16_t vista) {
  switch (vista) {
    case 0:
      return 0;
    case 2:
      return 1;
    case 3:
      return 2;
    case 1:
      return 3;
    default:
      return -1;
  }
}

int16_t VistaDaPosizione(int posizione) {
  switch (posizione) {
    case 0:
      return 0;
    case 1:
      return 2;
    case 2:
      return 3;
    case 3:
      return 1;
    default:
      return -1;
  }
}

bool VistaScelta(int16_t tipoRicerca) {
  switch (tipoRicerca) {
    case kRicercaTrePunti:
    case kRicercaDuePunti:
    case 7:
    case kRicercaZone:
    case kRicercaSeriePunti:
      return false;
    // A search kind not listed above counts as having a grid of centres.
    default:
      return true;
  }
}

int OpzioneDaModoVisualizzazione(int16_t modo) {
  if (modo == kVisualizzaFiltrate) return 2;
  if (modo == kVisualizzaCritica) return 1;
  return 0;
}

void ScegliSuperfici(Progetto& p, int indice, int posizioneLista) {
  RecordModelloSezione& ms = p.ModelloSezione;
  switch (indice) {
    // This option leaves the critical label setting as it was; the other two turn it on.
    case 1:
      ms.ModoVisualizzazioneSuperfici = kVisualizzaCritica;
      SuperficiVisibili(p, kFiltroCritica, 0, 0, {});
      break;
    case 2:
      ms.EtichettaSuperficieCritica = 1.0f;
      ms.ModoVisualizzazioneSuperfici = kVisualizzaFiltrate;
      SuperficiVisibili(p, kFiltroTutte, 0, 0, {});
      break;
    case 3:
      ms.EtichettaSuperficieCritica = 1.0f;
      ms.ModoVisualizzazioneSuperfici = kVisualizzaFiltrate;
      SuperficiVisibili(p, kFiltroPiuBasse, posizioneLista + 1, 0, {});
      break;
    default:
      return;
  }
  Modificato(p);
}

void ScegliClasse(Progetto& p, int classe) {
  RecordModelloSezione& ms = p.ModelloSezione;
  ms.EtichettaSuperficieCritica = 0.0f;
  ms.ModoVisualizzazioneSuperfici = kVisualizzaFiltrate;
  SuperficiVisibili(p, kFiltroIntervallo, 0, classe, {});
  Modificato(p);
}

std::string ScegliNumeroSuperfici(Progetto& p, int posizione) {
  // The count also serves as an index: posizione 4 asks for the five lowest surfaces and reports
  // the factor of element 5 in storage order. The drawing mode is not set here.
  const int n = posizione + 1;
  SuperficiVisibili(p, kFiltroPiuBasse, n, 0, {});
  Modificato(p);
  const RecordSuperficie* s = Superficie(p, n);
  return s != nullptr ? "Fs=" + FormattaDecimali(s->Fs, 3, true) : std::string();
}

EffettoVista ApplicaVista(Progetto& p, int posizione) {
  EffettoVista e;
  const int16_t vista = VistaDaPosizione(posizione);
  // The position is checked before anything is written, so an unknown one leaves both the view and
  // the modified flag alone.
  if (vista < 0) return e;
  e.Valida = true;
  p.ModelloSezione.VistaRisultati = vista;
  Modificato(p);
  switch (posizione) {
    case 0:
      e.Pulsante = PulsanteIsolinee::Spento;
      break;
    case 1:
      break;
    case 2:
      e.Pulsante = PulsanteIsolinee::Mostrato;
      e.RicostruisciIsolinee = true;
      break;
    // Only position 3 gets here, since VistaDaPosizione gives -1 for anything outside 0 to 3.
    default:
      e.LegendaVisibile = true;
      e.Pulsante = PulsanteIsolinee::Spento;
      e.ModoLegenda = true;
      e.RicostruisciIsolinee = true;
      e.RicostruisciClassi = true;
      break;
  }
  return e;
}

void ScriviLegendaY(Progetto& p, const std::string& testo) {
  p.ModelloSezione.LegendaMappaY = static_cast<float>(ValoreNumerico(testo));
  Modificato(p);
}

bool ScriviLegendaX(Progetto& p, const std::string& testo, char separatoreDecimale) {
  double v = 0.0;
  if (!NumeroRegionale(testo, separatoreDecimale, v)) return false;
  p.ModelloSezione.LegendaMappaX = static_cast<float>(v);
  Modificato(p);
  return true;
}

void ImpostaClassiAutomatiche(Progetto& p, bool automatiche) {
  p.ModelloSezione.IntervalliColoriAutomatici = automatiche ? kVero : kFalso;
  Modificato(p);
}

int16_t SuperficieCorrispondente(const Progetto& p, float xc, float yc, float r, float fsCorrente) {
  const auto& el = p.StatoSuperfici.ElencoSuperfici;
  for (long i = 1; i <= UBound(el); ++i) {
    const RecordSuperficie& s = el[static_cast<std::size_t>(i)];
    // Each difference must be strictly below the tolerance, so a NaN matches nothing. Comparing
    // the factor as well tells apart surfaces that share the same circle.
    if (std::fabs(s.Xc - xc) < kTolleranzaCerchio && std::fabs(s.Yc - yc) < kTolleranzaCerchio &&
        std::fabs(s.R - r) < kTolleranzaCerchio &&
        std::fabs(s.Fs - fsCorrente) < kTolleranzaCerchio)
      return static_cast<int16_t>(i);
  }
  return 0;
}

bool OffriSvasoRapido(const Progetto& p) {
  if (UBound(p.Falde) < 1 || p.FaldaAttiva <= 0) return false;
  // An active index past the end of the list has no table to compare with the ground, which counts
  // as a reason to offer the command.
  if (p.FaldaAttiva > UBound(p.Falde)) return true;
  const RecordFalda& f = p.Falde[static_cast<std::size_t>(p.FaldaAttiva)];
  if (f.NumeroVertici < 1) return false;
  const auto& profilo = p.ModelloSezione.LineeSezione;
  if (UBound(f.Vertici) < 1 || profilo.empty() || UBound(profilo[0].Vertici) < 1) return true;
  // The comparison is strict: water starting at 12 over ground at 10 offers the command, both at
  // 10 does not.
  return f.Vertici[1].Y > profilo[0].Vertici[1].Y;
}

EsitoRicalcolo RicalcolaCerchio(Progetto& p, SessioneRicerca& r, float xc, float yc, float rc,
                                float fsCorrente) {
  EsitoRicalcolo e;
  const float f = r.Fattori.Lunghezze;
  // The session receives the lengths multiplied by its factor, while the match below uses the
  // typed values unscaled.
  r.Stato.XcCorrente = xc * f;
  r.Stato.YcCorrente = yc * f;
  r.Stato.RcCorrente = rc * f;
  RecordStatoSuperfici& st = p.StatoSuperfici;
  // Cleared first, so that a circle with neither a match nor a recompute does not show the surface
  // that was current before.
  st.SuperficieCorrente = 0;
  e.Corrispondente = SuperficieCorrispondente(p, xc, yc, rc, fsCorrente);
  if (e.Corrispondente > 0) {
    st.SuperficieCorrente = e.Corrispondente;
    p.ModelloSezione.ModoVisualizzazioneSuperfici = kVisualizzaCorrente;
  }
  // A single zero among the three values skips the analysis, yet a matched surface is still shown.
  if (xc != 0.0f && yc != 0.0f && rc != 0.0f) {
    e.Analizzato = true;
    // A separate copy keeps e.Corrispondente reporting the match whatever the recompute does with
    // its argument.
    int16_t indice = e.Corrispondente;
    e.Memorizzato = RicalcolaSuperficie(p, r, indice);
    if (e.Memorizzato) Modificato(p);
  }
  // Read only after the recompute, which can make another surface current. An index of 0 gives
  // null and the fields keep their zeros.
  if (const RecordSuperficie* s = Superficie(p, st.SuperficieCorrente)) {
    e.Xc = s->Xc;
    e.Yc = s->Yc;
    e.R = s->R;
    e.Fs = s->Fs;
  }
  p.ModelloSezione.ModoVisualizzazioneSuperfici = kVisualizzaCorrente;
  return e;
}

float FsSuperficieCorrente(const Progetto& p) {
  const RecordSuperficie* s = Superficie(p, p.StatoSuperfici.SuperficieCorrente);
  return s != nullptr ? s->Fs : -1.0f;
}

int RigheGrigliaRicerca(int righeAttuali, long risultati) {
  // The extra row is for the headers: 10 results need 11 rows, so a grid of 5 grows to 11 and one
  // of 20 stays at 20.
  const long servono = risultati + 1;
  return servono > righeAttuali ? static_cast<int>(servono) : righeAttuali;
}

std::vector<RigaRicerca> RigheRicerca(const Progetto& p) {
  const auto& r = p.RisultatiRicerca;
  // The slot for element 0 lets row i and result i share an index.
  std::vector<RigaRicerca> righe(static_cast<std::size_t>(UBound(r) + 1));
  for (long i = 1; i <= UBound(r); ++i) {
    RigaRicerca& g = righe[static_cast<std::size_t>(i)];
    g.Nr = std::to_string(i);
    g.Id = FormattaDecimali(r[static_cast<std::size_t>(i)].Numero, 0, true);
    g.Fs = DueDecimali(r[static_cast<std::size_t>(i)].Fs);
  }
  return righe;
}

void MostraDaSpunte(Progetto& p, const std::vector<bool>& spunte) {
  auto& r = p.RisultatiRicerca;
  bool cambiato = false;
  for (long i = 1; i <= UBound(r) && static_cast<std::size_t>(i) < spunte.size(); ++i) {
    const Flag f = spunte[static_cast<std::size_t>(i)] ? kVero : kFalso;
    Flag& m = r[static_cast<std::size_t>(i)].Mostrata;
    // Only a real difference marks the project, so passing the same ticks again leaves it
    // unmarked.
    if (m != f) cambiato = true;
    m = f;
  }
  if (cambiato) Modificato(p);
}

void EvidenziaRiga(Progetto& p, int riga, const std::string& testoNr) {
  if (riga < 0) return;
  // The number comes from the row's text, not from riga, and changing the highlight does not mark
  // the project modified.
  p.SuperficieRicercaEvidenziata = riga == 0 ? 0 : static_cast<int32_t>(ValoreNumerico(testoNr));
}

}  // namespace vardo
