/*
 * Carries a reinforced-earth typology into the slope model when the design window closes. The
 * closing routines test whether the transfer is allowed, then the transfer rebuilds the section
 * lines, strata, wall block, loads and search grid from the typology's vertices and soils. Two
 * replaceable hooks, kept in function-local statics, let other code supply the error check and the
 * editor refresh. Lists of the project are 1-based with a placeholder at 0, while the working
 * lists A and W start at 0.
 */
#include "reinforced/trasferimento_tr.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "model/array_util.h"
#include "model/gestione_modello.h"
#include "model/linee_sezione.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "reinforced/pagine_tr.h"
#include "reinforced/stato_finestra_tr.h"
#include "reinforced/tipologia_tr.h"

namespace vardo {

namespace {

constexpr int32_t kTestoTipologiaNonValida = 2097;
constexpr int32_t kTestoPocheVertici = 99200;

// Empty until a hook is installed, so callers test it before the call; invoking an empty
// std::function throws.
std::function<void()>& aggiornaEditor() {
  static std::function<void()> f;
  return f;
}

std::function<bool(const Progetto&, int16_t)>& erroreTipologia() {
  static std::function<bool(const Progetto&, int16_t)> f;
  return f;
}

// Cells of the soil grid that the hand-over writes: unit weight, saturated weight, c', peak
// angle, angle in use and the description.
constexpr std::size_t kCellaPeso = 0, kCellaSaturo = 1, kCellaCoesione = 2, kCellaPicco = 4,
                      kCellaAttrito = 6, kCellaDescrizione = 7;

// Each property is stored twice, as a number in r and as cell text in t, and the two must agree.
// The single friction angle fills both the peak angle and the angle in use; cells 3 and 5 are left
// as they were.
void StratoDaTerreno(const SoilTR& s, RecordStrato& r, RecordTestiStrato& t) {
  r.PesoUnita = s.PesoVolume;
  r.PesoSaturo = s.PesoSaturo;
  r.Coesione = s.Coesione;
  r.AngoloAttrito = s.Attrito;
  r.AngoloPicco = s.Attrito;
  r.Descrizione = s.Nome;
  r.Colore = s.Colore;
  r.Attivo = kVero;
  // The soil editor writes and reads these cells with a decimal point.
  t.Testi[kCellaPeso] = TestoSingolo(s.PesoVolume);
  t.Testi[kCellaSaturo] = TestoSingolo(s.PesoSaturo);
  t.Testi[kCellaCoesione] = TestoSingolo(s.Coesione);
  t.Testi[kCellaPicco] = TestoSingolo(s.Attrito);
  t.Testi[kCellaAttrito] = TestoSingolo(s.Attrito);
  t.Testi[kCellaDescrizione] = s.Nome;
}

RecordVertice Vertice(float x, float y) {
  RecordVertice v;
  v.X = x;
  v.Y = y;
  return v;
}

}  // namespace

void InstallaAggiornaEditorTR(std::function<void()> aggiorna) {
  aggiornaEditor() = std::move(aggiorna);
}

void InstallaErroreTipologiaTR(std::function<bool(const Progetto&, int16_t n)> errore) {
  erroreTipologia() = std::move(errore);
}

// An installed hook replaces the built-in check entirely; its answer is not combined with
// ErroreTipologia.
bool ErroreTipologiaTR(const Progetto& p, int16_t n) {
  if (erroreTipologia()) return erroreTipologia()(p, n);
  return ErroreTipologia(p.TerreRinforzate, n, false) != 0;
}

// Needs exactly one typology and a ground profile with no used vertices, so a section already
// drawn is not overwritten.
bool TrasferimentoAmmesso(const Progetto& p) {
  const auto& linee = p.ModelloSezione.LineeSezione;
  const bool profiloVuoto = linee.empty() || VerticiUsati(linee[0]) < 1;
  return UBound(p.TerreRinforzate) == 1 && profiloVuoto;
}

void FattoriParzialiDaTipologia(const ReinforcedEarthTypology& t, RecordFattoriParziali& f) {
  if (UBound(t.Combinazioni) < 1) return;
  // Starting from 1 and counting values not above 0 as 1 means a maximum never drops below 1: 0.8
  // and 1.25 give 1.25, 0.8 alone gives 1. Each coefficient is maximised separately, so the
  // results may come from different combinations.
  std::array<float, 5> massimo{1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
  for (std::size_t c = 1; c < t.Combinazioni.size(); ++c) {
    for (std::size_t k = 1; k <= 4; ++k) {
      const float v = t.Combinazioni[c].Coefficienti[k];
      massimo[k] = std::max(massimo[k], v > 0.0f ? v : 1.0f);
    }
  }
  if (massimo[1] == 1.0f && massimo[2] == 1.0f && massimo[4] == 1.0f) return;
  f.RiduzioneParametri = 1;
  f.FattoreTanPhi = massimo[1];
  f.FattoreCoesione = massimo[2];
  f.FattoreCoesioneNonDrenata = massimo[3];
}

bool TrasferisciTipologiaModello(Progetto& p, int t, const AmbienteTrasferimentoTR& a) {
  const ReinforcedEarthTypology* tip = TipologiaValida(p.TerreRinforzate, t);
  if (tip == nullptr) return false;
  const std::vector<VertexTR>& V = tip->Vertici;
  const long n = UBound(V);
  if (n < 1) return false;
  if (n < 2) {
    // With one vertex there is no wall to place: the toe and the top would be one point.
    MostraMessaggio(TestoLingua(kTestoPocheVertici,
                                "La tipologia ha meno di due vertici: non viene trasferita nel "
                                "modello del pendio."));
    return false;
  }
  // Copied before the lists of the project change under the reference.
  const ReinforcedEarthTypology T = *tip;
  RecordModelloSezione& m = p.ModelloSezione;
  const float F = a.FattoreLunghezze != 0.0f ? a.FattoreLunghezze : 1.0f;
  // Ten metres in display units: with a factor of 0.01 this is 1000.
  const float dieci = 10.0f / F;

  m.FattoreSicurezzaRichiesto = T.FsStabilitaGlobale;
  m.CoefficienteSismicoKh = T.Kh;
  m.CoefficienteSismicoKv = T.Kv;
  FattoriParzialiDaTipologia(T, p.FattoriParziali);

  // The top of the wall: the vertex farthest right, the last vertex (the toe) left out.
  std::size_t c = 1;
  // The strict comparison keeps the first of equal vertices: X values 0, 1, 6, 6, 0 give c = 3.
  // With two vertices the loop does not run and c stays 1.
  for (std::size_t i = 2; i < static_cast<std::size_t>(n); ++i)
    if (V[i].X > V[c].X) c = i;

  // X is moved so that vertex 1 lands on dieci, while Y is only raised by dieci. With F = 1 a
  // first vertex at (2, 0) goes to (10, 10). The surcharges below use the same shift, which keeps
  // them in place on the wall.
  const float dx = dieci - V[1].X;
  const float dy = dieci;
  std::vector<RecordVertice> A;
  // A is the visible ground line, vertices 1 to c plus a level stretch of the horizontal margin; W
  // is the whole outline, needed for the base and the back.
  for (std::size_t i = 1; i <= c; ++i) A.push_back(Vertice(V[i].X + dx, V[i].Y + dy));
  A.push_back(Vertice(A.back().X + a.MargineOrizzontale, A.back().Y));
  std::vector<RecordVertice> W;
  for (std::size_t i = 1; i <= static_cast<std::size_t>(n); ++i)
    W.push_back(Vertice(V[i].X + dx, V[i].Y + dy));

  // All three lines are created before profilo is bound to element 0, since growing the list would
  // invalidate that reference.
  m.LineeSezione.assign(3, RecordLineaSezione{});
  RedimPreserve(p.StratiTerreno, 3);
  RedimPreserve(m.PoligoniStrati, 3);
  RedimPreserve(p.TestiStrati, 3);

  // This order fixes the stratum numbers: 1 reinforced fill, 2 backfill, 3 foundation soil.
  const SoilTR* terreni[] = {&T.TerrenoRinforzato, &T.TerrenoRiempimento, &T.TerrenoFondazione};
  for (std::size_t k = 1; k <= 3; ++k)
    StratoDaTerreno(*terreni[k - 1], p.StratiTerreno[k], p.TestiStrati[k]);

  // The ground profile: A with 10 m of flat ground before and after it.
  RecordLineaSezione& profilo = m.LineeSezione[0];
  profilo.Vertici.assign(1, RecordVertice{});
  profilo.Vertici.push_back(Vertice(A.front().X - dieci, A.front().Y));
  profilo.Vertici.insert(profilo.Vertici.end(), A.begin(), A.end());
  profilo.Vertici.push_back(Vertice(A.back().X + dieci, A.back().Y));
  // The upper bound leaves out the placeholder, so this must follow the last point added.
  profilo.NumeroVertici = static_cast<int16_t>(UBound(profilo.Vertici));

  // Under stratum 1: from the toe along the wall's base and up its back.
  p.VerticiLineaX = {0.0f, A.front().X, W[W.size() - 1].X, W[W.size() - 2].X};
  // Entry 0 is filler, hence a count of 3 for four values. Reading the last two points of W relies
  // on the two-vertex minimum checked above.
  p.VerticiLineaY = {0.0f, A.front().Y, W[W.size() - 1].Y, W[W.size() - 2].Y};
  p.NumeroVerticiLinea = 3;
  InserisciLineaStrato(p, p.VerticiLineaX, p.VerticiLineaY, p.NumeroVerticiLinea, 1, 0);
  MemorizzaLinea(p, 1);

  // Under stratum 2: the same line flattened to the toe.
  m.LineeSezione[2] = m.LineeSezione[1];
  for (std::size_t i = 1; i < m.LineeSezione[2].Vertici.size(); ++i)
    m.LineeSezione[2].Vertici[i].Y = A.front().Y;

  RecordOperaTerraRinforzata blocco;
  blocco.X = A.front().X;
  blocco.Y = A.front().Y;
  blocco.IndiceTipologia = static_cast<int16_t>(t);
  blocco.Angolo = 0.0f;
  blocco.Attiva = kVero;
  p.OpereTerraRinforzata = {RecordOperaTerraRinforzata{}, blocco};

  // Without surcharges the distributed loads already in the project are kept; otherwise the list
  // is replaced.
  if (UBound(T.Sovraccarichi) >= 1) {
    p.CarichiDistribuiti.assign(1, RecordCaricoDistribuito{});
    for (std::size_t k = 1; k < T.Sovraccarichi.size(); ++k) {
      const SurchargeTR& s = T.Sovraccarichi[k];
      RecordCaricoDistribuito q;
      q.Inizio = {s.X + dx, s.Y + dy};
      q.Fine = {s.X2 + dx, s.Y2 + dy};
      // The section has no depth, so Ly is folded into the intensity: Q 2 with Ly 3 becomes 6.
      q.Q = s.Q * s.Ly;
      q.L = s.Lx;
      q.Colore = s.Colore;
      p.CarichiDistribuiti.push_back(q);
    }
  }

  const RecordVertice& P1 = profilo.Vertici[1];
  const RecordVertice& Pn = profilo.Vertici.back();
  m.DatiMaglia.MagliaXMin = P1.X;
  m.DatiMaglia.MagliaXMax = Pn.X;
  // The grid spans the profile's width and starts one metre above its right end, as tall as the
  // ground's rise: with F = 1 and ends at Y 10 and 16 it covers 17..23.
  m.DatiMaglia.MagliaYMin = Pn.Y + 1.0f / F;
  m.DatiMaglia.MagliaYMax = m.DatiMaglia.MagliaYMin + (Pn.Y - P1.Y);

  m.TipoSuperficie = kSuperficiCircolari;
  m.MetodoCalcolo = kMetodoBishop;
  m.ProfiloTerreno = profilo.Vertici;
  // The section is rewritten: leaving without saving must ask first.
  p.ProgettoModificato = kVero;

  EstensioneModello(p, p.FinestraXMax, p.FinestraYMax, p.FinestraXMin, p.FinestraYMin);
  p.ZoomVista = 0.0f;
  if (aggiornaEditor()) aggiornaEditor()();
  // Copied after the refresh hook, so a zoom the hook sets in the project is the one remembered.
  p.ZoomVistaPrecedente = p.ZoomVista;
  return true;
}

// Only the last typology is checked. If it is in error the user may have it removed, but the
// answer is false either way and nothing is transferred in this call. True means that a transfer
// was attempted, since its own result is not passed on.
bool PrimaDellaChiusuraTR(Progetto& p, int16_t corrente, const AmbienteTrasferimentoTR& a) {
  const long n = UBound(p.TerreRinforzate);
  if (ErroreTipologiaTR(p, static_cast<int16_t>(n))) {
    if (ChiediSiNo(TestoLingua(kTestoTipologiaNonValida, ""))) {
      RedimPreserve(p.TerreRinforzate, n - 1);
      SegnaModificaTR(p);
    }
    return false;
  }
  if (!TrasferimentoAmmesso(p)) return false;
  TrasferisciTipologiaModello(p, corrente, a);
  return true;
}

// Asks nothing and does not check the typology for errors; the admission test alone decides.
void AllaChiusuraTR(Progetto& p, int16_t corrente, const AmbienteTrasferimentoTR& a) {
  if (TrasferimentoAmmesso(p)) TrasferisciTipologiaModello(p, corrente, a);
}

}  // namespace vardo
