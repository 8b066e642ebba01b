/*
 * Converts the design window's page texts into typology fields and back, and computes the two
 * generated wall profiles. Lists are 1-based on both sides: grid row 0 is the header and element 0
 * of a typology list is unused, so row j and element j belong together. The Salva functions parse
 * texts and the Carica functions format them with the caller's decimal separator. A generated
 * profile goes into the grid texts through ScriviProfiloTR and reaches the typology when
 * SalvaGeometriaTR reads them. SalvaSovraccarichiTR takes the ground from the stored vertices, so
 * the geometry has to be saved before it.
 */
#include "reinforced/pagine_geometria_tr.h"

#include <cmath>
#include <limits>

#include "model/array_util.h"
#include "model/costanti.h"
#include "model/geometria.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "reinforced/combinazioni_tr.h"

namespace vardo {

namespace {

// Fg2 holds 199 vertices: a stepped wall of n blocks needs 2n + 3 of them.
constexpr int kMassimoBlocchi = 98;

// A cell outside the grid reads as empty text, so callers may ask for a column that a short row
// lacks.
std::string Cella(const TestiGriglia& g, int r, int c) {
  if (r < 0 || r >= static_cast<int>(g.size())) return {};
  const auto& riga = g[static_cast<std::size_t>(r)];
  if (c < 0 || c >= static_cast<int>(riga.size())) return {};
  return riga[static_cast<std::size_t>(c)];
}

// Writes outside the grid are dropped and the grid does not grow, so a list longer than the grid
// is shown as far as its rows go.
void ScriviCella(TestiGriglia& g, int r, int c, const std::string& testo) {
  if (r < 0 || r >= static_cast<int>(g.size())) return;
  auto& riga = g[static_cast<std::size_t>(r)];
  if (c < 0 || c >= static_cast<int>(riga.size())) return;
  riga[static_cast<std::size_t>(c)] = testo;
}

// Narrows to single precision, which is what the typology's number fields hold.
float Num(const std::string& s) { return static_cast<float>(ValoreNumerico(s)); }

std::string Testo(float v, char sep) { return TestoSingoloRegionale(v, sep); }

// Every data cell emptied; the grid keeps its size.
void SvuotaGriglia(TestiGriglia& g) {
  // Both loops start at 1, which leaves the header row and column 0 as they are.
  for (std::size_t r = 1; r < g.size(); ++r)
    for (std::size_t c = 1; c < g[r].size(); ++c) g[r][c].clear();
}

}  // namespace

// The first gap ends the list: column 1 reading 1, 2, blank, 4 gives 2, and row 4 is not part of
// it.
int RigheNumerateTR(const TestiGriglia& g) {
  const int righe = static_cast<int>(g.size());
  for (int r = 1; r < righe; ++r)
    if (ValoreNumerico(Cella(g, r, 1)) == 0.0) return r - 1;
  // A grid without even a header has righe 0; the max turns the resulting -1 into an empty list.
  return std::max(0, righe - 1);
}

bool LeggiGradoInteroTR(const std::string& testo, int16_t& campo) {
  // Rounding comes before the range test, so 32767.4 becomes 32767 and fits, while 32767.6 becomes
  // 32768 and is refused. Halves go to even: 70.5 gives 70 and 71.5 gives 72.
  const double v = ArrotondaPari(ValoreNumerico(testo), 0);
  // NaN passes both range comparisons, hence the separate finite test. Converting a double the
  // field cannot hold would be undefined behaviour.
  if (!std::isfinite(v) || v < std::numeric_limits<int16_t>::min() ||
      v > std::numeric_limits<int16_t>::max()) {
    MostraMessaggio(
        TestoLingua(99300, "Angle beyond the whole-degree range (-32768 to 32767):") + " " + testo,
        {}, TipoMessaggio::Avviso);
    return false;
  }
  campo = static_cast<int16_t>(v);
  return true;
}

void TraslaTipologiaTR(ReinforcedEarthTypology& t, float dx, float dy) {
  for (auto* lista : {&t.Vertici, &t.PuntiFalda})
    for (std::size_t i = 1; i < lista->size(); ++i) {
      (*lista)[i].X += dx;
      (*lista)[i].Y += dy;
    }
  for (std::size_t i = 1; i < t.Rinforzi.size(); ++i) {
    t.Rinforzi[i].X += dx;
    t.Rinforzi[i].Y += dy;
  }
  // The end point is a stored value and is not recomputed here, so it must move with the start or
  // the surcharge would change length and direction.
  for (std::size_t i = 1; i < t.Sovraccarichi.size(); ++i) {
    SurchargeTR& s = t.Sovraccarichi[i];
    s.X += dx;
    s.Y += dy;
    s.X2 += dx;
    s.Y2 += dy;
  }
}

// ---- geometry page ----

bool SalvaGeometriaTR(const PaginaGeometriaTR& pagina, ReinforcedEarthTypology& t) {
  // The numbered rows decide the vertex count, so vertices past the first gap are dropped. X, Y
  // and Blocco are then set from the grid for all n vertices.
  const int n = RigheNumerateTR(pagina.Griglia);
  Redim(t.Vertici, n);
  for (int j = 1; j <= n; ++j) {
    VertexTR& v = t.Vertici[static_cast<std::size_t>(j)];
    v.X = Num(Cella(pagina.Griglia, j, 2));
    v.Y = Num(Cella(pagina.Griglia, j, 3));
    // Caselle may be shorter than the grid. A row without an entry counts as not ticked, and so do
    // a missing box and an empty one.
    const bool spuntata = static_cast<std::size_t>(j) < pagina.Caselle.size() &&
                          pagina.Caselle[static_cast<std::size_t>(j)] == CasellaTR::Spuntata;
    v.Blocco = spuntata ? kVero : kFalso;
  }
  // A refused angle keeps the typology's value while the rest of the page is still stored.
  LeggiGradoInteroTR(pagina.Inclinazione, t.InclinazionePendio);
  t.ProfonditaFondazione = Num(pagina.FondazioneD);
  t.LunghezzaFondazione = Num(pagina.FondazioneLunghezza);
  t.LarghezzaFondazione = Num(pagina.FondazioneB);
  t.SporgenzaFondazione = Num(pagina.FondazioneSporgenza);
  LeggiGradoInteroTR(pagina.GenAngolo, t.GenAngolo);
  t.GenAltezza = Num(pagina.GenAltezza);
  t.GenLarghezza = Num(pagina.GenLarghezza);
  std::string scavo = pagina.GenAngoloScavo;
  // This angle is stored as text without its outer blanks. A box holding just blanks gives npos,
  // and substr would throw on that start, so it is turned into an empty text first.
  const auto a = scavo.find_first_not_of(' ');
  scavo =
      a == std::string::npos ? std::string() : scavo.substr(a, scavo.find_last_not_of(' ') - a + 1);
  t.GenAngoloScavo = scavo;

  bool ricarica = false;
  // Vertices 1 and n exist only when the list is not empty.
  if (n > 0) {
    const VertexTR primo = t.Vertici[1];
    if ((primo.X != 0.0f || primo.Y != 0.0f) &&
        ChiediSiNo(TestoLingua(30984,
                               "Il primo vertice deve avere coordinate (0,0). "
                               "Effettuo una traslazione automatica?"))) {
      // A first vertex at (2, 1) shifts the whole typology by (-2, -1). On No the profile stays
      // where it was typed.
      TraslaTipologiaTR(t, -primo.X, -primo.Y);
      ricarica = true;
    }
    // Tested after the possible move, so the closing vertex takes the first vertex's final level.
    // For (0,0), (2,6), (8,6) the last is higher than the first and (8,0) is added. Saving that
    // result again adds nothing, because the last vertex is then level with the first.
    if (t.Vertici[static_cast<std::size_t>(n)].Y > t.Vertici[1].Y) {
      VertexTR chiusura;
      chiusura.X = t.Vertici[static_cast<std::size_t>(n)].X;
      chiusura.Y = t.Vertici[1].Y;
      t.Vertici.push_back(chiusura);
      ricarica = true;
    }
  }
  return ricarica;
}

void CaricaGeometriaTR(ReinforcedEarthTypology& t, const std::vector<RecordStrato>& strati,
                       char separatore, PaginaGeometriaTR& pagina) {
  SvuotaGriglia(pagina.Griglia);
  pagina.Caselle.assign(pagina.Griglia.size(), CasellaTR::Vuota);
  // The second bound protects Caselle, which is indexed directly: ScriviCella would drop a row
  // beyond the grid, but that write would run past the end.
  for (long i = 1; i <= UBound(t.Vertici) && i < static_cast<long>(pagina.Griglia.size()); ++i) {
    const VertexTR& v = t.Vertici[static_cast<std::size_t>(i)];
    const int r = static_cast<int>(i);
    ScriviCella(pagina.Griglia, r, 1, std::to_string(i));
    ScriviCella(pagina.Griglia, r, 2, Testo(v.X, separatore));
    ScriviCella(pagina.Griglia, r, 3, Testo(v.Y, separatore));
    if (v.Blocco == kVero) pagina.Caselle[static_cast<std::size_t>(i)] = CasellaTR::Spuntata;
  }
  pagina.Inclinazione = std::to_string(t.InclinazionePendio);
  pagina.FondazioneD = Testo(t.ProfonditaFondazione, separatore);
  pagina.FondazioneLunghezza = Testo(t.LunghezzaFondazione, separatore);
  pagina.FondazioneB = Testo(t.LarghezzaFondazione, separatore);
  pagina.FondazioneSporgenza = Testo(t.SporgenzaFondazione, separatore);

  // A peak angle of 30 in layer 1 gives an excavation angle of 35, stored as text with the
  // caller's separator.
  if (ValoreNumerico(t.GenAngoloScavo) <= 0.0 && UBound(strati) >= 1)
    t.GenAngoloScavo = Testo(strati[1].AngoloPicco + 5.0f, separatore);
  if (t.GenAngolo <= 0) t.GenAngolo = 70;
  // The negated comparison also replaces NaN, which a test for <= 0 would let through.
  if (!(t.GenAltezza > 0.0f)) t.GenAltezza = 6.0f;
  if (!(t.GenLarghezza > 0.0f)) t.GenLarghezza = 6.0f;
  pagina.GenAngolo = std::to_string(t.GenAngolo);
  pagina.GenAngoloScavo = t.GenAngoloScavo;
  pagina.GenLarghezza = Testo(t.GenLarghezza, separatore);
  pagina.GenAltezza = Testo(t.GenAltezza, separatore);
}

// Values are stored as they read. A base or height of 0 is replaced earlier, in
// GenerazioneGradoniTR, and not here.
void SalvaBlocchiTR(const PaginaBlocchiTR& pagina, ReinforcedEarthTypology& t) {
  t.BaseBlocco = Num(pagina.Base);
  t.AltezzaBlocco = Num(pagina.Altezza);
  t.PesoBlocco = Num(pagina.Peso);
  t.AttritoParete = Num(pagina.AttritoParete);
  t.AttritoFondazione = Num(pagina.AttritoFondazione);
  t.ResistenzaTraBlocchi = Num(pagina.Resistenza);
}

// The initialisers must follow the order of PaginaBlocchiTR's members: all six are strings, so a
// swap would compile and show a value in the wrong box.
PaginaBlocchiTR CaricaBlocchiTR(const ReinforcedEarthTypology& t, char separatore) {
  return {Testo(t.BaseBlocco, separatore),        Testo(t.AltezzaBlocco, separatore),
          Testo(t.PesoBlocco, separatore),        Testo(t.AttritoParete, separatore),
          Testo(t.AttritoFondazione, separatore), Testo(t.ResistenzaTraBlocchi, separatore)};
}

// ---- generators ----

ProfiloGeneratoTR PendenzaCostanteTR(const DatiGeneratoreTR& d) {
  // The vertices run from the toe up the face, along the top and down to the back of the base.
  // With both angles 45, height 6 and width 4, x2 is 6, x3 is 10 and x4 is 10 - 6 = 4, giving
  // (0,0), (6,6), (10,6), (4,0).
  const float alfa = GradiInRadianti(ValoreNumerico(d.Angolo));
  const float beta = GradiInRadianti(ValoreNumerico(d.AngoloScavo));
  const float h = Num(d.Altezza);
  const float b = Num(d.Larghezza);
  ProfiloGeneratoTR p;
  // An angle of 0 or less stands for a vertical face, which also avoids dividing by tan 0. The
  // back below treats its own angle the same way.
  const float x2 = alfa > 0.0f ? static_cast<float>(h / std::tan(alfa)) : 0.0f;
  const float x3 = x2 + b;
  const float x4 = beta > 0.0f ? static_cast<float>(x3 - h / std::tan(beta)) : x3;
  p.X = {0.0f, x2, x3, x4};
  p.Y = {0.0f, h, h, 0.0f};
  p.Caselle.assign(4, CasellaTR::Vuota);
  return p;
}

// Lays rises and treads in turn until a rise passes the height h, then turns that last point into
// the far end of the top and adds the rear foot. With angle 45, hb 1, h 2, width 5, excavation 45,
// b 1 and level ground, it gives about (1,0), (1,1), (2,1), (2,2), (3,2), (7,2), (6,0): two
// blocks, 2 * 2 + 3 = 7 vertices.
std::optional<ProfiloGeneratoTR> GradoniTR(const DatiGeneratoreTR& d, float b, float hb) {
  const double alfaGradi = ValoreNumerico(d.Angolo);
  const float h = Num(d.Altezza);
  const float larghezza = Num(d.Larghezza);
  const float beta = GradiInRadianti(ValoreNumerico(d.AngoloScavo));
  const float pendio = GradiInRadianti(ValoreNumerico(d.Inclinazione));
  // A block height of 0 would never climb to h, and NaN is caught by the negated test as well.
  if (!(hb > 0.0f)) hb = 1.0f;
  // An angle of 0 means a vertical wall. The tangent of kPi / 2 is huge but finite, so the
  // set-back v comes out practically 0.
  const double alfa = alfaGradi == 0.0 ? kPi / 2 : static_cast<double>(GradiInRadianti(alfaGradi));
  const float v = static_cast<float>(hb / std::tan(alfa));
  // Checked before the loop because a NaN height would make its stop test false on every pass.
  for (float x : {h, larghezza, beta, pendio, b, hb, v})
    if (!std::isfinite(x)) return std::nullopt;
  // Index 0 is the origin; V1 the toe of the first block.
  std::vector<float> X{0.0f, v}, Y{0.0f, 0.0f};
  int i = 1;
  for (;; ++i) {
    // More rises than the grid holds: also the bound of a height the single-precision sum
    // can no longer climb.
    if (i > 2 * kMassimoBlocchi + 1) return std::nullopt;
    // On entering pass i the last point is at index i. Odd passes add a rise of hb, even passes a
    // tread of v.
    if (i % 2 == 1) {
      X.push_back(X[static_cast<std::size_t>(i)]);
      Y.push_back(Y[static_cast<std::size_t>(i)] + hb);
    } else {
      X.push_back(X[static_cast<std::size_t>(i)] + v);
      Y.push_back(Y[static_cast<std::size_t>(i)]);
    }
    // The comparison is strict, so a height that is a whole number of blocks keeps its top block:
    // with h 2 and hb 1 the loop stops at the rise to 3.
    if (Y[static_cast<std::size_t>(i) + 1] > h) break;
  }
  const int L = i;
  // The last full rise ends at index L - 1, and the width is measured from there. When h is below
  // hb the loop stops at L = 1 and this is index 0, the origin, which is why that element is kept.
  const std::size_t sotto = static_cast<std::size_t>(L) - 1;
  // Overwrites the rise that went past h, so the partial block never appears in the profile.
  X[static_cast<std::size_t>(L) + 1] = X[sotto] + larghezza;
  Y[static_cast<std::size_t>(L) + 1] = static_cast<float>(Y[sotto] + std::tan(pendio) * larghezza);
  const float xCima = X[static_cast<std::size_t>(L) + 1];
  X.push_back(beta > 0.0f ? static_cast<float>(xCima - h / std::tan(beta) + b) : xCima);
  Y.push_back(0.0f);
  ProfiloGeneratoTR p;
  // Drops the origin, so that vertex i + 1 lands at index i as ProfiloGeneratoTR requires.
  p.X.assign(X.begin() + 1, X.end());
  p.Y.assign(Y.begin() + 1, Y.end());
  p.Caselle.assign(p.X.size(), CasellaTR::Assente);
  // Odd vertices are the feet of the rises, one for each whole block. With L 5 the ticks go to
  // vertices 1 and 3; the top and rear vertices keep no box.
  for (int k = 1; k < L - 1; k += 2)
    p.Caselle[static_cast<std::size_t>(k) - 1] = CasellaTR::Spuntata;
  return p;
}

std::optional<ProfiloGeneratoTR> GenerazioneGradoniTR(const DatiGeneratoreTR& d,
                                                      PaginaBlocchiTR& blocchi,
                                                      ReinforcedEarthTypology& t, char separatore) {
  // Works on a copy, so a refused wall leaves the boxes and the typology as they were.
  PaginaBlocchiTR pagina = blocchi;
  if (ValoreNumerico(pagina.Base) == 0.0) pagina.Base = "1";
  if (ValoreNumerico(pagina.Altezza) == 0.0) pagina.Altezza = "1";
  auto profilo = GradoniTR(d, Num(pagina.Base), Num(pagina.Altezza));
  if (!profilo) {
    MostraMessaggio(TestoLingua(99301,
                                "The stepped wall cannot be generated: it would need more "
                                "than 98 whole blocks, or a value is not a finite number."),
                    {}, TipoMessaggio::Avviso);
    return std::nullopt;
  }
  // Reached only with a valid profile. Loading back right after storing makes the boxes show the
  // stored single-precision values.
  SalvaBlocchiTR(pagina, t);
  blocchi = CaricaBlocchiTR(t, separatore);
  return profilo;
}

void ScriviProfiloTR(const ProfiloGeneratoTR& profilo, char separatore, PaginaGeometriaTR& pagina) {
  // Clearing stops at column 4, so texts in further columns survive.
  for (std::size_t r = 1; r < pagina.Griglia.size(); ++r)
    for (std::size_t c = 1; c < pagina.Griglia[r].size() && c <= 4; ++c)
      pagina.Griglia[r][c].clear();
  pagina.Caselle.assign(pagina.Griglia.size(), CasellaTR::Vuota);
  // Vertices beyond the grid's rows are left out.
  for (std::size_t i = 0; i < profilo.X.size() && i + 1 < pagina.Griglia.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    ScriviCella(pagina.Griglia, r, 1, std::to_string(r));
    // SalvaGeometriaTR later reads these texts, so the typology receives the rounded coordinates:
    // 1.2345 is stored as 1.23.
    ScriviCella(pagina.Griglia, r, 2,
                Testo(static_cast<float>(ArrotondaPari(profilo.X[i], 2)), separatore));
    ScriviCella(pagina.Griglia, r, 3,
                Testo(static_cast<float>(ArrotondaPari(profilo.Y[i], 2)), separatore));
    pagina.Caselle[i + 1] = profilo.Caselle[i];
  }
}

// ---- soils page ----

namespace {

// Maps a position in PaginaTerreniTR::Materiali to its soil, so saving and loading share one
// order. Any index above 1 gives the foundation soil.
SoilTR* Terreno(ReinforcedEarthTypology& t, std::size_t k) {
  return k == 0 ? &t.TerrenoRinforzato : k == 1 ? &t.TerrenoRiempimento : &t.TerrenoFondazione;
}

// tan δ / tan φ from boxes 4 and 2 of the reinforced fill; nothing when it cannot be taken.
std::optional<double> RapportoFb(const PaginaTerreniTR& pagina, bool richiediPhiPositivo) {
  const double phi = GradiInRadianti(ValoreNumerico(pagina.Materiali[0].Attrito));
  const double delta = GradiInRadianti(ValoreNumerico(pagina.Materiali[0].Extra));
  // Without the flag a negative φ is accepted; a zero tangent is refused either way, since it is
  // the divisor below. With φ 30 and δ 20 the ratio is 0.364 / 0.577 = 0.63.
  if (richiediPhiPositivo && !(phi > 0.0)) return std::nullopt;
  const double tphi = std::tan(phi);
  if (tphi == 0.0) return std::nullopt;
  const double r = std::tan(delta) / tphi;
  if (!std::isfinite(r)) return std::nullopt;
  return r;
}

}  // namespace

void SalvaTerreniTR(const PaginaTerreniTR& pagina, ReinforcedEarthTypology& t) {
  for (std::size_t k = 0; k < 3; ++k) {
    const MaterialeTR& m = pagina.Materiali[k];
    SoilTR& s = *Terreno(t, k);
    s.Nome = m.Nome;
    s.PesoVolume = Num(m.Peso);
    s.PesoSaturo = Num(m.PesoSaturo);
    s.Attrito = Num(m.Attrito);
    s.Coesione = Num(m.Coesione);
    s.Colore = m.Colore;
  }
  // The Extra box has a different target for each soil: Extra1 for the reinforced fill, Extra2 for
  // the backfill. The foundation soil's Extra is not stored.
  t.TerrenoRinforzato.Extra1 = Num(pagina.Materiali[0].Extra);
  t.TerrenoRiempimento.Extra2 = Num(pagina.Materiali[1].Extra);
  const float fb = Num(pagina.Fb);
  // An fb that is 0, negative or not a number is stored as 1, the ratio of equal angles.
  t.TerrenoRinforzato.Extra3 = fb > 0.0f ? fb : 1.0f;
}

PaginaTerreniTR CaricaTerreniTR(ReinforcedEarthTypology& t, char separatore) {
  // Corrected in the typology before formatting, so the box and the stored value agree.
  if (!(t.TerrenoRinforzato.Extra3 > 0.0f)) t.TerrenoRinforzato.Extra3 = 1.0f;
  PaginaTerreniTR pagina;
  for (std::size_t k = 0; k < 3; ++k) {
    const SoilTR& s = *Terreno(t, k);
    MaterialeTR& m = pagina.Materiali[k];
    m.Nome = s.Nome;
    m.Peso = Testo(s.PesoVolume, separatore);
    m.PesoSaturo = Testo(s.PesoSaturo, separatore);
    m.Attrito = Testo(s.Attrito, separatore);
    m.Coesione = Testo(s.Coesione, separatore);
    m.Colore = s.Colore;
  }
  pagina.Materiali[0].Extra = Testo(t.TerrenoRinforzato.Extra1, separatore);
  pagina.Materiali[1].Extra = Testo(t.TerrenoRiempimento.Extra2, separatore);
  pagina.Fb = Testo(t.TerrenoRinforzato.Extra3, separatore);
  return pagina;
}

bool LinkFbTR(PaginaTerreniTR& pagina, char separatore) {
  const auto r = RapportoFb(pagina, true);
  if (!r) return false;
  // The box changes only when the ratio exists; a failed link leaves the text there.
  pagina.Fb = Testo(static_cast<float>(ArrotondaPari(*r, 2)), separatore);
  return true;
}

bool UscitaMaterialeRinforzoTR(int indice, PaginaTerreniTR& pagina, char separatore) {
  MaterialeTR& m = pagina.Materiali[0];
  if (indice == 2) {
    // A δ already entered is never overwritten by leaving φ.
    if (ValoreNumerico(m.Extra) > 0.0) return false;
    m.Extra = m.Attrito;
    // δ has just been made equal to φ, so the ratio is 1. With φ 0 there is no ratio and fb stays,
    // but the result is still true because δ changed.
    if (const auto r = RapportoFb(pagina, false)) pagina.Fb = TestoDoppioRegionale(*r, separatore);
    return true;
  }
  if (indice == 4) {
    // A typed fb other than 0 is kept, so this box fills a gap and does not replace a choice.
    if (ValoreNumerico(pagina.Fb) != 0.0 || !(ValoreNumerico(m.Attrito) > 0.0)) return false;
    const auto r = RapportoFb(pagina, true);
    if (!r) return false;
    pagina.Fb = FormatoNumero(*r, "0.00", separatore);
    return true;
  }
  return false;
}

// ---- water and surcharges ----

void SalvaFaldaTR(const TestiGriglia& g, ReinforcedEarthTypology& t) {
  const int n = RigheNumerateTR(g);
  // The list takes the grid's length, so points whose rows were removed disappear.
  RedimPreserve(t.PuntiFalda, n);
  for (int j = 1; j <= n; ++j) {
    t.PuntiFalda[static_cast<std::size_t>(j)].X = Num(Cella(g, j, 2));
    t.PuntiFalda[static_cast<std::size_t>(j)].Y = Num(Cella(g, j, 3));
  }
}

void CaricaFaldaTR(const ReinforcedEarthTypology& t, char separatore, TestiGriglia& g) {
  SvuotaGriglia(g);
  // No grid bound is needed here, since each write goes through ScriviCella, which ignores rows
  // beyond the end.
  for (long i = 1; i <= UBound(t.PuntiFalda); ++i) {
    const int r = static_cast<int>(i);
    ScriviCella(g, r, 1, std::to_string(i));
    ScriviCella(g, r, 2, Testo(t.PuntiFalda[static_cast<std::size_t>(i)].X, separatore));
    ScriviCella(g, r, 3, Testo(t.PuntiFalda[static_cast<std::size_t>(i)].Y, separatore));
  }
}

void SalvaSovraccarichiTR(TestiGriglia& g, const std::vector<int32_t>& colori,
                          ReinforcedEarthTypology& t) {
  const int n = RigheNumerateTR(g);
  // Existing elements are kept because some of their data, such as the colour of a row missing
  // from `colori`, is not rewritten below.
  RedimPreserve(t.Sovraccarichi, n);
  const long nv = UBound(t.Vertici);
  for (int i = 1; i <= n; ++i) {
    SurchargeTR& s = t.Sovraccarichi[static_cast<std::size_t>(i)];
    if (Cella(g, i, 2).empty()) ScriviCella(g, i, 2, "Distr_" + std::to_string(i));
    s.Nome = Cella(g, i, 2);
    s.X = Num(Cella(g, i, 3));
    s.Y = Num(Cella(g, i, 4));
    s.Lx = Num(Cella(g, i, 5));
    s.Ly = Num(Cella(g, i, 6));
    s.Q = Num(Cella(g, i, 7));
    if (static_cast<std::size_t>(i) < colori.size()) s.Colore = colori[static_cast<std::size_t>(i)];
    // The segment under the start x; level ground when none holds it.
    long k = 0;
    // The interval is half open: a start on a shared vertex belongs to the segment on its right,
    // and vertical or leftward segments never match. On (0,0), (2,6), (8,6), (8,0) a start at x 1
    // gives segment 1, x 2 gives segment 2 and x 8 gives none. If several match, the last wins.
    for (long j = 1; j < nv; ++j) {
      const VertexTR& a = t.Vertici[static_cast<std::size_t>(j)];
      const VertexTR& b = t.Vertici[static_cast<std::size_t>(j) + 1];
      if (a.X <= s.X && s.X < b.X) k = j;
    }
    double direzione = 0.0;
    if (k > 0) {
      const VertexTR& a = t.Vertici[static_cast<std::size_t>(k)];
      const VertexTR& b = t.Vertici[static_cast<std::size_t>(k) + 1];
      direzione = AngoloVettore(a.X, a.Y, b.X, b.Y);
    }
    // Lx is measured along the ground, not horizontally: on a level segment a start at x 3 with Lx
    // 2 ends at x 5, on a sloping one nearer.
    PuntoPolare(s.X, s.Y, direzione, s.Lx, s.X2, s.Y2);
    // The direction is in radians up to here; the typology keeps degrees.
    s.Angolo = static_cast<float>(direzione * 180.0 / kPi);
  }
}

void CaricaSovraccarichiTR(const ReinforcedEarthTypology& t, char separatore, TestiGriglia& g,
                           std::vector<int32_t>& colori) {
  SvuotaGriglia(g);
  colori.assign(g.size(), 0);
  // The bound on the grid's size protects `colori`, which has one entry per row.
  for (long i = 1; i <= UBound(t.Sovraccarichi) && i < static_cast<long>(g.size()); ++i) {
    const SurchargeTR& s = t.Sovraccarichi[static_cast<std::size_t>(i)];
    const int r = static_cast<int>(i);
    ScriviCella(g, r, 1, std::to_string(i));
    ScriviCella(g, r, 2, s.Nome);
    // These five go to columns 3 to 7, the order SalvaSovraccarichiTR reads. The end point and
    // angle are not shown, because saving works them out again.
    const float valori[] = {s.X, s.Y, s.Lx, s.Ly, s.Q};
    for (int c = 0; c < 5; ++c) ScriviCella(g, r, 3 + c, Testo(valori[c], separatore));
    colori[static_cast<std::size_t>(i)] = s.Colore;
  }
}

void ApplicaSovraccarichiTR(ReinforcedEarthTypology& t) {
  if (UBound(t.Combinazioni) < 1) return;
  // The empty first name keeps the list 1-based, so name i belongs to surcharge i.
  std::vector<std::string> nomi(1);
  for (std::size_t i = 1; i < t.Sovraccarichi.size(); ++i) nomi.push_back(t.Sovraccarichi[i].Nome);
  ApplicaSovraccarichi(nomi, t.Combinazioni);
}

// ---- safety factors ----

namespace {

// Pointers into t let loading and saving walk the same eight fields in page order. They must not
// outlive t.
std::array<float*, 8> Fattori(ReinforcedEarthTypology& t) {
  return {&t.FsScorrimento, &t.FsRibaltamento, &t.FsCaricoLimite, &t.FsStabilitaGlobale,
          &t.FsInterno1,    &t.FsInterno2,     &t.FsInterno3,     &t.FsInterno4};
}

// Matched by index with Fattori, so both lists have to be reordered together.
constexpr std::array<float, 8> kFattoriPredefiniti = {1, 1, 1, 1, 1.5f, 1.5f, 3, 3};

}  // namespace

// Writes defaults into the typology for factors not above 0, so what is shown is also what is
// stored.
PaginaFattoriTR CaricaFattoriSicurezzaTR(ReinforcedEarthTypology& t, char separatore) {
  PaginaFattoriTR pagina;
  const auto campi = Fattori(t);
  for (std::size_t k = 0; k < campi.size(); ++k) {
    if (!(*campi[k] > 0.0f)) *campi[k] = kFattoriPredefiniti[k];
    pagina[k] = Testo(*campi[k], separatore);
  }
  return pagina;
}

// Stores the numbers unchecked; a 0 stays in the typology until the next load replaces it with the
// default.
void SalvaFattoriSicurezzaTR(const PaginaFattoriTR& pagina, ReinforcedEarthTypology& t) {
  const auto campi = Fattori(t);
  for (std::size_t k = 0; k < campi.size(); ++k) *campi[k] = Num(pagina[k]);
}

}  // namespace vardo
