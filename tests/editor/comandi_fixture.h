#pragma once
// The main window with the editor installed and loaded, on a fresh process state, and a small
// section with a profile, a stratum boundary, a water table and a grid of centres.
#include <QApplication>
#include <QSize>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

#include "editor/frm_disegno.h"
#include "model/annulla.h"
#include "model/archivio_impostazioni.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/preferenze.h"
#include "model/progetto.h"
#include "model/unita.h"
#include "platform/canvas.h"
#include "platform/ribbon.h"
#include "shell/mdiform1.h"
#include "shell/stato_shell.h"
#include "shell/tabella_comandi.h"

namespace vardo {

inline void SezioneEsempio(Progetto& p) {
  RecordModelloSezione& m = p.ModelloSezione;
  RecordLineaSezione profilo;
  profilo.Vertici = {{}, {0, 10, kFalso}, {30, 10, kFalso}, {60, 25, kFalso}, {100, 25, kFalso}};
  profilo.NumeroVertici = 4;
  RecordLineaSezione confine;
  confine.Vertici = {{}, {0, 6, kFalso}, {30, 6, kFalso}, {60, 17, kFalso}, {100, 18, kFalso}};
  confine.NumeroVertici = 4;
  m.LineeSezione = {profilo, confine};
  m.ProfiloTerreno = profilo.Vertici;
  m.PoligoniStrati.assign(3, RecordPoligonoStrato{});
  p.StratiTerreno.assign(3, RecordStrato{});
  p.TestiStrati.assign(3, RecordTestiStrato{});
  RecordFalda falda;
  falda.Vertici = {{}, {0, 8, kFalso}, {60, 19, kFalso}, {100, 21, kFalso}};
  falda.NumeroVertici = 3;
  m.FaldaCorrente = falda;
  p.Falde = {RecordFalda{}, falda};
  p.FaldaAttiva = 1;
  m.TipoSuperficie = kSuperficiCircolari;
  m.MetodoCalcolo = kMetodoFellenius;
  m.DatiMaglia.MagliaXMin = 40;
  m.DatiMaglia.MagliaXMax = 70;
  m.DatiMaglia.MagliaYMin = 40;
  m.DatiMaglia.MagliaYMax = 60;
  m.DatiMaglia.MagliaNumX = 10;
  m.DatiMaglia.MagliaNumY = 10;
}

class ComandiRibbon : public ::testing::Test {
 protected:
  void SetUp() override {
    QStandardPaths::setTestModeEnabled(true);
    precedente_ = InstallaArchivioImpostazioni(&impostazioni_);
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", "IT", 3));
    progetto() = Progetto{};
    statoShell() = StatoShell{};
    preferenze() = Preferenze{};
    ImpostaUnita(progetto());
    ElencoStatiAnnulla& stati = statiAnnulla();
    if (stati.ListCount() > 0)
      EliminaStatiAnnulla(stati, 0, static_cast<int16_t>(stati.ListCount() - 1));
    stati.PosizioneAnnulla = 0;
    stati.MarcaLista = 0;
    tabellaComandi().Svuota();
    ed_ = InstallaEditor(w_);
    w_.MDIForm_Load();
    ed_->resize(800, 600);
    ed_->Form_Load();
  }
  void TearDown() override {
    tabellaComandi().Svuota();
    InstallaArchivioImpostazioni(precedente_);
    ImpostaTabellaLingua({});
    progetto() = Progetto{};
    ImpostaUnita(progetto());
  }

  // The ribbon control of the id, or the bare button the main window keeps for ids it lacks
  // (the canvas context menu's).
  RibbonControl& Controllo(int id) { return w_.ControlloPerId(id); }
  // A user's click: execute through the main window's relay.
  void Esegui(int id) { w_.Ribbonbar().Invoke(Controllo(id)); }

  // Whole-unit snap: a script's presses land exactly where it says.
  static void SnapUnitario(Progetto& p) {
    p.AiutiDisegno.SnapGriglia = kVero;
    p.AiutiDisegno.PassoGrigliaX = 1;
    p.AiutiDisegno.PassoGrigliaY = 1;
  }
  static long Stati() { return statiAnnulla().ListCount(); }
  // A figure no pointer handler touches: gone after a release means a redraw.
  static constexpr int kSegnoRidisegno = 900;
  void Segna() {
    FiguraSovrapposta f;
    f.punti = {{0, 0}, {0, 0}};
    ed_->Canvas->ImpostaFigura(kSegnoRidisegno, f);
  }
  bool Ridisegnato() const { return ed_->Canvas->Figure().count(kSegnoRidisegno) == 0; }

  ImpostazioniMemoria impostazioni_;
  ArchivioImpostazioni* precedente_ = nullptr;
  RisponditoreTest risposte_;
  MDIForm1 w_;
  FRM_Disegno* ed_ = nullptr;
};

// The same editor shown in its main window, for the tests that click, type and look.
class EditorMostrato : public ComandiRibbon {
 protected:
  void SetUp() override {
    ComandiRibbon::SetUp();
    const QSize d = DimensioneFinestra();
    w_.resize(d.width(), d.height());
    w_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w_));
    ed_->show();
    QApplication::processEvents();
    ASSERT_TRUE(ed_->Caricato());
  }
  virtual QSize DimensioneFinestra() const { return {1100, 700}; }
};

// The shown editor over the example section, unmodified, with undo on and the tabs enabled by it.
class EditorSezione : public EditorMostrato {
 protected:
  QSize DimensioneFinestra() const override { return {1100, 900}; }
  void SetUp() override {
    EditorMostrato::SetUp();
    SezioneEsempio(progetto());
    progetto().UndoAttivo = kVero;
    progetto().ProgettoModificato = kFalso;
    ed_->AbilitaSchede(1, false);
  }
  static long Fotografie() {
    statiAnnulla().Refresh();
    return statiAnnulla().ListCount();
  }
};

}  // namespace vardo
