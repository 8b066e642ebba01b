/*
 * Runs the drawing pass: one context is built from the caller's surface, project and settings and
 * handed in turn to the steps of a fixed table. A step checks its own conditions, then calls the
 * matching routine in the table of layers given to the pass. All steps share one surface, so a
 * font or pen width set by one carries over to the next, and their order matters beyond what
 * covers what. A step that throws is noted in the outcome, which SegnalaGuastiDisegno later turns
 * into a message.
 */
#include "render/disegna_sezione.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <limits>

#include "exchange/layer_sezione_dxf.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "render/acqua.h"
#include "render/carichi.h"
#include "render/cornice_sezione.h"
#include "render/eco_dxf.h"
#include "render/legenda_terreni.h"
#include "render/maglia.h"
#include "render/oggetti.h"
#include "render/opere.h"
#include "render/piezometri.h"
#include "render/prove_vincoli.h"
#include "render/riempimenti.h"
#include "render/risultati.h"
#include "render/stili_testo.h"
#include "render/strati.h"
#include "render/struttura_importata.h"

namespace vardo {
namespace {

using Passo = void (*)(ContestoDisegno&, const StratiSezione&);

// Vertices 1..n that a line both counts and holds.
int VerticiUsati(const std::vector<RecordVertice>& vertici, int16_t numero) {
  const int presenti = vertici.empty() ? 0 : static_cast<int>(vertici.size()) - 1;
  return std::clamp(static_cast<int>(numero), 0, presenti);
}

int VerticiProfilo(const Progetto& p) {
  const auto& linee = p.ModelloSezione.LineeSezione;
  if (linee.empty()) return 0;
  return VerticiUsati(linee[0].Vertici, linee[0].NumeroVertici);
}

// Rounds halves to even and clamps before the cast, since converting a double outside the int16_t
// range is undefined: 0.3 gives 1 and 2.5 gives 2.
int16_t LarghezzaPenna(float spessore) {
  const double r = std::nearbyint(static_cast<double>(spessore));
  return static_cast<int16_t>(std::clamp(r, 1.0, double(std::numeric_limits<int16_t>::max())));
}

// NaN and infinity have no whole number and become 0. The clamp is done in double, which holds
// both int32_t limits exactly; float cannot hold the upper one.
int32_t Intero(float v) {
  if (!std::isfinite(v)) return 0;
  const double r = std::nearbyint(static_cast<double>(v));
  return static_cast<int32_t>(std::clamp(r, double(std::numeric_limits<int32_t>::min()),
                                         double(std::numeric_limits<int32_t>::max())));
}

void PassoSpessoreLinee(ContestoDisegno& c, const StratiSezione&) {
  float& spessore = c.impostazioni.SpessoreLinee;
  // The negated test also catches NaN, which the clamp in LarghezzaPenna would let through to the
  // cast.
  if (!(spessore > 0)) spessore = 1.0f;
  c.superficie.DrawWidth = LarghezzaPenna(spessore);
}

void PassoImmaginiRaster(ContestoDisegno& c, const StratiSezione& s) {
  if (s.ImmaginiRaster) s.ImmaginiRaster(c, c.impostazioni.ModificaRaster);
}

void PassoStratiFalde(ContestoDisegno& c, const StratiSezione& s) {
  if (s.StratiFalde) s.StratiFalde(c);
}

void PassoOpere(ContestoDisegno& c, const StratiSezione& s) {
  if (s.Opere) s.Opere(c);
}

void PassoMagliaCentri(ContestoDisegno& c, const StratiSezione& s) {
  if (c.progetto.ModelloSezione.VistaRisultati != kVistaSuperfici || !s.MagliaCentri) return;
  const DatiMaglia& m = c.progetto.ModelloSezione.DatiMaglia;
  // The corners go as xMin, yMax, xMax, yMin. All four are floats, so a swapped pair would still
  // build.
  s.MagliaCentri(c, m.MagliaXMin, m.MagliaYMax, m.MagliaXMax, m.MagliaYMin, Intero(m.ColoreMaglia),
                 0);
}

void PassoPiezometri(ContestoDisegno& c, const StratiSezione& s) {
  if (!s.Piezometro) return;
  const auto& piezometri = c.progetto.Piezometri;
  for (std::size_t i = 1; i < piezometri.size(); ++i) s.Piezometro(c, piezometri[i]);
}

// The water table stands above the ground only when its first vertex is strictly higher than
// the profile's first vertex.
bool FaldaSommersaPresente(const Progetto& p) {
  // The checks run from list to index to vertices, so the comparison at the end reads element 1 of
  // both lines only once it is known to exist.
  const auto& falde = p.Falde;
  if (falde.size() < 2 || p.FaldaAttiva <= 0) return false;
  if (static_cast<std::size_t>(p.FaldaAttiva) >= falde.size()) return false;
  const RecordFalda& attiva = falde[static_cast<std::size_t>(p.FaldaAttiva)];
  if (VerticiUsati(attiva.Vertici, attiva.NumeroVertici) < 1) return false;
  if (VerticiProfilo(p) < 1) return false;
  return attiva.Vertici[1].Y > p.ModelloSezione.LineeSezione[0].Vertici[1].Y;
}

void PassoFaldaSommersa(ContestoDisegno& c, const StratiSezione& s) {
  if (!FaldaSommersaPresente(c.progetto) || !s.PoligonoFaldaSommersa) return;
  const std::vector<PuntoUtente> poligono = s.PoligonoFaldaSommersa(c.progetto);
  if (poligono.empty()) return;
  // The polygon arrives numbered from 0 in world units. The arrays passed on start with a filler,
  // so its vertices sit at 1..n, already in device units.
  std::vector<double> x(1, 0.0);
  std::vector<double> y(1, 0.0);
  for (const auto& v : poligono) {
    x.push_back(c.t.X(v.x));
    y.push_back(c.t.Y(v.y));
  }
  RiempiPoligonoStile(c.superficie, x, y, kColoreFaldaSommersa, 0, kRiempimentoSolido, "", 0, -1);
}

void PassoProve(ContestoDisegno& c, const StratiSezione& s) {
  if (s.Prove) s.Prove(c);
}

void PassoOggetti(ContestoDisegno& c, const StratiSezione& s) {
  if (!s.Oggetto) return;
  auto& oggetti = c.progetto.CollezioneOggetti;
  for (long i = 1; i <= oggetti.Count(); ++i) {
    if (cObj* o = oggetti.Item(i)) s.Oggetto(c, *o);
  }
}

void PassoRisultati(ContestoDisegno& c, const StratiSezione& s) {
  if (s.Risultati) s.Risultati(c);
}

void PassoDistanzeProgressive(ContestoDisegno& c, const StratiSezione& s) {
  if (c.impostazioni.MostraQuoteProgressive != 1) return;
  // DisegnaDistanzeProgressive sizes its rows from text widths, so the font comes first.
  // PassoScalaQuote sets no font and inherits the one in force after this step.
  ImpostaFontTesto(c.superficie, StileTesto(c.progetto, kStileQuoteDistanze), c.t.scala);
  if (s.DistanzeProgressive) s.DistanzeProgressive(c);
}

void PassoScalaQuote(ContestoDisegno& c, const StratiSezione& s) {
  if (c.impostazioni.MostraScalaQuote != 1 || VerticiProfilo(c.progetto) < 1) return;
  if (!s.ScalaQuote) return;
  const Progetto& p = c.progetto;
  const std::string& lato = p.ModelloSezione.LatoScalaQuote;
  // The stored side and the argument run opposite ways: "0" puts the column outside the left edge
  // with lato 1, "1" outside the right edge with lato 0. With other text no scale is drawn.
  if (lato == "0") s.ScalaQuote(c, p.FinestraXMin, p.FinestraYMin, p.QuotaMassimaModello, 1);
  if (lato == "1") s.ScalaQuote(c, p.FinestraXMax, p.FinestraYMin, p.QuotaMassimaModello, 0);
}

void PassoFontBarra(ContestoDisegno& c, const StratiSezione&) { ImpostaFontBarra(c.superficie); }

void PassoStruttureImportate(ContestoDisegno& c, const StratiSezione& s) {
  const Progetto& p = c.progetto;
  if (VerticiProfilo(p) < 1 || !ModoConStrutturaImportata(p.ModoProgetto)) return;
  if (!s.StrutturaImportata) return;
  s.StrutturaImportata(c, p.OperaImportataX, p.OperaImportataY);
  if (UBound(p.OperaImportataBisX) > 0 && UBound(p.OperaImportataBisY) > 0)
    s.StrutturaImportata(c, p.OperaImportataBisX, p.OperaImportataBisY);
}

void PassoCarichi(ContestoDisegno& c, const StratiSezione& s) {
  if (s.Carichi) s.Carichi(c, c.superficie.ForeColor);
}

void PassoLegendaTerreni(ContestoDisegno& c, const StratiSezione& s) {
  if (c.impostazioni.MostraLegendaStrati != 1 || VerticiProfilo(c.progetto) < 1) return;
  if (!s.LegendaTerreni) return;
  const auto& poligoni = c.progetto.ModelloSezione.PoligoniStrati;
  s.LegendaTerreni(c, 1, poligoni.empty() ? 0 : static_cast<int>(poligoni.size()) - 1);
}

// One row of the pass. The name is what the user reads in the fault message, and the row's
// position in kPassi plus 1 is the step number in GuastoStrato, so moving a row renumbers the
// steps.
struct VocePasso {
  const char* nome;
  Passo passo;
  const char* layerDxf = nullptr;  // the layer its DXF echo goes on
};

// The order of the layers: what comes later is drawn over what comes earlier.
constexpr std::array<VocePasso, 16> kPassi{{
    {"line width", PassoSpessoreLinee},
    {"raster images", PassoImmaginiRaster},
    {"strata and water tables", PassoStratiFalde, kLayerLineeSezione.nome},
    {"works", PassoOpere, kLayerOpere.nome},
    {"centre mesh", PassoMagliaCentri, kLayerMaglia.nome},
    {"piezometers", PassoPiezometri, kLayerPiezometri.nome},
    {"submerged water", PassoFaldaSommersa, kLayerFalde.nome},
    {"in-situ tests", PassoProve, kLayerProve.nome},
    {"drawing objects", PassoOggetti, kLayerOggetti.nome},
    {"results", PassoRisultati, kLayerRisultati.nome},
    {"progressive distances", PassoDistanzeProgressive, kLayerQuote.nome},
    {"elevation scale", PassoScalaQuote, kLayerQuote.nome},
    {"text font", PassoFontBarra},
    {"imported structures", PassoStruttureImportate, kLayerStrutture.nome},
    {"loads", PassoCarichi, kLayerCarichi.nome},
    {"soil legend", PassoLegendaTerreni, kLayerLegenda.nome},
}};

// What a failed layer may have left on the surface that would spoil the layers after it.
struct StatoSuperficie {
  ScalaUtente scala;
  UnitaScala modo;
};

// The scale goes back before the mode: setting a user scale puts the surface in user mode, so a
// different mode has to be set after it.
void Ripristina(SuperficieDisegno& s, const StatoSuperficie& st) {
  s.RimuoviClip();
  s.ImpostaScala(st.scala);
  if (st.modo != UnitaScala::Utente) s.SetScaleMode(st.modo);
}

// Step number and message both count, so the same layer failing with another message is a new
// fault: step 4 with "abc" gives "4:abc" and a line break. A pass without faults gives an empty
// text.
std::string Firma(const EsitoDisegno& esito) {
  std::string f;
  for (const auto& g : esito.guasti) f += std::to_string(g.passo) + ":" + g.messaggio + "\n";
  return f;
}

std::string& UltimaFirmaSegnalata() {
  static std::string firma;
  return firma;
}

}  // namespace

const StratiSezione& StratiSezionePredefiniti() {
  // Filled by the layers' own files as they come: DisegnaImmaginiRaster, DisegnaStratiFalde,
  // DisegnaOpere, DisegnaMagliaCentri, DisegnaPiezometro, the submerged-water polygon,
  // DisegnaProve, DisegnaOggetto, DisegnaRisultati, DisegnaDistanzeProgressive,
  // DisegnaScalaQuote, DisegnaStrutturaImportata, DisegnaCarichi, DisegnaLegendaTerreni.
  static const StratiSezione strati = [] {
    StratiSezione s;
    s.ImmaginiRaster = DisegnaImmaginiRaster;
    s.StratiFalde = [](ContestoDisegno& c) { DisegnaStratiFalde(c); };
    s.Opere = DisegnaOpere;
    s.MagliaCentri = DisegnaMagliaCentriSezione;
    s.Piezometro = DisegnaPiezometroSezione;
    s.PoligonoFaldaSommersa = PoligonoFaldaSommersa;
    s.Prove = DisegnaProve;
    s.Oggetto = DisegnaOggettoSezione;
    s.Risultati = [](ContestoDisegno& c) { DisegnaRisultati(c); };
    s.DistanzeProgressive = DisegnaDistanzeProgressive;
    s.ScalaQuote = DisegnaScalaQuote;
    s.StrutturaImportata = DisegnaStrutturaImportata;
    // DisegnaCarichi leaves the last load's colour in its argument. Here that is the lambda's own
    // copy, so the surface's ForeColor is not changed through it.
    s.Carichi = [](ContestoDisegno& c, Colore colore) { DisegnaCarichi(c, colore); };
    s.LegendaTerreni = DisegnaLegendaTerreni;
    return s;
  }();
  return strati;
}

EsitoDisegno DisegnaSezione(SuperficieDisegno& s, Progetto& p, ImpostazioniDisegno& imp,
                            int16_t etichette, int16_t dxf, float x0, float y0, float scala,
                            const StratiSezione& strati) {
  // The echo receives the address of the caller's current text height rather than its value, so
  // imp has to outlive the context. scala is a divisor in the transform and must not be 0.
  ContestoDisegno c{s,
                    p,
                    imp,
                    etichette,
                    dxf,
                    Trasformazione{x0, y0, scala},
                    EcoDxf(dxf, &imp.AltezzaTestoDXFCorrente)};
  EsitoDisegno esito;
  for (std::size_t i = 0; i < kPassi.size(); ++i) {
    const StatoSuperficie stato{s.Scala(), s.ScaleMode()};
    std::string messaggio;
    bool fallito = false;
    // Lives until the end of this turn of the loop, so it spans the whole step. Rows without a DXF
    // layer pass a null name.
    const LayerEcoDxf layer(kPassi[i].layerDxf);
    try {
      kPassi[i].passo(c, strati);
    } catch (const std::exception& e) {
      fallito = true;
      messaggio = e.what();
    } catch (...) {
      // Something other than a std::exception carries no text; the message stays empty and
      // SegnalaGuastiDisegno leaves out the brackets.
      fallito = true;
    }
    if (fallito) {
      Ripristina(s, stato);
      esito.guasti.push_back({static_cast<int>(i + 1), kPassi[i].nome, messaggio});
    }
  }
  return esito;
}

void SegnalaGuastiDisegno(const EsitoDisegno& esito) {
  std::string& ultima = UltimaFirmaSegnalata();
  const std::string firma = Firma(esito);
  if (firma == ultima) return;
  // Stored before the early return, so a pass without faults clears the memory. Fault A is told, A
  // again is silent, and after a complete pass A is told once more.
  ultima = firma;
  if (esito.Completo()) return;
  std::string testo =
      TestoLingua(kTestoStratiNonDisegnati, "Some parts of the drawing could not be drawn:");
  for (const auto& g : esito.guasti) {
    testo += "\n- " + g.strato;
    if (!g.messaggio.empty()) testo += " (" + g.messaggio + ")";
  }
  MostraMessaggio(testo, {}, TipoMessaggio::Avviso);
}

}  // namespace vardo
