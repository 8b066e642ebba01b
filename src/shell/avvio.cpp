/*
 * Takes the program from process entry to a running main window. SequenzaAvvio runs its steps
 * through Passo, so one failing step is reported and the next still runs; only a missing language
 * table ends the sequence early. The steps share the start-up state, the shell state and the
 * project, and their order matters: Leggi and Scrivi use the registry name in force at that
 * moment. The mode is settled twice, first from the mode file for the splash, then by
 * ModoDaRigaComando, which can change the name under which later settings are read.
 */
#include "shell/avvio.h"

#include <cmath>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <stdexcept>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "model/archivio_impostazioni.h"
#include "model/array_util.h"
#include "model/gestione_modello.h"
#include "model/lingua.h"
#include "model/modo_programma.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "model/progetto.h"
#include "model/unita.h"
#include "platform/utilita_qt.h"
#include "shell/barra_stato.h"
#include "shell/cartella_progetti.h"
#include "shell/frm_impostaz.h"
#include "shell/frm_splash.h"
#include "shell/mdiform1.h"
#include "shell/stato_shell.h"
#include "shell/traduzioni_qt.h"
#include "versione.h"

namespace fs = std::filesystem;

namespace vardo {
namespace {

constexpr int32_t kTestoFileModoIlleggibile = 91100;
constexpr int32_t kTestoUnitaNonNumerica = 91101;
constexpr int32_t kTestoTipsNonNumerico = 91102;

std::string Leggi(const std::string& chiave, const std::string& predefinito) {
  return archivioImpostazioni().Leggi(statoShell().NomeAppRegistro, kSezioneImpostazioni, chiave,
                                      predefinito);
}

void Scrivi(const std::string& chiave, const std::string& valore) {
  archivioImpostazioni().Scrivi(statoShell().NomeAppRegistro, kSezioneImpostazioni, chiave, valore);
}

void Segnala(const std::string& descrizione) {
  MostraMessaggio(descrizione, statoAvvio().TitoloApplicazione, TipoMessaggio::Informazione);
}

// Each step runs under one handler: a failure is told and the next step runs.
void Passo(const std::function<void()>& azione) {
  try {
    azione();
  } catch (const std::exception& e) {
    Segnala(e.what());
  } catch (...) {
    Segnala("Unknown error");
  }
}

// A whole number as a setting holds it ("11", " 8 ", "12.6" rounds); nothing otherwise.
std::optional<int32_t> NumeroIntero(const std::string& testo) {
  if (testo.find_first_not_of(" \t") == std::string::npos) return std::nullopt;
  const std::string t = NormalizzaDecimale(testo);
  const char* inizio = t.c_str();
  while (*inizio == ' ' || *inizio == '\t') ++inizio;
  if (!*inizio) return std::nullopt;
  char* fine = nullptr;
  // strtod stops at the first character it cannot read. After trailing blanks are skipped,
  // anything left, as in "11 mm", refuses the whole text.
  const double v = std::strtod(inizio, &fine);
  while (*fine == ' ' || *fine == '\t') ++fine;
  // The half-unit margins admit values that still round into range: 2147483647.4 passes,
  // 2147483647.5 does not.
  if (*fine || !std::isfinite(v) || v < std::numeric_limits<int32_t>::min() - 0.5 ||
      v >= std::numeric_limits<int32_t>::max() + 0.5)
    return std::nullopt;
  // strtod also reads hexadecimal, so "0x10" would count as 16 without this check.
  for (const char* c = inizio; c < fine; ++c)
    if (*c == 'x' || *c == 'X' || *c == 'n' || *c == 'N' || *c == 'i' || *c == 'I')
      return std::nullopt;
  // In the default rounding mode a half goes to the even neighbour: 12.5 gives 12, 13.5 gives 14.
  return static_cast<int32_t>(std::nearbyint(v));
}

void ApplicaVoceModo(const VoceModoFile& v, bool titoloIniziale) {
  progetto().ModoProgetto = v.modo;
  ImpostaTitoloApplicazione(titoloIniziale ? v.titoloIniziale : v.titolo);
  statoAvvio().CodiceArticolo = v.codiceArticolo;
}

// The keyword, or "" with the failure told.
std::string ParolaChiaveOVuota(const fs::path& cartellaDati) {
  try {
    return LeggiParolaChiaveModo(cartellaDati);
  } catch (const std::exception& e) {
    Segnala(e.what());
  }
  return {};
}

}  // namespace

StatoAvvio& statoAvvio() {
  static StatoAvvio stato;
  return stato;
}

void ImpostaTitoloApplicazione(const std::string& titolo) {
  statoAvvio().TitoloApplicazione = titolo;
  ImpostaTitoloProgramma(titolo);
}

std::string LeggiParolaChiaveModo(const fs::path& cartellaDati) {
  const fs::path file = cartellaDati / kFileModo;
  // A missing file is a normal case and gives an empty keyword, unlike a file that exists but
  // yields nothing.
  if (EsisteFile(file.string()) != kVero) return {};
  std::ifstream in(file, std::ios::binary);
  std::string contenuto;
  if (in) contenuto.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) contenuto.clear();
  // An empty file counts as unreadable too, so it throws as well.
  if (contenuto.empty())
    throw std::runtime_error(
        TestoLingua(kTestoFileModoIlleggibile, "The mode file cannot be read:") + " " +
        file.string());
  return ParolaChiaveModo(contenuto);
}

void ModoDaRigaComando(const fs::path& cartellaDati) {
  const std::string file = TogliVirgolette(statoAvvio().RigaComando);
  StatoShell& sh = statoShell();
  if (EsisteFile(file) == kVero) {
    const VoceEstensione& v = VoceDaEstensione(EstensionePercorso(file));
    progetto().ModoProgetto = v.modo;
    ImpostaTitoloApplicazione(v.titolo);
    // The registry name must change before the next line, because Leggi looks up "CODE" under it.
    sh.NomeAppRegistro = v.nomeRegistro;
    statoAvvio().CodiceArticolo = Leggi("CODE", "");
    return;
  }
  // Without a named file the mode file is read again, this time to replace the initial title with
  // the regular one.
  ApplicaVoceModo(VoceModo(ParolaChiaveOVuota(cartellaDati)), false);
  sh.NomeAppRegistro = kNomeApplicazione;
}

void LeggiUnitaVisualizzazione() {
  Progetto& p = progetto();
  // Each row holds a reference to a project field, so assigning `codice` in the loop writes
  // straight into the project.
  const struct {
    const char* chiave;
    const char* predefinito;
    int32_t& codice;
  } unita[] = {
      {"Lunghezze", "11", p.UnitaLunghezze},
      {"PESI", "1", p.UnitaPesi},
      {"PRESSIONI", "8", p.UnitaPressioni},
      {"FORZE", "16", p.UnitaForze},
  };
  for (const auto& u : unita) {
    const std::string testo = Leggi(u.chiave, u.predefinito);
    if (const std::optional<int32_t> n = NumeroIntero(testo)) {
      u.codice = *n;
    } else {
      // 0 is "not set": the unit table then gives the quantity's default.
      Segnala(TestoLingua(kTestoUnitaNonNumerica, "The unit setting is not a number:") + " " +
              u.chiave + " = " + testo);
      u.codice = 0;
    }
  }
  ImpostaUnita(p);
}

std::string TestoVersione() {
  return vardo::TestoVersione(statoAvvio().TitoloApplicazione, kVersioneMaggiore, kVersioneMinore,
                              NumeroBuild, kRevisione);
}

void ScriviTestoVersione(StatusBarPane& pane, const fs::path& fileProgramma,
                         std::chrono::system_clock::time_point oggi) {
  bool evidenzia = false;
  const std::string avviso = AvvisoAggiornamenti(fileProgramma, evidenzia, oggi);
  // The colours are touched only for a highlighted reminder; otherwise the pane keeps those it
  // has.
  if (evidenzia) {
    pane.SetBackgroundColor(QColor(255, 0, 0));
    pane.SetTextColor(Qt::white);
  }
  pane.SetText(TestoVersione() + avviso);
}

bool SequenzaAvvio(MDIForm1& finestra, const AmbienteAvvio& a) {
  StatoAvvio& s = statoAvvio();
  StatoShell& sh = statoShell();
  Progetto& p = progetto();
  const fs::path cartella = a.fileProgramma.parent_path();
  const fs::path dati = CartellaDati(cartella);
  s.RigaComando = RigaComando(a.argomenti);
  ImpostaCartellaDatiImpostaz(dati);

  // Comes first because the steps below read and write settings under this name.
  Passo([&] { sh.NomeAppRegistro = kNomeApplicazione; });
  // Sets the product code as well, so it has to run before "CODE" is written below.
  Passo([&] { ApplicaVoceModo(VoceModo(ParolaChiaveOVuota(dati)), true); });
  Passo([&] {
    Redim(p.OperaImportataX, 0);
    Redim(p.OperaImportataY, 0);
    Redim(p.OperaImportataBisX, 0);
    Redim(p.OperaImportataBisY, 0);
  });
  Passo([&] {
    Scrivi("Path", a.fileProgramma.string());
    Scrivi("CODE", s.CodiceArticolo);
  });
  // The unnamed marker: nothing is ever written at this path.
  Passo([&] { p.NomeFileProgetto = NuovoPercorsoSenzaNome(); });
  Passo([&] { InizializzaScalaColori(ScalaColori()); });
  std::string codice;
  Passo([&] {
    // The setting is read again after the dialog, since the user's choice reaches this code only
    // through the archive.
    codice = Leggi("language", "");
    if (!CodiceLinguaValido(codice)) {
      MostraImpostazioniInternazionali(nullptr);
      codice = Leggi("language", "");
    }
  });
  Passo([&] {
    // If no valid code was chosen, Italian is used.
    if (!CodiceLinguaValido(codice)) codice = "IT";
    ImpostaCodiceLingua(codice);
    CaricaTraduzioniQt(codice);
  });
  // Stays false when loading throws, so that also ends the start-up. A failure of ImpostaFileGuida
  // comes after the assignment and does not.
  bool tabella = false;
  Passo([&] {
    tabella = CaricaTabellaLingua(dati, kNomeApplicazione, codice, 3);
    if (tabella) ImpostaFileGuida(codice, dati, kNomeApplicazione);
  });
  if (!tabella) return false;

  bool caricata = false;
  // Called by the splash and once more after it, so it must bear repetition. The flag is set
  // before MDIForm_Load, so a load that throws is not tried a second time.
  const auto mostraPrincipale = [&] {
    if (!caricata) {
      caricata = true;
      finestra.MDIForm_Load();
    }
    if (!finestra.isVisible()) finestra.showMaximized();
  };
  Passo([&] {
    s.AttesaSplash = -1;
    frmSplash splash(mostraPrincipale, a.intervalloSplash);
    QEventLoop attesa;
    QObject::connect(&splash, &frmSplash::Chiuso, &attesa, &QEventLoop::quit);
    splash.show();
    // The local loop keeps `splash` alive until Chiuso arrives. It is entered only if the wait was
    // not already reset to 0 during show().
    if (s.AttesaSplash != 0) attesa.exec();
  });
  // A click may close the splash before its first tick.
  Passo(mostraPrincipale);

  Passo([&] { ModoDaRigaComando(dati); });
  // Must follow ModoDaRigaComando, which may have switched the registry name the units are stored
  // under.
  Passo([&] { LeggiUnitaVisualizzazione(); });
  Passo([&] {
    if (a.Inizializza) a.Inizializza();
    // Shares the step with the initialisation: if that throws, the panels are not refreshed here.
    finestra.ImpostaPannelliVisualizzazione();
  });
  Passo([&] {
    const std::string tips = Leggi("Tips", "0");
    const std::optional<int32_t> n = NumeroIntero(tips);
    if (!n)
      Segnala(TestoLingua(kTestoTipsNonNumerico, "The Tips setting is not a number:") + " " + tips);
    // A setting that is no number is told and then treated like 0, so the suggestion still
    // appears; any other number keeps it away.
    if ((!n || *n == 0) && a.MostraSuggerimento) a.MostraSuggerimento();
  });
  Passo([&] {
    // A file named on the command line: this run leaves the update check alone.
    if (!s.RigaComando.empty() && EsisteFile(s.RigaComando) == kVero && finestra.TimerAlert)
      finestra.TimerAlert->stop();
  });
  Passo([&] {
    // Any non-empty command line is passed on, even one that names no existing file; the existence
    // test above concerns only the timer.
    if (!s.RigaComando.empty() && a.OpenCommand) a.OpenCommand(s.RigaComando);
  });
  Passo([&] {
    if (!finestra.PaneInformazioniVersione)
      throw std::runtime_error("The status bar has no version pane");
    const auto oggi = a.adesso ? a.adesso() : std::chrono::system_clock::now();
    ScriviTestoVersione(*finestra.PaneInformazioniVersione, a.fileProgramma, oggi);
  });
  // Reached even if later steps failed, since each of those was already told to the user.
  return true;
}

}  // namespace vardo
