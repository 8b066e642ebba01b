/*
 * Carries the section's lines to and from DXF polylines. For export, TabellaLayerSezione lists the
 * layers and ScriviPolilineeSezione draws on them, both naming a boundary by its index in
 * LineeSezione, where entry 0 is the ground profile. For import, SezioneDaDxf loads and scales the
 * drawing, fills a copy of the project through LineaDaDxf and FaldaDaDxf, fits the boundaries from
 * the top down, and replaces the caller's project only when that is finished. The random sequence
 * behind the strata colours is shared by all imports in a run.
 */
#include "exchange/sezione_dxf.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "exchange/layer_sezione_dxf.h"
#include "model/array_util.h"
#include "model/gestione_modello.h"
#include "model/linee_sezione.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/superficie_disegno.h"

namespace vardo {
namespace {

// The strata colours come from one sequence with a fixed start, never reseeded, so every run
// of the program gives the same shades.
std::mt19937& SequenzaColori() {
  // Each draw moves the sequence on, so a second import in the same run gets other shades than the
  // first.
  static std::mt19937 sequenza(20231u);
  return sequenza;
}

double Casuale() {
  // Dropping 8 of the 32 bits leaves a 24-bit number, and 16777216 is 2^24, so the result stays
  // below 1.
  return static_cast<double>(SequenzaColori()() >> 8) / 16777216.0;  // [0, 1)
}

// In the default rounding mode a half goes to the even neighbour: 12.5 gives 12.
int Arrotonda(double v) { return static_cast<int>(std::nearbyint(v)); }

// The first polyline on the layer, or 0.
int32_t PrimaPolilinea(const cDxf& lettore, const std::string& layer) {
  // Both names pass through the same conversion, so they are compared in one form. Entities count
  // from 1, which leaves 0 free to mean "not found".
  const std::string chiave = MaiuscoloDxf(layer);
  for (int32_t i = 1; i <= lettore.DXFCount(); ++i) {
    const RecordEntitaDxf* r = lettore.Entita(i);
    if (r->tipo == kDxfPolilinea && MaiuscoloDxf(r->layer) == chiave) return i;
  }
  return 0;
}

// The index must be one that PrimaPolilinea found, since the entity is used without a null check.
// The vertices fill slots 1 to numero.
std::vector<RecordVertice> Vertici(const cDxf& lettore, int32_t idx, int16_t& numero) {
  const RecordEntitaDxf* r = lettore.Entita(idx);
  // The count is kept in 16 bits, so vertices past 32767 are not read.
  numero = static_cast<int16_t>(std::clamp<int32_t>(r->numero, 0, 32767));
  std::vector<RecordVertice> v(static_cast<std::size_t>(numero) + 1);
  for (int32_t j = 1; j <= numero; ++j) {
    double x = 0.0, y = 0.0;
    lettore.GetVertex(idx, j, x, y);
    v[static_cast<std::size_t>(j)] = {static_cast<float>(x), static_cast<float>(y), kFalso};
  }
  // Only the two ends are compared, so that a line drawn from right to left also starts at its
  // lower X.
  if (numero >= 1 && v[1].X > v[static_cast<std::size_t>(numero)].X) InvertiVertici(v);
  return v;
}

// The layers that do hold polylines, each once, in the order of the file.
std::string LayerConPolilinee(const cDxf& lettore) {
  std::vector<std::string> visti;
  std::string elenco;
  for (int32_t i = 1; i <= lettore.DXFCount(); ++i) {
    const RecordEntitaDxf* r = lettore.Entita(i);
    if (r->tipo != kDxfPolilinea) continue;
    const std::string chiave = MaiuscoloDxf(r->layer);
    if (std::find(visti.begin(), visti.end(), chiave) != visti.end()) continue;
    visti.push_back(chiave);
    if (!elenco.empty()) elenco += ", ";
    elenco += "\"" + r->layer + "\"";
  }
  return elenco;
}

std::vector<PuntoDxf> Punti(const std::vector<RecordVertice>& v, long numero) {
  std::vector<PuntoDxf> r;
  // The smaller of the stored count and the array's top index is used, so a count larger than the
  // array cannot read past its end.
  const long n = std::min<long>(numero, UBound(v));
  for (long j = 1; j <= n; ++j)
    r.push_back({v[static_cast<std::size_t>(j)].X, v[static_cast<std::size_t>(j)].Y});
  return r;
}

// Picks the active water table if its index is valid, otherwise the first one; null means there is
// none to write. Slot 0 is never chosen.
const RecordFalda* FaldaEsportata(const Progetto& p) {
  if (p.FaldaAttiva >= 1 && static_cast<std::size_t>(p.FaldaAttiva) < p.Falde.size())
    return &p.Falde[static_cast<std::size_t>(p.FaldaAttiva)];
  return p.Falde.size() > 1 ? &p.Falde[1] : nullptr;
}

}  // namespace

std::vector<LayerTabellaDxf> TabellaLayerSezione(const Progetto& p) {
  std::vector<LayerTabellaDxf> t;
  t.push_back({kLayerProfilo.nome, kLayerProfilo.colore});
  // These names must match those ScriviPolilineeSezione draws on, as both use the line's index.
  for (long i = 1; i < static_cast<long>(p.ModelloSezione.LineeSezione.size()); ++i)
    t.push_back({std::to_string(i), kColoreConfini});
  t.push_back({kLayerFaldaImport.nome, kLayerFaldaImport.colore});
  for (const LayerSezioneDxf& l : kLayerEcoSezione) t.push_back({l.nome, l.colore});
  return t;
}

void ScriviPolilineeSezione(cDxf& scrittore, const Progetto& p) {
  const auto& linee = p.ModelloSezione.LineeSezione;
  for (std::size_t i = 0; i < linee.size(); ++i) {
    const std::vector<PuntoDxf> punti = Punti(linee[i].Vertici, linee[i].NumeroVertici);
    if (punti.size() < 2) continue;
    scrittore.Polilinea(i == 0 ? std::string(kLayerProfilo.nome) : std::to_string(i), punti,
                        i == 0 ? kLayerProfilo.colore : kColoreConfini);
  }
  if (const RecordFalda* f = FaldaEsportata(p)) {
    const std::vector<PuntoDxf> punti = Punti(f->Vertici, f->NumeroVertici);
    if (punti.size() >= 2)
      scrittore.Polilinea(kLayerFaldaImport.nome, punti, kLayerFaldaImport.colore);
  }
}

// False leaves linee as it was, so a line already in that slot survives when its layer is not
// found.
bool LineaDaDxf(const cDxf& lettore, const std::string& layer, int k,
                std::vector<RecordLineaSezione>& linee) {
  const int32_t idx = PrimaPolilinea(lettore, layer);
  if (idx == 0 || k < 0) return false;
  if (linee.size() <= static_cast<std::size_t>(k)) linee.resize(static_cast<std::size_t>(k) + 1);
  // The reference is taken after the resize, which could otherwise leave it dangling.
  RecordLineaSezione& l = linee[static_cast<std::size_t>(k)];
  l.Vertici = Vertici(lettore, idx, l.NumeroVertici);
  return true;
}

bool FaldaDaDxf(const cDxf& lettore, const std::string& layer, Progetto& p) {
  const int32_t idx = PrimaPolilinea(lettore, layer);
  if (idx == 0) return false;
  RecordFalda f;
  f.Vertici = Vertici(lettore, idx, f.NumeroVertici);
  // The imported water table replaces all existing ones and becomes the active entry 1, after an
  // empty slot 0.
  p.Falde = {RecordFalda{}, f};
  p.FaldaAttiva = 1;
  return true;
}

EsitoSezioneDxf SezioneDaDxf(Progetto& p, cDxf& lettore, const std::string& percorso,
                             const std::string& profilo, const std::vector<std::string>& nomiLayer,
                             const std::string& falda, float& scala) {
  if (!lettore.LoadDXF(percorso)) return EsitoSezioneDxf::FileIllegibile;
  // Zero, negative, infinite and not-a-number scales become 1, and the caller sees the corrected
  // value through the reference.
  if (!(scala > 0.0f) || !std::isfinite(scala)) scala = 1.0f;
  // Must come before any vertex is read, because the lines are copied from the reader.
  lettore.ScalaLunghezze(scala);
  // The top index of nomiLayer is the number of strata, at least 1. With 3 strata there are two
  // boundaries, named in entries 1 and 2.
  const int n = static_cast<int>(std::max(1L, UBound(nomiLayer)));

  // All changes go to this copy, so the early return below leaves the caller's project as it was.
  Progetto q = p;
  std::vector<RecordLineaSezione>& linee = q.ModelloSezione.LineeSezione;
  if (linee.empty()) linee.resize(1);
  // The result is not tested: if the layer is missing, the project's present profile stays in
  // entry 0, and the import stops only when that has no vertices either.
  LineaDaDxf(lettore, profilo, 0, linee);
  if (linee[0].NumeroVertici < 1) {
    const std::string elenco = LayerConPolilinee(lettore);
    std::string testo =
        TestoLingua(kTestoDxfSenzaProfilo, "No polyline lies on the profile layer") + " \"" +
        profilo + "\".";
    if (!elenco.empty()) {
      testo += "\n" + TestoLingua(kTestoDxfLayerPolilinee, "Layers with polylines:") + " " + elenco;
    }
    MostraMessaggio(testo, {}, TipoMessaggio::Avviso);
    return EsitoSezioneDxf::SenzaProfilo;
  }
  // When both names mean the same layer, the ground profile would otherwise be read as the water
  // table too.
  if (MaiuscoloDxf(falda) != MaiuscoloDxf(profilo)) FaldaDaDxf(lettore, falda, q);

  linee.resize(static_cast<std::size_t>(n));
  for (int i = 1; i <= n - 1; ++i) {
    LineaDaDxf(lettore, nomiLayer[static_cast<std::size_t>(i)], i, linee);
  }
  // The strata end at the first empty boundary. With n = 5 and boundary 3 empty, strati is 3:
  // boundaries 1 and 2 stay, and 4 is dropped even if it was read.
  int strati = n;
  for (int i = 1; i <= n - 1; ++i) {
    if (linee[static_cast<std::size_t>(i)].NumeroVertici == 0) {
      strati = i;
      break;
    }
  }
  // Each boundary is fitted under the line above, as one drawn by hand.
  for (int i = 1; i <= strati - 1; ++i) {
    const auto k = static_cast<int16_t>(i);
    // The three calls hand the line on through the copy's vertex buffer, so they must keep this
    // order and finish one boundary before the next.
    CaricaLineaInBuffer(q, k,
                        q.ModelloSezione.LineeSezione[static_cast<std::size_t>(i)].NumeroVertici,
                        q.NumeroVerticiLinea, q.VerticiLineaX, q.VerticiLineaY, 0);
    InserisciLineaStrato(q, q.VerticiLineaX, q.VerticiLineaY, q.NumeroVerticiLinea, k, 0);
    MemorizzaLineaRidisegna(q, k, 0);
  }

  RecordModelloSezione& m = q.ModelloSezione;
  // Lines occupy entries 0 to strati - 1, but strata, polygons and texts count from 1 to strati
  // and need one slot more: 3 strata mean 3 lines and arrays of 4.
  const auto bound = static_cast<std::size_t>(strati) + 1;
  q.StratiTerreno.resize(bound);
  m.LineeSezione.resize(static_cast<std::size_t>(strati));
  m.PoligoniStrati.resize(bound);
  q.TestiStrati.resize(bound);
  for (int i = 1; i <= strati; ++i) {
    // Drawn into separate variables because the evaluation order of function arguments is
    // unspecified, and the shades would then depend on it.
    const double r1 = Casuale();
    const double r2 = Casuale();
    const double r3 = Casuale();
    // Red falls between 10 and 20, green between 100 and 200, blue between 120 and 240, so each
    // fits a byte.
    q.StratiTerreno[static_cast<std::size_t>(i)].Colore =
        RGB(Arrotonda((1 + r1) * 10), Arrotonda((1 + r2) * 100), Arrotonda((1 + r3) * 120));
  }
  m.ProfiloTerreno = m.LineeSezione[0].Vertici;
  // From here on the caller's project is the new one. The copy and the references into it, linee
  // and m, must not be used after the move.
  p = std::move(q);

  // A boundary is never dropped in silence: name the layers whose polylines were not taken.
  std::vector<std::string> presi = {MaiuscoloDxf(profilo), MaiuscoloDxf(falda)};
  // Only the boundaries that were kept count as taken, so a layer after the first empty boundary
  // is named in the message.
  for (int i = 1; i <= strati - 1; ++i)
    presi.push_back(MaiuscoloDxf(nomiLayer[static_cast<std::size_t>(i)]));
  std::vector<std::string> visti;
  std::string ignorati;
  for (int32_t i = 1; i <= lettore.DXFCount(); ++i) {
    const RecordEntitaDxf* r = lettore.Entita(i);
    if (r->tipo != kDxfPolilinea) continue;
    const std::string chiave = MaiuscoloDxf(r->layer);
    if (std::find(presi.begin(), presi.end(), chiave) != presi.end()) continue;
    if (std::find(visti.begin(), visti.end(), chiave) != visti.end()) continue;
    visti.push_back(chiave);
    if (!ignorati.empty()) ignorati += ", ";
    ignorati += "\"" + r->layer + "\"";
  }
  if (!ignorati.empty()) {
    std::string testo =
        TestoLingua(kTestoDxfLayerIgnorati,
                    "The section was imported with %1 strata; the polylines on these layers "
                    "were not taken (raise the number of strata to take them as boundaries):");
    if (const std::size_t k = testo.find("%1"); k != std::string::npos)
      testo.replace(k, 2, std::to_string(strati));
    MostraMessaggio(testo + " " + ignorati, {}, TipoMessaggio::Avviso);
  }
  return EsitoSezioneDxf::Importata;
}

}  // namespace vardo
