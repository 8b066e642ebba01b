// The redraw of the whole scene: rulers, grid, the model and its results through the draw-all
// pass, and the editor's own overlays. Every step runs by itself: one that fails is skipped.
#include <QLineEdit>

#include "editor/frm_disegno.h"
#include "editor/sovrapposizioni.h"
#include "editor/stato_editor.h"
#include "model/passi_falliti.h"
#include "model/preferenze.h"
#include "model/progetto.h"
#include "platform/canvas.h"
#include "platform/utilita_qt.h"
#include "render/disegna_sezione.h"
#include "render/riempimenti.h"
#include "render/stili_testo.h"
#include "shell/mdiform1.h"

namespace vardo {
namespace {

std::string Trim(const std::string& t) {
  const auto a = t.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  const auto b = t.find_last_not_of(' ');
  return t.substr(a, b - a + 1);
}

ImpostazioniDisegno ImpostazioniCanvas() {
  const Preferenze& pref = preferenze();
  ImpostazioniDisegno imp;
  imp.SpessoreLinee = pref.Generali.SpessoreLinee;
  imp.MostraQuoteProgressive = pref.Visualizzazione.MostraQuoteProgressive;
  imp.MostraScalaQuote = pref.Visualizzazione.MostraScalaQuote;
  imp.MostraLegendaStrati = pref.Visualizzazione.MostraLegendaStrati;
  imp.SeparatoreDecimale = SeparatoreDecimaleUtente();
  return imp;
}

}  // namespace

void FRM_Disegno::PassoRidisegno(const std::function<void()>& azione, LuogoSorgente dove) {
  try {
    azione();
  } catch (...) {
    // A failing step is left out of the picture; the next one runs.
    RegistraPassoFallito(dove);
  }
}

void FRM_Disegno::Canvas_Paint_redraw() {
  Progetto& p = progetto();
  SuperficieQImage& s = Canvas->Superficie();
  double dimensioneFont = s.FontSize;
  EsitoDisegno esito;

  auto stileBase = [&] {
    ImpostaFontTesto(s, FontTestoBase(p), AltezzaTestoBase(p), ColoreTestoBase(p), 1.0f);
    LarghezzaSegno = static_cast<float>(s.TextWidth("A"));
  };

  PassoRidisegno([&] {
    Canvas->Pulisci(ColoreSfondoCanvas);
    s.DrawMode = ModoDisegno::CopyPen;
  });
  PassoRidisegno([&] {
    ColoreXor = s.ForeColor;
    dimensioneFont = s.FontSize;
  });
  PassoRidisegno([&] { DisegnaRighelli(2); });
  PassoRidisegno(stileBase);
  PassoRidisegno([&] { DrawGrid(); });
  // The benched profile, the profile over the walls built on it, the stratum polygons.
  PassoRidisegno([&] { RicostruisciSezione(p, ricostruzione_); });
  PassoRidisegno([&] {
    ImpostazioniDisegno imp = ImpostazioniCanvas();
    imp.ModificaRaster = ModificaRaster;
    esito = DisegnaSezione(s, p, imp, -1, 0, 0.0f, 0.0f, 1.0f);
  });
  PassoRidisegno(stileBase);
  PassoRidisegno([&] {
    if (Agganci.DisegnaVincoliRicerca) Agganci.DisegnaVincoliRicerca();
  });
  PassoRidisegno([&] {
    DatiSovrapposizioni d;
    d.ModoComando = ModoComando;
    d.LarghezzaSegno = LarghezzaSegno;
    d.ColoreRiferimenti = ColoreRiferimenti;
    d.Cerchio = cerchioRiferimento();
    DisegnaSovrapposizioni(s, p, d);
  });
  PassoRidisegno([&] { s.Termina(); });
  PassoRidisegno([&] {
    s.FontSize = dimensioneFont;
    if (s.FontSize < 0.0 || s.FontSize > 20.0) s.FontSize = 6.0;
  });

  // Told once the picture is complete, never from inside it.
  SegnalaGuastiDisegno(esito);
  AvvisiRidisegno = std::move(ricostruzione_.Avvisi);
  ricostruzione_.Avvisi.clear();
  MostraAvvisiRidisegno();
}

void FRM_Disegno::MostraAvvisiRidisegno() {
  if (AvvisiRidisegno.empty() || !principale_ || !principale_->TxtInfo) return;
  std::string testo;
  for (const AvvisoModello& a : AvvisiRidisegno) {
    if (!testo.empty()) testo += " ";
    testo += a.Testo;
  }
  principale_->TxtInfo->setText(QString::fromStdString(testo));
}

void FRM_Disegno::DrawGrid() {
  const RecordAiutiDisegno& a = progetto().AiutiDisegno;
  SuperficieQImage& s = Canvas->Superficie();
  if (a.PassoGrigliaY == 0 || a.PassoGrigliaX == 0 || a.GrigliaYMin == a.GrigliaYMax ||
      a.GrigliaXMin == a.GrigliaXMax)
    return;
  LarghezzaSegno = static_cast<float>(s.TextWidth("A"));
  if (a.GrigliaVisibile != 1.0f) return;
  if (Trim(a.StileGriglia.Testo()) == "MESH") {
    DisegnaBandeGriglia(s, a.GrigliaXMin, a.GrigliaXMax, a.GrigliaYMin, a.GrigliaYMax,
                        a.PassoGrigliaX, a.PassoGrigliaY, 1.0);
    return;
  }
  // A step against the order of the bounds gives no node instead of a walk without end.
  const int dx = a.PassoGrigliaX;
  const int dy = a.PassoGrigliaY;
  if ((a.GrigliaXMax - a.GrigliaXMin) * dx < 0 || (a.GrigliaYMax - a.GrigliaYMin) * dy < 0) return;
  for (int y = a.GrigliaYMin; dy > 0 ? y <= a.GrigliaYMax : y >= a.GrigliaYMax; y += dy)
    for (int x = a.GrigliaXMin; dx > 0 ? x <= a.GrigliaXMax : x >= a.GrigliaXMax; x += dx)
      s.PSet(x, y);
}

}  // namespace vardo
