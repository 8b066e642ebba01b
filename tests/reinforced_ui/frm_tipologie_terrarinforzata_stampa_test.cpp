// The design window's printer set-up and print preview, its report, its DXF export and the
// geometry page's DXF import, and the result charts' preview entry.
#include <filesystem>
#include <stdexcept>

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "../editor/stampante_fixture.h"
#include "../reinforced/dxf_prova.h"
#include "../support/screenshot.h"
#include "exchange/cdxf.h"
#include "finestra_tr_prova.h"
#include "model/archivio_rinforzi.h"
#include "model/cobj.h"
#include "model/numeri.h"
#include "platform/chart.h"
#include "platform/dialoghi_file.h"
#include "platform/flex_grid.h"
#include "print/frm_anteprima.h"
#include "print/frm_setupprinter.h"
#include "print/sorgente_anteprima.h"
#include "print/stampante_corrente.h"
#include "reinforced/calcolo_tr.h"
#include "reinforced/combinazioni_tr.h"
#include "render/eco_dxf.h"
#include "render/terra_rinforzata.h"
#include "report/frm_esporta.h"
#include "report/relazione_calcolo.h"

namespace vardo {
namespace {

namespace fs = std::filesystem;

// Fixed folder under the system's temporary path, created on first use; create_directories accepts
// one that already exists, so each test can call this freely. Files of an earlier run may still
// lie in it.
fs::path Cartella() {
  const fs::path d = fs::temp_directory_path() / "vardo_stampa_tr";
  fs::create_directories(d);
  return d;
}

// Adds to the base window fixture what the print and exchange commands need: a wall as typology 1,
// one selected object in the project, and recorded answers for the file dialogs. The printer
// catalogue, the orientation tip and the preview state live outside the window, so a test that
// changes them relies on TearDown to put them back.
class ReinforcedEarthPrint : public ProvaFinestraTR {
 protected:
  // The wall and its combination list are in the project before Apri, so the window loads them
  // instead of creating a blank typology. Three entries give combinations 1 and 2, since slot 0 is
  // not used.
  void SetUp() override {
    ProvaFinestraTR::SetUp();
    MuroDiQuattroStrati();
    p.TerreRinforzate[1].Combinazioni.resize(3);
    Apri();
    variabiliFinestraTR().TipologiaCorrente = 1;
    f->RedrawTR();
    // An object marked selected (-1): tests read Item(1) again and expect 0, which shows that the
    // command cleared the selection.
    cObj o;
    o.Selected = -1;
    p.CollezioneOggetti.Add(o);
  }
  // The windows go before the printer catalogue and the preview state they may use, and the base
  // fixture is torn down last.
  void TearDown() override {
    ImpostaRispostaDialogoFile({});
    ScaricaAnteprima();
    if (FRM_SetupPrinter* s = FinestraSetupPrinter()) delete s;
    SuggerimentoOrientamento() = nullptr;
    InstallaCatalogoStampanti(nullptr);
    // close() alone may only schedule the deletion, and no event loop runs here, so the deferred
    // deletes are delivered by hand; otherwise the report could survive into the next test.
    if (FRM_ESPORTA* e = FRM_ESPORTA::Istanza(false)) {
      e->close();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    statoAnteprima() = StatoAnteprima{};
    ProvaFinestraTR::TearDown();
  }
  // Runs the command; while its modal window is open, chiudi looks at it and closes it.
  void EseguiModale(int id, std::function<void()> chiudi) {
    bool visto = false;
    // The command does not return until its modal window closes, so the check is queued first and
    // runs inside the window's own event loop. The callback has to close the window, or the call
    // below never comes back.
    QTimer::singleShot(100, [&] {
      visto = true;
      chiudi();
    });
    f->CommandBars_Execute(id);
    // Fails when the command returned without running an event loop, that is, when no modal window
    // was opened.
    EXPECT_TRUE(visto);
  }
  // Every later dialog gets the same name, and an empty name acts as a cancelled dialog. Each
  // request is kept in richieste, so a test can check the proposed name, the filter and whether a
  // dialog was asked for at all.
  void RispondiFile(std::string nome) {
    ImpostaRispostaDialogoFile([this, nome](const RichiestaDialogoFile& r) {
      richieste.push_back(r);
      return nome;
    });
  }
  std::vector<RichiestaDialogoFile> richieste;
};

TEST_F(ReinforcedEarthPrint, PreviewTipOnPortraitFreshPreviewAndTheSectionsPreviewUnloaded) {
  InstallaDisegnoTerraRinforzata(p, impostazioniDisegnoTR());
  f->CommandBars_Execute(379);  // the drawing extent the page is laid out on
  for (const bool orizzontale : {false, true}) {
    SCOPED_TRACE(orizzontale ? "landscape" : "portrait");
    // A new catalogue for each round, because the tip of the portrait round changes the
    // orientation of the current printer.
    InstallaCatalogoStampanti(std::make_unique<UnaStampante>(orizzontale));
    int suggerimenti = 0;
    // Stands in for the tip shown to the user. It counts its calls and switches the orientation as
    // an accepting user would; portrait must give 1 call, landscape 0.
    SuggerimentoOrientamento() = [&] {
      ++suggerimenti;
      stampanteCorrente().ImpostaOrientamento(2);
    };
    // A preview showing the slope section is open.
    statoAnteprima().SorgenteAnteprima.clear();
    // A QPointer turns null when its object is destroyed, so isNull() below proves that the old
    // preview was deleted and not merely hidden or reused.
    QPointer<FRM_ANTEPRIMA> sezione = &CaricaAnteprima(f);
    // Marked again in each round, since the round before left it at 0.
    p.CollezioneOggetti.Item(1)->Selected = -1;
    FRM_ANTEPRIMA* aperta = nullptr;
    EseguiModale(217, [&] {
      aperta = FinestraAnteprima();
      ASSERT_NE(aperta, nullptr);
      EXPECT_TRUE(aperta->isModal());
      if (!orizzontale) {
        aperta->resize(900, 700);
        QApplication::processEvents();
        SalvaScreenshot(*aperta, "re-preview");
      }
      // Ends the modal preview, which lets command 217 return.
      aperta->Execute(222);
    });
    EXPECT_TRUE(sezione.isNull());
    EXPECT_EQ(suggerimenti, orizzontale ? 0 : 1);
    // The source was cleared before the command, so this value can only have been set by it.
    EXPECT_EQ(statoAnteprima().SorgenteAnteprima, "DTV");
    EXPECT_EQ(statoAnteprima().TipologiaAnteprima, 1);
    EXPECT_EQ(p.CollezioneOggetti.Item(1)->Selected, 0);
    ScaricaAnteprima();
  }
}

TEST_F(ReinforcedEarthPrint, PrinterSetUpUnloadsThePreviewAndClearsTheSelection) {
  InstallaCatalogoStampanti(std::make_unique<UnaStampante>(true));
  QPointer<FRM_ANTEPRIMA> anteprima = &CaricaAnteprima(f);
  // The set-up is dismissed with reject(), so the unloaded preview and the cleared selection do
  // not depend on the user accepting it.
  EseguiModale(216, [&] {
    FRM_SetupPrinter* s = FinestraSetupPrinter();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isModal());
    s->reject();
  });
  EXPECT_TRUE(anteprima.isNull());
  EXPECT_EQ(p.CollezioneOggetti.Item(1)->Selected, 0);
}

TEST_F(ReinforcedEarthPrint, ReportWritesBothChaptersWithContentsAndTreeUnderReinforcedEarth) {
  // The wall calculated, so that the results chapter has its checks.
  ReinforcedEarthTypology& t = p.TerreRinforzate[1];
  p.ArchivioRinforzi = ProdottiRinforzoPredefiniti();
  // The profile from the face's foot up the face, along the top and down the back.
  t.Vertici = {{}, {0, 0, kFalso}, {0, 6, kFalso}, {4, 6, kFalso}, {4, 0, kFalso}};
  CombinazioniDefault(1, t.Combinazioni, {std::string()});
  UnitaVisualizzazione u;
  // Factors of 1 leave the values in the project's own units, so the calculation takes the
  // vertices above as they stand.
  u.FattoreLunghezze = u.FattorePesi = u.FattorePressioni = u.FattoreForze = 1;
  StatoMotoreTR motore;
  const EsitoCalcoloTR esito =
      CalcoloTerraRinforzata(p, motore, u, 1, "CD", 0, statoAnteprima().StatoDisegnoTR);
  // Without a completed calculation the results chapter would have nothing to show; on failure the
  // step and the combination are printed.
  ASSERT_TRUE(esito.Completato) << static_cast<int>(esito.Passo) << " " << esito.Combinazione;
  f->CommandBars_Execute(302);
  FRM_ESPORTA* e = FRM_ESPORTA::Istanza(false);
  ASSERT_NE(e, nullptr);
  // The flag must be down again once the command returns, because report and export commands are
  // refused while it is up.
  EXPECT_FALSE(RelazioneInScrittura());
  const std::string testo = e->TXTextControl1.Testo();
  EXPECT_FALSE(testo.empty());
  ASSERT_GT(IndiceRelazione()->CountElenco(), 0);
  EXPECT_TRUE(IndiceRelazione()->ElencoNumerato());
  EXPECT_NE(testo.find("Index"), std::string::npos);
  ASSERT_NE(e->TreeView1, nullptr);
  ASSERT_GT(e->TreeView1->topLevelItemCount(), 0);
  EXPECT_EQ(e->TreeView1->topLevelItem(0)->text(0), "Reinforced earth");
  e->resize(1100, 800);
  QApplication::processEvents();
  SalvaScreenshot(*e, "re-report");
}

TEST_F(ReinforcedEarthPrint, AFailingReportChapterIsToldAndThePartialDocumentStays) {
  // Both chapters are replaced: the first writes a known text and the second throws, so the text
  // found afterwards must have been written before the failure.
  f->CapitoliRelazione.Dati = [](ContestoRelazioneTR& c, const Progetto&, int16_t) {
    c.testo->CursoreAllaFine();
    c.testo->InserisciTesto("first part");
  };
  f->CapitoliRelazione.Risultati = [](ContestoRelazioneTR&, const Progetto&, int16_t) {
    throw std::runtime_error("out of memory");
  };
  f->CommandBars_Execute(302);
  FRM_ESPORTA* e = FRM_ESPORTA::Istanza(false);
  ASSERT_NE(e, nullptr);
  EXPECT_NE(e->TXTextControl1.Testo().find("first part"), std::string::npos);
  // The exception does not leave the command. It becomes one message that names the chapter, and
  // the writing flag is lowered all the same, so a later report is not blocked.
  ASSERT_EQ(risposte.messaggi.size(), 1u);
  EXPECT_NE(risposte.messaggi[0].find("RelazioneRisultati"), std::string::npos);
  EXPECT_FALSE(RelazioneInScrittura());
}

TEST_F(ReinforcedEarthPrint, NoSecondReportOrDxfCommandWhileTheReportIsWritten) {
  int capitoli = 0;
  // Runs in the middle of the report and issues both commands again. If 302 were not refused, the
  // chapter would call itself and the count would pass 1; if 304 were not refused, the prepared
  // dialog answer would leave an entry in richieste.
  f->CapitoliRelazione.Dati = [&](ContestoRelazioneTR&, const Progetto&, int16_t) {
    ++capitoli;
    f->CommandBars_Execute(302);
    RispondiFile((Cartella() / "never.dxf").string());
    f->CommandBars_Execute(304);
  };
  f->CommandBars_Execute(302);
  EXPECT_EQ(capitoli, 1);
  EXPECT_TRUE(richieste.empty()) << "the export waits for the report";
  EXPECT_FALSE(RelazioneInScrittura());
}

// The geometry grid as the page shows a profile of 8 vertices, block flags ticked on rows 2 and 9.
void ProfiloDiOtto(FlexGrid& g) {
  // The grid is only ever enlarged. Row 0 is the heading, so 12 rows leave rows 9 to 11 below the
  // eight vertices, and the tick on row 9 sits on a row without a vertex.
  if (g.Cols() < 5) g.SetCols(5);
  if (g.Rows() < 12) g.SetRows(12);
  g.SetColCheckBox(4, true);
  for (int r = 1; r <= 8; ++r) {
    g.SetTextMatrix(r, 1, QString::number(r));
    g.SetTextMatrix(r, 2, QString::number(r * 1.5));
    g.SetTextMatrix(r, 3, "7");
  }
  g.SetCellChecked(2, 4, true);
  g.SetCellChecked(9, 4, true);
}

TEST_F(ReinforcedEarthPrint, ImportFillsTheGridFromTheFirstPolylineOnlyAfterAReadableFileAndYes) {
  using test::VerticiProva;
  VerticiProva lunga;
  // Far more vertices than the grid has rows; the last one is (229, 114.5).
  for (int i = 0; i < 230; ++i) lunga.emplace_back(i, 0.5 * i);
  // 12.125 and 12.375 are exact ties in binary, so they show the rounding to even: 12.12 and
  // 12.38. Rounding halves up would give 12.13 for the first.
  const VerticiProva cinque = {{0, 0}, {12.125, 12.375}, {3, 4}, {5, 4.5}, {6, 6}};
  struct Caso {
    const char* nome;
    std::string contenuto;  // empty: the dialog is cancelled
    Risposta risposta;
    VerticiProva attesi;  // empty: nothing changed
    int messaggi;
  };
  // The unreadable file breaks off after group code 90, before its value. The case of five
  // vertices holds a second polyline, whose two points must not reach the grid.
  const Caso casi[] = {
      {"no polyline", test::DisegnoDxf(test::LineaDxf(0, 0, 2, 2)), Risposta::Si, {}, 1},
      {"unreadable", "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n90", Risposta::Si, {}, 1},
      {"cancelled", "", Risposta::Si, {}, 0},
      {"answered no", test::DisegnoDxf(test::LwPolilinea(cinque)), Risposta::No, {}, 0},
      {"answered cancel", test::DisegnoDxf(test::LwPolilinea(cinque)), Risposta::Annulla, {}, 0},
      {"five over eight",
       test::DisegnoDxf(test::LwPolilinea(cinque) + test::LwPolilinea({{9, 9}, {10, 10}})),
       Risposta::Si, cinque, 0},
      {"230 vertices", test::DisegnoDxf(test::PolilineaVertici(lunga)), Risposta::Si, lunga, 0},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // The wall and the grid are rebuilt for each case, since an accepted import empties the layers
    // and combinations. The reference t is taken only after the rebuild, because clearing the list
    // ends the old element.
    p.TerreRinforzate.clear();
    MuroDiQuattroStrati();
    ReinforcedEarthTypology& t = p.TerreRinforzate[1];
    t.Combinazioni.resize(3);
    const std::size_t strati = t.Rinforzi.size(), vertici = t.Vertici.size();
    ProfiloDiOtto(*f->Fg2);
    risposte.messaggi.clear();
    risposte.domande.clear();
    // Only a readable file with a polyline leads to the question.
    const bool chiede = c.risposta != Risposta::Si || !c.attesi.empty();
    if (chiede) risposte.Rispondi(c.risposta);
    std::string file;
    if (!c.contenuto.empty()) {
      file = (Cartella() / (std::string(c.nome) + ".dxf")).string();
      test::ScriviFileDxf(file, c.contenuto);
    }
    RispondiFile(file);
    f->PushButton_Importa_File_Click();
    EXPECT_EQ(static_cast<int>(risposte.messaggi.size()), c.messaggi);
    EXPECT_EQ(risposte.domande.size(), chiede ? 1u : 0u);
    const FlexGrid& g = *f->Fg2;
    if (c.attesi.empty()) {
      EXPECT_EQ(t.Rinforzi.size(), strati);
      EXPECT_EQ(t.Combinazioni.size(), 3u);
      // The old eighth row is still there, so the grid was not touched either.
      EXPECT_EQ(g.TextMatrix(8, 1), "8");
      continue;
    }
    ASSERT_EQ(risposte.domande.size(), 1u);
    EXPECT_EQ(risposte.domande[0], "Warning: the data entered will be lost. Continue?");
    // Both lists are empty or hold just the unused slot 0.
    EXPECT_LE(UBound(t.Rinforzi), 0);
    EXPECT_LE(UBound(t.Combinazioni), 0);
    const int n = static_cast<int>(c.attesi.size());
    // The heading takes row 0, so 230 vertices need at least 231 rows and the import has to
    // enlarge the grid.
    ASSERT_GT(g.Rows(), n);
    EXPECT_EQ(g.TextMatrix(1, 1), "1");
    EXPECT_EQ(g.TextMatrix(n, 1), QString::number(n));
    EXPECT_EQ(g.TextMatrix(n, 2).toStdString(),
              TestoArrotondatoPari(c.attesi.back().first, 2, '.'));
    EXPECT_EQ(g.TextMatrix(n, 3).toStdString(),
              TestoArrotondatoPari(c.attesi.back().second, 2, '.'));
    // With five vertices over the former eight, rows 6 to 8 must be blanked, or old points would
    // stay below the new profile.
    for (int r = n + 1; r < g.Rows(); ++r)
      for (int col = 1; col <= 3; ++col) EXPECT_EQ(g.TextMatrix(r, col), "") << r << "," << col;
    if (n == 5) {
      EXPECT_EQ(g.TextMatrix(2, 2), "12.12");
      EXPECT_EQ(g.TextMatrix(2, 3), "12.38");
      // The import rewrites columns 1 to 3 and leaves the block ticks of column 4 as they were.
      EXPECT_TRUE(g.CellChecked(2, 4));
      EXPECT_TRUE(g.CellChecked(9, 4));
      // The typology keeps its profile until the page is applied.
      EXPECT_EQ(t.Vertici.size(), vertici);
      f->TabControl2->setCurrentIndex(1);
      QApplication::processEvents();
      SalvaScreenshot(*f, "re-dxf-import");
    }
  }
  ASSERT_FALSE(richieste.empty());
  EXPECT_FALSE(richieste.back().salva);
  EXPECT_EQ(richieste.back().filtro, "File Drawing Interchange Format (*.dxf)|*.dxf");
}

// What a drawing pass echoes, one entry per entity the writer puts in the file.
class PortaRegistra : public PortaDxf {
 public:
  // Reports an open export, so drawing code that asks before sending its entities does send them.
  bool Aperto() const override { return true; }
  void Linea(const std::string&, float x1, float y1, float, float, int32_t) override {
    Voce(kDxfLinea, x1, y1);
  }
  // Four lines and not one entry, to match the four records in the file. A box from (0,0) to (2,1)
  // records the starts (0,0), (2,0), (2,1), (0,1), in that order.
  void Box(const std::string& l, float x1, float y1, float x2, float y2, int32_t c) override {
    Linea(l, x1, y1, x2, y1, c);
    Linea(l, x2, y1, x2, y2, c);
    Linea(l, x2, y2, x1, y2, c);
    Linea(l, x1, y2, x1, y1, c);
  }
  void Arco(const std::string&, float x, float y, float, float, float, int32_t) override {
    Voce(kDxfArco, x, y);
  }
  void Cerchio(const std::string&, float x, float y, float) override { Voce(kDxfCerchio, x, y); }
  void ExpTesto(const std::string&, const std::string&, float, float x, float y, float, int32_t,
                int32_t) override {
    Voce(kDxfTesto, x, y);
  }
  struct Primitiva {
    int16_t tipo;
    float x, y;
  };
  std::vector<Primitiva> voci;

 private:
  void Voce(int16_t tipo, float x, float y) { voci.push_back({tipo, x, y}); }
};

TEST_F(ReinforcedEarthPrint, ExportWritesTheDrawingsPrimitivesInOrder) {
  p.NomeFileProgetto = (Cartella() / "muro.vrd").string();
  const std::string file = (Cartella() / "esportato.dxf").string();
  // A file left by an earlier run would make the existence check below pass without any export.
  fs::remove(file);
  RispondiFile(file);
  // The result is 0 for a cancelled or failed export too, as the next test shows, so success is
  // judged by the file and by the absence of messages.
  EXPECT_EQ(f->DXF_Esporta(), 0);
  ASSERT_EQ(richieste.size(), 1u);
  EXPECT_TRUE(richieste[0].salva);
  EXPECT_EQ(richieste[0].filtro, "Dxf file Drawing Interchange Format (*.dxf)|*.dxf");
  // The proposal is the project's path with its extension replaced: muro.vrd gives muro.dxf.
  EXPECT_EQ(richieste[0].nomeFile, (Cartella() / "muro.dxf").string());
  ASSERT_TRUE(fs::exists(file));
  EXPECT_TRUE(risposte.messaggi.empty());

  // The same drawing on a recording surface beside the file.
  PortaRegistra registro;
  // The recorder is a local object, so the former port is put back right after the drawing, before
  // anything else can write to the recorder.
  PortaDxf* precedente = InstallaDxfEsportazione(&registro);
  SuperficieQImage s(400, 300);
  int16_t combinazione = statoAnteprima().CombinazioneVisualizzata;
  int32_t colore = 0;
  DisegnaTerraRinforzata(s, p, impostazioniDisegnoTR(), 0.0f, 0.0f, 1, combinazione,
                         statoAnteprima().StatoDisegnoTR, colore, 0, kVero, 1.0f, kVero, '.');
  InstallaDxfEsportazione(precedente);

  cDxf lettore;
  ASSERT_TRUE(lettore.LoadDXF(file));
  // Guards against a comparison of two empty lists, which would pass without checking anything.
  ASSERT_GT(registro.voci.size(), 4u);
  ASSERT_EQ(lettore.DXFCount(), static_cast<int32_t>(registro.voci.size()));
  for (int32_t i = 1; i <= lettore.DXFCount(); ++i) {
    const RecordEntitaDxf* e = lettore.Entita(i);
    // Entities in the reader count from 1, those in the recorder from 0.
    const auto& v = registro.voci[static_cast<std::size_t>(i - 1)];
    ASSERT_EQ(e->tipo, v.tipo) << i;
    const int slot = 0;  // the first point (a line's start, an arc's centre)
    ASSERT_LT(slot, static_cast<int>(e->punti.size())) << i;
    // The tolerance absorbs the rounding of coordinates that passed through the file's decimal
    // text.
    EXPECT_NEAR(e->punti[slot].x, v.x, 1e-3) << i;
    EXPECT_NEAR(e->punti[slot].y, v.y, 1e-3) << i;
  }
}

TEST_F(ReinforcedEarthPrint, ExportCancelledOrUnopenableWritesNothing) {
  p.NomeFileProgetto = "a.vr";  // 4 characters: no proposal
  RispondiFile("");
  EXPECT_EQ(f->DXF_Esporta(), 0);
  ASSERT_EQ(richieste.size(), 1u);
  EXPECT_EQ(richieste[0].nomeFile, "");
  EXPECT_TRUE(risposte.messaggi.empty());

  // The parent folder does not exist, so the file cannot be opened. This gives one message, unlike
  // the silent cancel above, and the export port must end up closed.
  const fs::path dentro = Cartella() / "missing_folder" / "x.dxf";
  RispondiFile(dentro.string());
  EXPECT_EQ(f->DXF_Esporta(), 0);
  EXPECT_FALSE(fs::exists(dentro));
  EXPECT_EQ(risposte.messaggi.size(), 1u);
  EXPECT_FALSE(dxfEsportazione().Aperto());
}

TEST_F(ReinforcedEarthPrint, ChartPreviewEntryHandsTheLastRightClickedChart) {
  // Six charts, so that numbers 1 to 5 index the array directly; slot 0 is never handed out.
  std::array<Chart, 6> grafici;
  f->GraficoRisultati = [&](int16_t i) {
    return i >= 1 && i <= 5 ? &grafici[static_cast<std::size_t>(i)] : nullptr;
  };
  Chart* mostrato = nullptr;
  // Takes the place of the preview window and keeps the address of the chart it is given, so the
  // test checks identity and opens nothing.
  f->AnteprimaGrafico = [&](Chart& g, QWidget*) { mostrato = &g; };
  variabiliFinestraTR().GraficoAnteprima = 3;
  ASSERT_NE(f->mnuprintpreview, nullptr);
  ASSERT_FALSE(f->mnuprintpreview->actions().isEmpty());
  f->mnuprintpreview->actions().front()->trigger();
  EXPECT_EQ(mostrato, &grafici[3]);
  // 0 means that no chart was chosen: the provider returns null for it, and the preview must not
  // be called.
  variabiliFinestraTR().GraficoAnteprima = 0;
  mostrato = nullptr;
  f->mnupreview_Click();
  EXPECT_EQ(mostrato, nullptr);
}

}  // namespace
}  // namespace vardo
