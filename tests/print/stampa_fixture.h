/*
 * Lets printing code run without a real printer, the user's settings or a file dialog. StampaTest
 * replaces these program-wide services before each test and takes the replacements out afterwards,
 * so one test's state does not reach the next. The fake catalogue answers from a vector that a
 * test may change while a dialog is open. The last helpers run an external program to turn a
 * printed PDF into an image to inspect.
 */
#pragma once
// A fake printer catalogue, a small section and the PDF reading helpers of the printing tests.
#include <map>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "model/archivio_impostazioni.h"
#include "model/gestione_modello.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/preferenze.h"
#include "model/progetto.h"
#include "platform/dialoghi_file.h"
#include "platform/ribbon.h"
#include "print/frm_anteprima.h"
#include "print/frm_setupprinter.h"
#include "print/sorgente_anteprima.h"
#include "print/stampante_corrente.h"

namespace vardo {

class CatalogoFinto : public CatalogoStampanti {
 public:
  std::vector<DatiStampante> stampanti;
  std::string predefinita;
  std::vector<std::string> Nomi() const override {
    std::vector<std::string> n;
    for (const auto& s : stampanti) n.push_back(s.nome);
    return n;
  }
  std::string Predefinita() const override { return predefinita; }
  // Returns a copy, so data a caller already holds does not change when the test edits the vector.
  // Of two equal names the first wins.
  std::optional<DatiStampante> Dati(const std::string& nome) const override {
    for (const auto& s : stampanti) {
      if (s.nome == nome) return s;
    }
    return std::nullopt;
  }
};

inline DatiStampante StampanteFinta(const std::string& nome, bool orizzontale = true) {
  DatiStampante d;
  d.nome = nome;
  // Keeps only codes from 1 to 41 with known dimensions; a test that wants another, such as 256,
  // adds it itself.
  for (int c = 1; c <= 41; ++c) {
    if (DimensioniFormato(c)) d.formati.push_back(c);
  }
  d.risoluzioni = {600, 300};
  d.risoluzionePredefinita = 600;
  d.copieMassime = 99;
  d.orizzontalePredefinito = orizzontale;
  return d;
}

// The catalogue is handed to the program, which owns it; the pointer stays valid until the next
// installation.
inline CatalogoFinto* InstallaCatalogoFinto(std::vector<DatiStampante> stampanti,
                                            std::string predefinita = {}) {
  auto c = std::make_unique<CatalogoFinto>();
  c->stampanti = std::move(stampanti);
  c->predefinita = std::move(predefinita);
  // Taken before the move, which leaves c empty.
  CatalogoFinto* p = c.get();
  InstallaCatalogoStampanti(std::move(c));
  return p;
}

// A slope in two strata: the ground is level at 10 up to x=30, climbs to 25 at x=60 and stays
// level, with the boundary 4 to 8 below it.
inline void SezionePiccola(Progetto& p) {
  RecordModelloSezione& m = p.ModelloSezione;
  RecordLineaSezione profilo;
  // Entry 0 is a filler because vertices count from 1: five entries, NumeroVertici 4.
  profilo.Vertici = {{}, {0, 10, kFalso}, {30, 10, kFalso}, {60, 25, kFalso}, {100, 25, kFalso}};
  profilo.NumeroVertici = 4;
  RecordLineaSezione confine;
  confine.Vertici = {{}, {0, 6, kFalso}, {30, 6, kFalso}, {60, 17, kFalso}, {100, 18, kFalso}};
  confine.NumeroVertici = 4;
  m.LineeSezione = {profilo, confine};
  m.ProfiloTerreno = profilo.Vertici;
  // Three entries for two strata, since index 0 is a filler here too.
  m.PoligoniStrati.assign(3, RecordPoligonoStrato{});
  p.StratiTerreno.assign(3, RecordStrato{});
  p.StratiTerreno[1].Colore = RGB(200, 170, 120);
  p.StratiTerreno[2].Colore = RGB(150, 190, 120);
  p.TestiStrati.assign(3, RecordTestiStrato{});
  p.FinestraXMin = 0;
  p.FinestraXMax = 100;
  p.FinestraYMin = 0;
  p.FinestraYMax = 40;
  StatoRicostruzioneSezione stato;
  RicostruisciSezione(p, stato);
}

class StampaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The old store is kept to be put back, because the program is given a pointer to
    // impostazioni_, which dies with the fixture.
    precedente_ = InstallaArchivioImpostazioni(&impostazioni_);
    // A failed assertion here skips the test body but TearDown still runs, and precedente_ is
    // already set by then.
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", "EN", 3));
    progetto() = Progetto{};
    preferenze() = Preferenze{};
    statoFinestraAnteprima() = StatoFinestraAnteprima{};
    statoAnteprima() = StatoAnteprima{};
    catalogo_ = InstallaCatalogoFinto({StampanteFinta("Ufficio")}, "Ufficio");
    ASSERT_TRUE(cartella_.isValid());
    // Reads filePdf_ when the dialog is requested, so a test can choose the path at any time
    // before printing.
    ImpostaRispostaDialogoFile([this](const RichiestaDialogoFile&) { return filePdf_; });
  }
  void TearDown() override {
    // The windows go first, while the catalogue and settings they were opened with are still
    // installed.
    ScaricaAnteprima();
    if (FRM_SetupPrinter* s = FinestraSetupPrinter()) delete s;
    // The installed answer captures this, so it must not outlive the fixture.
    ImpostaRispostaDialogoFile({});
    InstallaCatalogoStampanti(nullptr);
    InstallaArchivioImpostazioni(precedente_);
    ImpostaTabellaLingua({});
    progetto() = Progetto{};
    statoAnteprima() = StatoAnteprima{};
  }

  // The preview shown as the command shows it, without blocking.
  FRM_ANTEPRIMA& Apri() {
    FRM_ANTEPRIMA& f = CaricaAnteprima(nullptr);
    // A common screen's size, in place of the small off-screen one.
    f.setWindowState(Qt::WindowNoState);
    f.resize(1280, 800);
    f.show();
    QApplication::processEvents();
    return f;
  }
  static void ScriviCampo(FRM_ANTEPRIMA& f, int id, const std::string& testo) {
    f.Controllo(id)->SetText(testo);
  }

  ImpostazioniMemoria impostazioni_;
  ArchivioImpostazioni* precedente_ = nullptr;
  RisponditoreTest risposte_;
  CatalogoFinto* catalogo_ = nullptr;
  QTemporaryDir cartella_;
  std::string filePdf_;
};

// Output of a program run with an argument list; empty when it could not run.
inline QString Esegui(const QString& programma, const QStringList& argomenti) {
  QProcess p;
  p.start(programma, argomenti);
  // A program that cannot start, runs over 30 seconds or exits with an error gives the same empty
  // string as one that prints nothing.
  if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

// Page 1 of the PDF rendered at dpi dots per inch.
inline QImage RenderPdf(const QString& pdf, int dpi, const QString& base) {
  // Smoothing is off so that edges keep plain colours instead of blends. With -singlefile the
  // output is named base.png, without a page number, as the load below expects. At 100 dpi a page
  // 21 cm wide gives about 827 pixels.
  Esegui("pdftoppm", {"-r", QString::number(dpi), "-aa", "no", "-aaVector", "no", "-png", "-f", "1",
                      "-l", "1", "-singlefile", pdf, base});
  return QImage(base + ".png");
}

}  // namespace vardo
