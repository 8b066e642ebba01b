/*
 * Exports the project's works and its finite element model to files the user names, and gives the
 * vertex table its spreadsheet export. Both file commands take the same path: Proposta fills the
 * save dialog from the project's path, an empty answer ends the command, and a writer from the
 * exchange code produces the files and reports failures, which are shown in a message. The works
 * export also draws on the canvas the marks its writer returns. RegistraComandiEsportaOpere ties
 * all this to the command table and keeps the editor's address in the handlers, so the editor must
 * outlive them.
 */
#include <algorithm>
#include <cctype>
#include <filesystem>

#include <QCoreApplication>
#include <QStandardPaths>

#include "editor/comandi_esporta_opere.h"
#include "editor/frm_coordinate.h"
#include "editor/frm_disegno.h"
#include "editor/progetto_comandi.h"
#include "exchange/esporta_opere.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/progetto.h"
#include "model/unita.h"
#include "platform/canvas.h"
#include "platform/dialoghi_file.h"
#include "platform/foglio_calcolo.h"
#include "platform/utilita_qt.h"
#include "shell/cartella_progetti.h"
#include "shell/tabella_comandi.h"

namespace vardo {

namespace {

// The values are matched by position: lengths, weights, pressures. They are read at each export,
// so they follow the units then in use.
FattoriEsportazione FattoriInUso() {
  return {FattoreLunghezze(), FattorePesi(), FattorePressioni()};
}

// The save dialog's start: the project path less its extension, or the documents folder for
// an unnamed project.
void Proposta(RichiestaDialogoFile& r, const std::string& nomeProgetto) {
  if (PercorsoSenzaNomeAttuale(nomeProgetto)) {
    r.cartella = CartellaProgetti();
    return;
  }
  // For "/lavori/muro.sta" the folder is "/lavori" and the name "muro", which leaves the extension
  // to the export's own suffix.
  const std::filesystem::path p(nomeProgetto);
  r.cartella = p.parent_path().string();
  r.nomeFile = p.stem().string();
}

// The chosen name with the extension its filter stands for, when the user typed none.
std::string ConEstensione(const std::string& scelto, const std::string& estensione) {
  // Only the last path component is examined. With ".txt", "muro.TXT" is returned unchanged and
  // "muro.v2" becomes "muro.v2.txt". estensione must be lower case and include the dot, since only
  // the typed ending is lowered.
  const std::string nome = std::filesystem::path(scelto).filename().string();
  if (nome.size() >= estensione.size()) {
    std::string coda = nome.substr(nome.size() - estensione.size());
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // accented letters can give as plain char.
    std::transform(coda.begin(), coda.end(), coda.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (coda == estensione) return scelto;
  }
  return scelto + estensione;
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
    // A mark at (25, 8) gets a dotted line from x 15 to x 35.
    s.Line(g.x - kMezzaLineaSegno, g.y, g.x + kMezzaLineaSegno, g.y, kGrigioSegno);
  }
  // The surface keeps its drawing style between calls, so later lines would come out dotted
  // without this.
  s.DrawStyle = StileTratto::Continuo;
  s.FillColor = 0;
  canvas.update();
}

void Export_Wall_All(QWidget* parent, Canvas* canvas) {
  const Progetto& p = progetto();
  RichiestaDialogoFile r;
  r.salva = true;
  r.filtro = TestoLingua(106062, "Section and works") + " (*.edc)|*.edc";
  r.suffissoPredefinito = "edc";
  Proposta(r, p.NomeFileProgetto);
  const std::string scelto = SalvaFileDialogo(parent, r);
  if (scelto.empty()) return;
  const EsitoEsportazioneOpere esito = EsportaOpere(p, BaseEsportazione(scelto), FattoriInUso());
  if (canvas) SegnaColonneTerreno(*canvas, esito.segni);
  // The files take names of their own beside the chosen one: the user is told which.
  std::string testo;
  if (!esito.scritti.empty()) {
    testo = TestoLingua(106061, "These files were written:");
    for (const std::string& f : esito.scritti) testo += "\n" + f;
  }
  if (esito.Riuscita()) {
    MostraMessaggio(testo, TitoloProgramma());
    return;
  }
  // A partial export fills both lists; the blank line then separates the files written from those
  // that failed.
  if (!testo.empty()) testo += "\n\n";
  testo += TestoLingua(kTestoEsportazioneFallita, "These files could not be written:");
  for (const std::string& f : esito.falliti) testo += "\n" + f;
  MostraMessaggio(testo, TitoloProgramma(), TipoMessaggio::Errore);
}

void EsportaModelloKorvex(QWidget* parent) {
  RichiestaDialogoFile r;
  r.salva = true;
  r.filtro = "Korvex (*.txt)|*.txt";
  r.suffissoPredefinito = "txt";
  Proposta(r, progetto().NomeFileProgetto);
  const std::string dialogo = SalvaFileDialogo(parent, r);
  if (dialogo.empty()) return;
  const std::string scelto = ConEstensione(dialogo, ".txt");
  std::string errore;
  if (!ScriviFileKorvex(progetto(), scelto, errore))
    MostraMessaggio(TestoLingua(kTestoEsportazioneFallita, "These files could not be written:") +
                        "\n" + scelto + ": " + errore,
                    TitoloProgramma(), TipoMessaggio::Errore);
}

void RegistraComandiEsportaOpere(FRM_Disegno& editor) {
  FRM_Disegno* e = &editor;
  tabellaComandi().Registra(kComandoEsportaSezioneMuriPali, [e] { Export_Wall_All(e, e->Canvas); });
  tabellaComandi().Registra(kComandoEsportaModelloElementiFiniti, [e] { EsportaModelloKorvex(e); });
  // The vertex table's "Export Excel": the grid from its first data column, captions included.
  FRM_COORDINATE::ImpostaEsportazione([](FlexGrid& griglia) {
    // The file name is fixed and no dialog is shown. The hook is set on the class, not on one
    // table, so it serves the water table and piezometric grids alike.
    const std::string cartella = CartellaProgetti();
    GrigliaInFoglioCalcolo(1, griglia, cartella + "/Vardo.xls", "Coordinate vertici", 1);
  });
}

}  // namespace vardo
