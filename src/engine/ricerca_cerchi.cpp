#include "engine/ricerca_cerchi.h"

#include <algorithm>
#include <cmath>

#include "engine/superfici.h"
#include "engine/conci_comuni.h"
#include "engine/forze_conci.h"
#include "engine/termini_concio.h"
#include "model/lingua.h"
#include "model/porta_utente.h"

namespace vardo {

namespace {

constexpr float kDifferenzaRaggiMinima = 0.0001f;  // below it a centre has one radius
constexpr float kDistanzaPuntoSerie = 2.0f;        // type 9 entry this far from the point
constexpr float kRadiantiPerGrado = 57.35f;        // the constraint angles' own conversion
constexpr int16_t kPassoAngoloPredefinito = 10;
constexpr int16_t kAngoloMassimoPredefinito = 35;
constexpr float kPassiZone = 20.0f;
constexpr float kPassoZoneMinimo = 0.25f;
// Share of a radius step by which the last radius may overshoot through rounding.
constexpr float kTolleranzaUltimoRaggio = 1e-3f;
constexpr float kRaggioIniziale = 320000.0f;

bool ModelloImportato(const Progetto& p) {
  switch (p.ModoProgetto) {
    case 3: case 4: case 6: case 7: case 8: return true;
    default: return false;
  }
}

void PreparaContornoImportato(const Progetto& p, float fl, SessioneRicerca& r) {
  r.ContornoImportato.clear();
  r.ContornoRichiesto = ModelloImportato(p);
  if (!r.ContornoRichiesto) return;
  auto aggiungi = [&](const std::vector<float>& xs, const std::vector<float>& ys) {
    const long u = std::min(UBound(xs), UBound(ys));
    for (long i = 1; i <= u; ++i)
      r.ContornoImportato.push_back({static_cast<double>(xs[static_cast<std::size_t>(i)]) * fl,
                                     static_cast<double>(ys[static_cast<std::size_t>(i)]) * fl});
  };
  aggiungi(p.OperaImportataX, p.OperaImportataY);
  aggiungi(p.PoligonoImportatoX, p.PoligonoImportatoY);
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
  s.Dimensiona(numeroConci, m.NumeroStrati, static_cast<int>(UBound(m.CarichiConcentratiModello)),
               static_cast<int>(UBound(m.CarichiDistribuitiModello)),
               static_cast<int>(std::max(UBound(m.TirantiModello), UBound(p.Opere.TirantiSezione))));
  s.MagliaModelloXMin = m.MagliaModelloXMin;
  s.MagliaModelloXMax = m.MagliaModelloXMax;
  s.MagliaModelloYMin = m.MagliaModelloYMin;
  s.MagliaModelloYMax = m.MagliaModelloYMax;
  r.Uscite.Dimensiona(s.NumeroConci);
  r.Opzioni.AmmettiStessoTratto = p.ModelloSezione.OpzioniVincolo.AmmettiStessoTratto != 0;
  const int16_t incremento = p.DatiAccelerogramma.IncrementoPressioniNeutre;
  FunzioneSovrapressione sovrapressione;
  if (incremento > 0) {
    r.Sovrapressione = PreparaSovrapressione(p);
    sovrapressione = FunzioneSovrapressioneBase(r.Sovrapressione);
  }
  r.Parametri = ParametriMetodoDaModello(m, incremento, std::move(sovrapressione));
  PreparaConciCerchio(m, s, r.Spazio);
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

// Offers the best surface of the centre just analysed to the list and, for a grid node, writes
// the node: every node keeps its result, even when the list has no place left for its surface.
void RegistraCentro(SessioneRicerca& r, Registrazione& reg, Matrice2D<RecordNodoMaglia>* maglia, long j, long i) {
  const StatoLavoro& s = r.Stato;
  if (!(s.FsCorrente >= 0.0f && s.RaggioMinimo < s.RaggioMassimo)) return;
  RecordNodoMaglia* nodo = maglia != nullptr ? maglia->Elemento(j, i) : nullptr;
  const long indice = reg.Raccolta.Offri(r.SuperficieInAnalisi, reg.Etichetta, nodo);
  if (nodo == nullptr) return;
  const float fl = r.Fattori.Lunghezze;
  nodo->Valido = 1;
  nodo->Xc = Dividi(s.XcMigliore, fl);
  nodo->Yc = Dividi(s.YcMigliore, fl);
  nodo->R = Dividi(s.RcMigliore, fl);
  nodo->Fs = s.FsCorrente;
  nodo->IndiceSuperficie = static_cast<int16_t>(indice);
}

void CamminoMaglia(Progetto& p, SessioneRicerca& r, float kh, float kv, int modo, float x0, float y0,
                   long colonne, long righe, float xPunto, float yPunto, Registrazione& reg) {
  StatoLavoro& s = r.Stato;
  const float dx = s.PassoMagliaX, dy = s.PassoMagliaY;
  for (long i = 0; i <= righe; ++i) {
    const float y = y0 + static_cast<float>(i) * dy;
    float x = x0;
    for (long j = 0; j <= colonne; ++j) {
      s.XcCorrente = x;
      s.YcCorrente = y;
      AnalisiCentro(p, r, kh, kv, modo, xPunto, yPunto);
      RegistraCentro(r, reg, &p.MagliaCentri, j, i);
      if (i < righe && j < colonne) {
        s.XcCorrente = x + dx / 2.0f;
        s.YcCorrente = y + dy / 2.0f;
        AnalisiCentro(p, r, kh, kv, modo, xPunto, yPunto);
        RegistraCentro(r, reg, &p.MagliaCentriSfalsata, j, i);
        s.XcCorrente = x;
        s.YcCorrente = y;
      }
      x += dx;
    }
  }
}

// Analyses and appends the listed circles from the 1-based position primo on.
void AnalizzaLista(Progetto& p, SessioneRicerca& r, float kh, float kv, int modo, std::size_t primo,
                   Registrazione& reg) {
  StatoLavoro& s = r.Stato;
  for (std::size_t c = primo; c < r.ListaXc.size(); ++c) {
    s.XcCorrente = r.ListaXc[c];
    s.YcCorrente = r.ListaYc[c];
    s.RcCorrente = r.ListaR[c];
    AnalisiCentro(p, r, kh, kv, modo, 0.0f, 0.0f);
    RegistraCentro(r, reg, nullptr, 0, 0);
  }
}

void SvuotaListe(SessioneRicerca& r) {
  r.ListaXc.assign(1, 0.0f);
  r.ListaYc.assign(1, 0.0f);
  r.ListaR.assign(1, 0.0f);
}

void RicercaZone(Progetto& p, SessioneRicerca& r, float kh, float kv, Registrazione& reg) {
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
    const std::size_t primo = r.ListaXc.size();
    CerchiDuePunti(p, xa, ya, xb, yb, r.ListaXc, r.ListaYc, r.ListaR);
    AnalizzaLista(p, r, kh, kv, kRicercaZone, primo, reg);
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
    for (const PuntoModello& v : r.ContornoImportato) d = std::max(d, RaggioPerPunto(xc, yc, v.x, v.y));
    // A radius below 0 would let every circle through; an empty outline is refused earlier.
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

double RaggioPerPunto(double xc, double yc, double x, double y) { return std::hypot(x - xc, y - yc); }

float RaggioTangenteRetta(float x1, float y1, float x2, float y2, float xc, float yc) {
  const double dx = static_cast<double>(x2) - x1, dy = static_cast<double>(y2) - y1;
  const double l = std::hypot(dx, dy);
  if (l == 0.0) return 0.0f;
  return static_cast<float>(std::fabs(dy * xc - dx * yc + static_cast<double>(x2) * y1 -
                                      static_cast<double>(y2) * x1) / l);
}

bool CerchioTrePunti(float x1, float y1, float x2, float y2, float x3, float y3, float& r, float& xc,
                     float& yc) {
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

void CerchiDuePunti(Progetto& p, float x1, float y1, float x2, float y2, std::vector<float>& listaXc,
                    std::vector<float>& listaYc, std::vector<float>& listaR) {
  OpzioniVincolo& o = p.ModelloSezione.OpzioniVincolo;
  // A negative step would never reach the largest angle.
  if (o.PassoAngoloVincolo <= 0) o.PassoAngoloVincolo = kPassoAngoloPredefinito;
  if (o.AngoloMassimoVincolo == 0) o.AngoloMassimoVincolo = kAngoloMassimoPredefinito;
  if (listaXc.empty()) listaXc.assign(1, 0.0f);
  if (listaYc.empty()) listaYc.assign(1, 0.0f);
  if (listaR.empty()) listaR.assign(1, 0.0f);
  const float passo = static_cast<float>(o.PassoAngoloVincolo) / kRadiantiPerGrado;
  const float massimo = static_cast<float>(o.AngoloMassimoVincolo) / kRadiantiPerGrado;
  const double dx = static_cast<double>(x1) - x2, dy = static_cast<double>(y1) - y2;
  for (float theta = passo; theta <= massimo; theta += passo) {
    // The centre lies on the normal to the tangent at the first point, (sin θ, cos θ), at the
    // distance t that makes it as far from the second point: t = -|d|² / (2 n·d).
    const double nx = std::sin(static_cast<double>(theta)), ny = std::cos(static_cast<double>(theta));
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

EsitoMetodo MetodoDelModello(Progetto& p, SessioneRicerca& r, float kh, float kv) {
  StatoLavoro& s = r.Stato;
  UsciteConci& u = r.Uscite;
  const ParametriMetodo& pm = r.Parametri;
  switch (r.Modello.MetodoCalcolo) {
    case kMetodoFellenius: return MetodoFellenius(pm, kh, kv, s, u);
    case kMetodoBishop: return MetodoBishop(pm, kh, kv, s, u);
    case kMetodoJanbu: return MetodoJanbu(pm, kh, kv, s, u, p.ModelloSezione.FattoreCorrezioneJanbu);
    case kMetodoBell: return MetodoBell(pm, kh, kv, s, u);
    case kMetodoSarma: return MetodoSarma(pm, kh, s, u);
    case kMetodoSpencer: return MetodoSpencerMP(pm, kh, kv, 0, s, u);
    case kMetodoMorgensternPrice: return MetodoSpencerMP(pm, kh, kv, r.Modello.FunzioneInterconcioMP, s, u);
    case kMetodoZengLiang: return MetodoZengLiang(r.Modello.PaliModello, r.ForzaBaseZengLiang, kh, s, u);
    // The DEM works on free-form surfaces only: a circle gets no factor from it.
    default: return NessunRisultato(CausaNessunRisultato::DatiDegeneri);
  }
}

}  // namespace

EsitoMetodo EseguiMetodo(Progetto& p, SessioneRicerca& r, float kh, float kv) {
  if (r.MetodoSostitutivo != nullptr) return r.MetodoSostitutivo(r.Stato, r.DatiMetodoSostitutivo);
  return NelVersoDiScivolamento(r.Stato, r.Uscite, [&] { return MetodoDelModello(p, r, kh, kv); });
}

float AnalisiCentro(Progetto& p, SessioneRicerca& r, float kh, float kv, int modo, float xPunto,
                    float yPunto) {
  ModelloAnalisi& m = r.Modello;
  StatoLavoro& s = r.Stato;
  const float xc = s.XcCorrente, yc = s.YcCorrente;

  s.DimensionaTiranti(static_cast<int>(std::max(UBound(m.TirantiModello), UBound(p.Opere.TirantiSezione))));
  s.MuriAttraversati.resize(1);
  std::fill(s.ForzaOpereConci.begin(), s.ForzaOpereConci.end(), 0.0f);

  s.RaggioMinimo = RaggioMinimoCentro(r, xc, yc);
  s.RaggioMassimo = RaggioMassimoCentro(r, xc, yc);
  if (s.RaggioMassimo <= s.RaggioMinimo) {
    s.FsCorrente = kFsCentroNonValido;
    return s.FsCorrente;
  }
  const float dR = (s.RaggioMassimo - s.RaggioMinimo) / static_cast<float>(s.NumeroRaggiAnalisi);
  s.FsCorrente = kFsNonTrovato;

  float primo = 0.0f, ultimo = 0.0f, passo = 0.0f;
  switch (modo) {
    case kRicercaMaglia:
      primo = s.RaggioMinimo + dR;
      ultimo = s.RaggioMassimo - s.RaggioMinimo < kDifferenzaRaggiMinima ? primo : s.RaggioMassimo - dR;
      passo = dR;
      break;
    case kRicercaPunto:
    case kRicercaSeriePunti:
      primo = static_cast<float>(RaggioPerPunto(xc, yc, xPunto, yPunto));
      if (primo < s.RaggioMinimo) primo = 0.0f;
      ultimo = passo = primo;
      break;
    case kRicercaTangente: {
      const float fl = r.Fattori.Lunghezze;
      const auto& retta = p.ModelloSezione.VincoliRicerca.RettaVincolo;
      primo = RaggioTangenteRetta(retta[1].X * fl, retta[1].Y * fl, retta[2].X * fl, retta[2].Y * fl, xc, yc);
      ultimo = passo = primo;
      break;
    }
    default:  // 2 (one given radius), 3, 4, 8
      primo = ultimo = passo = s.RcCorrente;
      break;
  }
  if (primo == 0.0f || ultimo == 0.0f || !(passo > 0.0f)) {
    s.FsCorrente = kFsCentroNonValido;
    return s.FsCorrente;
  }
  const float limite = ultimo + passo * kTolleranzaUltimoRaggio;
  const float fl = r.Fattori.Lunghezze;
  bool migliorato = false;
  for (s.RcCorrente = primo; s.RcCorrente <= limite; s.RcCorrente += passo) {
    AzzeraConci(s);
    std::fill(s.ForzaOpereConci.begin(), s.ForzaOpereConci.end(), 0.0f);
    if (!ConciCerchio(m, r.Spazio, r.Opzioni, s)) continue;
    const bool arcoLibero =
        modo == kRicercaSeriePunti && std::fabs(s.XIntersezioniProfilo[1] - xPunto) > kDistanzaPuntoSerie;
    if (!CerchioAccettabile(s, m.LarghezzaMinimaAnalisi, arcoLibero)) continue;
    AssemblaConciCerchio(m, r.Spazio, s);
    const EsitoMetodo e = EseguiMetodo(p, r, kh, kv);
    const float F = e.FS;
    ++r.CerchiAnalizzati;
    p.ModelloSezione.AnalisiEseguita = 1;
    if (r.Osservatore != nullptr) r.Osservatore->CerchioProva(s, F, fl);
    // A circle without a factor is shown but never becomes the centre's best or the minimum.
    if (!e.HaRisultato || !std::isfinite(F) || !(F > 0.0f)) {
      ++r.CerchiSenzaRisultato;
      continue;
    }
    if (F <= s.FsMinimoRicerca) s.FsMinimoRicerca = F;
    if (F < s.FsCorrente) {
      s.FsCorrente = F;
      s.XcMigliore = xc;
      s.YcMigliore = yc;
      s.RcMigliore = s.RcCorrente;
      // Most circles are bettered by the next radius: the record of the surface, in display
      // units, is built once the centre is done.
      CopiaPerSuperficie(s, r.Uscite, r.StatoMigliore, r.UsciteMigliori);
      migliorato = true;
    }
    if (F <= s.FsMinimoRicerca) {
      s.XcMinimo = xc;
      s.YcMinimo = yc;
      s.RcMinimo = s.RcCorrente;
    }
  }
  if (migliorato) {
    int16_t numero = 0;
    MemorizzaSuperficie(kMemorizzaRiempi, numero, kFalso, {},
                        OrigineSuperficie{r.StatoMigliore, r.UsciteMigliori, r.Fattori, true},
                        r.SuperficieInAnalisi, p);
  }
  if (s.FsCorrente == kFsNonTrovato) s.FsCorrente = kFsCentroNonValido;
  return s.FsCorrente;
}

EsitoRicerca RicercaCerchi(Progetto& p, SessioneRicerca& r, float& kh, float& kv, float& fsMinimo,
                           float xPunto, float yPunto, int numeroConci, const std::string& etichetta) {
  EsitoRicerca esito;
  if (ModelloImportato(p) && UBound(p.OperaImportataX) < 1 && UBound(p.PoligonoImportatoX) < 1) {
    MostraMessaggio(TestoLingua(0, "Il modello importato non ha il contorno dell'opera: la ricerca "
                                   "dei cerchi non può essere eseguita."),
                    {}, TipoMessaggio::Informazione);
    return esito;
  }
  if (!PreparaModello(p, {}, r.Fattori, r.Servizi, r.SvasoRapido, r.Modello)) return esito;
  const long analizzatiPrima = r.CerchiAnalizzati;
  PreparaCorsa(p, r, numeroConci);
  SvuotaListe(r);
  StatoLavoro& s = r.Stato;
  const RecordModelloSezione& ms = p.ModelloSezione;

  s.FsMinimoRicerca = kFsNonTrovato;
  fsMinimo = s.FsMinimoRicerca;
  s.NumeroRaggiAnalisi = ms.NumeroRaggi > 1 ? ms.NumeroRaggi : 10;
  const DatiMaglia& g = ms.DatiMaglia;
  PassoMaglia(s.MagliaModelloXMax, s.MagliaModelloXMin, s.MagliaModelloYMax, s.MagliaModelloYMin,
              g.MagliaNumX, g.MagliaNumY, s.PassoMagliaX, s.PassoMagliaY);
  AzzeraMaglie(p);
  esito.Eseguita = true;
  RaccoltaSuperfici raccolta(p);
  Registrazione reg{raccolta, etichetta};

  const VincoliRicerca& v = r.Modello.VincoliRicercaModello;
  switch (ms.TipoRicerca) {
    case kRicercaMaglia:
    case kRicercaPunto:
    case kRicercaTangente:
    case kRicercaSeriePunti:
      CamminoMaglia(p, r, kh, kv, ms.TipoRicerca, s.MagliaModelloXMin, s.MagliaModelloYMin, g.MagliaNumX,
                    g.MagliaNumY, xPunto, yPunto, reg);
      break;
    case kRicercaTrePunti: {
      float rc = 0, xc = 0, yc = 0;
      if (!CerchioTrePunti(v.TrePuntiVincolo[1].X, v.TrePuntiVincolo[1].Y, v.TrePuntiVincolo[2].X,
                           v.TrePuntiVincolo[2].Y, v.TrePuntiVincolo[3].X, v.TrePuntiVincolo[3].Y, rc, xc, yc)) {
        MostraMessaggio(TestoLingua(805, "I tre punti sono allineati: nessun cerchio li attraversa."), {},
                        TipoMessaggio::Informazione);
        esito.Eseguita = false;
        return esito;
      }
      s.RcCorrente = rc;
      s.XcCorrente = xc;
      s.YcCorrente = yc;
      CamminoMaglia(p, r, kh, kv, kRicercaTrePunti, xc, yc, 0, 0, xPunto, yPunto, reg);
      break;
    }
    case kRicercaDuePunti:
      CerchiDuePunti(p, v.DuePuntiVincolo[1].X, v.DuePuntiVincolo[1].Y, v.DuePuntiVincolo[2].X,
                     v.DuePuntiVincolo[2].Y, r.ListaXc, r.ListaYc, r.ListaR);
      if (UBound(r.ListaXc) < 1) {
        esito.CerchiAnalizzati = 0;
        return esito;
      }
      AnalizzaLista(p, r, kh, kv, kRicercaDuePunti, 1, reg);
      break;
    case kRicercaZone:
      RicercaZone(p, r, kh, kv, reg);
      break;
    default:
      break;
  }
  // The surfaces are merged into the list in one step, after every centre is analysed.
  raccolta.Concludi();
  esito.SuperficiAnalizzate = raccolta.Offerte();
  esito.SuperficiScartate = raccolta.Scartate();
  esito.CerchiAnalizzati = r.CerchiAnalizzati - analizzatiPrima;
  fsMinimo = s.FsMinimoRicerca;
  RiportaGuasti(s);

  s.XcCorrente = s.XcMinimo;
  s.YcCorrente = s.YcMinimo;
  IndiceSuperficieCritica(p);
  const RecordStatoSuperfici& st = p.StatoSuperfici;
  if (st.SuperficieCritica >= 1 && st.SuperficieCritica <= UBound(st.ElencoSuperfici)) {
    const RecordSuperficie& c = st.ElencoSuperfici[static_cast<std::size_t>(st.SuperficieCritica)];
    r.TestoRiepilogo = RiepilogoCerchio(c.Xc, c.Yc, c.R, c.Fs, 1);
    if (r.Osservatore != nullptr) r.Osservatore->Riepilogo(r.TestoRiepilogo);
  }
  return esito;
}

bool RicalcolaSuperficie(Progetto& p, SessioneRicerca& r, int16_t& indice) {
  StatoLavoro& s = r.Stato;
  const float xc = s.XcCorrente, yc = s.YcCorrente, rc = s.RcCorrente;
  if (!PreparaModello(p, {}, r.Fattori, r.Servizi, r.SvasoRapido, r.Modello)) return false;
  PreparaCorsa(p, r, p.ModelloSezione.NumeroConci);
  if (s.NumeroRaggiAnalisi == 0) s.NumeroRaggiAnalisi = 10;
  const DatiMaglia& g = p.ModelloSezione.DatiMaglia;
  PassoMaglia(s.MagliaModelloXMax, s.MagliaModelloXMin, s.MagliaModelloYMax, s.MagliaModelloYMin,
              g.MagliaNumX, g.MagliaNumY, s.PassoMagliaX, s.PassoMagliaY);
  s.XcCorrente = xc;
  s.YcCorrente = yc;
  s.RcCorrente = rc;
  const float kh = r.Modello.CoefficienteSismicoKh, kv = r.Modello.CoefficienteSismicoKv;
  AnalisiCentro(p, r, kh, kv, kRicercaRaggioDato, 0.0f, 0.0f);
  RiportaGuasti(s);
  bool valido = s.FsCorrente != kFsCentroNonValido;
  if (valido && indice == 0 && UBound(p.StatoSuperfici.ElencoSuperfici) >= kMassimoSuperfici) {
    MostraMessaggio(TestoLingua(93506, "L'elenco delle superfici è pieno: il cerchio ricalcolato non può esservi "
                                       "aggiunto."),
                    {}, TipoMessaggio::Informazione);
    s.XcCorrente = xc;
    s.YcCorrente = yc;
    s.RcCorrente = rc;
    return false;
  }
  if (valido)
    valido = MemorizzaSuperficie(kMemorizzaCopia, indice, indice == 0 ? kVero : kFalso, {}, Origine(r),
                                 r.SuperficieInAnalisi, p);
  s.XcCorrente = xc;
  s.YcCorrente = yc;
  s.RcCorrente = rc;
  if (!valido) {
    MostraMessaggio(TestoLingua(0, "Il cerchio indicato non dà una superficie valida: nessun risultato "
                                   "memorizzato."),
                    {}, TipoMessaggio::Informazione);
    return false;
  }
  RecordStatoSuperfici& st = p.StatoSuperfici;
  st.SuperficieCorrente = indice;
  const RecordSuperficie& c = st.ElencoSuperfici[static_cast<std::size_t>(indice)];
  r.TestoRiepilogo = RiepilogoCerchio(c.Xc, c.Yc, c.R, c.Fs, 1);
  if (r.Osservatore != nullptr) r.Osservatore->Riepilogo(r.TestoRiepilogo);
  p.ModelloSezione.ModoVisualizzazioneSuperfici = 3;
  return true;
}

}  // namespace vardo
