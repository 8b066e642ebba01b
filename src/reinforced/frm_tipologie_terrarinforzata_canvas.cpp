// The design window's drawing: the standard redraw, the pointer by mouse mode, the pop-up menu
// and the wheel zoom.
#include <cmath>

#include <QCursor>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>

#include "model/geometria.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/vista.h"
#include "platform/canvas.h"
#include "platform/flex_grid.h"
#include "platform/ribbon.h"
#include "platform/utilita_qt.h"
#include "print/sorgente_anteprima.h"
#include "reinforced/frm_tipologie_terrarinforzata.h"
#include "reinforced/tipologia_tr.h"
#include "render/terra_rinforzata.h"

namespace vardo {

namespace {

constexpr Colore kSfondoPicDraw = RGB(224, 224, 224);
// The rubber band has one fixed overlay number, so that the release can remove exactly what the
// moves have drawn.
constexpr int kFiguraElastico = 1;
constexpr float kPassoRotellaTR = 5.0f;  // world units

// The commands of the drawing's pop-up, each with whether a group starts with it.
constexpr std::pair<int, bool> kVociPopup[] = {{225, false},   {217, true},    {30808, true},
                                               {30809, false}, {30980, false}, {632, true},
                                               {30810, true},  {1075, true}};

QString Arrotondato(double v, int decimali) {
  return QString::fromStdString(TestoArrotondatoPari(v, decimali, SeparatoreDecimaleUtente()));
}

}  // namespace

// Redraws the whole picture from the current typology. The combination comes by value, so changes
// the drawing makes to it end with this call.
void FRM_TIPOLOGIE_TERRARINFORZATA::DisegnaTipologia(int16_t combinazione, int evidenziato,
                                                     int16_t dxf) {
  // Clearing comes before the validity test, so without a valid typology the canvas is left as
  // plain background instead of showing the previous drawing.
  PicDraw->Pulisci(kSfondoPicDraw);
  SuperficieQImage& s = PicDraw->Superficie();
  s.FontName = "Tahoma";
  s.FontSize = 6.75;
  const int16_t t = variabiliFinestraTR().TipologiaCorrente;
  if (TipologiaValida(p_.TerreRinforzate, t)) {
    int32_t coloreSlot = 0;
    DisegnaTerraRinforzata(s, p_, impostazioniDisegnoTR(), 0.0f, 0.0f, t, combinazione,
                           statoAnteprima().StatoDisegnoTR, coloreSlot, evidenziato, dxf, 1.0f,
                           kVero, SeparatoreDecimaleUtente());
  }
  PicDraw->update();
}

void FRM_TIPOLOGIE_TERRARINFORZATA::RedrawTR() {
  // The drawing may raise the combination it is given; the one shown stays as it is.
  DisegnaTipologia(statoAnteprima().CombinazioneVisualizzata);
}

bool FRM_TIPOLOGIE_TERRARINFORZATA::eventFilter(QObject* o, QEvent* e) {
  if (o == PicDraw && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Escape) {
      PicDraw_KeyDown(27);
      // Escape is consumed here; other keys, and events of other objects, go on to the base class.
      return true;
    }
  }
  return QMainWindow::eventFilter(o, e);
}

void FRM_TIPOLOGIE_TERRARINFORZATA::PicDraw_KeyDown(int tasto) {
  if (tasto == 27) variabiliFinestraTR().ModoMouse = kModoMouseNormale;
}

// The start point is stored for any button, because a middle-button drag also pans from it. First
// and last point are made equal, so a click without movement gives a window of zero size and not
// one reaching back to an older position.
void FRM_TIPOLOGIE_TERRARINFORZATA::PicDraw_MouseDown(int pulsante, double x, double y) {
  VariabiliFinestraTR& v = variabiliFinestraTR();
  pulsantiPremuti_ |= pulsante;
  v.PuntoInizioX = v.UltimoPuntoX = static_cast<float>(x);
  v.PuntoInizioY = v.UltimoPuntoY = static_cast<float>(y);
  if (pulsante != kPulsanteSinistro) return;
  if (v.ModoMouse == kModoMouseZoomFinestra) v.StatoZoomFinestra = 2;
  // The scale at the press is kept apart because ScalaDisegno is handed to the zoom at each move,
  // while the zoom needs a fixed starting value for the whole drag.
  if (v.ModoMouse == kModoMouseZoomDinamico) v.ScalaInizioZoom = v.ScalaDisegno;
}

// Called for the point under the pointer, with or without a button held. Hovering just selects its
// row; with the left button down the point moves too. Point i belongs to grid row i, and index 0
// is excluded by the caller, as row 0 holds the headings.
void FRM_TIPOLOGIE_TERRARINFORZATA::TrascinaPunto(std::vector<VertexTR>& punti, FlexGrid* griglia,
                                                  int i, double x, double y, bool angolo) {
  auto scriviRiga = [&] {
    if (!griglia || i >= griglia->Rows() || griglia->Cols() < 4) return;
    const VertexTR& p = punti[static_cast<std::size_t>(i)];
    griglia->SetSelection(i, 1, i, 3);
    griglia->SetTextMatrix(i, 2, Arrotondato(p.X, 2));
    griglia->SetTextMatrix(i, 3, Arrotondato(p.Y, 2));
  };
  scriviRiga();
  if (!(pulsantiPremuti_ & kPulsanteSinistro)) return;
  punti[static_cast<std::size_t>(i)].X = static_cast<float>(x);
  punti[static_cast<std::size_t>(i)].Y = static_cast<float>(y);
  SegnaModificaTR(p_);
  // The row follows the point, so that the page's Apply keeps the move.
  scriviRiga();
  if (angolo && FlatEditGenAngoloScavo) {
    // Not each point yields an angle; with no value the generator's field keeps its text.
    if (const std::optional<double> a = AngoloScavoTrascinato(punti, i))
      FlatEditGenAngoloScavo->setText(Arrotondato(*a, 2));
  }
  RedrawTR();
}

void FRM_TIPOLOGIE_TERRARINFORZATA::SelezionaRinforzo(FlexGrid* griglia, double x, double y) {
  const int r = CercaRinforzo(p_.TerreRinforzate, variabiliFinestraTR().TipologiaCorrente, x, y);
  // More than 8 columns are required because the selection spans columns 1 to 8. A result of 0 or
  // less, or a row beyond the grid, leaves the selection alone.
  if (r > 0 && griglia && r < griglia->Rows() && griglia->Cols() > 8)
    griglia->SetSelection(r, 1, r, 8);
}

void FRM_TIPOLOGIE_TERRARINFORZATA::ElasticoSovrapposto(bool riquadro, double x, double y) {
  const VariabiliFinestraTR& v = variabiliFinestraTR();
  FiguraSovrapposta f;
  f.forma = riquadro ? FiguraSovrapposta::Forma::Riquadro : FiguraSovrapposta::Forma::Linea;
  f.punti = {{v.PuntoInizioX, v.PuntoInizioY}, {x, y}};
  f.modo = ModoDisegno::XorPen;
  f.colore = kColoreXor;
  f.stile = StileTratto::Punto;
  // The overlay replaces the figure drawn last, so the previous band needs no erasing.
  PicDraw->ImpostaFigura(kFiguraElastico, f);
  PicDraw->update();
}

void FRM_TIPOLOGIE_TERRARINFORZATA::PicDraw_MouseMove(int pulsanti, double x, double y) {
  VariabiliFinestraTR& v = variabiliFinestraTR();
  // The move reports the real button state and replaces the stored one, which corrects it when a
  // release was not received by the canvas.
  pulsantiPremuti_ = pulsanti;
  const bool sinistro = (pulsanti & kPulsanteSinistro) != 0;
  if (TXTCOORD) TXTCOORD->setText("x=" + Arrotondato(x, 2) + " y=" + Arrotondato(y, 2));

  ReinforcedEarthTypology* t = TipologiaValida(p_.TerreRinforzate, v.TipologiaCorrente);
  const Punto inizio{v.PuntoInizioX, v.PuntoInizioY};
  // In normal mode the open data page decides what the pointer picks: profile vertices on page 1,
  // water points on page 3, reinforcement layers on pages 4 and 8.
  switch (v.ModoMouse) {
    case kModoMouseNormale: {
      const int pagina = TabControl2 ? TabControl2->currentIndex() : -1;
      if (t && (pagina == 1 || pagina == 3)) {
        std::vector<VertexTR>& punti = pagina == 1 ? t->Vertici : t->PuntiFalda;
        // The search is repeated at each move. A dragged point is put at the pointer each time,
        // which is how the next search can find it again.
        const int i = CercaVertice(punti, x, y);
        if (i > 0) TrascinaPunto(punti, pagina == 1 ? Fg2 : FGFalda, i, x, y, pagina == 1);
      } else if (pagina == 4) {
        SelezionaRinforzo(Fg3, x, y);
      } else if (pagina == 8) {
        SelezionaRinforzo(Fgout, x, y);
      }
      break;
    }
    case kModoMousePanoramica:
      if (sinistro) {
        // The scale is a copy: it has to be given back with ImpostaScala before the redraw, or the
        // picture would still use the old view.
        ScalaUtente s = PicDraw->Scala();
        SpostaVista(s, x, y, inizio);
        PicDraw->ImpostaScala(s);
        RedrawTR();
      }
      break;
    case kModoMouseZoomDinamico:
      if (sinistro) {
        const StatoAnteprima& a = statoAnteprima();
        ScalaUtente s = PicDraw->Scala();
        ZoomDinamico(s, y, inizio, v.ScalaInizioZoom, a.IngombroTerraArmataXMax,
                     a.IngombroTerraArmataXMin, a.IngombroTerraArmataYMax,
                     a.IngombroTerraArmataYMin, v.ScalaDisegno, 0.0f);
        PicDraw->ImpostaScala(s);
        RedrawTR();
      }
      break;
    case kModoMouseZoomFinestra:
      // State 2 is set by a left press in this mode, so a button already held when the mode was
      // chosen draws no band.
      if (sinistro && v.StatoZoomFinestra == 2) ElasticoSovrapposto(true, x, y);
      break;
    case kModoMouseMisura:
      if (sinistro) {
        ElasticoSovrapposto(false, x, y);
        float angolo = 0.0f, lunghezza = 0.0f;
        // The angle comes in radians and is shown in whole degrees: 0.7854 * 180 / 3.14159 gives
        // 45.
        AngoloLunghezza(v.PuntoInizioX, v.PuntoInizioY, static_cast<float>(x),
                        static_cast<float>(y), angolo, lunghezza);
        if (TXTINFO)
          TXTINFO->setText("Dist=" + Arrotondato(lunghezza, 2) +
                           " Angle=" + Arrotondato(angolo * 180.0 / 3.14159265358979, 0));
      }
      break;
    default:
      break;
  }
  // Outside the switch, so the middle button pans in whatever mode is active and leaves that mode
  // unchanged.
  if (pulsanti & kPulsanteCentrale) {
    ScalaUtente s = PicDraw->Scala();
    SpostaVista(s, x, y, inizio);
    PicDraw->ImpostaScala(s);
    RedrawTR();
  }
  // Stored last; PicDraw_MouseUp ignores its own coordinates and takes this point as the second
  // corner of the zoom window.
  v.UltimoPuntoX = static_cast<float>(x);
  v.UltimoPuntoY = static_cast<float>(y);
}

void FRM_TIPOLOGIE_TERRARINFORZATA::PicDraw_MouseUp(int pulsante, double, double) {
  VariabiliFinestraTR& v = variabiliFinestraTR();
  pulsantiPremuti_ &= ~pulsante;
  if (v.ModoMouse == kModoMouseZoomFinestra && v.StatoZoomFinestra == 2) {
    PicDraw->RimuoviFigura(kFiguraElastico);
    const StatoAnteprima& a = statoAnteprima();
    ScalaUtente s = PicDraw->Scala();
    float x1 = v.PuntoInizioX, x2 = v.UltimoPuntoX, y1 = v.PuntoInizioY, y2 = v.UltimoPuntoY;
    ZoomFinestra(s, x1, x2, y1, y2, v.ScalaDisegno, a.IngombroTerraArmataXMax,
                 a.IngombroTerraArmataYMax);
    PicDraw->ImpostaScala(s);
    RedrawTR();
    // The window zoom serves once: after it the pointer is back in normal mode.
    v.ModoMouse = kModoMouseNormale;
  }
  // A right release also ends the current mode, then builds the pop-up in table order, with the
  // flag of each entry starting a new group.
  if (pulsante == kPulsanteDestro) {
    v.ModoMouse = kModoMouseNormale;
    RibbonPopupBar menu(*CommandBars);
    for (const auto& [id, gruppo] : kVociPopup)
      AggiungiComandoLingua(menu.Controls(), kRibbonButton, id, gruppo, "", 0,
                            [](int i) { return TestoLingua(i, ""); });
    menu.ShowPopup(QCursor::pos());
  }
}

void FRM_TIPOLOGIE_TERRARINFORZATA::WheelCatcher1_WheelRotation(int delta) {
  if (delta != 0) {
    const StatoAnteprima& a = statoAnteprima();
    ScalaUtente s = PicDraw->Scala();
    // Just the sign of the rotation counts: 120 and 240 both give one step of 5. A zero rotation
    // skips the zoom and simply redraws.
    ZoomCentrato(s, delta > 0 ? kPassoRotellaTR : -kPassoRotellaTR,
                 a.IngombroTerraArmataXMax - a.IngombroTerraArmataXMin);
    PicDraw->ImpostaScala(s);
  }
  RedrawTR();
}

}  // namespace vardo
