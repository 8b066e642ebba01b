/*
 * Moves the reinforcement, generation, combination and analysis pages between their texts and the
 * typology, and generates layers along the wall face. Lists are 1-based with element 0 unused, and
 * Ultimo gives their last index. The layer grid is a working copy: the generator, product choice
 * and key handling change its texts, and SalvaRinforziTR parses them into the typology.
 * Combination edits find their target through a node key such as 3COMB, usually the one remembered
 * in VariabiliFinestraTR. Functions that write to the project look the typology up by index and
 * set ProgettoModificato, some only when a value differs.
 */
#include "reinforced/pagine_rinforzi_tr.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/archivio_rinforzi.h"
#include "model/costanti.h"
#include "model/geometria.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "reinforced/combinazioni_tr.h"
#include "reinforced/tipologia_tr.h"

namespace vardo {

namespace {

// Missing rows or columns read as empty text, so rows of uneven length need no special care.
std::string Cella(const TestiGriglia& g, int r, int c) {
  if (r < 0 || r >= static_cast<int>(g.size())) return {};
  const auto& riga = g[static_cast<std::size_t>(r)];
  if (c < 0 || c >= static_cast<int>(riga.size())) return {};
  return riga[static_cast<std::size_t>(c)];
}

// A missing column is added to the row, but a missing row is not: callers must size the grid's
// rows first or the text is lost.
void Scrivi(TestiGriglia& g, int r, int c, const std::string& s) {
  if (r < 0 || r >= static_cast<int>(g.size())) return;
  auto& riga = g[static_cast<std::size_t>(r)];
  if (c < 0) return;
  if (c >= static_cast<int>(riga.size())) riga.resize(static_cast<std::size_t>(c) + 1);
  riga[static_cast<std::size_t>(c)] = s;
}

std::string Trim(const std::string& s) {
  // A text of blanks alone has no first character to keep; returning here avoids a substr from
  // npos, which throws.
  const auto a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  const auto b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

std::string Numero(float v, char sep) { return TestoSingoloRegionale(v, sep); }

void Modificato(Progetto& p) { p.ProgettoModificato = kVero; }

// Last index of a 1-based list: a vector of 3 elements gives 2. An empty vector and one holding
// just element 0 both give 0, so loops from 1 do not run. The empty case is separate because
// size() - 1 would wrap round.
template <class T>
int Ultimo(const std::vector<T>& v) {
  return v.empty() ? 0 : static_cast<int>(v.size()) - 1;
}

}  // namespace

// ---- reinforcement layers ----

int RigheNecessarieFg3(int strati) {
  // The count includes the header row and a reserve of free rows below the last layer, and never
  // falls under the minimum.
  return std::max(kRigheMinimeFg3, strati + 1 + kRigheRiservaFg3);
}

// Only grows: existing rows and texts stay, and rows that are too short get the missing columns.
void CresciGrigliaFg3(TestiGriglia& g, int righe) {
  if (static_cast<int>(g.size()) < righe) g.resize(static_cast<std::size_t>(righe));
  for (auto& r : g)
    if (static_cast<int>(r.size()) < kColonneFg3) r.resize(kColonneFg3);
}

ElenchiProdottiTR ElenchiProdotti(const std::vector<ReinforcementProduct>& archivio,
                                  int32_t modoProgetto) {
  ElenchiProdottiTR e;
  for (int i = 1; i <= Ultimo(archivio); ++i) {
    const ReinforcementProduct& pr = archivio[static_cast<std::size_t>(i)];
    // The two lists can differ in length: this one takes every product, while Testi and Id skip
    // types other than 2 in kModoKVor mode. With products of types 1 and 2 in that mode, position
    // 0 is the first product here and the second one in Testi.
    e.Colonna4.push_back(pr.Descrizione);
    if (modoProgetto == kModoKVor && pr.Tipo != 2) continue;
    e.Testi.push_back(pr.Descrizione);
    e.Id.push_back(pr.Id);
  }
  // With nothing to choose from, Selezionato keeps its default.
  if (Ultimo(archivio) >= 1 && !e.Testi.empty()) e.Selezionato = 0;
  return e;
}

// Builds a new grid with spare rows. Column 4 is a description for display; the product itself
// travels as the number in column 10.
TestiGriglia CaricaRinforziTR(const ReinforcedEarthTypology& t,
                              const std::vector<ReinforcementProduct>& archivio, char sep) {
  const int n = Ultimo(t.Rinforzi);
  TestiGriglia g;
  CresciGrigliaFg3(g, RigheNecessarieFg3(n));
  for (int i = 1; i <= n; ++i) {
    const LayerTR& s = t.Rinforzi[static_cast<std::size_t>(i)];
    auto& r = g[static_cast<std::size_t>(i)];
    r[1] = std::to_string(i);
    r[2] = Numero(s.X, sep);
    r[3] = Numero(s.Y, sep);
    const int16_t j = TrovaProdottoRinforzo(archivio, s.Prodotto);
    // A product not found in the archive shows an empty description, but its number is still
    // written to column 10, so saving the page does not lose the link.
    r[4] = j > 0 ? archivio[static_cast<std::size_t>(j)].Descrizione : std::string();
    r[5] = Numero(s.Lrip, sep);
    r[6] = Numero(s.Lf, sep);
    r[7] = Numero(s.Lt, sep);
    r[8] = Numero(s.Interasse, sep);
    r[9] = Numero(s.Angolo, sep);
    r[10] = std::to_string(s.Prodotto);
  }
  return g;
}

// Counts down to the first row whose number is 0 or absent: 1, 2, blank, 4 gives 2. Rows after the
// gap are not layers and SalvaRinforziTR does not store them.
int StratiNellaGriglia(const TestiGriglia& g) {
  int n = 0;
  for (int r = 1; r < static_cast<int>(g.size()); ++r) {
    if (ValoreNumerico(Cella(g, r, 1)) == 0.0) break;
    n = r;
  }
  return n;
}

// Parses the whole grid into a copy first. The first value that cannot be stored is reported with
// its row and column, and the typology then stays as it was.
bool SalvaRinforziTR(const TestiGriglia& g, Progetto& p, int tipologia) {
  ReinforcedEarthTypology* t = TipologiaValida(p.TerreRinforzate, tipologia);
  if (!t) return false;
  const int n = StratiNellaGriglia(g);
  // Starting from the stored layers keeps the fields that the grid does not show. They stay with
  // the position, so row r inherits those of stored layer r.
  std::vector<LayerTR> strati = t->Rinforzi;
  strati.resize(static_cast<std::size_t>(n) + 1);
  auto rifiuta = [](int r, int c) {
    MostraMessaggio(TestoLingua(99400, "Valore non memorizzabile") + ": " +
                        TestoLingua(99401, "riga") + " " + std::to_string(r) + ", " +
                        TestoLingua(99402, "colonna") + " " + std::to_string(c),
                    {}, TipoMessaggio::Informazione);
    return false;
  };
  for (int r = 1; r <= n; ++r) {
    LayerTR& s = strati[static_cast<std::size_t>(r)];
    // Indexed by grid column. Column 4 is null because the description is not read back.
    float* campi[] = {nullptr, nullptr, &s.X,  &s.Y,         nullptr,
                      &s.Lrip, &s.Lf,   &s.Lt, &s.Interasse, &s.Angolo};
    for (int c = 2; c <= 9; ++c) {
      if (!campi[c]) continue;
      const double v = ValoreNumerico(Cella(g, r, c));
      // A finite double can still exceed the float range, and converting it would be undefined
      // behaviour.
      if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
        return rifiuta(r, c);
      *campi[c] = static_cast<float>(v);
    }
    const double id = ArrotondaPari(ValoreNumerico(Cella(g, r, 10)), 0);
    // Written as a negation so that NaN, which fails both comparisons, is refused too.
    if (!(id >= std::numeric_limits<int16_t>::min() && id <= std::numeric_limits<int16_t>::max()))
      return rifiuta(r, 10);
    s.Prodotto = static_cast<int16_t>(id);
  }
  // The page change applies this page too: only a real change marks the project.
  if (!(strati == t->Rinforzi)) Modificato(p);
  // Must follow the comparison above, which needs both the old and the new list.
  t->Rinforzi = std::move(strati);
  return true;
}

// The position is 0-based and counts all products, as Colonna4 does, while the archive is 1-based:
// position 0 picks archive element 1. Column 10 alone is written, the one SalvaRinforziTR reads.
bool ScegliProdottoTR(TestiGriglia& g, int riga, int posizione,
                      const std::vector<ReinforcementProduct>& archivio) {
  if (posizione < 0 || posizione + 1 > Ultimo(archivio)) return false;
  if (riga < 1 || riga >= static_cast<int>(g.size())) return false;
  Scrivi(g, riga, 10, std::to_string(archivio[static_cast<std::size_t>(posizione) + 1].Id));
  return true;
}

bool TastoRinforziTR(TestiGriglia& g, int tasto, SelezioneGriglia& s) {
  if (tasto == 45) {
    // Room for the rows pushed down, so that Insert never drops a layer.
    const int k = std::abs(s.RowSel - s.Row) + 1;
    // The last row that is filled or selected. With 10 filled rows and 3 selected among them, the
    // grid must hold 13 layers before TastoGriglia shifts anything.
    const int m = std::max(RigheCompilate(g), std::max(s.Row, s.RowSel));
    CresciGrigliaFg3(g, std::max(static_cast<int>(g.size()), RigheNecessarieFg3(m + k)));
  }
  TastoGriglia(g, tasto, s);
  return tasto == 46;
}

// Columns 2 and 3, the two coordinates, share one entry; columns without a tooltip give nothing.
std::optional<int32_t> TooltipColonnaFg3(int colonna) {
  switch (colonna) {
    case 2:
    case 3:
      return 1143;
    case 4:
      return 2061;
    case 5:
      return 2028;
    case 6:
      return 2066;
    case 7:
      return 2067;
    case 8:
      return 777;
    default:
      return std::nullopt;
  }
}

// ---- automatic layout ----

void SalvaGenerazioneTR(const PannelloGenerazioneTR& q, Progetto& p, int tipologia) {
  ReinforcedEarthTypology* t = TipologiaValida(p.TerreRinforzate, tipologia);
  if (!t) return;
  // Copied before the fields are written, so that the end of the function can tell whether
  // anything changed.
  const ReinforcedEarthTypology prima = *t;
  t->GenAI = static_cast<float>(ValoreNumerico(q.AI));
  t->GenAF = static_cast<float>(ValoreNumerico(q.AF));
  t->GenPassoY = static_cast<float>(ValoreNumerico(q.PassoY));
  t->GenLr = static_cast<float>(ValoreNumerico(q.Lr));
  t->GenLf = static_cast<float>(ValoreNumerico(q.Lf));
  t->GenLt = static_cast<float>(ValoreNumerico(q.Lt));
  t->GenInterasse = static_cast<float>(ValoreNumerico(q.Interasse));
  // All negative list positions are stored as -1, no choice. The field is a float like the other
  // seven, which lets them be compared as one array.
  t->GenProdotto = static_cast<float>(q.Prodotto < 0 ? -1 : q.Prodotto);
  const auto campi = [](const ReinforcedEarthTypology& x) {
    return std::array<float, 8>{x.GenAI, x.GenAF, x.GenPassoY,    x.GenLr,
                                x.GenLf, x.GenLt, x.GenInterasse, x.GenProdotto};
  };
  if (campi(prima) != campi(*t)) Modificato(p);
}

void CaricaGenerazioneTR(const ReinforcedEarthTypology& t, float yMax, int voci, char sep,
                         PannelloGenerazioneTR& q) {
  // Replaces values that are 0, negative or NaN with a default for display; t itself is not
  // changed.
  const auto o = [sep](float v, float predefinito) {
    return TestoSingoloRegionale(v > 0 ? v : predefinito, sep);
  };
  // The first level is shown as stored, because 0 is a meaningful level there and not a missing
  // one.
  q.AI = TestoSingoloRegionale(t.GenAI, sep);
  // Without a stored last level, the default is one unit below the top: yMax 6 gives 5.
  q.AF = o(t.GenAF, yMax - 1.0f);
  q.PassoY = o(t.GenPassoY, 1);
  q.Lr = o(t.GenLr, 1);
  q.Lf = o(t.GenLf, 1);
  q.Lt = o(t.GenLt, 4);
  q.Interasse = o(t.GenInterasse, 1);
  // The stored position may come from a longer list. One beyond the present entries leaves the
  // current choice alone, and a negative one clears it.
  if (t.GenProdotto < static_cast<float>(voci))
    q.Prodotto = t.GenProdotto < 0 ? -1 : static_cast<int>(t.GenProdotto);
}

namespace {

// The polygon form that PoligonoContenenteBordo is given. The count excludes element 0.
struct PoligonoMuroTR {
  int16_t NumeroVertici = 0;
  std::vector<PointTR> Punti;  // 1-based
};

// True when the level step stays within the count allowed and raises the level all the way.
bool PassoValido(float yi, float yf, float h) {
  // A step of 0 or less would never bring the level loop to its end.
  if (!(h > 0) || !std::isfinite(h)) return false;
  if ((static_cast<double>(yf) - yi) / h > kMassimoLivelliGenerazione) return false;
  // At large levels a small step can vanish in single precision: 16777216 + 1 is still 16777216 as
  // a float, and the loop would stand still. Both ends are tested because rounding is coarsest at
  // the end with the larger magnitude.
  for (float e : {yi, yf})
    if (!(e + h > e)) return false;
  return true;
}

}  // namespace

// Cuts the wall outline with horizontal levels from AI to AF and appends a layer wherever a level
// meets the face, unless a layer is already there or its upper end would leave the wall. It
// changes the grid texts and the marks; the typology is read only.
bool GeneraRinforziTR(const PannelloGenerazioneTR& q, const ProdottoGenerazioneTR& prodotto,
                      const ReinforcedEarthTypology& t,
                      const std::vector<ReinforcementProduct>& archivio, const IngombroTR& ing,
                      char sep, TestiGriglia& g, std::vector<PointTR>& marche) {
  const float yi = static_cast<float>(ValoreNumerico(q.AI));
  const float yf = static_cast<float>(ValoreNumerico(q.AF));
  const float h = static_cast<float>(ValoreNumerico(q.PassoY));
  const float lrip = static_cast<float>(ValoreNumerico(q.Lr));
  const float lf = static_cast<float>(ValoreNumerico(q.Lf));
  const float lt = static_cast<float>(ValoreNumerico(q.Lt));
  const float s = static_cast<float>(ValoreNumerico(q.Interasse));
  // All checks come before the grid and the marks are touched, so a refusal leaves both as they
  // were. The negated comparisons also refuse NaN.
  if (!PassoValido(yi, yf, h) || !(yi <= yf) || !(yf <= ing.YMax) || !(lrip > 0) || !(lf > 0) ||
      !(lt > 0)) {
    MostraMessaggio(TestoLingua(31026, "Generazione automatica impossibile."), {},
                    TipoMessaggio::Informazione);
    return false;
  }
  const int nv = Ultimo(t.Vertici);
  // Finds the rightmost vertex, the first one when several share that x. On (0,0), (2,6), (8,6),
  // (8,0) it is vertex 3, so the loop further down covers the face and the top but not the back.
  // If no x exceeds -1000, the last vertex is used.
  int k = nv;
  float massimo = -1000.0f;
  bool trovato = false;
  for (int i = 1; i <= nv; ++i) {
    if (t.Vertici[static_cast<std::size_t>(i)].X > massimo) {
      massimo = t.Vertici[static_cast<std::size_t>(i)].X;
      k = i;
      trovato = true;
    }
  }
  if (!trovato) k = nv;

  // Starts from the typology's layers, so new ones are numbered after them. Texts that were only
  // in the grid are replaced.
  g = CaricaRinforziTR(t, archivio, sep);
  marche.clear();
  int c = Ultimo(t.Rinforzi);

  // Both the list of polygons and the points are 1-based, so the wall is element 1 and its first
  // point is a filler.
  std::vector<PoligonoMuroTR> muro(2);
  muro[1].Punti.resize(1);
  for (int i = 1; i <= nv; ++i) {
    const VertexTR& v = t.Vertici[static_cast<std::size_t>(i)];
    muro[1].Punti.push_back({v.X, v.Y});
  }
  // Brings the outline down to level 0 under the last vertex, so that the area behind the face is
  // enclosed.
  if (nv >= 1) muro[1].Punti.push_back({t.Vertici[static_cast<std::size_t>(nv)].X, 0.0f});
  muro[1].NumeroVertici = static_cast<int16_t>(muro[1].Punti.size() - 1);

  for (int i = 1; i <= k - 1; ++i) {
    const VertexTR& a = t.Vertici[static_cast<std::size_t>(i)];
    const VertexTR& b = t.Vertici[static_cast<std::size_t>(i) + 1];
    const double teta = AngoloVettore(a.X, a.Y, b.X, b.Y) * 180.0 / kPi;
    // Levels are reached by repeated addition, which PassoValido has shown to advance and to stay
    // within the allowed count.
    for (float e = yi; e <= yf; e += h) {
      // Both parameters start outside 0..1, so the test below fails if the call leaves them unset.
      float x = 0, y = 0, tt = -1, u = -1;
      // The level line starts 10 units left of the wall, so a face point at XMin falls well within
      // it.
      IntersezioneLinee(ing.XMin - 10.0f, e, ing.XMax, e, a.X, a.Y, b.X, b.Y, x, y, tt, u);
      if (!(tt >= 0 && tt <= 1 && u >= 0 && u <= 1)) continue;
      bool doppio = false;
      // A level through a vertex meets both adjoining segments, and the second hit is dropped
      // here. Since c counts the rows added so far, new and stored layers are both checked. The
      // grid's 3-decimal texts are at most 0.0005 off, within the 0.001 tolerance.
      for (int r = 1; r <= c && !doppio; ++r)
        doppio = std::fabs(x - ValoreNumerico(Cella(g, r, 2))) < 0.001 &&
                 std::fabs(y - ValoreNumerico(Cella(g, r, 3))) < 0.001;
      if (doppio) continue;
      // Takes a point lf higher along the face, moved 0.001 inwards and down so that it does not
      // sit on the outline. With a face rising 3 to 1 and lf 0.6, it is x + 0.2 + 0.001, y + 0.6 -
      // 0.001. On a level segment the cotangent does not exist, so the offset is lf itself.
      const double xt =
          teta != 0 ? x + lf * (1.0 / std::tan(GradiInRadianti(teta))) + 0.001 : x + lf + 0.001;
      const double yt = y + lf - 0.001;
      // Drops a layer too close to the top: at level 5.8 of a wall 6 high, lf 0.6 puts the point
      // at 6.399, outside.
      if (PoligonoContenenteBordo(muro, static_cast<float>(xt), static_cast<float>(yt)) == 0)
        continue;
      ++c;
      // The grid has to grow before the row reference is taken, because resizing can move the
      // rows.
      CresciGrigliaFg3(g, std::max(static_cast<int>(g.size()), RigheNecessarieFg3(c)));
      auto& riga = g[static_cast<std::size_t>(c)];
      riga[1] = std::to_string(c);
      riga[2] = TestoArrotondatoPari(x, 3, sep);
      riga[3] = TestoArrotondatoPari(y, 3, sep);
      riga[4] = prodotto.Testo;
      riga[5] = Numero(lrip, sep);
      riga[6] = Numero(lf, sep);
      riga[7] = Numero(lt, sep);
      riga[8] = Numero(s, sep);
      riga[9] = Numero(static_cast<float>(teta), sep);
      riga[10] = std::to_string(prodotto.Id);
      // Keeps the unrounded point, one for each layer added, in the same order as the new rows.
      marche.push_back({x, y});
    }
  }
  return true;
}

// ---- load combinations ----

std::string ChiaveCombinazione(int k) { return std::to_string(k) + "COMB"; }

// Reads the leading digits: 12COMB gives 12, and the root key C0 gives 0 because it starts with a
// letter. The limit on n ends the loop before the product could overflow an int.
int NumeroCombinazioneNodo(const std::string& chiave) {
  std::size_t i = 0;
  int n = 0;
  while (i < chiave.size() && chiave[i] >= '0' && chiave[i] <= '9' && n < 100000)
    n = n * 10 + (chiave[i++] - '0');
  return n;
}

std::vector<NodoAlberoTR> AlberoCombinazioniTR(const ReinforcedEarthTypology& t) {
  // The root goes first. Its key yields combination number 0, which the functions that edit a
  // single combination treat as none, except SalvaFattoriTR.
  std::vector<NodoAlberoTR> nodi{{"C0", TestoLingua(2118, ""), 0, true}};
  for (int k = 1; k <= Ultimo(t.Combinazioni); ++k) {
    const CombinationTR& c = t.Combinazioni[static_cast<std::size_t>(k)];
    nodi.push_back({ChiaveCombinazione(k), c.Nome, c.IconaAlbero + 1, false});
  }
  return nodi;
}

// Grows the three grids to their header row plus the data rows: 5 factors in Fg33 and 3 in Fg44.
// Larger grids are left alone.
void PreparaGriglieCombinazioni(PaginaCombinazioniTR& pagina, int righeAzioni) {
  const auto dimensiona = [](TestiGriglia& g, int righe, int colonne) {
    if (static_cast<int>(g.size()) < righe) g.resize(static_cast<std::size_t>(righe));
    for (auto& r : g)
      if (static_cast<int>(r.size()) < colonne) r.resize(static_cast<std::size_t>(colonne));
  };
  dimensiona(pagina.Fg22, righeAzioni + 1, 5);
  dimensiona(pagina.Fg33, 6, 4);
  dimensiona(pagina.Fg44, 4, 4);
}

namespace {

// Taken over all combinations, so Fg22 has room for whichever one is shown next.
int AzioniMassime(const ReinforcedEarthTypology& t) {
  int n = 0;
  for (const auto& c : t.Combinazioni) n = std::max(n, Ultimo(c.Azioni));
  return n;
}

// Number 0, the root node, and numbers past the list give null, so a stale key cannot index
// outside it.
const CombinationTR* Combinazione(const ReinforcedEarthTypology& t, int k) {
  if (k < 1 || k > Ultimo(t.Combinazioni)) return nullptr;
  return &t.Combinazioni[static_cast<std::size_t>(k)];
}

CombinationTR* CombinazioneDelNodo(Progetto& p, int tipologia, const std::string& chiave) {
  ReinforcedEarthTypology* t = TipologiaValida(p.TerreRinforzate, tipologia);
  // The length test must precede substr, because size() - 4 would wrap round on a shorter key. The
  // suffix test keeps the root C0 out.
  if (!t || chiave.size() < 4 || chiave.substr(chiave.size() - 4) != "COMB") return nullptr;
  // Casting const away is legitimate here because t points to a typology that is not const.
  return const_cast<CombinationTR*>(Combinazione(*t, NumeroCombinazioneNodo(chiave)));
}

}  // namespace

void MostraCombinazioneTR(const ReinforcedEarthTypology& t, const std::string& chiave, char sep,
                          PaginaCombinazioniTR& pagina, VariabiliFinestraTR& v) {
  // Recorded even when the key names no combination, so that choosing the root also clears the
  // target of later edits.
  v.NodoSelezionato = chiave;
  const CombinationTR* c = Combinazione(t, NumeroCombinazioneNodo(chiave));
  if (!c) return;
  PreparaGriglieCombinazioni(pagina, AzioniMassime(t));
  // The combination shown before may have had more actions, whose rows would remain. The factor
  // grids need no clearing, since all their value cells are overwritten.
  for (std::size_t r = 1; r < pagina.Fg22.size(); ++r)
    for (std::size_t col = 1; col < pagina.Fg22[r].size(); ++col) pagina.Fg22[r][col].clear();
  pagina.Nome = c->Nome;
  pagina.GEO = c->VerificaGEO == kVero;
  pagina.STR = c->VerificaSTR == kVero;
  pagina.Colore = c->Colore;
  for (int i = 1; i <= Ultimo(c->Azioni); ++i) {
    const ActionTR& a = c->Azioni[static_cast<std::size_t>(i)];
    Scrivi(pagina.Fg22, i, 2, a.Descrizione);
    // An action without a description leaves its number, coefficient and code cells blank.
    if (a.Descrizione.empty()) continue;
    Scrivi(pagina.Fg22, i, 1, std::to_string(i));
    Scrivi(pagina.Fg22, i, 3, Numero(a.Coefficiente, sep));
    Scrivi(pagina.Fg22, i, 4, a.Codice);
  }
  // Coefficients 1 to 5 go to Fg33 and 6 to 8 to Fg44, the same split SalvaFattoriTR uses when it
  // stores them.
  for (int i = 1; i <= 5; ++i) Scrivi(pagina.Fg33, i, 3, Numero(c->Coefficienti[i], sep));
  for (int i = 1; i <= 3; ++i) Scrivi(pagina.Fg44, i, 3, Numero(c->Coefficienti[i + 5], sep));
}

// Shows combination 1 while the root node is the selected one, together with the typology's
// analysis options.
void CaricaCombinazioniTR(const ReinforcedEarthTypology& t, char sep, PaginaCombinazioniTR& pagina,
                          OpzioniAnalisiTR& opzioni, VariabiliFinestraTR& v) {
  PreparaGriglieCombinazioni(pagina, AzioniMassime(t));
  // Supplies the default coefficients when there is no combination. It has to live as long as
  // `base`, which refers to it.
  const CombinationTR vuota;
  const CombinationTR* c1 = Combinazione(t, 1);
  if (c1) {
    for (int i = 1; i <= Ultimo(c1->Azioni); ++i) {
      const ActionTR& a = c1->Azioni[static_cast<std::size_t>(i)];
      Scrivi(pagina.Fg22, i, 1, std::to_string(i));
      Scrivi(pagina.Fg22, i, 2, a.Descrizione);
      Scrivi(pagina.Fg22, i, 3, Numero(a.Coefficiente, sep));
      Scrivi(pagina.Fg22, i, 4, a.Codice);
    }
    pagina.Nome = c1->Nome;
  }
  const CombinationTR& base = c1 ? *c1 : vuota;
  for (int i = 1; i <= 5; ++i) {
    Scrivi(pagina.Fg33, i, 1, std::to_string(i));
    Scrivi(pagina.Fg33, i, 3, Numero(base.Coefficienti[i], sep));
  }
  opzioni.Angolo = std::to_string(t.AngoloRotturaImposto);
  // Any method other than 0 shows as Hansen, and Terzaghi is set as its opposite so that exactly
  // one is on.
  opzioni.Hansen = t.MetodoCarico != 0;
  opzioni.Terzaghi = !opzioni.Hansen;
  opzioni.Condizione = t.Condizione == "CU" ? 1 : 0;
  // No combination is the target yet: SalvaAzioniTR asks for one until a node has been shown by
  // MostraCombinazioneTR.
  v.NodoSelezionato = "C0";
}

// Replaces the actions of the selected combination with the numbered rows of Fg22. The root node
// is refused with a message, unlike in SalvaFattoriTR.
bool SalvaAzioniTR(const PaginaCombinazioniTR& pagina, Progetto& p, int tipologia,
                   const VariabiliFinestraTR& v) {
  const int k = NumeroCombinazioneNodo(v.NodoSelezionato);
  if (k == 0) {
    MostraMessaggio(TestoLingua(30969, "Selezionare una combinazione."), {},
                    TipoMessaggio::Informazione);
    return false;
  }
  ReinforcedEarthTypology* t = TipologiaValida(p.TerreRinforzate, tipologia);
  if (!t || k > Ultimo(t->Combinazioni)) return false;
  CombinationTR& c = t->Combinazioni[static_cast<std::size_t>(k)];
  // If no number cell is blank, all data rows count; otherwise the first blank one ends the list,
  // so numbers 1, 2, blank give 2 actions.
  int n = static_cast<int>(pagina.Fg22.size()) - 1;
  for (int r = 1; r < static_cast<int>(pagina.Fg22.size()); ++r)
    if (Cella(pagina.Fg22, r, 1).empty()) {
      n = r - 1;
      break;
    }
  // One more than n for the unused element 0. The max covers a grid without rows, where n is -1.
  c.Azioni.resize(static_cast<std::size_t>(std::max(n, 0)) + 1);
  for (int i = 1; i <= n; ++i) {
    ActionTR& a = c.Azioni[static_cast<std::size_t>(i)];
    a.Descrizione = Trim(Cella(pagina.Fg22, i, 2));
    a.Coefficiente = static_cast<float>(ValoreNumerico(Cella(pagina.Fg22, i, 3)));
    a.Codice = Trim(Cella(pagina.Fg22, i, 4));
  }
  Modificato(p);
  return true;
}

bool SalvaFattoriTR(const PaginaCombinazioniTR& pagina, bool resistenze, Progetto& p, int tipologia,
                    const std::string& nodoAlbero) {
  if (nodoAlbero.empty()) return false;
  ReinforcedEarthTypology* t = TipologiaValida(p.TerreRinforzate, tipologia);
  if (!t) return false;
  int k = NumeroCombinazioneNodo(nodoAlbero);
  // The root stands for combination 1, the one whose factors CaricaCombinazioniTR shows while the
  // root is selected.
  if (k == 0) k = 1;
  if (k > Ultimo(t->Combinazioni)) return false;
  CombinationTR& c = t->Combinazioni[static_cast<std::size_t>(k)];
  const int primo = resistenze ? 6 : 1;
  const int quanti = resistenze ? 3 : 5;
  const TestiGriglia& g = resistenze ? pagina.Fg44 : pagina.Fg33;
  // Row i maps to coefficient primo + i - 1: row 3 of the resistances is coefficient 8, row 3 of
  // the partial factors is coefficient 3.
  for (int i = 1; i <= quanti; ++i)
    c.Coefficienti[static_cast<std::size_t>(primo + i - 1)] =
        static_cast<float>(ValoreNumerico(Cella(g, i, 3)));
  Modificato(p);
  return true;
}

bool ImpostaNomeCombinazioneTR(const std::string& nome, Progetto& p, int tipologia,
                               const VariabiliFinestraTR& v) {
  CombinationTR* c = CombinazioneDelNodo(p, tipologia, v.NodoSelezionato);
  if (!c) return false;
  // Compared before the assignment, so writing the same name again does not mark the project.
  if (c->Nome != nome) Modificato(p);
  c->Nome = nome;
  return true;
}

// One function for both check boxes: `str` picks the STR flag, otherwise the GEO flag is set. The
// project is marked even if the value is the same.
bool ImpostaVerificaTR(bool str, bool valore, Progetto& p, int tipologia,
                       const VariabiliFinestraTR& v) {
  CombinationTR* c = CombinazioneDelNodo(p, tipologia, v.NodoSelezionato);
  if (!c) return false;
  (str ? c->VerificaSTR : c->VerificaGEO) = valore ? kVero : kFalso;
  Modificato(p);
  return true;
}

bool ImpostaColoreCombinazioneTR(int32_t colore, Progetto& p, int tipologia,
                                 const VariabiliFinestraTR& v) {
  CombinationTR* c = CombinazioneDelNodo(p, tipologia, v.NodoSelezionato);
  if (!c) return false;
  c->Colore = colore;
  Modificato(p);
  return true;
}

std::optional<int32_t> ColorePaletteCombinazione(int n) {
  static constexpr int kRgb[14][3] = {
      {0, 0, 0},     {0, 0, 128},   {0, 128, 0},     {0, 128, 128},   {128, 0, 0},
      {128, 0, 128}, {128, 128, 0}, {192, 192, 192}, {128, 128, 128}, {0, 0, 255},
      {0, 255, 0},   {0, 255, 255}, {255, 0, 0},     {255, 0, 255}};
  // Entry 0, black, is never handed out, and numbers past 13 have no colour of their own.
  if (n < 1 || n > 13) return std::nullopt;
  // Packs red in the lowest byte, then green, then blue. Entry 3, {0, 128, 128}, gives 256 * 128 +
  // 65536 * 128 = 8421376.
  return kRgb[n][0] + 256 * kRgb[n][1] + 65536 * kRgb[n][2];
}

std::string NuovaCombinazioneTR(Progetto& p, int tipologia) {
  ReinforcedEarthTypology* t = TipologiaValida(p.TerreRinforzate, tipologia);
  if (!t) return {};
  // Element 0 must exist before the first combination is appended, or that one would land in the
  // unused place.
  if (t->Combinazioni.empty()) t->Combinazioni.resize(1);
  const int n = Ultimo(t->Combinazioni);
  // A new combination starts as a copy of the last one, with its actions and factors; the name,
  // colour and icon are then set apart.
  CombinationTR nuova = n >= 1 ? t->Combinazioni[static_cast<std::size_t>(n)] : CombinationTR{};
  nuova.Nome = TestoLingua(2112, "Combinazione") + " " + std::to_string(n + 1);
  // From the fourteenth combination on, the palette gives nothing and the copied colour remains.
  if (const auto colore = ColorePaletteCombinazione(n + 1)) nuova.Colore = *colore;
  nuova.IconaAlbero = 0;
  t->Combinazioni.push_back(std::move(nuova));
  Modificato(p);
  return ChiaveCombinazione(n + 1);
}

std::string EliminaCombinazioneTR(Progetto& p, int tipologia, const VariabiliFinestraTR& v,
                                  bool* rimossa) {
  // Cleared first, so that all early returns report that nothing was removed.
  if (rimossa) *rimossa = false;
  ReinforcedEarthTypology* t = TipologiaValida(p.TerreRinforzate, tipologia);
  const int k = NumeroCombinazioneNodo(v.NodoSelezionato);
  if (!t) return {};
  const int n = Ultimo(t->Combinazioni);
  if (k == 0 || k > n) {
    MostraMessaggio(TestoLingua(30969, "Selezionare una combinazione."), {},
                    TipoMessaggio::Informazione);
    return {};
  }
  const std::string nome = Trim(t->Combinazioni[static_cast<std::size_t>(k)].Nome);
  if (!ChiediSiNo(TestoLingua(99403, "Eliminare la combinazione") + " " + nome + "?")) return {};
  // Element 0 makes begin() + k the combination numbered k. Those after it move down by one, so
  // their node keys change too.
  t->Combinazioni.erase(t->Combinazioni.begin() + k);
  if (rimossa) *rimossa = true;
  Modificato(p);
  const int resto = Ultimo(t->Combinazioni);
  // An empty key can also mean a refusal or a cancelled question; `rimossa` tells these apart from
  // having deleted the last one.
  if (resto == 0) return {};
  // Gives the node to select next: deleting 2 of 3 returns 2, the former third, while deleting 3
  // of 3 returns 2, the new last one.
  return ChiaveCombinazione(std::min(k, resto));
}

// Replaces all combinations with the defaults of the typology's code. Without `forza` this happens
// if there are none, or if one has no coefficient above 0 and the user agrees.
bool RigeneraCombinazioniTR(Progetto& p, int tipologia, bool forza) {
  ReinforcedEarthTypology* t = TipologiaValida(p.TerreRinforzate, tipologia);
  if (!t) return false;
  if (!forza && Ultimo(t->Combinazioni) >= 1) {
    const CombinationTR* invalida = nullptr;
    for (int k = 1; k <= Ultimo(t->Combinazioni) && !invalida; ++k) {
      const CombinationTR& c = t->Combinazioni[static_cast<std::size_t>(k)];
      // The search starts at element 1, since coefficient 0 is unused. One positive coefficient is
      // enough for the combination to count as valid.
      const bool valida = std::any_of(c.Coefficienti.begin() + 1, c.Coefficienti.end(),
                                      [](float f) { return f > 0; });
      if (!valida) invalida = &c;
    }
    // Valid combinations are left alone without a question, so calling this again has no effect on
    // them.
    if (!invalida) return false;
    const std::string domanda =
        TestoLingua(99404, "La combinazione") + " " + Trim(invalida->Nome) + " " +
        TestoLingua(99405,
                    "non ha coefficienti maggiori di 0. Sostituire le combinazioni con "
                    "quelle della normativa?");
    if (!ChiediSiNo(domanda)) return false;
  }
  std::vector<std::string> nomi(1);  // 1-based, as the defaults read them
  for (int i = 1; i <= Ultimo(t->Sovraccarichi); ++i)
    nomi.push_back(t->Sovraccarichi[static_cast<std::size_t>(i)].Nome);
  CombinazioniDefault(t->Normativa, t->Combinazioni, nomi);
  Modificato(p);
  return true;
}

// ---- analysis options ----

void SalvaOpzioniAnalisiTR(const OpzioniAnalisiTR& o, Progetto& p, int tipologia) {
  ReinforcedEarthTypology* t = TipologiaValida(p.TerreRinforzate, tipologia);
  if (!t) return;
  const double angolo = ArrotondaPari(ValoreNumerico(o.Angolo), 0);
  // NaN and angles outside the 16-bit range keep the stored angle; no message is shown.
  const int16_t a =
      angolo >= std::numeric_limits<int16_t>::min() && angolo <= std::numeric_limits<int16_t>::max()
          ? static_cast<int16_t>(angolo)
          : t->AngoloRotturaImposto;
  // With neither button on, the stored method is kept. If both were on, Terzaghi would win.
  const int32_t metodo = o.Terzaghi ? 0 : o.Hansen ? 1 : t->MetodoCarico;
  const std::string condizione = o.Condizione == 0 ? "CD" : "CU";
  // Compared before the three assignments below, which would otherwise hide the change.
  if (a != t->AngoloRotturaImposto || metodo != t->MetodoCarico || condizione != t->Condizione)
    Modificato(p);
  t->AngoloRotturaImposto = a;
  t->MetodoCarico = metodo;
  t->Condizione = condizione;
}

// Stores the method as soon as a radio button is chosen, with the same 0 and 1 as
// SalvaOpzioniAnalisiTR, and marks the project only on a real change.
void RadioMetodoCaricoTR(bool hansen, Progetto& p, int tipologia) {
  ReinforcedEarthTypology* t = TipologiaValida(p.TerreRinforzate, tipologia);
  if (!t) return;
  const int32_t metodo = hansen ? 1 : 0;
  if (t->MetodoCarico != metodo) Modificato(p);
  t->MetodoCarico = metodo;
}

}  // namespace vardo
