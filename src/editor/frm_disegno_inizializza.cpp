// The refresh of the editor and of the main window after the model was replaced as a whole,
// and the window steps of the refresh after a project was read.
#include <exception>

#include <QLineEdit>
#include <QString>

#include "editor/frm_disegno.h"
#include "model/array_util.h"
#include "model/linee_sezione.h"
#include "model/lingua.h"
#include "model/passi_falliti.h"
#include "model/porta_utente.h"
#include "model/progetto.h"
#include "model/unita.h"
#include "platform/canvas.h"
#include "platform/ribbon.h"
#include "platform/utilita_qt.h"
#include "render/stili_testo.h"
#include "shell/mdiform1.h"

namespace vardo {
namespace {

std::string TitoloApplicazione() { return TitoloProgramma(); }

// Each step of the refresh tells its own failure and the next one runs.
void PassoInizializza(const std::function<void()>& azione) {
  PassoRiportato(azione, TitoloApplicazione());
}

std::string Intero(long k) { return std::to_string(k); }

std::string TestoNumero(float v) { return QString::number(v, 'g', 7).toStdString(); }

}  // namespace

void FRM_Disegno::Inizializza() {
  Progetto& p = progetto();
  RecordModelloSezione& m = p.ModelloSezione;
  MDIForm1* w = principale_;
  const bool paneSisma = BarraStato.EsistePaneSisma && BarraStato.EsistePaneSisma();
  // The project may be another one now: its last distributed load is no load being placed.
  CaricoInPosa = 0;
  MuroInPosa = 0;

  PassoInizializza([&] {  // the seismic note of the info pane
    if (paneSisma && w && w->TxtInfo) w->TxtInfo->clear();
  });
  PassoInizializza([&] {  // the seismic icon and panel picture
    const bool sismico = m.CoefficienteSismicoKh != 0.0f;
    if (paneSisma && BarraStato.IconaPaneSisma) BarraStato.IconaPaneSisma(sismico ? 30818 : 30819);
    if (BarraStato.ImmaginePannello) BarraStato.ImmaginePannello(10, sismico ? 1 : 2);
  });
  PassoInizializza([&] {  // units and the info panes
    ImpostaUnita(p);
    Disable_Pinfo(1, false);
  });
  if (!w || !w->ComboSuperficie) return;  // the main window is not built yet

  PassoInizializza([&] {  // the slice and radius switches of the status bar
    if (BarraStato.StatoPannello) {
      BarraStato.StatoPannello(7, p.AiutiDisegno.MostraConci != 0);
      BarraStato.StatoPannello(8, p.AiutiDisegno.MostraRaggi != 0);
    }
  });
  PassoInizializza([&] {  // the free-form surface list
    RibbonControl& c = *w->ComboSuperficie;
    c.ResetContent();
    const long n = UBound(m.SuperficiQualsiasi);
    for (long k = 1; k <= n; ++k) c.AddItem(TestoLingua(531, "") + "..." + Intero(k));
    if (n >= 1) c.SetListIndex(1);
  });
  PassoInizializza([&] {  // the stratum list
    RibbonControl* c = w->ComboSelezionaStrato;
    const long n = UBound(m.LineeSezione);
    if (!c || n <= 0) return;
    c->ResetContent();
    for (long k = 1; k <= n; ++k) c->AddItem(TestoLingua(475, "") + " " + Intero(k));
    c->SetListIndex(1);
  });
  PassoInizializza([&] {  // the piezometric line list
    RibbonControl* c = w->ComboPiezometrica;
    if (!c) return;
    c->ResetContent();
    const long n = UBound(m.LineePiezometriche);
    for (long k = 1; k <= n; ++k) c->AddItem(Intero(k));
    if (n >= 1) c->SetListIndex(1);
  });
  PassoInizializza([&] {  // the stratum of the chosen piezometric line
    RibbonControl* c = w->ComboPiezometricaStrato;
    if (!c) return;
    c->ResetContent();
    const long n = UBound(m.LineeSezione) + 1;
    for (long k = 1; k <= n; ++k) c->AddItem(TestoLingua(475, "") + "..." + Intero(k));
    if (c->ListCount() == 0) return;
    const int scelta = w->ComboPiezometrica ? w->ComboPiezometrica->ListIndex() : 0;
    if (const RecordFalda* linea = Elemento(m.LineePiezometriche, scelta))
      c->SetListIndex(linea->IndiceStrato);
  });
  PassoInizializza([&] {  // the water-table and piezometer lists
    ComboFadeInizializza();
    ComboPiezometriInizializza();
  });
}

void FRM_Disegno::ComboFadeInizializza() {
  if (Agganci.ComboFadeInizializza) {
    Agganci.ComboFadeInizializza();
    return;
  }
  try {
    RibbonControl* c = principale_ ? principale_->ComboFalde : nullptr;
    if (!c) return;
    const Progetto& p = progetto();
    c->ResetContent();
    for (long k = 1; k <= UBound(p.Falde); ++k) c->AddItem(Intero(k));
    c->SetListIndex(p.FaldaAttiva);
  } catch (...) {
    // The combo is a convenience; a failure leaves it as it was.
    RegistraPassoFallito("ComboFadeInizializza");
  }
}

void FRM_Disegno::ComboPiezometriInizializza() {
  if (Agganci.ComboPiezometriInizializza) {
    Agganci.ComboPiezometriInizializza();
    return;
  }
  try {
    RibbonControl* c = principale_ ? principale_->ComboPiezometri : nullptr;
    if (!c) return;
    const Progetto& p = progetto();
    const long n = UBound(p.Piezometri);
    c->ResetContent();
    for (long k = 1; k <= n; ++k) c->AddItem(Intero(k));
    c->SetListIndex(static_cast<int>(n));
  } catch (...) {
    RegistraPassoFallito("ComboPiezometriInizializza");
  }
}

void FRM_Disegno::AggiornaDopoCaricamento(Progetto& p, const std::string& riepilogo) {
  AzzeraOggettiPresi();
  MDIForm1* w = principale_;
  TentaPasso([&] {  // method caption
    if (w && w->GroupOpzioniAnalisi) MostraNomeMetodo(*w->GroupOpzioniAnalisi);
  });
  TentaPasso([&] { ImpostaGriglia(p); });
  TentaPasso([&] {
    EstensioneModello(p, p.FinestraXMax, p.FinestraYMax, p.FinestraXMin, p.FinestraYMin);
  });
  TentaPasso([&] {
    p.ZoomVistaPrecedente = p.ZoomVista;
    p.ZoomVista = 0.0f;
    AdattaScalaCanvas();
  });
  TentaPasso([&] {  // font boxes
    if (!w) return;
    if (w->ComboFont) w->ComboFont->SetText(FontTestoBase(p));
    if (w->ComboFontSize) w->ComboFontSize->SetText(TestoNumero(AltezzaTestoBase(p)));
  });
  TentaPasso([&] { Canvas_Paint_redraw(); });
  TentaPasso([&] { Inizializza(); });
  TentaPasso([&] {  // summary line
    TestoRiepilogo = riepilogo;
    if (w && w->TxtInfo) w->TxtInfo->setText(QString::fromStdString(riepilogo));
  });
  TentaPasso([&] { AggiornaRelazioneRidotta(); });
}

}  // namespace vardo
