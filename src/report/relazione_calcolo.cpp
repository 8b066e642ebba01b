/*
 * Writes the calculation report into a text control and finishes it with index, header, footer and
 * page numbers. ScriviRelazioneCalcolo takes the writing guard and calls CreateCalculationReport,
 * which sets up the context, puts the theory text in front and walks the list from
 * CapitoliRelazione, looking up a writer by row number. The context, the global index and the map
 * of writers are the state these steps share. The index is printed after the chapters, and its
 * pages are updated last.
 */
#include "report/relazione_calcolo.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <system_error>

#include "model/array_util.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "report/capitoli_geometria_risultati.h"
#include "report/capitoli_opere_carichi.h"
#include "report/capitoli_teoria_relazione.h"
#include "report/relazione_dati_generali.h"
#include "report/scrittura_relazione.h"

namespace vardo {

// Decides which chapters a project gets, in writing order. Row numbers never fall along the list,
// and row 20 can only be the last entry; ReportPileChecks and the list of failed rows rely on
// this. Arrays are read from element 1, so an upper bound of at least 1 means there is something
// to write.
std::vector<CapitoloRelazione> CapitoliRelazione(const Progetto& p) {
  const RecordModelloSezione& m = p.ModelloSezione;
  const RecordOpere& o = p.Opere;
  const bool risultati = m.AnalisiEseguita == 1;
  const long superfici = UBound(p.StatoSuperfici.ElencoSuperfici);
  std::vector<CapitoloRelazione> c;
  auto aggiungi = [&c](int riga, int16_t tabella, int elemento = 0) {
    c.push_back({riga, elemento, tabella});
  };

  aggiungi(1, kSenzaTabella);
  aggiungi(2, 100);
  if (UBound(p.Falde) >= 1) aggiungi(3, 101);
  for (long i = 1; i <= UBound(m.LineePiezometriche); ++i) aggiungi(4, 0, static_cast<int>(i));
  // The strict comparison leaves out the last layer: with an upper bound of 4, chapters are made
  // for layers 1, 2 and 3.
  for (long i = 1; i < UBound(p.StratiTerreno); ++i)
    aggiungi(5, kSenzaTabella, static_cast<int>(i));
  if (m.TipoSuperficie == kSuperficiQualsiasi)
    for (long i = 1; i <= UBound(m.SuperficiQualsiasi); ++i)
      aggiungi(6, static_cast<int16_t>(800 + i), static_cast<int>(i));
  aggiungi(7, kSenzaTabella);
  aggiungi(8, 103);
  aggiungi(9, 200);
  if (m.MetodoCalcolo == kMetodoDEM) aggiungi(10, 200);
  if (UBound(o.MuriSezione) >= 1) aggiungi(11, 104);
  if (UBound(o.PaliSezione) >= 1) aggiungi(12, 106);
  if (UBound(o.TirantiSezione) >= 1) aggiungi(13, 107);
  if (UBound(p.OpereTerraRinforzata) >= 1) aggiungi(14, 0);
  aggiungi(15, kSenzaTabella);
  if (UBound(p.CarichiConcentrati) >= 1) aggiungi(16, 108);
  if (UBound(p.CarichiDistribuiti) >= 1) aggiungi(17, 109);
  if (risultati) aggiungi(18, 110);
  const int corrente = p.StatoSuperfici.SuperficieCorrente;
  // The current surface is an index into ElencoSuperfici, so 0 or a number past the end gives no
  // chapter.
  if (risultati && corrente >= 1 && corrente <= superfici) aggiungi(19, kSenzaTabella, corrente);
  bool broms = false;
  // One pile whose type has MetodoPalo equal to 1 is enough. The type index is checked before it
  // is used to read the table.
  for (long i = 1; i <= UBound(o.PaliSezione); ++i) {
    const int tipo = o.PaliSezione[static_cast<std::size_t>(i)].IndiceTipo;
    if (tipo >= 1 && tipo <= UBound(o.TipiPalo) &&
        o.TipiPalo[static_cast<std::size_t>(tipo)].MetodoPalo == 1)
      broms = true;
  }
  if (risultati && broms && superfici >= 1) aggiungi(20, kSenzaTabella);
  return c;
}

void ReportPileChecks(const Progetto& p, ContestoRelazione& c, const std::string& etichettaForze,
                      const std::string& etichettaLunghezze) {
  if (!c.ControlloRelazione) return;
  const std::vector<CapitoloRelazione> capitoli = CapitoliRelazione(p);
  // Asks the chapter list again instead of repeating its conditions, so this text and the list
  // cannot disagree on whether the chapter applies.
  if (capitoli.empty() || capitoli.back().riga != 20) return;
  ControlloTesto& t = *c.ControlloRelazione;
  const char sep = c.separatoreDecimale;
  const RecordOpere& o = p.Opere;
  const std::vector<RecordSuperficie>& elenco = p.StatoSuperfici.ElencoSuperfici;
  for (long i = 1; i <= UBound(elenco); ++i) {
    const RecordSuperficie& s = elenco[static_cast<std::size_t>(i)];
    if (s.Visibile != kVero || UBound(s.Pali) < 1) continue;
    AppendReportText(t, "\r\n" + TestoLingua(836, "Risultati pali") + "\r\n\r\n", true, 0);
    std::string superficie;
    if (p.ModelloSezione.TipoSuperficie == kSuperficiCircolari)
      superficie = "xc = " + FormatoNumero(s.Xc, "###0.00#", sep) +
                   " yc = " + FormatoNumero(s.Yc, "###0.00#", sep) +
                   " Rc = " + FormatoNumero(s.R, "###0.00#", sep) +
                   "   Fs=" + FormatoNumero(s.Fs, "##0.00##", sep) + "\r\n";
    else
      superficie = TestoLingua(531, "Superficie") + " Nr..." + std::to_string(s.Numero) + " " +
                   TestoLingua(413, "Fattore di sicurezza") + "=" +
                   FormatoNumero(s.Fs, "0.00", sep) + "\r\n";
    AppendReportText(t, superficie + "\r\n", true, 0);
    // Piles and their results are matched by index, and the shorter array sets the count: 3 piles
    // with 2 results give 2 lines.
    const long righe = std::min(UBound(o.PaliSezione), UBound(s.Pali));
    for (long k = 1; k <= righe; ++k) {
      const RecordPalo& palo = o.PaliSezione[static_cast<std::size_t>(k)];
      const RecordPaloSuperficie& r = s.Pali[static_cast<std::size_t>(k)];
      const std::string tipo =
          palo.IndiceTipo >= 1 && palo.IndiceTipo <= UBound(o.TipiPalo)
              ? o.TipiPalo[static_cast<std::size_t>(palo.IndiceTipo)].DescrizionePalo
              : std::string();
      AppendReportText(t,
                       tipo + " x=" + TestoSingoloRegionale(palo.Testa.X, sep) +
                           " Y=" + TestoSingoloRegionale(palo.Testa.Y, sep) +
                           " Plim=" + FormatoNumero(r.Forza, "#0.0 ", sep) + etichettaForze + "  " +
                           TestoLingua(844, "Lunghezza nel volume instabile") + " " +
                           FormatoNumero(r.Spessore, "0.00 ", sep) + etichettaLunghezze + "\r\n",
                       false, 0);
    }
  }
}

// Builds the path without looking at the disk. For rock, an accepted code "it" and ".htm" it gives
// Report/Rock/Vardo_IT.htm under the data folder. A refused code gives an empty path, which Esiste
// counts as no file.
std::filesystem::path PercorsoTeoriaRelazione(const std::filesystem::path& cartellaDati,
                                              bool roccia, const std::string& lingua,
                                              const std::string& estensione) {
  // The code becomes part of a path: only letters may reach it.
  if (!lingua.empty() && !CodiceLinguaValido(lingua)) return {};
  std::string codice = lingua;
  std::transform(codice.begin(), codice.end(), codice.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  std::filesystem::path cartella = cartellaDati / "Report";
  if (roccia) cartella /= "Rock";
  return cartella / ("Vardo_" + codice + estensione);
}

void AppendReportText(ControlloTesto& testo, const std::string& s, bool grassetto,
                      int allineamento) {
  // The caret moves first, because the format set next is meant for the text added at the end,
  // wherever the caret stood before.
  testo.CursoreAllaFine();
  testo.ImpostaGrassetto(grassetto);
  testo.ImpostaAllineamento(static_cast<AllineamentoParagrafo>(allineamento));
  testo.InserisciTesto(s);
}

// For example, 5 gives 2 and 7 gives 4.
int MetaMargine(int margine) {
  // Whole halves go to the even neighbour, as the default rounding of a double does.
  return static_cast<int>(std::nearbyint(margine / 2.0));
}

// Works on one part at a time: select, empty, format, write. The order counts, since the text and
// format calls name no part and depend on the selection. Half the top or bottom margin becomes the
// distance of the header or footer.
void SetReportHeaderFooter(ControlloTesto& testo, const std::string& intestazione,
                           const std::string& piede) {
  const MarginiPagina m = testo.Margini();
  testo.AbilitaIntestazioni(5);
  // A report written again into the same document gets its header and footer anew, not twice.
  testo.SelezionaParte(ParteDocumento::Intestazione);
  testo.ImpostaTesto("");
  testo.ImpostaDistanzaParte(ParteDocumento::Intestazione, MetaMargine(m.superiore));
  testo.ImpostaAllineamento(AllineamentoParagrafo::Sinistra);
  testo.ImpostaDimensione(8);
  std::string riga;
  for (std::size_t i = 0; i < intestazione.size();) {
    // The marker becomes one space, so A and B on either side of it read "A B". Only this exact
    // upper-case spelling matches.
    if (intestazione.compare(i, 4, "<BR>") == 0) {
      riga += ' ';
      i += 4;
    } else {
      riga += intestazione[i++];
    }
  }
  testo.InserisciTesto(riga);
  testo.ImpostaCornice(kCorniceSotto, 1);

  testo.SelezionaParte(ParteDocumento::Corpo);
  testo.SelezionaParte(ParteDocumento::PiePagina);
  testo.ImpostaTesto("");
  testo.ImpostaAllineamento(AllineamentoParagrafo::Destra);
  testo.ImpostaDimensione(6);
  testo.InserisciTesto(piede);
  testo.ImpostaCornice(kCorniceSopra, 1);
  if (testo.InserisciCampo("Pag")) testo.ImpostaTipoCampo(TipoCampo::NumeroPagina);
  testo.ImpostaDistanzaParte(ParteDocumento::PiePagina, MetaMargine(m.inferiore));
  // The body is selected again for the steps that follow in ScriviRelazioneCalcolo, which remove
  // theory sections and update the index pages.
  testo.SelezionaParte(ParteDocumento::Corpo);
  testo.ImpostaDimensione(9);
}

// Chooses the theory chapters to keep: all flags are cleared, the calculation method picks one
// chapter, and seismic coefficients, reinforcement and piles add theirs. To have an effect it must
// run ahead of ScriviRelazioneCalcolo, which removes the sections whose flag is 0.
void SelectTheorySectionsAuto(Progetto& p) {
  for (RecordCapitoloTeoria& c : p.CapitoliTeoria) c.Incluso = 0;
  auto scegli = [&p](std::size_t i) {
    if (i < p.CapitoliTeoria.size()) p.CapitoliTeoria[i].Incluso = kVero;
  };
  std::size_t metodo = 0;
  switch (p.ModelloSezione.MetodoCalcolo) {
    case kMetodoFellenius:
      metodo = 1;
      break;
    case kMetodoBishop:
      metodo = 2;
      break;
    case kMetodoJanbu:
      metodo = 3;
      break;
    case kMetodoBell:
      metodo = 4;
      break;
    case kMetodoSarma:
      metodo = 5;
      break;
    case kMetodoSpencer:
      metodo = 6;
      break;
    case kMetodoMorgensternPrice:
      metodo = 7;
      break;
    case kMetodoZengLiang:
      metodo = 8;
      break;
    // A method with no case of its own picks chapter 0.
    default:
      metodo = 0;
      break;
  }
  scegli(metodo);
  if (p.ModelloSezione.CoefficienteSismicoKh > 0 || p.ModelloSezione.CoefficienteSismicoKv > 0)
    scegli(10);
  if (UBound(p.OpereTerraRinforzata) >= 1 || UBound(p.ElementiRinforzo) >= 1) scegli(11);
  if (UBound(p.Opere.PaliSezione) >= 1) scegli(9);
}

// The map is built on the first call and shared from then on. The reference is not const, so a
// caller can change the writers for later reports. Entries for rows 1 and 20 would not be called,
// as CreateCalculationReport handles those before it searches the map.
std::map<int, ScrittoreCapitolo>& scrittoriCapitoliRelazione() {
  static std::map<int, ScrittoreCapitolo> scrittori = [] {
    std::map<int, ScrittoreCapitolo> s;
    RegistraCapitoliOpereCarichi(s);
    RegistraCapitoliGeometriaRisultati(s);
    return s;
  }();
  return scrittori;
}

namespace {

bool Esiste(const std::filesystem::path& f) {
  std::error_code ec;
  return !f.empty() && std::filesystem::is_regular_file(f, ec);
}

// Holds back what a load tells the user, so that a failed theory text gives one message of the
// report's own with the load's reason in it.
class PortaTrattenuta : public PortaUtente {
 public:
  // Stands in for the user's port as long as the object lives; the destructor puts the previous
  // one back, so nested objects must end in reverse order. Questions, progress and input still go
  // to the previous port.
  PortaTrattenuta() : precedente_(InstallaPortaUtente(this)) {}
  ~PortaTrattenuta() override { InstallaPortaUtente(precedente_); }
  void Messaggio(const std::string& testo, const std::string&, TipoMessaggio) override {
    motivo += (motivo.empty() ? "" : "\n") + testo;
  }
  Risposta Domanda(const std::string& testo, const std::string& titolo, bool conAnnulla) override {
    return precedente_->Domanda(testo, titolo, conAnnulla);
  }
  void Progresso(long fatto, long totale, const std::string& testo) override {
    precedente_->Progresso(fatto, totale, testo);
  }
  std::optional<std::string> Immissione(const std::string& prompt, const std::string& titolo,
                                        const std::string& predefinito) override {
    return precedente_->Immissione(prompt, titolo, predefinito);
  }
  std::string motivo;

 private:
  PortaUtente* precedente_;
};

// Loads the file at position 0; on failure the reason, else empty.
std::optional<std::string> CaricaInTesta(ControlloTesto& testo, const std::filesystem::path& f,
                                         FormatoDocumento formato) {
  // The capture ends when this function returns, so the message the caller then shows goes through
  // the previous port.
  PortaTrattenuta porta;
  testo.ImpostaCursore(0);
  if (testo.Carica(f.string(), PosizioneCaricamento::AlCursore, formato) == EsitoTesto::Ok)
    return std::nullopt;
  return porta.motivo.empty() ? f.string() : porta.motivo;
}

// A user's Word template first, through the document converter; else our own text. A template
// that cannot be read is told once in the run, then passed over in silence.
void CaricaTeoria(ControlloTesto& testo, const Progetto& p,
                  const ImpostazioniRelazioneCalcolo& imp) {
  const bool roccia = p.ModelloSezione.TipoTerreno == 1;
  const std::filesystem::path doc =
      PercorsoTeoriaRelazione(imp.cartellaDati, roccia, imp.lingua, ".doc");
  if (Esiste(doc)) {
    const std::optional<std::string> errore = CaricaInTesta(testo, doc, FormatoDocumento::Doc);
    if (!errore) return;
    static bool detto = false;
    if (!detto) {
      detto = true;
      MostraMessaggio(
          TestoLingua(93700,
                      "The Word theory template could not be read, so the program's own theory "
                      "text is used.") +
          "\n" + *errore);
    }
  }
  const std::filesystem::path htm =
      PercorsoTeoriaRelazione(imp.cartellaDati, roccia, imp.lingua, ".htm");
  // A missing text is passed over without a message, unlike one that fails to load.
  if (!Esiste(htm)) return;
  if (const std::optional<std::string> errore = CaricaInTesta(testo, htm, FormatoDocumento::Html))
    MostraMessaggio(
        TestoLingua(93701,
                    "The theory text could not be read, so the report is written without it.") +
        "\n" + *errore);
}

}  // namespace

// Clears the document and writes it anew, returning the rows whose writer threw. Context and index
// are set up first because the writers use them; the index is printed last because it needs the
// entries collected on the way. The context keeps a pointer to the text control, which must
// outlive its use there.
std::vector<int> CreateCalculationReport(const Progetto& p, ControlloTesto& testo,
                                         const ImpostazioniRelazioneCalcolo& imp,
                                         ContestoRelazione& c, FinestraRelazioneCalcolo* finestra) {
  // This destroys the previous index, so tree and box handlers that hold it by reference must be
  // bound again.
  IndiceRelazione() = std::make_unique<ClassIndice>();
  c.ColoreIntestazioneRelazione = imp.coloreIntestazioneTabelle < 1
                                      ? 0xFFFFFFu
                                      : static_cast<uint32_t>(imp.coloreIntestazioneTabelle);
  c.StileCelleRelazione = imp.stileCelleTabelle;
  c.LegendaConciScritta = false;
  c.ControlloRelazione = &testo;
  // Outer spaces are cut, so "  m " gives "m". An all-blank label is handled apart, since substr
  // would throw on npos.
  const auto a = imp.etichettaLunghezze.find_first_not_of(' ');
  c.EtichettaLunghezzaRelazione =
      a == std::string::npos
          ? std::string()
          : imp.etichettaLunghezze.substr(a, imp.etichettaLunghezze.find_last_not_of(' ') - a + 1);
  c.EtichettaAreaRelazione = "m\u00B2";
  c.separatoreDecimale = imp.separatoreDecimale;

  testo.ImpostaTesto("");
  AppendReportText(testo, " ", false, 0);
  testo.ImpostaModoAggiornamento(kModoMassivo);
  if (imp.teoria) CaricaTeoria(testo, p, imp);
  testo.EseguiEventi();
  // The theory went in at position 0, so the caret has to return to the end before the chapter
  // font is set.
  testo.CursoreAllaFine();
  testo.ImpostaCarattere("Times New Roman");
  testo.ImpostaDimensione(10);
  AppendReportText(testo, "\r\n\r\n", false, 0);
  SetTabStops(testo, {{14.0f, 2}, {14.1f, 1}});

  std::vector<int> falliti;
  const std::vector<CapitoloRelazione> capitoli = CapitoliRelazione(p);
  const auto& scrittori = scrittoriCapitoliRelazione();
  for (std::size_t k = 0; k < capitoli.size(); ++k) {
    const CapitoloRelazione& cap = capitoli[k];
    portaUtente().Progresso(static_cast<long>(k + 1), static_cast<long>(capitoli.size()), "");
    if (cap.riga == 8) testo.EseguiEventi();
    try {
      // Rows 1 and 20 take other arguments than the mapped writers, hence the direct calls. A row
      // without a writer is passed over and not counted as failed.
      if (cap.riga == 1) {
        ReportGeneralData(p, c);
      } else if (cap.riga == 20) {
        ReportPileChecks(p, c, imp.etichettaForze, imp.etichettaLunghezze);
      } else if (const auto it = scrittori.find(cap.riga); it != scrittori.end() && it->second) {
        it->second(p, c, cap);
      }
    } catch (const std::exception&) {
      // One failed chapter does not stop the rest. Equal rows stand next to each other, so
      // comparing with the last entry is enough: two failed layers give a single 5.
      if (falliti.empty() || falliti.back() != cap.riga) falliti.push_back(cap.riga);
    }
    if (cap.riga == 2) testo.EseguiEventi();
  }

  testo.ImpostaModoAggiornamento(kModoNormale);
  testo.EseguiEventi();
  ClassIndice& indice = *IndiceRelazione();
  // With no index entries there is neither a printed index nor a tree. The window is optional, so
  // it is tested before each use.
  if (indice.CountElenco() >= 1) {
    if (finestra) finestra->CreaDialogBar();
    indice.ElencoNumerato(true);
    indice.StampaIndice(testo, TestoLingua(1005, "Indice"));
    const std::vector<NodoIndice> nodi =
        indice.CreateTreeview(TestoLingua(302, "Relazione di calcolo"));
    if (finestra) finestra->MostraAlbero(nodi);
  }
  if (!falliti.empty()) {
    std::string elenco;
    for (const int r : falliti) elenco += (elenco.empty() ? "" : ", ") + std::to_string(r);
    MostraMessaggio(
        TestoLingua(93702, "These chapters of the report could not be written in full:") + " " +
        elenco);
  }
  return falliti;
}

namespace {

bool& InScrittura() {
  static bool scrittura = false;
  return scrittura;
}

}  // namespace

bool RelazioneInScrittura() { return InScrittura(); }

// Only the object that finds the flag free takes it, and presa_ remembers that. A second one made
// meanwhile holds nothing, and its destructor leaves the first one's flag standing.
ScritturaRelazione::ScritturaRelazione() : presa_(!InScrittura()) {
  if (presa_) InScrittura() = true;
}

ScritturaRelazione::~ScritturaRelazione() {
  if (presa_) InScrittura() = false;
}

// Two project modes have a heading of their own; for the others the given text is returned as it
// is.
std::string TestoIntestazioneRelazione(int32_t modoProgetto, const std::string& intestazione) {
  if (modoProgetto == kModoKVor) return TestoLingua(94400, "Vardo K-VOR - relazione di calcolo");
  if (modoProgetto == kModoCalvom) return TestoLingua(94401, "Vardo CALVOM - relazione di calcolo");
  return intestazione;
}

// Runs the report and its finishing steps. No value means that another report was being written
// and this call changed nothing; an empty list means that no chapter writer threw.
std::optional<std::vector<int>> ScriviRelazioneCalcolo(const Progetto& p, ControlloTesto& testo,
                                                       const ImpostazioniRelazioneCalcolo& imp,
                                                       ContestoRelazione& c,
                                                       FinestraRelazioneCalcolo* finestra,
                                                       const std::string& intestazione) {
  // The report runs events while it is being written, so a second request could arrive halfway.
  // The guard lasts to the end of the function and covers the finishing steps too.
  const ScritturaRelazione guardia;
  if (!guardia.Presa()) return std::nullopt;
  std::vector<int> falliti = CreateCalculationReport(p, testo, imp, c, finestra);
  SetReportHeaderFooter(testo, intestazione, "");
  for (const RecordCapitoloTeoria& capitolo : p.CapitoliTeoria)
    if (capitolo.Incluso == 0) RemoveTheorySection(testo, capitolo.Titolo);
  // Comes last, because removing theory sections can move the chapters behind them to other pages.
  if (IndiceRelazione()) AggiornaPagineIndice(testo, *IndiceRelazione());
  return falliti;
}

}  // namespace vardo
