/*
 * Checks a reinforced-earth typology in two ways: block by block down the facing, and as one rigid
 * mass pushed by the backfill. Both read soils, factors and loads from the engine state, and both
 * close with the same bearing step, which fills DatiCaricoLimite, runs the limit-load routine and
 * sets SFCaricoLimiteTR. VerificaCombinazione writes its block lists straight into the
 * combination, while the mass check leaves its results in the state until SalvaRisultatiVerifiche
 * copies them out in display units. The bearing fields are shared, so the values saved are those
 * of the check that wrote them last.
 */
#include "reinforced/verifiche_tr.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "model/array_util.h"
#include "model/costanti.h"
#include "model/geometria.h"
#include "model/muri.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "reinforced/carico_limite_tr.h"
#include "reinforced/combinazioni_tr.h"
#include "reinforced/spinta_tr.h"

namespace vardo {

namespace {

// Stands in a safety factor that has no meaningful ratio, such as bearing with no vertical load or
// overturning with no overturning moment.
constexpr float kNonCalcolato = -100.0f;

// One facing block: corners 1 lower front, 2 upper front, 3 upper back, 4 lower back.
struct BloccoFacciata {
  // Slot 0 is unused, so indices match the corner numbers: a block 0.4 wide and 0.2 high at (1, 2)
  // has corner 1 at (1, 2) and corner 3 at (1.4, 2.2).
  std::array<float, 5> x{};
  std::array<float, 5> y{};
  float xc = 0.0f, yc = 0.0f, W = 0.0f;
  // Earth pressures at the top and bottom of the block: s is the static part, d the seismic
  // addition.
  float sTop = 0.0f, sBot = 0.0f, dTop = 0.0f, dBot = 0.0f;
  // S and D are the resultants of those pressures, with h and v components; Q is the thrust of the
  // surcharge and zS the level at which S acts.
  float pq = 0.0f, Q = 0.0f, S = 0.0f, Sh = 0.0f, Sv = 0.0f, zS = 0.0f;
  float D = 0.0f, Dh = 0.0f, Dv = 0.0f;
  // The moments and the two ratios concern the whole column from the top down to this block; T
  // belongs to this block alone.
  float Ms = 0.0f, Mo = 0.0f, Rov = 0.0f, Rsl = 0.0f, T = 0.0f;
};

// A factor of 0 leaves the value unconverted instead of dividing by zero.
float Dividi(float valore, float fattore) { return fattore != 0.0f ? valore / fattore : valore; }

// The mass's factors and the bearing factor are kept to 2 decimals, so 2.372 is stored as 2.37.
// The ratios of the single blocks do not pass through here.
float Rapporto(double valore) { return static_cast<float>(ArrotondaPari(valore, 2)); }

// Each list keeps only the unused slot 0, so a loop from 1 finds no block and no result of an
// earlier run survives.
void SvuotaBlocchi(CombinationTR& comb) {
  for (auto* v : {&comb.BlocchiFsRibaltamento, &comb.BlocchiFsScorrimento, &comb.BlocchiSpinta,
                  &comb.BlocchiX, &comb.BlocchiY, &comb.BlocchiResistenzaGeogriglia,
                  &comb.BlocchiFondazione}) {
    v->assign(1, 0.0f);
  }
}

// The limit load of the bearing routine chosen by the method. A resultant outside the base,
// or no effective width left, leaves no capacity.
float CaricoLimite(StatoMotoreTR& s, bool fuoriBase, FattoriCaricoLimite& f) {
  float q = 0.0f;
  DatiCaricoLimiteTR& d = s.DatiCaricoLimite;
  if (s.MetodoCaricoLimite != 0) {
    CaricoLimiteHansenVesic(d, q, s.EffettiInerzialiTR, s.KhTR, s.KhInerzialeTR, f);
  } else {
    CaricoLimiteTerzaghi(d, q, s.EffettiInerzialiTR, s.KhTR, s.KhInerzialeTR, f);
  }
  // The routine has to run first, since it sets BPrimo. The negated test also catches a width that
  // is not a number.
  if (fuoriBase || !(f.BPrimo > 0.0f)) q = 0.0f;
  // A partial factor of 0 or less counts as 1, and the correction stays in the state for later
  // calls.
  if (!(s.GammaRCapacitaPortanteTR > 0.0f)) s.GammaRCapacitaPortanteTR = 1.0f;
  return q / s.GammaRCapacitaPortanteTR;
}

// Both checks load the table here before CaricoLimite reads it. Clearing it first removes what an
// earlier run left in the entries not set below. Soil 3, the foundation soil, gives both the
// weight under the base and the one above it.
void RiempiDatiCarico(StatoMotoreTR& s, float B, float e, float H, float V) {
  s.DatiCaricoLimite = {};
  s.DatiCaricoLimite[kCaricoPhi] = s.AttritoTerreniTR[3];
  s.DatiCaricoLimite[kCaricoGamma] = s.PesoTerreniTR[3];
  s.DatiCaricoLimite[kCaricoCoesione] = s.CoesioneTerreniTR[3];
  s.DatiCaricoLimite[kCaricoProfondita] = s.ApprofondimentoTR;
  s.DatiCaricoLimite[kCaricoGammaSopra] = s.PesoTerreniTR[3];
  s.DatiCaricoLimite[kCaricoLarghezza] = B;
  s.DatiCaricoLimite[kCaricoLunghezza] = s.LunghezzaFondazioneTR;
  s.DatiCaricoLimite[kCaricoEccentricitaB] = e;
  s.DatiCaricoLimite[kCaricoH] = H;
  s.DatiCaricoLimite[kCaricoV] = V;
}

}  // namespace

// Height of the resultant of a trapezoidal diagram above its base: a is the uniform part, b the
// growth from top to bottom. The moments about the base are divided by the area. With a = 10, b =
// 6 and h = 2 the area is 26 and the moment 24, so the arm is 0.92, below mid-height because the
// load grows downwards. A zero area returns 0.
float BraccioDiagrammaTrapezio(float a, float b, float h) {
  const double r = static_cast<double>(a) * h + static_cast<double>(b) * h / 2.0;
  if (r == 0.0) return 0.0f;
  const double hh = static_cast<double>(h) * h;
  return static_cast<float>((a * hh / 2.0 + b * hh / 6.0) / r);
}

// Walks the facing from the top block down, summing push and weight, and finishes with the bearing
// check under the lowest block. The soils, outline and surcharges must already be in s. An index
// out of range changes nothing; a typology without blocks, or with a zero block size, empties the
// block lists and leaves the bearing fields of the state as they were.
void VerificaCombinazione(Progetto& p, StatoMotoreTR& s, const UnitaVisualizzazione& u, int16_t t,
                          int16_t c) {
  if (t < 1 || t > UBound(p.TerreRinforzate)) return;
  ReinforcedEarthTypology& tip = p.TerreRinforzate[static_cast<std::size_t>(t)];
  if (c < 1 || c > UBound(tip.Combinazioni)) return;
  CombinationTR& comb = tip.Combinazioni[static_cast<std::size_t>(c)];
  const float fl = u.FattoreLunghezze;

  const float B = tip.BaseBlocco * fl;
  const float H = tip.AltezzaBlocco * fl;
  if (B == 0.0f || H == 0.0f) {
    SvuotaBlocchi(comb);
    return;
  }

  // The seismic angle in degrees: coefficients 0.1 horizontal and 0.05 vertical give atan(0.1 /
  // 0.95), about 6.0. With FattoreSSX at 0 the angle is 0, Kae equals Ka and dK adds nothing.
  const float theta = s.FattoreSSX > 0.0f
                          ? static_cast<float>(std::atan(s.KhTR / (1.0 - s.KvTR)) * 180.0 / kPi)
                          : 0.0f;
  // Written back into the typology, not just used here: a friction angle not above 0 becomes 38
  // degrees in the project itself.
  if (!(tip.AttritoFondazione > 0.0f)) tip.AttritoFondazione = 38.0f;
  const double delta = GradiInRadianti(tip.AttritoParete);
  const double tanPhiB = std::tan(static_cast<double>(GradiInRadianti(tip.AttritoFondazione)));
  const float beta = s.InclinazioneTerrapienoTR;
  const float phi1 = s.AttritoTerreniTR[1];
  const float Ka = static_cast<float>(
      CoefficienteSpinta(ModoSpinta::Attiva, 0.0f, phi1, 0.0f, tip.AttritoParete, beta));
  const float Kae = static_cast<float>(
      CoefficienteSpinta(ModoSpinta::Attiva, theta, phi1, 0.0f, tip.AttritoParete, beta));
  const float dK = Kae - Ka;

  // The blocks from the highest down, so that each one carries those above it.
  std::vector<const VertexTR*> vertici;
  // Vertices without a block are passed over, and a negative B leaves the list empty, which ends
  // in the same clearing as a zero size. The list holds pointers into tip.Vertici, so that vector
  // must not be resized while they are in use.
  if (B > 0.0f) {
    for (std::size_t i = 1; i < tip.Vertici.size(); ++i)
      if (tip.Vertici[i].Blocco != 0) vertici.push_back(&tip.Vertici[i]);
  }
  std::stable_sort(vertici.begin(), vertici.end(),
                   [](const VertexTR* a, const VertexTR* b) { return a->Y > b->Y; });
  if (vertici.empty()) {
    SvuotaBlocchi(comb);
    return;
  }
  const int n = static_cast<int>(vertici.size());
  std::vector<BloccoFacciata> b(static_cast<std::size_t>(n) + 1);
  for (int i = 1; i <= n; ++i) {
    BloccoFacciata& k = b[static_cast<std::size_t>(i)];
    const float x0 = vertici[static_cast<std::size_t>(i - 1)]->X * fl;
    const float y0 = vertici[static_cast<std::size_t>(i - 1)]->Y * fl;
    k.x = {0.0f, x0, x0, x0 + B, x0 + B};
    k.y = {0.0f, y0, y0 + H, y0 + H, y0};
  }
  // Depths are measured from the top of the highest block. With H = 0.5 and lower corners at 1.0
  // and 0.5 the reference is 1.5, and the second block spans depths 0.5 to 1.0.
  const float yRif = b[1].y[3];

  float sMax = -std::numeric_limits<float>::max();
  for (std::size_t i = 1; i < s.ProfiloTR.size(); ++i) sMax = std::max(sMax, s.ProfiloTR[i].X);
  float q = 0.0f;
  float fq = 0.0f;
  // Only the first surcharge acts on the blocks, and only when it starts short of the outline's
  // rightmost point; later entries have no effect in this check.
  if (s.SovraccarichiTR.size() >= 2 && s.SovraccarichiTR[1].X < sMax) {
    q = s.SovraccarichiTR[1].Q;
    fq = FattoreCombinazione(s.SovraccarichiTR[1]);
  }

  const float gamma1 = s.PesoTerreniTR[1];
  double Hnet = 0.0;
  double V = 0.0;
  for (int i = 1; i <= n; ++i) {
    BloccoFacciata& k = b[static_cast<std::size_t>(i)];
    const float x0 = k.x[1];
    const float y0 = k.y[1];
    // The reinforcement connected at the base of the block: the last layer near its corner.
    k.T = 0.0f;
    // The loop has no early exit, so a later match replaces an earlier one. The smaller of
    // pull-out and ultimate strength governs: 20 over an Le of 1.5 gives 30, cut to 25 when that
    // is the ultimate. The 0.1 tolerance applies after the conversion by fl.
    for (std::size_t j = 1; j < comb.Rinforzi.size(); ++j) {
      const LayerTR& l = comb.Rinforzi[j];
      const float X = l.X * fl;
      const float Y = l.Y * fl;
      if (x0 - 0.1f < X && X < x0 + 0.1f && y0 - 0.1f < Y && Y < y0 + 0.1f)
        k.T = Minimo(l.ResistenzaSfilamento * (l.Le * fl), l.ResistenzaUltima);
    }
    k.xc = (k.x[3] + k.x[2]) / 2.0f;
    k.yc = (k.y[3] + k.y[4]) / 2.0f;
    k.W = B * H * s.PesoBlocchiTR * s.FattorePPM;
    const float zTop = yRif - k.y[3];
    const float zBot = yRif - k.y[4];
    k.sTop = zTop * Ka * gamma1;
    k.sBot = zBot * Ka * gamma1;
    k.dTop = zTop * dK * gamma1;
    k.dBot = zBot * dK * gamma1;
    // The surcharge presses evenly over the block's height, so Q acts at mid-height yc in the
    // moments below, while S grows with depth and acts at zS.
    k.pq = q * Ka;
    k.Q = H * k.pq * fq;
    // With Ka 0.3, unit weight 18 and depths 0.5 to 1.0 the pressures are 2.7 and 5.4; over H =
    // 0.5, with FattoreSTE at 1, the thrust is 2.025.
    k.S = (k.sTop + k.sBot) * s.FattoreSTE / 2.0f * H;
    k.Sh = static_cast<float>(k.S * std::cos(delta));
    k.Sv = static_cast<float>(k.S * std::sin(delta));
    // The arm function wants the uniform part and the increase, not the two end pressures; adding
    // y0 turns its arm into a level.
    k.zS = y0 + BraccioDiagrammaTrapezio(k.sTop, k.sBot - k.sTop, H);
    k.D = (k.dTop + k.dBot) / 2.0f * H;
    k.Dh = static_cast<float>(s.FattoreSSX * k.D * std::cos(delta));
    k.Dv = static_cast<float>(s.FattoreSSY * k.D * std::sin(delta));

    // Hnet and V carry on from block to block, so each sliding ratio concerns the whole column
    // above this base. The connected reinforcement and the resistance between blocks are taken off
    // the push once per block, and Hnet may turn negative.
    Hnet += static_cast<double>(k.Q) + k.Sh + k.Dh - k.T - s.ResistenzaTraBlocchiTR;
    V += static_cast<double>(k.W) + k.Sv + k.Dv;

    double Ms = 0.0;
    double Mo = 0.0;
    // The moments are summed afresh for each block because the pivot, its lower front corner,
    // moves down every time. Weight, vertical thrusts and reinforcement stabilise; horizontal
    // thrusts, inertia and surcharge overturn. A block's own T has no arm about its own corner, so
    // it helps only the blocks below it.
    for (int j = 1; j <= i; ++j) {
      const BloccoFacciata& a = b[static_cast<std::size_t>(j)];
      Ms += static_cast<double>(a.xc - x0) * a.W +
            static_cast<double>(a.x[3] - x0) * (a.Sv + a.Dv) +
            static_cast<double>(a.y[4] - y0) * a.T;
      Mo += static_cast<double>(a.zS - y0) * (a.Sh + a.Dh) +
            static_cast<double>(a.yc - y0) * s.KhTR * a.W + static_cast<double>(a.yc - y0) * a.Q;
    }
    k.Ms = static_cast<float>(Ms);
    k.Mo = static_cast<float>(Mo);
    // With no overturning moment Rov is 0, and with no net push Rsl is 2: both are fixed values,
    // not computed ratios.
    k.Rov = k.Mo != 0.0f ? static_cast<float>(Ms / Mo) : 0.0f;
    k.Rsl = Hnet > 0.0 ? static_cast<float>(V * tanPhiB / Hnet) : 2.0f;
  }

  // The foundation under the column: the eccentricity of the resultant about the last block.
  float Bf = tip.LarghezzaFondazione * fl;
  // A foundation width of 0 means as wide as the block.
  if (Bf == 0.0f) Bf = B;
  double e = 0.0;
  // The resultant meets the base at |Mo - Ms| / V from the corner. With Ms = 60, Mo = 20, V = 100
  // and Bf = 1 that is 0.4, so e is 0.1. Beyond Bf / 2 the limit load becomes 0.
  if (V != 0.0) e = std::fabs(Bf / 2.0 - std::fabs(static_cast<double>(b[n].Mo) - b[n].Ms) / V);
  const bool fuoriBase = e > Bf / 2.0;
  RiempiDatiCarico(s, Bf, static_cast<float>(e), static_cast<float>(Hnet), static_cast<float>(V));
  FattoriCaricoLimite f;
  const float qd = CaricoLimite(s, fuoriBase, f);
  s.SFCaricoLimiteTR = V != 0.0 ? Rapporto(qd / V) : kNonCalcolato;

  // Slot 0 stays 0 so that the index is the block number, 1 being the highest. BlocchiFondazione
  // is not sized here because it is assigned whole below.
  for (auto* v : {&comb.BlocchiFsRibaltamento, &comb.BlocchiFsScorrimento, &comb.BlocchiSpinta,
                  &comb.BlocchiX, &comb.BlocchiY, &comb.BlocchiResistenzaGeogriglia}) {
    v->assign(static_cast<std::size_t>(n) + 1, 0.0f);
  }
  for (int i = 1; i <= n; ++i) {
    const BloccoFacciata& k = b[static_cast<std::size_t>(i)];
    const auto j = static_cast<std::size_t>(i);
    comb.BlocchiFsRibaltamento[j] = k.Rov;
    comb.BlocchiFsScorrimento[j] = k.Rsl;
    comb.BlocchiSpinta[j] = k.S + k.D;
    comb.BlocchiX[j] = Dividi(k.x[1], fl);
    comb.BlocchiY[j] = Dividi(k.y[1], fl);
    comb.BlocchiResistenzaGeogriglia[j] = k.T;
  }
  // The values are known only by their position, with slot 0 unused; inserting one would shift all
  // those after it.
  comb.BlocchiFondazione = {0.0f,
                            qd,
                            static_cast<float>(Hnet),
                            static_cast<float>(V),
                            s.SFCaricoLimiteTR,
                            f.Nq,
                            f.NGamma,
                            f.Nc,
                            f.sq,
                            f.sc,
                            f.sGamma,
                            f.iq,
                            f.ic,
                            f.iGamma,
                            f.BPrimo};
}

// Fills column 1 of both tables, which must already have their rows. The values in dati stand in
// the order of the kCuneo row constants and are read back through them, so the two orders have to
// change together. For a vertical back psi is 90: the coefficient routine then gets a wall angle
// of 0, and with DeltaTR at 20 the psi minus delta entry is 70.
void SpintaCuneo(StatoMotoreTR& s, float yTop, float yBase, ListaSingoli2D& cuneo,
                 ListaSingoli2D& coefficienti) {
  const float psi = s.InclinazioneParamentoTR;
  const std::array<float, 11> dati = {0.0f,
                                      yTop,
                                      yBase,
                                      s.PesoTerreniTR[2],
                                      s.BetaTerrapienoTR,
                                      s.AttritoTerreniTR[2],
                                      s.DeltaTR,
                                      s.CoesioneTerreniTR[2],
                                      0.0f,
                                      psi,
                                      90.0f - psi};
  for (int r = kCuneoYSommita; r <= kCuneoRetroDaVerticale; ++r)
    cuneo.Imposta(r, 1, dati[static_cast<std::size_t>(r)]);
  // Unlike in the block check, the angle here does not look at the seismic factors; Risultante
  // applies them later to the increments. With KhTR at 0 the increment kae - ka vanishes.
  const double theta = s.KhTR == 0.0f ? 0.0 : std::atan(s.KhTR / (1.0 - s.KvTR)) * 180.0 / kPi;
  const float ka = static_cast<float>(CoefficienteSpinta(
      ModoSpinta::Attiva, 0.0f, dati[kCuneoPhi], psi - 90.0f, dati[kCuneoDelta], dati[kCuneoBeta]));
  const float kae = static_cast<float>(
      CoefficienteSpinta(ModoSpinta::Attiva, static_cast<float>(theta), dati[kCuneoPhi],
                         psi - 90.0f, dati[kCuneoDelta], dati[kCuneoBeta]));
  coefficienti.Imposta(kCoefficientePsiMenoDelta, 1, psi - dati[kCuneoDelta]);
  coefficienti.Imposta(kCoefficienteKa, 1, ka);
  coefficienti.Imposta(kCoefficienteKae, 1, kae);
  coefficienti.Imposta(kCoefficienteIncrementoSismico, 1, kae - ka);
}

namespace {

// The mass's tables sized and its results cleared, as before any check.
void AzzeraVerificheMassa(StatoMotoreTR& s) {
  // Makes the back of the mass vertical. SpintaCuneo reads this inclination, so it has to be set
  // before the wedge is built.
  s.InclinazioneParamentoTR = 90.0f;
  s.ColonneRisultatiTR = 1;
  s.DatiCuneoTR.Dimensiona(10, 1);
  s.CoefficientiCuneoTR.Dimensiona(8, 1);
  for (ListaSingoli2D* a :
       {&s.SpintaStaticaTR, &s.SpintaCoesioneTR, &s.SpintaSismicaTR, &s.IncrementoSismicoTR,
        &s.SpintaSovraccarichiTR, &s.SpintaSovraccarichiSismicaTR,
        &s.IncrementoSismicoSovraccarichiTR, &s.PesoMassaTR}) {
    // Row 0 holds a force, rows 1 and 2 its horizontal and vertical components, rows 3 and 4 the
    // lever arms of the vertical and the horizontal one. Some cells are not written by every run,
    // such as those of the surcharges when none lies behind the mass, and count on starting at 0.
    a->Dimensiona(4, 1);
  }
  s.RisultanteTR.Dimensiona(3, 10);
  s.DiagrammaPressioniTR.Dimensiona(3, 3);
  s.DatiCaricoLimite = {};
  s.RisultatiMassaTR = {};
  s.MomentoStabilizzanteTR = 0.0f;
  s.MomentoRibaltanteTR = 0.0f;
  s.SFRibaltamentoTR = kNonCalcolato;
  s.SFScorrimentoTR = kNonCalcolato;
  s.XPiedeTR = s.YPiedeTR = s.XRetroTR = s.YBaseRetroTR = s.YSommitaRetroTR = 0.0f;
}

// The points of the outline the checks use: the toe A, the top B and the foot C of the back.
struct GeometriaMassa {
  float xA = 0.0f, y1 = 0.0f, xB = 0.0f, yTop = 0.0f, xC = 0.0f, yBase = 0.0f;
  float L = 0.0f;  // width of the base
  double H = 0.0;  // height of the back
};

// Expects at least two vertices, running from the toe over the top and ending with the top and the
// foot of the back. For (0, 0), (0, 4), (3, 4), (3, 0) the toe is at 0, the back at 3, L is 3 and
// H is 4. A foundation width not above 0 means the outline's own width.
GeometriaMassa LeggiGeometria(StatoMotoreTR& s, long n, float larghezzaFondazione) {
  const auto P = [&](long i) { return s.ProfiloTR[static_cast<std::size_t>(i)]; };
  GeometriaMassa g;
  // The toe is the first vertex, or the second when the first edge is horizontal.
  g.xA = P(2).Y == P(1).Y ? P(2).X : P(1).X;
  g.y1 = P(1).Y;
  g.xB = P(n - 1).X;
  g.yTop = P(n - 1).Y;
  g.xC = P(n).X;
  g.yBase = P(n).Y;
  g.L = larghezzaFondazione > 0.0f ? larghezzaFondazione : g.xC - g.xA;
  g.H = static_cast<double>(g.yTop) - g.y1;

  // Kept in the state for SalvaRisultatiVerifiche, which stores them as the points of rotation.
  s.XPiedeTR = g.xA;
  s.YPiedeTR = g.y1;
  s.XRetroTR = g.xB;
  s.YBaseRetroTR = g.yBase;
  s.YSommitaRetroTR = g.yTop;
  return g;
}

// Row r of the one column of a result table.
double Riga(const ListaSingoli2D& a, int r) { return static_cast<double>(a.Valore(r, 1)); }

// The active coefficients of the backfill and the thrusts' direction, from the wedge.
struct CoefficientiMassa {
  double Ka = 0.0, Kae = 0.0;
  double d = 0.0, psi = 0.0;  // wall friction and face inclination, radians

  // The force F along the wall friction, resolved into horizontal and vertical components.
  void Ruota(ListaSingoli2D& a, double F) const {
    // At psi = 90 degrees the force splits by wall friction alone: F = 100 at 20 degrees gives
    // 94.0 horizontal and 34.2 vertical. Row 0, the force itself, is left to the caller.
    const double fx = F * std::cos(d);
    const double fy = F * std::sin(d);
    a.Imposta(1, 1, static_cast<float>(fx * std::sin(psi) + fy * std::cos(psi)));
    a.Imposta(2, 1, static_cast<float>(-fx * std::cos(psi) + fy * std::sin(psi)));
  }
};

// Static, cohesion and seismic thrusts of the retained backfill on the back of the mass.
void SpinteTerrapieno(StatoMotoreTR& s, const GeometriaMassa& g, const CoefficientiMassa& k) {
  const double H = g.H;
  // Read from the wedge table, so SpintaCuneo must have run.
  const double gamma2 = s.DatiCuneoTR.Valore(kCuneoGamma, 1);
  ListaSingoli2D& statica = s.SpintaStaticaTR;
  ListaSingoli2D& sismica = s.SpintaSismicaTR;
  ListaSingoli2D& incremento = s.IncrementoSismicoTR;
  // Triangular earth pressure over the height H: unit weight 18, H = 4 and Ka = 0.3 give 43.2. No
  // partial factor enters yet; Risultante applies them to the components.
  statica.Imposta(0, 1, static_cast<float>(0.5 * gamma2 * H * H * k.Ka));
  k.Ruota(statica, Riga(statica, 0));
  // Cohesion holds the backfill back, hence the minus sign: 5, with Ka = 0.25 and H = 4, gives
  // -20. It has no vertical part, so only row 1 is written. The lower bound keeps a negative Ka
  // out of the square root.
  const double coesione = -2.0 * s.CoesioneTerreniTR[2] * std::sqrt(std::max(k.Ka, 0.0)) * H;
  s.SpintaCoesioneTR.Imposta(1, 1, static_cast<float>(coesione));
  sismica.Imposta(0, 1, static_cast<float>(0.5 * gamma2 * H * H * k.Kae));
  k.Ruota(sismica, Riga(sismica, 0));
  // The differences must be taken before Risultante scales the static components, or they would
  // mix factored and unfactored values.
  incremento.Imposta(1, 1, static_cast<float>(Riga(sismica, 1) - Riga(statica, 1)));
  incremento.Imposta(2, 1, static_cast<float>(Riga(sismica, 2) - Riga(statica, 2)));
}

// The weight of the mass and its inertia; the centroid of the outline in xg, yg.
void PesoMassa(StatoMotoreTR& s, long n, float& xg, float& yg) {
  const auto P = [&](long i) { return s.ProfiloTR[static_cast<std::size_t>(i)]; };
  ListaSingoli2D& peso = s.PesoMassaTR;
  // The outline closed on itself, wherever it lies.
  std::vector<Punto> contorno(static_cast<std::size_t>(n) + 2);
  for (long i = 1; i <= n; ++i) contorno[static_cast<std::size_t>(i)] = {P(i).X, P(i).Y};
  contorno[static_cast<std::size_t>(n) + 1] = contorno[1];
  float area = 0.0f;
  AreaBaricentro(contorno, area, xg, yg);
  // Row 2 comes first because the inertia in row 1 is derived from it. An area of 12 at unit
  // weight 18 weighs 216.
  peso.Imposta(2, 1, area * s.PesoTerreniTR[1]);
  peso.Imposta(1, 1, s.KhTR * peso.Valore(2, 1) * s.FattoreSSY);
}

// Thrusts of the surcharges behind the back of the mass, one starting right at it included.
void SpinteSovraccarichi(StatoMotoreTR& s, const GeometriaMassa& g, const CoefficientiMassa& k) {
  const double H = g.H;
  const float xB = g.xB;
  ListaSingoli2D& sovraccarichi = s.SpintaSovraccarichiTR;
  ListaSingoli2D& sovraccarichiSismica = s.SpintaSovraccarichiSismicaTR;
  ListaSingoli2D& incrementoSovraccarichi = s.IncrementoSismicoSovraccarichiTR;
  double totale = 0.0;
  double totaleSismico = 0.0;
  for (std::size_t j = 1; j < s.SovraccarichiTR.size(); ++j) {
    const SurchargeTR& q = s.SovraccarichiTR[j];
    // A load counts when part of it lies beyond the back: with xB = 3, one from 1 to 5 counts and
    // one from 1 to 3 does not. A counted load acts over the full height H, whatever its distance.
    if (!((q.X <= xB && q.X2 > xB) || q.X > xB)) continue;
    const double fq = FattoreCombinazione(q);
    // The totals run on and the tables are rewritten with the sum so far. The combination factor
    // is already included here, so Risultante scales only the seismic increment of the surcharges.
    // A load of 10 with factor 1.3, Ka = 0.3 and H = 4 adds 15.6.
    totale += fq * k.Ka * q.Q * H;
    sovraccarichi.Imposta(0, 1, static_cast<float>(totale));
    k.Ruota(sovraccarichi, totale);
    totaleSismico += fq * k.Kae * q.Q * H;
    sovraccarichiSismica.Imposta(0, 1, static_cast<float>(totaleSismico));
    k.Ruota(sovraccarichiSismica, totaleSismico);
    if (Riga(sovraccarichiSismica, 1) > 0.0) {
      for (int c : {1, 2}) {
        const double incrementoRiga = Riga(sovraccarichiSismica, c) - Riga(sovraccarichi, c);
        incrementoSovraccarichi.Imposta(c, 1, static_cast<float>(incrementoRiga));
      }
    }
  }
}

// The resultant on the base of the mass, its components along and across the base, and the
// moments about the toe.
struct RisultanteMassa {
  double V = 0.0, Hf = 0.0;   // vertical and horizontal
  double T = 0.0, N = 0.0;    // along and across the base
  double Ms = 0.0, Mo = 0.0;  // stabilising and overturning
};

// The thrusts and the weight with their partial factors, summed into the resultant, with the
// lever arms of each. Tells the user when the cohesion turns the horizontal resultant negative.
RisultanteMassa Risultante(StatoMotoreTR& s, const GeometriaMassa& g, const CoefficientiMassa& k,
                           float xg, float yg) {
  const double H = g.H;
  const float xA = g.xA, y1 = g.y1, xB = g.xB;
  ListaSingoli2D& statica = s.SpintaStaticaTR;
  ListaSingoli2D& coesione = s.SpintaCoesioneTR;
  ListaSingoli2D& incremento = s.IncrementoSismicoTR;
  ListaSingoli2D& sovraccarichi = s.SpintaSovraccarichiTR;
  ListaSingoli2D& incrementoSovraccarichi = s.IncrementoSismicoSovraccarichiTR;
  ListaSingoli2D& peso = s.PesoMassaTR;
  RisultanteMassa r;

  // Triangular earth pressure acts at a third of the height, the uniform pressures of surcharge
  // and cohesion at half: 1.33 and 2 for H = 4 and a vertical back.
  const double a3 = H / 3.0 * std::sin(k.psi);
  const double a2 = H / 2.0 * std::sin(k.psi);
  const double Vq = DiffusioneSovraccarichi(s, y1, xB, g.L);

  // The partial factors are multiplied into the tables in place, so this may run only once after
  // each AzzeraVerificheMassa; a second run would apply them twice. The saved combination
  // therefore holds factored components.
  statica.Imposta(2, 1, static_cast<float>(Riga(statica, 2) * s.FattoreSTE));
  incremento.Imposta(2, 1, static_cast<float>(Riga(incremento, 2) * s.FattoreSSY));
  incrementoSovraccarichi.Imposta(
      2, 1, static_cast<float>(Riga(incrementoSovraccarichi, 2) * s.FattoreSSY));
  peso.Imposta(2, 1, static_cast<float>(Riga(peso, 2) * s.FattorePPM));
  r.V = Riga(statica, 2) + Riga(incremento, 2) + Riga(sovraccarichi, 2) +
        Riga(incrementoSovraccarichi, 2) + Riga(peso, 2) + Vq;
  statica.Imposta(1, 1, static_cast<float>(Riga(statica, 1) * s.FattoreSTE));
  incremento.Imposta(1, 1, static_cast<float>(Riga(incremento, 1) * s.FattoreSSX));
  incrementoSovraccarichi.Imposta(
      1, 1, static_cast<float>(Riga(incrementoSovraccarichi, 1) * s.FattoreSSX));
  r.Hf = Riga(statica, 1) + Riga(incremento, 1) + Riga(sovraccarichi, 1) +
         Riga(incrementoSovraccarichi, 1) + Riga(peso, 1) + Riga(coesione, 1);
  // Only a notice: the computation goes on with the negative value.
  if (r.Hf < 0.0) MostraMessaggio(kCoesioneEccessiva, {}, TipoMessaggio::Informazione);

  double seno = 0.0, coseno = 1.0;
  // Taking 360 minus the inclination makes a positive inclination lower T and raise N. With V =
  // 200, Hf = 50 and 10 degrees, T is about 14.5 and N about 205.6; with a level base they are Hf
  // and V.
  ImpostaSenoCoseno(GradiInRadianti(360.0 - s.InclinazioneBaseTR), seno, coseno);
  r.T = seno * r.V + coseno * r.Hf;
  r.N = coseno * r.V - seno * r.Hf;

  r.Ms =
      (static_cast<double>(xg) - xA) * Riga(peso, 2) +
      (static_cast<double>(xB) - xA) * (Riga(statica, 2) + Riga(incremento, 2) +
                                        Riga(sovraccarichi, 2) + Riga(incrementoSovraccarichi, 2));
  // The cohesion thrust is negative, so its term lowers the overturning moment.
  r.Mo = a3 * (Riga(statica, 1) + Riga(incremento, 1)) +
         a2 * (Riga(sovraccarichi, 1) + Riga(incrementoSovraccarichi, 1)) +
         (static_cast<double>(yg) - y1) * Riga(peso, 1) * s.FattorePPM + a2 * Riga(coesione, 1);
  s.MomentoStabilizzanteTR = static_cast<float>(r.Ms);
  s.MomentoRibaltanteTR = static_cast<float>(r.Mo);

  const float braccio = xB - xA;
  // The arms are stored for the saved combination; the moments above are already computed without
  // reading them from the tables.
  for (ListaSingoli2D* a :
       {&statica, &incremento, &sovraccarichi, &incrementoSovraccarichi, &coesione})
    a->Imposta(3, 1, braccio);
  statica.Imposta(4, 1, static_cast<float>(a3));
  incremento.Imposta(4, 1, static_cast<float>(a3));
  for (ListaSingoli2D* a : {&sovraccarichi, &incrementoSovraccarichi, &coesione})
    a->Imposta(4, 1, static_cast<float>(a2));
  peso.Imposta(3, 1, xg - xA);
  peso.Imposta(4, 1, yg - y1);

  s.RisultanteTR.Imposta(1, 10, static_cast<float>(r.Hf));
  s.RisultanteTR.Imposta(2, 10, static_cast<float>(r.V));
  s.RisultanteTR.Imposta(3, 10, static_cast<float>(r.Mo - r.Ms));
  return r;
}

// What the sliding check leaves for the summary.
struct ScorrimentoMassa {
  double tanPhi3 = 0.0, c3 = 0.0;  // strength of the foundation soil
  double Rs = 0.0;                 // resistance along the base
};

// The factors against overturning and against sliding on the base.
ScorrimentoMassa RibaltamentoScorrimento(StatoMotoreTR& s, const GeometriaMassa& g,
                                         const RisultanteMassa& r) {
  // With no overturning moment the factor keeps the mark set by AzzeraVerificheMassa; the same
  // happens to sliding when T is not above 0.
  if (r.Mo > 0.0) s.SFRibaltamentoTR = Rapporto(std::fabs(r.Ms / r.Mo));
  ScorrimentoMassa sc;
  sc.tanPhi3 = std::tan(static_cast<double>(GradiInRadianti(s.AttritoTerreniTR[3])));
  sc.c3 = s.CoesioneTerreniTR[3];
  if (!(s.GammaRScorrimentoTR > 0.0f)) s.GammaRScorrimentoTR = 1.0f;
  // Friction on N plus cohesion over the base width. With 30 degrees, N = 200, L = 3, c3 = 5 and a
  // partial factor of 1.1, Rs is 118.6; against T = 50 the sliding factor is 2.37.
  sc.Rs = (sc.tanPhi3 * r.N + g.L * sc.c3) / s.GammaRScorrimentoTR;
  if (r.T > 0.0) s.SFScorrimentoTR = Rapporto(std::fabs(sc.Rs / r.T));
  return sc;
}

// The contact pressures under the base and its bearing capacity: the limit load, with its
// factors in f.
float Fondazione(StatoMotoreTR& s, const GeometriaMassa& g, const RisultanteMassa& m,
                 FattoriCaricoLimite& f) {
  const double V = m.V, Mo = m.Mo, Ms = m.Ms;
  const float xA = g.xA, L = g.L;
  // Without a downward load there is no contact diagram, and the table stays as it was cleared.
  if (V > 0.0) {
    PressioniFondazione pf{};
    DiagrammaPressioniFondazione(static_cast<float>(V), static_cast<float>(Mo - Ms), xA, xA + L,
                                 pf);
    for (std::size_t r = 0; r < pf.size(); ++r)
      for (std::size_t k = 0; k < pf[r].size(); ++k)
        s.DiagrammaPressioniTR.Imposta(static_cast<int32_t>(r), static_cast<int32_t>(k), pf[r][k]);
  }

  double e = 0.0;
  // The same rule as under the blocks, measured from the toe: L = 3, V = 200 and |Mo - Ms| = 240
  // put the resultant 1.2 from the toe, so e is 0.3.
  if (V != 0.0) e = std::fabs(L / 2.0 - std::fabs(Mo - Ms) / V);
  const bool fuoriBase = e > L / 2.0;
  RiempiDatiCarico(s, L, static_cast<float>(e), static_cast<float>(m.Hf), static_cast<float>(V));
  const float qd = CaricoLimite(s, fuoriBase, f);
  s.SFCaricoLimiteTR = V != 0.0 ? Rapporto(qd / V) : kNonCalcolato;
  return qd;
}

// Has to run last, since it copies the three safety factors from the state.
// SalvaRisultatiVerifiche converts these cells by plain index, so a renumbering of the kMassa
// constants must be carried over there.
void RiempiRisultatiMassa(StatoMotoreTR& s, float qd, const FattoriCaricoLimite& f,
                          const RisultanteMassa& m, const ScorrimentoMassa& sc) {
  std::array<float, 24>& r = s.RisultatiMassaTR;
  r[kMassaCaricoLimite] = qd;
  r[kMassaNq] = f.Nq;
  r[kMassaNGamma] = f.NGamma;
  r[kMassaNc] = f.Nc;
  r[kMassaSq] = f.sq;
  r[kMassaSc] = f.sc;
  r[kMassaSGamma] = f.sGamma;
  r[kMassaIq] = f.iq;
  r[kMassaIc] = f.ic;
  r[kMassaIGamma] = f.iGamma;
  r[kMassaBPrimo] = f.BPrimo;
  r[kMassaV] = static_cast<float>(m.V);
  r[kMassaH] = static_cast<float>(m.Hf);
  r[kMassaZGamma] = f.zGamma;
  r[kMassaT] = static_cast<float>(m.T);
  r[kMassaN] = static_cast<float>(m.N);
  r[kMassaZero] = 0.0f;
  r[kMassaTanPhi3] = static_cast<float>(sc.tanPhi3);
  r[kMassaRs] = static_cast<float>(sc.Rs);
  r[kMassaSFScorrimento] = s.SFScorrimentoTR;
  r[kMassaSFCaricoLimite] = s.SFCaricoLimiteTR;
  r[kMassaSFRibaltamento] = s.SFRibaltamentoTR;
  r[kMassaCoesione3] = static_cast<float>(sc.c3);
}

}  // namespace

// Each step reads what the earlier ones left: the wedge needs the sized tables, the thrusts need
// its coefficients, the resultant needs thrusts and weight, and both final checks need the
// resultant. The results stay in s, in working units.
void VerificaMassaRinforzata(StatoMotoreTR& s, float larghezzaFondazione) {
  AzzeraVerificheMassa(s);
  const long n = UBound(s.ProfiloTR);
  if (n < 2) {
    // No outline to check: nothing computed.
    s.SFCaricoLimiteTR = kNonCalcolato;
    s.RisultatiMassaTR[kMassaSFScorrimento] = s.RisultatiMassaTR[kMassaSFCaricoLimite] =
        s.RisultatiMassaTR[kMassaSFRibaltamento] = kNonCalcolato;
    return;
  }
  const GeometriaMassa g = LeggiGeometria(s, n, larghezzaFondazione);
  SpintaCuneo(s, g.yTop, g.yBase, s.DatiCuneoTR, s.CoefficientiCuneoTR);
  CoefficientiMassa k;
  k.Ka = s.CoefficientiCuneoTR.Valore(kCoefficienteKa, 1);
  k.Kae = s.CoefficientiCuneoTR.Valore(kCoefficienteKae, 1);
  k.d = GradiInRadianti(s.DatiCuneoTR.Valore(kCuneoDelta, 1));
  k.psi = GradiInRadianti(s.DatiCuneoTR.Valore(kCuneoPsi, 1));

  SpinteTerrapieno(s, g, k);
  float xg = 0.0f, yg = 0.0f;
  PesoMassa(s, n, xg, yg);
  SpinteSovraccarichi(s, g, k);
  const RisultanteMassa r = Risultante(s, g, k, xg, yg);
  const ScorrimentoMassa sc = RibaltamentoScorrimento(s, g, r);
  FattoriCaricoLimite f;
  const float qd = Fondazione(s, g, r, f);
  RiempiRisultatiMassa(s, qd, f, r, sc);
}

// Copies the state into combination c of typology t and converts only the copies; s is unchanged,
// so saving again gives the same result. An index outside the lists stores nothing. Safety factors
// and thrust coefficients carry no unit and are copied as they are.
void SalvaRisultatiVerifiche(Progetto& p, const StatoMotoreTR& s, const UnitaVisualizzazione& u,
                             int16_t t, int16_t c) {
  if (t < 1 || t > UBound(p.TerreRinforzate)) return;
  ReinforcedEarthTypology& tip = p.TerreRinforzate[static_cast<std::size_t>(t)];
  if (c < 1 || c > UBound(tip.Combinazioni)) return;
  CombinationTR& comb = tip.Combinazioni[static_cast<std::size_t>(c)];
  const float fl = u.FattoreLunghezze;
  const float fw = u.FattorePesi;
  const float fp = u.FattorePressioni;
  const float ff = u.FattoreForze;
  // Divides one cell in place, so a cell listed twice would be converted twice.
  const auto converti = [](ListaSingoli2D& a, int r, int k, float fattore) {
    a.Imposta(r, k, Dividi(a.Valore(r, k), fattore));
  };

  comb.PressioniContatto = s.DiagrammaPressioniTR;
  converti(comb.PressioniContatto, 1, 2, fp);
  converti(comb.PressioniContatto, 1, 3, fp);
  for (auto [r, k] : {std::pair{1, 1}, {2, 1}, {2, 2}, {2, 3}})
    converti(comb.PressioniContatto, r, k, fl);
  comb.MomentoRibaltante = Dividi(s.MomentoRibaltanteTR, ff);
  comb.MomentoStabilizzante = Dividi(s.MomentoStabilizzanteTR, ff);
  comb.CoeffRibaltamento = s.SFRibaltamentoTR;
  comb.CoeffCaricoLimite = s.SFCaricoLimiteTR;
  comb.CoeffScorrimento = s.SFScorrimentoTR;
  comb.XRotazione = Dividi(s.XRetroTR, fl);
  comb.YRotazione1 = Dividi(s.YBaseRetroTR, fl);
  comb.YRotazione2 = Dividi(s.YSommitaRetroTR, fl);
  comb.XRotazioneO = Dividi(s.XPiedeTR, fl);
  comb.YRotazioneO = Dividi(s.YPiedeTR, fl);
  comb.NumeroCunei = s.ColonneRisultatiTR;

  comb.DatiCuneo = s.DatiCuneoTR;
  converti(comb.DatiCuneo, 1, 1, fl);
  converti(comb.DatiCuneo, 2, 1, fl);
  converti(comb.DatiCuneo, 3, 1, fw);
  converti(comb.DatiCuneo, 7, 1, fp);
  comb.CoefficientiSpinta = s.CoefficientiCuneoTR;
  comb.TabellaForze = s.RisultanteTR;
  for (int r = 1; r <= 3; ++r) converti(comb.TabellaForze, r, 10, ff);

  const auto forza = [&](ListaSingoli2D& destinazione, const ListaSingoli2D& origine) {
    destinazione = origine;
    converti(destinazione, 0, 1, ff);
    converti(destinazione, 1, 1, ff);
    converti(destinazione, 2, 1, ff);
    converti(destinazione, 3, 1, fl);
    converti(destinazione, 4, 1, fl);
  };
  forza(comb.SpintaTerreno, s.SpintaStaticaTR);
  forza(comb.SpintaCoesione, s.SpintaCoesioneTR);
  forza(comb.ForzeAggiuntive1, s.SpintaSismicaTR);
  forza(comb.PesoProprio, s.PesoMassaTR);
  forza(comb.SpintaSovraccarichi, s.SpintaSovraccarichiTR);
  forza(comb.ForzeAggiuntive2, s.SpintaSovraccarichiSismicaTR);
  forza(comb.IncrementoSismico, s.IncrementoSismicoTR);
  forza(comb.IncrementoSismicoSovraccarichi, s.IncrementoSismicoSovraccarichiTR);

  comb.DatiFondazione.assign(s.DatiCaricoLimite.begin(), s.DatiCaricoLimite.end());
  std::vector<float>& df = comb.DatiFondazione;
  // These are the positions that RiempiDatiCarico fills through the kCarico constants, written
  // here as plain numbers: renumbering the constants means changing these lists too.
  for (int i : {2, 5})
    df[static_cast<std::size_t>(i)] = Dividi(df[static_cast<std::size_t>(i)], fw);
  df[3] = Dividi(df[3], fp);
  for (int i : {4, 6, 7, 8})
    df[static_cast<std::size_t>(i)] = Dividi(df[static_cast<std::size_t>(i)], fl);
  for (int i : {10, 11})
    df[static_cast<std::size_t>(i)] = Dividi(df[static_cast<std::size_t>(i)], ff);
  // The four terms of the limit pressure (depth, cohesion, width, water) are pressures.
  for (int i : {15, 16, 17, 18})
    df[static_cast<std::size_t>(i)] = Dividi(df[static_cast<std::size_t>(i)], fp);

  comb.ValoriVerifica = s.RisultatiMassaTR;
  // Positions filled by RiempiRisultatiMassa. The bearing factors and safety factors have no unit
  // and are passed over.
  for (int i : {1, 12, 13, 15, 16, 19})
    comb.ValoriVerifica[static_cast<std::size_t>(i)] =
        Dividi(comb.ValoriVerifica[static_cast<std::size_t>(i)], ff);
  comb.ValoriVerifica[11] = Dividi(comb.ValoriVerifica[11], fl);
  comb.ValoriVerifica[23] = Dividi(comb.ValoriVerifica[23], fp);
}

}  // namespace vardo
