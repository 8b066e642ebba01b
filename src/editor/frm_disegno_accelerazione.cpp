// The critical acceleration of the current surface (command 31041), the same with the start of
// the displacement program (command 2001), and the QLN exchange file read by Shift+H.
#include <filesystem>
#include <string>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>

#include "editor/frm_disegno.h"
#include "editor/progetto_comandi.h"
#include "engine/accelerazione_critica.h"
#include "engine/ricerca_cerchi.h"
#include "engine/servizi_sezione.h"
#include "model/archivio_impostazioni.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/progetto.h"
#include "model/unita.h"
#include "platform/canvas.h"
#include "platform/dialoghi_file.h"
#include "platform/programma_esterno.h"
#include "platform/ribbon.h"
#include "platform/utilita_qt.h"
#include "shell/guardia_analisi.h"
#include "shell/mdiform1.h"
#include "shell/stato_shell.h"
#include "shell/tabella_comandi.h"

namespace vardo {
namespace {

constexpr int32_t kTestoNumeroSuperficie = 2021;

// The hourglass while Kc is searched for, taken back on every way out and while the user is
// asked for the surface.
class Clessidra {
 public:
  Clessidra() { Accendi(); }
  ~Clessidra() { Spegni(); }
  Clessidra(const Clessidra&) = delete;
  Clessidra& operator=(const Clessidra&) = delete;
  void Accendi() {
    if (accesa_) return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    accesa_ = true;
  }
  void Spegni() {
    if (!accesa_) return;
    QGuiApplication::restoreOverrideCursor();
    accesa_ = false;
  }

 private:
  bool accesa_ = false;
};

// The surface number typed in the prompt: a whole number from 1 to n, else nothing.
std::optional<int16_t> NumeroSuperficie(const std::optional<std::string>& risposta, long n) {
  if (!risposta) return std::nullopt;
  bool ok = false;
  const int k = QString::fromStdString(*risposta).trimmed().toInt(&ok);
  if (!ok || k < 1 || k > n) return std::nullopt;
  return static_cast<int16_t>(k);
}

AccelerazioneCriticaRisultato KcCerchio(Progetto& p, int16_t indice) {
  SessioneRicerca r;
  r.Fattori = FattoriDaUnita(unitaVisualizzazione());
  r.Servizi = ServiziSezioneProgetto();
  r.SvasoRapido = svasoRapido();
  return AccelerazioneCritica(p, indice, r.Fattori, AnalisiCerchioSessione(r));
}

AccelerazioneCriticaRisultato KcQualsiasi(Progetto& p, int16_t numero) {
  ServiziQualsiasi servizi;
  servizi.Fattori = FattoriDaUnita(unitaVisualizzazione());
  servizi.Sezione = ServiziSezioneProgetto();
  LavoroQualsiasi lavoro;
  lavoro.SvasoRapido = svasoRapido();
  return AccelerazioneCriticaQualsiasi(p, servizi, numero, lavoro);
}

// The language code as the start-up validates it: the "language" setting when it is a code,
// else the current one.
void RileggiCodiceLingua() {
  const std::string letto = archivioImpostazioni().Leggi(statoShell().NomeAppRegistro,
                                                         kSezioneImpostazioni, "language", "");
  if (CodiceLinguaValido(letto)) ImpostaCodiceLingua(letto);
}

}  // namespace

void FRM_Disegno::Displacement(::vardo::Canvas* superficie, int16_t& avvio) {
  if (AnalisiInCorso()) return;
  Progetto& p = progetto();
  const RecordModelloSezione& ms = p.ModelloSezione;
  AccelerazioneCriticaRisultato kc;
  {
    Clessidra clessidra;
    if (ms.TipoSuperficie == kSuperficiQualsiasi) {
      const long n = UBound(ms.SuperficiQualsiasi);
      if (n < 1) return;
      clessidra.Spegni();
      const std::string prompt = TestoLingua(kTestoNumeroSuperficie, "Numero della superficie") +
                                 " (1-" + std::to_string(n) + ")";
      const std::optional<int16_t> k =
          NumeroSuperficie(portaUtente().Immissione(prompt, TitoloProgramma(), ""), n);
      if (!k) return;
      clessidra.Accendi();
      GuardiaAnalisi guardia;
      kc = MotoreKcQualsiasi ? MotoreKcQualsiasi(*k) : KcQualsiasi(p, *k);
      // The slices of the analysed surface stay on the canvas until the next redraw.
      if (superficie != nullptr) superficie->update();
    } else {
      GuardiaAnalisi guardia;
      const int16_t corrente = p.StatoSuperfici.SuperficieCorrente;
      kc = MotoreKcCerchio ? MotoreKcCerchio(corrente) : KcCerchio(p, corrente);
    }
  }
  const char separatore = SeparatoreDecimaleUtente();
  MostraMessaggio(TestoAccelerazioneCritica(kc, separatore), TitoloProgramma(),
                  TipoMessaggio::Informazione);
  if (avvio == 0 || kc.Esito == EsitoAccelerazione::NessunValore) return;

  RileggiCodiceLingua();
  const ValoriProgrammaSpostamenti valori = ValoriSpostamentiProgetto(p, CodiceLingua());
  const std::filesystem::path cartella = CartellaProgrammaSpostamenti.empty()
                                             ? QCoreApplication::applicationDirPath().toStdString()
                                             : CartellaProgrammaSpostamenti;
  AvviaProgrammaSpostamenti(
      cartella, kc, valori, separatore,
      [](const std::filesystem::path& programma, const std::vector<std::string>& argomenti) {
        std::string errore;
        if (AvviaProgrammaStaccato(programma.string(), argomenti, &errore)) return true;
        if (!errore.empty()) MostraMessaggio(errore, TitoloProgramma(), TipoMessaggio::Avviso);
        return false;
      });
}

void FRM_Disegno::ApriFileQLNScelto() {
  RichiestaDialogoFile r;
  r.cartella = CartellaDati(QCoreApplication::applicationDirPath().toStdString()).string();
  const std::string scelto = ApriFileDialogo(this, r);
  QCoreApplication::processEvents();
  if (scelto.empty()) return;
  // The read replaces the project: the user's changes are offered for saving first.
  Progetto& p = progetto();
  Salva_YesNo(p.ProgettoModificato);
  if (p.ProgettoModificato == kVero) return;
  if (!ImportaFileScambio(".QLNTOVARDO", scelto, false)) return;
  progetto().ModoProgetto = kModoQLNEditor;
  if (principale_ != nullptr) principale_->Ribbonbar().RequestUpdate();
}

void RegistraComandiAccelerazione(FRM_Disegno& editor) {
  FRM_Disegno* e = &editor;
  TabellaComandi& t = tabellaComandi();
  t.Registra(kComandoAccelerazioneCritica, [e] {
    int16_t avvio = 0;
    e->Displacement(e->Canvas, avvio);
  });
  t.Registra(kComandoSpostamenti, [e] {
    int16_t avvio = -1;
    e->Displacement(e->Canvas, avvio);
  });
  e->ApriFileQLN = [e] { e->ApriFileQLNScelto(); };
}

}  // namespace vardo
