/*
 * Paints a reinforced-earth typology from back to front: wall and soils, reinforcement layers,
 * then water table, loads, diagrams and facing blocks, so later shapes cover earlier ones. The
 * flag completo separates the full drawing from the reduced one placed on a section, while stato
 * chooses between the layers as entered and those of a calculated combination. The look of the
 * last layer drawn is carried along: its colour leaves through coloreSlot and goes to the facing
 * blocks, and its kind serves as fallback for the highlighted layer. A factory at the end wraps
 * the routine for callers that know only the call structure.
 */
#include "render/terra_rinforzata.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/archivio_rinforzi.h"
#include "model/array_util.h"
#include "model/geometria.h"
#include "model/unita.h"
#include "render/annotazioni_tr.h"
#include "render/disegno_rinforzi_tr.h"
#include "render/eco_dxf.h"
#include "render/riempimenti.h"

namespace vardo {
namespace {

constexpr Colore kGialloMuro = 65535;
constexpr Colore kVerdeRiempimento = 12648384;
constexpr Colore kColoreFondazione = 12640511;
constexpr Colore kBluRottura = 16711680;
constexpr Colore kRosaDiagramma = 16744703;

// Indexes a 1-based list without a range check, so the index must already lie between 1 and the
// upper bound.
template <class T>
const T& Voce(const std::vector<T>& v, long i) {
  return v[static_cast<std::size_t>(i)];
}

// Colour, kind and name a layer is drawn with: those of its product, else the kind and colour
// of the layer drawn before it and no name.
struct AspettoStrato {
  Colore colore = 0;
  int16_t tipo = kRinforzoStrisce;
  std::string nome;

  // Looks up the product and overwrites the look only as far as it is found. With an unknown id,
  // colour and kind stay as the previous layer left them, but the name is cleared so that no layer
  // carries another product's label.
  void Da(const std::vector<ReinforcementProduct>& archivio, int16_t id) {
    const int16_t k = IndiceProdottoRinforzo(archivio, id);
    if (k > 0 && k <= UBound(archivio)) {
      const ReinforcementProduct& pr = Voce(archivio, k);
      // The kind doubles as index into the product's colours; outside that range the colour drawn
      // before is kept, while kind and name are still taken.
      if (pr.Tipo >= 0 && pr.Tipo < static_cast<int16_t>(pr.Colore.size()))
        colore = pr.Colore[static_cast<std::size_t>(pr.Tipo)];
      tipo = pr.Tipo;
      nome = pr.Descrizione;
    } else {
      nome.clear();
    }
  }
};

}  // namespace

void DisegnaTerraRinforzata(SuperficieDisegno& s, Progetto& p, ImpostazioniDisegnoTR& imp, float x0,
                            float y0, int16_t tipologia, int16_t& combinazione,
                            const std::string& stato, int32_t& coloreSlot, int evidenziato,
                            int16_t dxf, float scala, int16_t completo, char separatore) {
  // The list is 1-based, so typology 0 means none and draws nothing.
  if (tipologia < 1 || tipologia > UBound(p.TerreRinforzate)) return;
  ReinforcedEarthTypology& t = p.TerreRinforzate[static_cast<std::size_t>(tipologia)];
  const long n = UBound(t.Vertici);
  // Every coordinate below is divided by scala, so 0 has to stop here.
  if (n < 1 || scala == 0.0f) return;
  const bool pieno = completo != 0;

  if (UBound(t.AltezzaTesti) >= 1 && t.AltezzaTesti[1] > 0.0f)
    s.FontSize = DimensioneTestoDaAltezza(s, t.AltezzaTesti[1] / scala);
  s.DrawWidth = 1;

  // Flags use -1 for yes, all bits set: -1 & -1 stays -1 and 0 & -1 gives 0, so labels and
  // pressure diagram are left out of the section drawing.
  const int16_t etichette = static_cast<int16_t>(completo & t.MostraEtichetteRinforzi);
  const int16_t diagramma = static_cast<int16_t>(completo & t.MostraPressioniRinforzi);

  // The wall closed at the height of its first vertex; point 0 is not part of the polygon.
  std::vector<Punto> muro(static_cast<std::size_t>(n) + 2);
  // Highest wall point in drawing units, needed later to place the soil data; starting at 0, it
  // never goes below that.
  double ytop = 0.0;
  for (long i = 1; i <= n; ++i) {
    const VertexTR& v = Voce(t.Vertici, i);
    muro[static_cast<std::size_t>(i)] = {(x0 + v.X) / scala, (y0 + v.Y) / scala};
    ytop = std::max(ytop, static_cast<double>(muro[static_cast<std::size_t>(i)].Y));
  }
  // Drops from the last vertex to the height of the first. With no offset and scale 1, vertices
  // (0,0), (0,5), (3,5) get the extra point (3,0).
  muro[static_cast<std::size_t>(n) + 1] = {muro[static_cast<std::size_t>(n)].X, muro[1].Y};
  const Colore coloreMuro =
      t.TerrenoRinforzato.Colore == 0 ? kGialloMuro : t.TerrenoRinforzato.Colore;

  if (!pieno) {
    // The section drawing fills the wall and writes its name at the first vertex only when the
    // outline-only setting is off; the layers and later steps run either way.
    if (p.TerraArmataSoloContorno == 0) {
      RiempiPoligonoBlocco(s, muro, coloreMuro, 0);
      s.CurrentX = muro[1].X;
      s.CurrentY = muro[1].Y;
      s.Print(t.Descrizione);
    }
  } else {
    RiempiPoligonoBlocco(s, muro, coloreMuro, 0);
    const EcoDxf eco(dxf, 0.0f);
    // Only the n - 1 segments between real vertices are echoed; the closing point at n + 1 serves
    // the fill alone.
    for (long i = 1; i < n; ++i) {
      const Punto& a = muro[static_cast<std::size_t>(i)];
      const Punto& b = muro[static_cast<std::size_t>(i) + 1];
      eco.Linea(a.X, a.Y, b.X, b.Y, 0);
    }

    // The retained backfill behind the rightmost point before the last (the first of equals).
    if (n >= 2) {
      float xmax = -100000.0f, yb = 0.0f;
      long k = 0;
      for (long i = 1; i <= n - 1; ++i) {
        const VertexTR& v = Voce(t.Vertici, i);
        // The strict comparison keeps the first of several vertices with the same x, and k
        // remembers where the backfill outline has to start.
        if (v.X > xmax) {
          xmax = v.X;
          yb = v.Y;
          k = i;
        }
      }
      const double m = imp.MargineOrizzontaleTR / scala;
      const double beta = GradiInRadianti(t.InclinazionePendio);
      std::vector<Punto> riempimento(1);
      for (long i = k; i <= n; ++i) {
        const VertexTR& v = Voce(t.Vertici, i);
        riempimento.push_back({v.X, v.Y});
      }
      // The outline goes from the last vertex to height 0 at the right margin, then up to where
      // the slope starting at yb arrives there. At 45 degrees the tangent is 1, so a margin of 2
      // puts that corner 2 above yb.
      riempimento.push_back({static_cast<float>(xmax + m), 0.0f});
      riempimento.push_back(
          {static_cast<float>(xmax + m), static_cast<float>(yb + m * std::tan(beta))});
      RiempiPoligonoBlocco(
          s, riempimento,
          t.TerrenoRiempimento.Colore < 1 ? kVerdeRiempimento : t.TerrenoRiempimento.Colore, 0);

      const VertexTR& v1 = Voce(t.Vertici, 1);
      const float sx = static_cast<float>(v1.X / scala - m);
      const float dx = static_cast<float>(xmax / scala + m);
      const float alto = v1.Y / scala;
      const float basso = static_cast<float>(alto - imp.MargineVerticaleTR / scala);
      // The leading empty point fills index 0; the four corners follow as 1 to 4, with the top
      // edge at the height of the first vertex.
      const std::vector<Punto> fondazione{{}, {sx, alto}, {dx, alto}, {dx, basso}, {sx, basso}};
      RiempiPoligonoBlocco(
          s, fondazione,
          t.TerrenoFondazione.Colore == 0 ? kColoreFondazione : t.TerrenoFondazione.Colore, 0);
    }

    if (t.LarghezzaFondazione > 0.0f) {
      const VertexTR& v1 = Voce(t.Vertici, 1);
      // The footing starts in front of the first vertex by its projection: vertex x 0, projection
      // 0.5 and width 4 give a box from -0.5 to 3.5 before scaling.
      const double ax = (x0 + v1.X - t.SporgenzaFondazione) / scala;
      const double ay = (y0 + v1.Y) / scala;
      s.FillStyle = kFillDiagonaleSalente;
      s.FillColor = 255;
      s.Line(ax, ay, ax + t.LarghezzaFondazione / scala, ay - t.ProfonditaFondazione / scala, {},
             ModoLinea::Riquadro);
      // Fill style and colour are state of the surface, so the hatching is switched off before the
      // next shapes are drawn.
      s.FillStyle = kFillSolido;
      s.FillColor = 0;
    }
  }

  // Reinforcement layers.
  coloreSlot = 0;
  // One object serves all layers in turn, which is how a layer without a known product inherits
  // the look of the one before.
  AspettoStrato aspetto;
  const auto disegnaStrato = [&](const LayerTR& r, float angolo, double x, double y) {
    aspetto.Da(p.ArchivioRinforzi, r.Prodotto);
    coloreSlot = aspetto.colore;
    DisegnaRinforzo(s, angolo, static_cast<float>(x), static_cast<float>(y), r.Lt / scala,
                    r.Lf / scala, r.Lrip / scala, r.Le / scala, aspetto.tipo, etichette, dxf,
                    aspetto.colore, aspetto.nome, separatore);
  };
  bool risultati = false;
  const CombinationTR* comb = nullptr;
  const long m = UBound(t.Rinforzi);
  const auto disegnaIngresso = [&] {
    for (long i = 1; i <= m; ++i) {
      const LayerTR& r = Voce(t.Rinforzi, i);
      disegnaStrato(r, r.Angolo, (x0 + r.X) / scala, (y0 + r.Y) / scala);
    }
  };
  if (stato == "I") {
    disegnaIngresso();
  } else if (stato == "C") {
    // combinazione is a reference, so the caller sees the value raised to 1.
    if (combinazione < 1) combinazione = 1;
    // With no stored results the entered layers are drawn instead, and risultati stays false,
    // which also keeps the foundation pressures out.
    if (UBound(t.Combinazioni) < 1) {
      disegnaIngresso();
    } else {
      risultati = true;
      // A number above the last combination draws no layers and leaves comb null; the foundation
      // pressures test for that further down.
      if (combinazione <= UBound(t.Combinazioni)) {
        comb = &Voce(t.Combinazioni, combinazione);
        // A result row without an input layer at the same index is not drawn, since its angle
        // comes from there, though it can still get a failure mark. The mark's offset is Lt less
        // Le, with Le capped at Lt: Lt 5 and Le 3 give 2, Lt 5 and Le 7 give 0.
        for (long i = 1; i <= UBound(comb->Rinforzi); ++i) {
          const LayerTR& r = Voce(comb->Rinforzi, i);
          // Drawn where the input layers are; the facing angle is the typology's own.
          if (i <= m)
            disegnaStrato(r, Voce(t.Rinforzi, i).Angolo, (x0 + r.X) / scala, (y0 + r.Y) / scala);
          // The mark stands where the failure line crosses the layer: past the
          // non-effective length Lt - Le, where the drawn layer turns from red to yellow.
          if (StratoCedeTR(r))
            DisegnaCroceRottura(s, x0 + r.X + std::max(r.Lt - std::min(r.Le, r.Lt), 0.0f), y0 + r.Y,
                                scala);
        }
        // The line runs between points 1 and 2, and a second point whose x is not above 0 counts
        // as no line.
        if (imp.MostraLineaRottura != 0 && comb->LineaRottura[2].X > 0.0f) {
          const PointTR& a = comb->LineaRottura[1];
          const PointTR& b = comb->LineaRottura[2];
          s.DrawStyle = StileTratto::Punto;
          s.Line((x0 + a.X) / scala, (y0 + a.Y) / scala, (x0 + b.X) / scala, (y0 + b.Y) / scala,
                 kBluRottura);
          s.DrawStyle = StileTratto::Continuo;
        }
      }
    }
  }

  if (pieno && evidenziato != 0 && m >= 1 && evidenziato >= 1 && evidenziato <= m) {
    s.DrawWidth = 2;
    const LayerTR& r = Voce(t.Rinforzi, evidenziato);
    const int16_t k = IndiceProdottoRinforzo(p.ArchivioRinforzi, r.Prodotto);
    // Falls back to the kind left by the last layer drawn, the same rule the layers themselves
    // follow.
    const int16_t tipo =
        k > 0 && k <= UBound(p.ArchivioRinforzi) ? Voce(p.ArchivioRinforzi, k).Tipo : aspetto.tipo;
    DisegnaRinforzo(s, r.Angolo, x0 + r.X, y0 + r.Y, r.Lt, r.Lf, r.Lrip, r.Le, tipo, 0, 0, 255, "",
                    separatore);
  }

  DisegnaFaldaTR(s, t, x0, y0, scala, imp.SchedaAttivaTR);
  if (pieno) DisegnaSovraccarichiTR(s, t, scala, separatore);
  imp.MostraDatiTerreniTR = -1;
  if (pieno && t.MostraDatiTerreni == -1) DisegnaDatiTerreniTR(s, t, scala, ytop, separatore);
  if (pieno && diagramma == -1)
    DisegnaDiagrammaPressioni(s, x0, y0, t, scala, kRosaDiagramma, separatore);
  if (pieno && risultati && comb && t.MostraPressioniFondazione == -1)
    DisegnaPressioniFondazione(s, -t.ProfonditaFondazione, comb->PressioniContatto, 1.0f,
                               separatore);
  if (pieno && imp.SchedaAttivaTR == 1) DisegnaMarcatoriProfiloTR(s, t, x0, y0, scala);
  // Has to precede the block drawing: it may correct the block sizes in the typology, and the
  // blocks are drawn from those.
  ControllaDimensioniBlocchiTR(t, FattoreLunghezze());
  DisegnaBlocchiFacciataTR(s, t, x0, y0, scala, coloreSlot);
}

DisegnoTerraRinforzata ProceduraTerraRinforzata(Progetto& p, ImpostazioniDisegnoTR& imp,
                                                char separatore) {
  return [&p, &imp, separatore](SuperficieDisegno& s, const ChiamataTerraRinforzata& c) {
    // The call is const while the drawing takes these two by reference, so it works on locals; the
    // final layer colour is dropped with them.
    int16_t combinazione = c.combinazione;
    int32_t slot = c.coloreRiempimento;
    // Passes 0 for the highlighted layer, so drawings made through this route never mark one.
    DisegnaTerraRinforzata(s, p, imp, c.xOffset, c.yOffset, c.tipologia, combinazione, c.stato,
                           slot, 0, c.dxf, c.scala, c.disegna, separatore);
  };
}

}  // namespace vardo
