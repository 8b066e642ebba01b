#pragma once
// The design window's test fixture: the window's records reset, a project with one product,
// a settings store and a test responder of its own, a wall to draw.
#include <string>
#include <utility>

#include <QApplication>
#include <gtest/gtest.h>

#include "model/archivio_impostazioni.h"
#include "model/array_util.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/unita.h"
#include "platform/canvas.h"
#include "platform/guida.h"
#include "platform/ribbon.h"
#include "print/sorgente_anteprima.h"
#include "reinforced/frm_tipologie_terrarinforzata.h"
#include "reinforced/tipologia_tr.h"

namespace vardo {

inline constexpr int kFiguraSpia = 99;  // an overlay that only a redraw removes

class ProvaFinestraTR : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", "EN", 3));
    precedente_ = InstallaArchivioImpostazioni(&impostazioni);
    variabiliFinestraTR() = {};
    statoTerreRinforzate() = {};
    impostazioniDisegnoTR() = {};
    StatoAnteprima& a = statoAnteprima();
    a.StatoDisegnoTR = "I";
    a.CombinazioneVisualizzata = 0;
    AzzeraProgetto(p);
    ImpostaUnita(p);
    p.ProgettoModificato = kFalso;
    // One product: the archive counts as read.
    p.ArchivioRinforzi.resize(2);
  }
  void TearDown() override {
    delete f;
    SetPopupBarHook({});
    ImpostaApriGuida({});
    AzzeraFileGuida();
    InstallaArchivioImpostazioni(precedente_);
    ImpostaTabellaLingua({});
  }

  FRM_TIPOLOGIE_TERRARINFORZATA& Apri(QSize dimensione = {1280, 800}) {
    delete f;
    f = new FRM_TIPOLOGIE_TERRARINFORZATA(p);
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    f->CaricaArchivio = [this](Progetto&) {
      ++lettureArchivio;
      return std::string("archivio");
    };
    PrimaDelCaricamento(*f);
    f->Form_Load();
    f->resize(dimensione);
    f->show();
    QApplication::processEvents();
    return *f;
  }

  // What a suite sets on the window before its load.
  virtual void PrimaDelCaricamento(FRM_TIPOLOGIE_TERRARINFORZATA&) {}

  // A wall 0..4 by 0..6 with four layers, foundation depth 1.
  void MuroDiQuattroStrati() {
    p.TerreRinforzate.resize(2);
    DimensionaNuovaTipologia(p.TerreRinforzate[1]);
    InitTiplogia(p.TerreRinforzate, 1, FattorePesi(), FattorePressioni());
    ReinforcedEarthTypology& t = p.TerreRinforzate[1];
    for (auto [x, y] : {std::pair{0.f, 0.f}, {4.f, 0.f}, {4.f, 6.f}, {0.f, 6.f}})
      t.Vertici.push_back({x, y, 0});
    t.ProfonditaFondazione = 1.0f;
    for (float y : {0.75f, 2.25f, 3.75f, 5.25f}) {
      LayerTR l;
      l.Prodotto = 1;
      l.X = 0.0f;
      l.Y = y;
      l.Lt = 4.0f;
      l.Lf = 0.5f;
      l.Interasse = 1.0f;
      t.Rinforzi.push_back(l);
    }
  }

  void Spia() {
    FiguraSovrapposta s;
    s.punti = {{0, 0}, {1, 1}};
    f->PicDraw->ImpostaFigura(kFiguraSpia, s);
  }
  bool Ridisegnato() const { return f->PicDraw->Figure().count(kFiguraSpia) == 0; }

  Progetto p;
  ImpostazioniMemoria impostazioni;
  ArchivioImpostazioni* precedente_ = nullptr;
  RisponditoreTest risposte;
  FRM_TIPOLOGIE_TERRARINFORZATA* f = nullptr;
  int lettureArchivio = 0;
};

}  // namespace vardo
