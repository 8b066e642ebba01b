#pragma once
// The exports of the command-line analysis, each through the function the program's own
// command calls: the drawing's DXF export, the calculation report and its save-as, the
// spreadsheet writer of the grids, the reinforced-earth design run and its report. Messages the
// window would show are printed on the error stream.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QBuffer>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTextDocumentWriter>

#include "editor/esporta_sezione_dxf.h"
#include "model/archivio_impostazioni.h"
#include "model/linee_sezione.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/preferenze.h"
#include "model/progetto.h"
#include "model/unita.h"
#include "model/vista.h"
#include "platform/convertitore_libreoffice.h"
#include "platform/foglio_calcolo.h"
#include "platform/salva_relazione.h"
#include "platform/superficie_qimage.h"
#include "platform/text_control.h"
#include "reinforced/calcolo_tr.h"
#include "reinforced/relazione_tr.h"
#include "report/frm_esporta_relazione.h"
#include "report/relazione_calcolo.h"

namespace vardo {

struct RichiestaEsportazioni {
  std::string dxf, relazione, xlsx;
  int tipologia = 0;  // reinforced-earth typology to design, 0 none
  std::string eseguibile;
  bool Vuota() const { return dxf.empty() && relazione.empty() && xlsx.empty() && tipologia <= 0; }
};

namespace esportazioni {

using Orologio = std::chrono::steady_clock;

// The window's messages on the error stream; a question gets No, an input box is cancelled.
class PortaTerminale : public PortaUtente {
 public:
  PortaTerminale() : precedente_(InstallaPortaUtente(this)) {}
  ~PortaTerminale() override { InstallaPortaUtente(precedente_); }
  void Messaggio(const std::string& testo, const std::string&, TipoMessaggio) override {
    std::fprintf(stderr, "%s\n", testo.c_str());
  }
  Risposta Domanda(const std::string& testo, const std::string&, bool) override {
    std::fprintf(stderr, "%s\n", testo.c_str());
    return Risposta::No;
  }
  void Progresso(long, long, const std::string&) override {}
  std::optional<std::string> Immissione(const std::string&, const std::string&,
                                        const std::string&) override {
    return std::nullopt;
  }

 private:
  PortaUtente* precedente_;
};

// The data folder beside the executable, else the source tree's.
inline std::filesystem::path CartellaDatiAnalisi(const std::string& eseguibile) {
  const std::filesystem::path accanto =
      CartellaDati(std::filesystem::absolute(eseguibile).parent_path());
  if (std::filesystem::is_directory(accanto / "Language")) return accanto;
#ifdef VARDO_CARTELLA_DATI
  return VARDO_CARTELLA_DATI;
#else
  return accanto;
#endif
}

// The drawn section as command 304 writes it, on an off-screen surface the size of a window
// fitted to the model's extent as the editor fits its canvas.
inline bool Dxf(Progetto& p, const std::string& percorso) {
  SuperficieQImage superficie(1200, 900);
  p.ZoomVista = 0.0f;
  EstensioneModello(p, p.FinestraXMax, p.FinestraYMax, p.FinestraXMin, p.FinestraYMin);
  ScalaUtente s = superficie.Scala();
  AdattaScala(s, p.FinestraXMax, p.FinestraXMin, p.FinestraYMax, p.FinestraYMin, p.ZoomVista,
              p.ModelloSezione.RapportoScalaSezione);
  superficie.ImpostaScala(s);
  cDxf scrittore;
  return EsportaSezioneDxf(superficie, p, preferenze(), scrittore, percorso);
}

// The report document saved in the format its name's ending gives, as the report window's
// save-as does.
inline bool SalvaDocumento(TextControl& t, const std::string& percorso) {
  // The report window saves no OpenDocument package; Qt's own writer makes one, whole or not at
  // all.
  if (std::filesystem::path(percorso).extension() == ".odt") {
    QByteArray pacchetto;
    QBuffer b(&pacchetto);
    QTextDocumentWriter w(&b, "odf");
    QSaveFile f(QString::fromStdString(percorso));
    if (w.write(&t.Documento()) && f.open(QIODevice::WriteOnly) &&
        f.write(pacchetto) == pacchetto.size() && f.commit())
      return true;
    MostraMessaggio("The report cannot be written: " + percorso, {}, TipoMessaggio::Errore);
    return false;
  }
  const EsitoSalvataggio e = SalvaRelazione(t, percorso);
  if (!e.riuscito) MostraMessaggio(e.errore, {}, TipoMessaggio::Errore);
  return e.riuscito;
}

// The slope's calculation report as command 302 writes it: the user's report settings, the
// theory text with the sections the project selects, every chapter the model calls for.
inline bool RelazionePendio(const Progetto& p, const std::filesystem::path& dati,
                            const std::string& lingua, const std::string& percorso) {
  TextControl t;
  ImpostazioniRelazioneCalcolo imp = ImpostazioniRelazioneUtente(dati);
  imp.lingua = lingua;
  imp.teoria = true;
  ContestoRelazione contesto;
  const auto esito = ScriviRelazioneCalcolo(
      p, t, imp, contesto, nullptr,
      TestoIntestazioneRelazione(p.ModoProgetto, preferenze().Relazione.IntestazioneRelazione));
  if (!esito) return false;
  return SalvaDocumento(t, percorso);
}

// The report of a reinforced-earth typology: its data chapter, then its results chapter.
inline bool RelazioneTerraRinforzata(const Progetto& p, int16_t tipologia,
                                     const std::filesystem::path& dati, const std::string& lingua,
                                     const std::string& percorso) {
  TextControl t;
  ContestoRelazioneTR c = ContestoRelazioneCorrente(t, '.');
  const DocumentiRelazioneTR d = DocumentiRelazioneProgramma(kNomeApplicazione, dati, lingua, true);
  t.ImpostaModoAggiornamento(kModoMassivo);
  const bool scritta = RelazioneDati(c, p, tipologia, d) == EsitoTesto::Ok;
  if (scritta) RelazioneRisultati(c, p, tipologia);
  t.ImpostaModoAggiornamento(kModoNormale);
  return scritta && SalvaDocumento(t, percorso);
}

// Every stored surface, one row each under the captions of the report's surface list, written
// by the grids' spreadsheet writer in its bordered format.
inline bool Foglio(const Progetto& p, const std::string& percorso) {
  ValoriFoglio valori{{"N\u00B0", "Xo", "Yo", "Ro", "Fs"}};
  const auto& elenco = p.StatoSuperfici.ElencoSuperfici;
  char numero[32];
  auto testo = [&](float v, int decimali) {
    std::snprintf(numero, sizeof numero, "%.*f", decimali, static_cast<double>(v));
    return std::string(numero);
  };
  for (long i = 1; i <= UBound(elenco); ++i) {
    const RecordSuperficie& s = elenco[static_cast<std::size_t>(i)];
    valori.push_back(
        {std::to_string(i), testo(s.Xc, 3), testo(s.Yc, 3), testo(s.R, 3), testo(s.Fs, 4)});
  }
  std::string errore;
  if (!FoglioCalcolo::Scrivi(percorso, NomeFoglioCalcolo(TestoLingua(569, "Analysed surfaces")),
                             valori, 1, '.', errore)) {
    MostraMessaggio(
        TestoLingua(kTestoFoglioNonScritto, "The workbook could not be written:") + " " + errore,
        {}, TipoMessaggio::Errore);
    return false;
  }
  return true;
}

// The design run of the typology with the condition and imposed angle it stores; each
// combination's global factors are printed.
inline bool TerraRinforzata(Progetto& p, int16_t t) {
  if (t < 1 || t > UBound(p.TerreRinforzate)) {
    MostraMessaggio("reinforced-earth typology " + std::to_string(t) +
                        " is not in the project (it has " +
                        std::to_string(std::max(UBound(p.TerreRinforzate), 0L)) + ")",
                    {}, TipoMessaggio::Errore);
    return false;
  }
  const ReinforcedEarthTypology& tipo = p.TerreRinforzate[static_cast<std::size_t>(t)];
  const std::string condizione = tipo.Condizione.empty() ? "CD" : tipo.Condizione;
  const int16_t angolo = tipo.AngoloRotturaImposto;
  StatoMotoreTR s;
  std::string statoDisegno;
  const EsitoCalcoloTR e =
      CalcoloTerraRinforzata(p, s, unitaVisualizzazione(), t, condizione, angolo, statoDisegno);
  const auto& combinazioni = p.TerreRinforzate[static_cast<std::size_t>(t)].Combinazioni;
  for (std::size_t k = 1; k < combinazioni.size(); ++k) {
    const CombinationTR& c = combinazioni[k];
    std::printf("combination %zu %s: sliding %.3f  overturning %.3f  bearing capacity %.3f\n", k,
                c.Nome.c_str(), c.CoeffScorrimento, c.CoeffRibaltamento, c.CoeffCaricoLimite);
  }
  if (!e.Completato) {
    std::fprintf(stderr, "the design run stopped at combination %d (step %d)\n", e.Combinazione,
                 static_cast<int>(e.Passo));
    return false;
  }
  return true;
}

// Runs f, prints its wall time under `nome` and passes on its outcome.
template <class F>
bool Cronometra(const char* nome, F&& f) {
  const auto t0 = Orologio::now();
  const bool ok = f();
  std::printf("%s wall time %.6f s%s\n", nome,
              std::chrono::duration<double>(Orologio::now() - t0).count(), ok ? "" : " (failed)");
  return ok;
}

}  // namespace esportazioni

// The exports asked for, in the order DXF, design run, report, spreadsheet; the first failure
// ends the run. False when one failed.
inline bool EseguiEsportazioni(Progetto& p, const RichiestaEsportazioni& r) {
  using namespace esportazioni;
  // No window is ever shown: the off-screen platform unless another one is asked for.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int argc = 1;
  std::string nome = r.eseguibile;
  char* argv[] = {nome.data(), nullptr};
  QGuiApplication app(argc, argv);
  PortaTerminale porta;
  ConvertitoreLibreOffice convertitore;
  ImpostaConvertitoreDocumenti(&convertitore);
  struct Ripristina {
    ~Ripristina() { ImpostaConvertitoreDocumenti(nullptr); }
  } ripristina;

  const std::filesystem::path dati = CartellaDatiAnalisi(r.eseguibile);
  const std::string lingua = "EN";
  CaricaTabellaLingua(dati, kNomeApplicazione, lingua, 3);

  if (!r.dxf.empty() && !Cronometra("DXF", [&] { return Dxf(p, r.dxf); })) return false;
  if (r.tipologia > 0 && !Cronometra("reinforced-earth design", [&] {
        return TerraRinforzata(p, static_cast<int16_t>(r.tipologia));
      }))
    return false;
  if (!r.relazione.empty() && !Cronometra("report", [&] {
        return r.tipologia > 0 ? RelazioneTerraRinforzata(p, static_cast<int16_t>(r.tipologia),
                                                          dati, lingua, r.relazione)
                               : RelazionePendio(p, dati, lingua, r.relazione);
      }))
    return false;
  if (!r.xlsx.empty() && !Cronometra("spreadsheet", [&] { return Foglio(p, r.xlsx); }))
    return false;
  return true;
}

}  // namespace vardo
