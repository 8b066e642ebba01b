#include "editor/comandi_esporta_opere.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <filesystem>

#include "editor/frm_coordinate.h"
#include "editor/frm_disegno.h"
#include "editor/progetto_comandi.h"
#include "editor/tabella_comandi.h"
#include "exchange/esporta_opere.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/progetto.h"
#include "model/unita.h"
#include "platform/canvas.h"
#include "platform/dialoghi_file.h"
#include "platform/foglio_calcolo.h"
#include "platform/utilita_qt.h"

namespace vardo {

namespace {

FattoriEsportazione FattoriInUso() { return {FattoreLunghezze(), FattorePesi(), FattorePressioni()}; }

// The save dialog's start: the project path less its extension, or the documents folder for
// an unnamed project.
void Proposta(RichiestaDialogoFile& r, const std::string& nomeProgetto) {
  const std::string programma = QCoreApplication::applicationDirPath().toStdString();
  if (ProgettoSenzaNome(nomeProgetto, programma)) {
    r.cartella = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
    return;
  }
  const std::filesystem::path p(nomeProgetto);
  r.cartella = p.parent_path().string();
  r.nomeFile = p.stem().string();
}

}  // namespace

void SegnaColonneTerreno(Canvas& canvas, const std::vector<SegnoColonna>& segni) {
  constexpr double kRaggioSegno = 0.4;
  constexpr double kMezzaLineaSegno = 10.0;
  constexpr Colore kGrigioSegno = RGB(192, 192, 192);
  SuperficieQImage& s = canvas.Superficie();
  s.DrawStyle = StileTratto::Punto;
  for (const SegnoColonna& g : segni) {
    s.Circle(g.x, g.y, kRaggioSegno, kGrigioSegno);
    s.Line(g.x - kMezzaLineaSegno, g.y, g.x + kMezzaLineaSegno, g.y, kGrigioSegno);
  }
  s.DrawStyle = StileTratto::Continuo;
  s.FillColor = 0;
  canvas.update();
}

void Export_Wall_All(QWidget* parent, Canvas* canvas) {
  const Progetto& p = progetto();
  RichiestaDialogoFile r;
  r.salva = true;
  r.filtro = "File (*.edc)|*.edc";
  Proposta(r, p.NomeFileProgetto);
  const std::string scelto = SalvaFileDialogo(parent, r);
  if (scelto.empty()) return;
  const EsitoEsportazioneOpere esito = EsportaOpere(p, BaseEsportazione(scelto), FattoriInUso());
  if (canvas) SegnaColonneTerreno(*canvas, esito.segni);
  if (p.Opere.MuriSezione.size() <= 1 && p.Opere.PaliSezione.size() <= 1 && esito.Riuscita()) return;
  if (esito.Riuscita()) {
    MostraMessaggio("Export Ok", TitoloProgramma());
    return;
  }
  std::string elenco;
  for (const std::string& f : esito.falliti) elenco += "\n" + f;
  MostraMessaggio(TestoLingua(kTestoEsportazioneFallita, "These files could not be written:") + elenco,
                  TitoloProgramma(), TipoMessaggio::Errore);
}

void EsportaModelloKorvex(QWidget* parent) {
  RichiestaDialogoFile r;
  r.salva = true;
  r.filtro = "Korvex (*.txt)|*.txt";
  Proposta(r, progetto().NomeFileProgetto);
  const std::string scelto = SalvaFileDialogo(parent, r);
  if (scelto.empty()) return;
  std::string errore;
  if (!ScriviFileKorvex(progetto(), scelto, errore))
    MostraMessaggio(TestoLingua(kTestoEsportazioneFallita, "These files could not be written:") + "\n" + scelto +
                        ": " + errore,
                    TitoloProgramma(), TipoMessaggio::Errore);
}

void RegistraComandiEsportaOpere(FRM_Disegno& editor) {
  FRM_Disegno* e = &editor;
  tabellaComandi().Registra(2000, [e] { Export_Wall_All(e, e->Canvas); });
  tabellaComandi().Registra(30965, [e] { EsportaModelloKorvex(e); });
  // The vertex table's "Export Excel": the grid from its first data column, captions included.
  FRM_COORDINATE::ImpostaEsportazione([](FlexGrid& griglia) {
    const std::string cartella = QCoreApplication::applicationDirPath().toStdString();
    GrigliaInFoglioCalcolo(1, griglia, cartella + "/Vardo.xls", "Coordinate vertici", 1);
  });
}

}  // namespace vardo
