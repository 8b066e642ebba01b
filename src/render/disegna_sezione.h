#pragma once
// The draw-all pass: the whole section and its results on one drawing surface, in a fixed
// order of sixteen steps, each with its gate. The canvas, the preview page, the printer and
// the DXF export all draw through it with their own offsets, scale and flags.
//
// The layer routines are reached through a table (StratiSezione), so each layer's file plugs
// its routine in and a test can put recording layers in their place. A layer that throws is
// skipped and the pass goes on with the next step; the faults come back in the outcome, to be
// reported once after the redraw, never from inside it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/preferenze.h"
#include "model/progetto.h"
#include "model/superficie_disegno.h"
#include "render/eco_dxf.h"

namespace vardo {

// The world-to-device transform of a pass: a world point (x, y) goes to
// (x / scala + x0, y / scala - y0), a world length to lunghezza / scala.
struct Trasformazione {
  float x0 = 0.0f;
  float y0 = 0.0f;
  float scala = 1.0f;
  double X(double x) const { return x / scala + x0; }
  double Y(double y) const { return y / scala - y0; }
  PuntoUtente P(double x, double y) const { return {X(x), Y(y)}; }
  double L(double lunghezza) const { return lunghezza / scala; }
};

// What the pass reads that the project data does not hold: the display preferences of the
// preference file, the DXF text heights of an export.
struct ImpostazioniDisegno {
  float SpessoreLinee = 1.0f;            // pixels; not above 0 becomes 1 (and stays 1)
  int16_t ModificaRaster = 0;            // frames and handles on selected raster images
  uint8_t MostraQuoteProgressive = 0;    // 1 = elevation marks and distance band
  uint8_t MostraScalaQuote = 0;          // 1 = elevation scale (side: LatoScalaQuote)
  int16_t MostraLegendaStrati = 0;       // 1 = soil legend
  float AltezzaTestoDXF = 0.0f;          // preferred DXF text height
  float AltezzaTestoDXFCorrente = 0.0f;  // height of the echoed texts
  char SeparatoreDecimale = '.';  // of the numbers on the surface; the echo always has a point
  // The soil legend's options (the swatch size may be corrected); nullptr: the preferences'.
  RecordOpzioniLegenda* Legenda = nullptr;
};

// Everything a layer routine draws with.
struct ContestoDisegno {
  SuperficieDisegno& superficie;
  Progetto& progetto;
  ImpostazioniDisegno& impostazioni;
  int16_t etichette = 0;  // label flag, -1 = stratum labels follow their polygons
  int16_t dxf = 0;        // DXF flag, -1 = echo
  Trasformazione t;
  EcoDxf eco;  // active only with the DXF flag -1 and an open writer
};

// The layer routines of the pass. An empty entry draws nothing.
struct StratiSezione {
  std::function<void(ContestoDisegno&, int16_t modificaRaster)> ImmaginiRaster;
  std::function<void(ContestoDisegno&)> StratiFalde;
  std::function<void(ContestoDisegno&)> Opere;
  std::function<void(ContestoDisegno&, float xMin, float yMax, float xMax, float yMin,
                     int32_t colore, int16_t opzione)>
      MagliaCentri;
  std::function<void(ContestoDisegno&, const RecordPiezometro&)> Piezometro;
  // The polygon (world units) of the water standing above the ground, built from the active
  // water table; empty when there is none.
  std::function<std::vector<PuntoUtente>(const Progetto&)> PoligonoFaldaSommersa;
  std::function<void(ContestoDisegno&)> Prove;
  std::function<void(ContestoDisegno&, cObj&)> Oggetto;
  std::function<void(ContestoDisegno&)> Risultati;
  std::function<void(ContestoDisegno&)> DistanzeProgressive;
  // lato 1: the scale's ticks on the left of x (left edge of the view), 0 on the right.
  std::function<void(ContestoDisegno&, float x, float yMin, float quotaMassima, int16_t lato)>
      ScalaQuote;
  std::function<void(ContestoDisegno&, const std::vector<float>& x, const std::vector<float>& y)>
      StrutturaImportata;
  std::function<void(ContestoDisegno&, Colore colore)> Carichi;
  std::function<void(ContestoDisegno&, int primo, int quanti)> LegendaTerreni;
};

// The program's layer routines.
const StratiSezione& StratiSezionePredefiniti();

// Colour of the submerged-slope water, mixed with what lies beneath.
inline constexpr Colore kColoreFaldaSommersa = RGB(135, 206, 250);

struct GuastoStrato {
  int passo = 0;       // 1..16
  std::string strato;  // the step's name
  std::string messaggio;
};
struct EsitoDisegno {
  std::vector<GuastoStrato> guasti;
  bool Completo() const { return guasti.empty(); }
};

// The pass. etichette and dxf are the label and DXF flags (-1 on, 0 off); x0, y0 and scala the
// transform. Writes SpessoreLinee (1 when it was not above 0).
EsitoDisegno DisegnaSezione(SuperficieDisegno& s, Progetto& p, ImpostazioniDisegno& imp,
                            int16_t etichette, int16_t dxf, float x0, float y0, float scala,
                            const StratiSezione& strati = StratiSezionePredefiniti());

// Tells the user, once, which layers could not be drawn. A redraw calls it after the pass;
// the same faults again (every repaint of a bad project) are not told again until a pass
// draws without them.
void SegnalaGuastiDisegno(const EsitoDisegno& esito);

// Text of the message that lists the layers not drawn.
inline constexpr int32_t kTestoStratiNonDisegnati = 90160;

}  // namespace vardo
