// The redraw of the whole scene: rulers, grid, the model and its results through the draw-all
// pass, and the editor's own overlays. Every step runs by itself: one that fails is skipped.
#include <QLineEdit>
#include <cmath>

#include "editor/frm_disegno.h"
#include "editor/stato_editor.h"
#include "editor/vertici_linea.h"
#include "model/array_util.h"
#include "model/linee_sezione.h"
#include "model/numeri.h"
#include "model/preferenze.h"
#include "model/progetto.h"
#include "platform/canvas.h"
#include "render/disegna_sezione.h"
#include "render/riempimenti.h"
#include "render/stili_testo.h"
#include "shell/mdiform1.h"

namespace vardo {
namespace {

constexpr int32_t kModoQuoteVertici = 132;
constexpr Colore kColoreDischi = RGB(0, 0, 255);
constexpr Colore kColoreRosso = RGB(255, 0, 0);

std::string Trim(const std::string& t) {
  const auto a = t.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  const auto b = t.find_last_not_of(' ');
  return t.substr(a, b - a + 1);
}

std::string Numero2(double v) { return FormattaDecimali(v, 2, true); }

ImpostazioniDisegno ImpostazioniCanvas() {
  const Preferenze& pref = preferenze();
  ImpostazioniDisegno imp;
  imp.SpessoreLinee = pref.Generali.SpessoreLinee;
  imp.MostraQuoteProgressive = pref.Visualizzazione.MostraQuoteProgressive;
  imp.MostraScalaQuote = pref.Visualizzazione.MostraScalaQuote;
  imp.MostraLegendaStrati = pref.Visualizzazione.MostraLegendaStrati;
  return imp;
}

}  // namespace

void FRM_Disegno::PassoRidisegno(const std::function<void()>& azione) {
  try {
    azione();
  } catch (...) {
    // A failing step is left out of the picture; the next one runs.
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

  PassoRidisegno([&] {  // 1
    Canvas->Pulisci(ColoreSfondoCanvas);
    s.DrawMode = ModoDisegno::CopyPen;
  });
  PassoRidisegno([&] {  // 2
    ColoreXor = s.ForeColor;
    dimensioneFont = s.FontSize;
  });
  PassoRidisegno([&] { DisegnaRighelli(2); });  // 3
  PassoRidisegno(stileBase);                     // 4
  PassoRidisegno([&] { DrawGrid(); });           // 5
  // 6 to 8: the benched profile first, then the profile over the walls, then the polygons.
  PassoRidisegno([&] { RicostruisciSezione(p, ricostruzione_); });
  PassoRidisegno([&] {  // 9
    ImpostazioniDisegno imp = ImpostazioniCanvas();
    esito = DisegnaSezione(s, p, imp, -1, 0, 0.0f, 0.0f, 1.0f);
  });
  PassoRidisegno(stileBase);  // 10
  PassoRidisegno([&] {        // 11
    if (Agganci.DisegnaVincoliRicerca) Agganci.DisegnaVincoliRicerca();
  });
  PassoRidisegno([&] {  // 12
    DisegnaVerticiLinea(s, p.VerticiLineaX, p.VerticiLineaY, p.NumeroVerticiLinea, LarghezzaSegno);
  });
  PassoRidisegno([&] {  // 13
    if (ModoComando != kModoQuoteVertici) return;
    s.FillStyle = kFillSolido;
    s.FillColor = kColoreDischi;
    const double r = LarghezzaSegno / 2.0;
    for (const RecordLineaSezione& linea : p.ModelloSezione.LineeSezione) {
      const int16_t n = VerticiUsati(linea);
      for (int16_t i = 1; i <= n; ++i) {
        const RecordVertice& v = linea.Vertici[static_cast<std::size_t>(i)];
        s.Circle(v.X, v.Y, r);
      }
    }
    const RecordFalda& falda = p.ModelloSezione.FaldaCorrente;
    const long nf = std::min<long>(falda.NumeroVertici, UBound(falda.Vertici));
    for (long i = 1; i <= nf; ++i) {
      const RecordVertice& v = falda.Vertici[static_cast<std::size_t>(i)];
      s.Circle(v.X, v.Y, r);
    }
    s.FillStyle = kFillTrasparente;
  });

  double h = 0.0;
  PassoRidisegno([&] {  // 14
    h = std::fabs(s.TextHeight("aa"));
    s.ForeColor = ColoreRiferimenti;
  });
  const double L = s.ScaleLeft();
  const double T = s.ScaleTop();
  const double R = L + s.ScaleWidth();
  const double B = T + s.ScaleHeight();
  const RecordRiferimentiRighelli& rif = p.RiferimentiRighelli;
  for (std::size_t i = 1; i < rif.RiferimentiX.size(); ++i) {  // 15
    PassoRidisegno([&] {
      const double x = rif.RiferimentiX[i];
      s.Line(x, T, x, B);
      s.CurrentX = x;
      s.CurrentY = B + h;
      s.Print("(" + Numero2(x) + ")");
    });
  }
  for (std::size_t i = 1; i < rif.RiferimentiY.size(); ++i) {  // 16
    PassoRidisegno([&] {
      const double y = rif.RiferimentiY[i];
      s.Line(L, y, R, y);
      const std::string etichetta = "(" + Numero2(y) + ") ";
      s.CurrentX = R - s.TextWidth(etichetta);
      s.CurrentY = y;
      s.Print(etichetta);
    });
  }
  PassoRidisegno([&] {  // 17
    if (p.ScavoPresente == 0) return;
    const auto& scavo = p.DatiScavo.ProfiloScavo;
    for (long i = 1; i + 1 <= UBound(scavo); ++i) {
      const RecordVertice& a = scavo[static_cast<std::size_t>(i)];
      const RecordVertice& b = scavo[static_cast<std::size_t>(i + 1)];
      s.Line(a.X, a.Y, b.X, b.Y, kColoreRosso);
    }
  });
  PassoRidisegno([&] {  // 18
    const CerchioRiferimento& c = cerchioRiferimento();
    if (c.Visibile()) s.Circle(c.X, c.Y, c.Raggio, kColoreRosso);
  });
  PassoRidisegno([&] {  // 19
    s.ForeColor = 0;
    s.FillStyle = kFillTrasparente;
    s.Termina();
  });
  PassoRidisegno([&] {  // 20
    s.FontSize = dimensioneFont;
    if (s.FontSize < 0.0 || s.FontSize > 20.0) s.FontSize = 6.0;
  });

  // Told after the picture is complete, never from inside it.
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
  Progetto& p = progetto();
  const RecordAiutiDisegno& a = p.AiutiDisegno;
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
  // A step against the direction of the bounds draws no point rather than walking forever.
  if ((a.GrigliaYMax - a.GrigliaYMin) * a.PassoGrigliaY < 0 ||
      (a.GrigliaXMax - a.GrigliaXMin) * a.PassoGrigliaX < 0)
    return;
  for (int y = a.GrigliaYMin; a.PassoGrigliaY > 0 ? y <= a.GrigliaYMax : y >= a.GrigliaYMax;
       y += a.PassoGrigliaY) {
    for (int x = a.GrigliaXMin; a.PassoGrigliaX > 0 ? x <= a.GrigliaXMax : x >= a.GrigliaXMax;
         x += a.PassoGrigliaX)
      s.PSet(x, y);
  }
}

}  // namespace vardo
