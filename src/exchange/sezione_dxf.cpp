#include "exchange/sezione_dxf.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "model/array_util.h"
#include "model/gestione_modello.h"
#include "model/lingua.h"
#include "model/linee_sezione.h"
#include "model/porta_utente.h"
#include "model/superficie_disegno.h"

namespace vardo {
namespace {

// The strata colours come from one sequence with a fixed start, never reseeded, so every run
// of the program gives the same shades.
std::mt19937& SequenzaColori() {
  static std::mt19937 sequenza(20231u);
  return sequenza;
}

double Casuale() {
  return static_cast<double>(SequenzaColori()() >> 8) / 16777216.0;  // [0, 1)
}

int Arrotonda(double v) { return static_cast<int>(std::nearbyint(v)); }

// The first polyline on the layer, or 0.
int32_t PrimaPolilinea(const cDxf& lettore, const std::string& layer) {
  const std::string chiave = MaiuscoloDxf(layer);
  for (int32_t i = 1; i <= lettore.DXFCount(); ++i) {
    const RecordEntitaDxf* r = lettore.Entita(i);
    if (r->tipo == kDxfPolilinea && MaiuscoloDxf(r->layer) == chiave) return i;
  }
  return 0;
}

std::vector<RecordVertice> Vertici(const cDxf& lettore, int32_t idx, int16_t& numero) {
  const RecordEntitaDxf* r = lettore.Entita(idx);
  numero = static_cast<int16_t>(std::clamp<int32_t>(r->numero, 0, 32767));
  std::vector<RecordVertice> v(static_cast<std::size_t>(numero) + 1);
  for (int32_t j = 1; j <= numero; ++j) {
    double x = 0.0, y = 0.0;
    lettore.GetVertex(idx, j, x, y);
    v[static_cast<std::size_t>(j)] = {static_cast<float>(x), static_cast<float>(y), kFalso};
  }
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

}  // namespace

bool LineaDaDxf(const cDxf& lettore, const std::string& layer, int k,
                std::vector<RecordLineaSezione>& linee) {
  const int32_t idx = PrimaPolilinea(lettore, layer);
  if (idx == 0 || k < 0) return false;
  if (linee.size() <= static_cast<std::size_t>(k)) linee.resize(static_cast<std::size_t>(k) + 1);
  RecordLineaSezione& l = linee[static_cast<std::size_t>(k)];
  l.Vertici = Vertici(lettore, idx, l.NumeroVertici);
  return true;
}

bool FaldaDaDxf(const cDxf& lettore, const std::string& layer, Progetto& p) {
  const int32_t idx = PrimaPolilinea(lettore, layer);
  if (idx == 0) return false;
  RecordFalda f;
  f.Vertici = Vertici(lettore, idx, f.NumeroVertici);
  p.Falde = {RecordFalda{}, f};
  p.FaldaAttiva = 1;
  return true;
}

EsitoSezioneDxf SezioneDaDxf(Progetto& p, cDxf& lettore, const std::string& percorso,
                  const std::string& profilo, const std::vector<std::string>& nomiLayer,
                  const std::string& falda, float& scala) {
  if (!lettore.LoadDXF(percorso)) return EsitoSezioneDxf::FileIllegibile;
  if (!(scala > 0.0f) || !std::isfinite(scala)) scala = 1.0f;
  lettore.ScalaLunghezze(scala);
  const int n = static_cast<int>(std::max(1L, UBound(nomiLayer)));

  Progetto q = p;
  std::vector<RecordLineaSezione>& linee = q.ModelloSezione.LineeSezione;
  if (linee.empty()) linee.resize(1);
  LineaDaDxf(lettore, profilo, 0, linee);
  if (linee[0].NumeroVertici < 1) {
    const std::string elenco = LayerConPolilinee(lettore);
    std::string testo = TestoLingua(kTestoDxfSenzaProfilo, "No polyline lies on the profile layer") +
                        " \"" + profilo + "\".";
    if (!elenco.empty()) {
      testo += "\n" + TestoLingua(kTestoDxfLayerPolilinee, "Layers with polylines:") + " " + elenco;
    }
    MostraMessaggio(testo, {}, TipoMessaggio::Avviso);
    return EsitoSezioneDxf::SenzaProfilo;
  }
  if (MaiuscoloDxf(falda) != MaiuscoloDxf(profilo)) FaldaDaDxf(lettore, falda, q);

  linee.resize(static_cast<std::size_t>(n));
  for (int i = 1; i <= n - 1; ++i) {
    LineaDaDxf(lettore, nomiLayer[static_cast<std::size_t>(i)], i, linee);
  }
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
    CaricaLineaInBuffer(q, k, q.ModelloSezione.LineeSezione[static_cast<std::size_t>(i)].NumeroVertici,
                        q.NumeroVerticiLinea, q.VerticiLineaX, q.VerticiLineaY, 0);
    InserisciLineaStrato(q, q.VerticiLineaX, q.VerticiLineaY, q.NumeroVerticiLinea, k, 0);
    MemorizzaLineaRidisegna(q, k, 0);
  }

  RecordModelloSezione& m = q.ModelloSezione;
  const auto bound = static_cast<std::size_t>(strati) + 1;
  q.StratiTerreno.resize(bound);
  m.LineeSezione.resize(static_cast<std::size_t>(strati));
  m.PoligoniStrati.resize(bound);
  q.TestiStrati.resize(bound);
  for (int i = 1; i <= strati; ++i) {
    const double r1 = Casuale();
    const double r2 = Casuale();
    const double r3 = Casuale();
    q.StratiTerreno[static_cast<std::size_t>(i)].Colore =
        RGB(Arrotonda((1 + r1) * 10), Arrotonda((1 + r2) * 100), Arrotonda((1 + r3) * 120));
  }
  m.ProfiloTerreno = m.LineeSezione[0].Vertici;
  p = std::move(q);
  return EsitoSezioneDxf::Importata;
}

}  // namespace vardo
