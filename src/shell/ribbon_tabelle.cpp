/*
 * Holds the content of the ribbon as data: system menu, quick access bar, options menu and eleven
 * tabs, written with short row helpers. The public functions keep their tables in local statics,
 * built on the first call and then shared by const reference. ElencoMetodi supplies the method
 * rows of the analysis tab. IdTestiRibbon and IconeComando walk the same tables to derive the
 * language ids and the icon sizes, so a row added to a table reaches both without a second list.
 * Row order matters, because a sub-menu row belongs to the last menu above it.
 */
#include "shell/ribbon_tabelle.h"

#include <map>
#include <set>

#include "shell/id_comandi.h"

namespace vardo {
namespace {

// Short names that keep the tables readable. IconeComando later merges the icon values of all rows
// with the same id, so a row states just what its own place needs.
constexpr Icone N = Icone::Nessuna;
constexpr Icone I16 = Icone::I16;
constexpr Icone I32 = Icone::I32;
constexpr Icone I1632 = Icone::I16e32;
// CostruisciTab turns Riga into control grouping and Centro into control centering; Libera sets
// neither. Riga is a group layout, while Riga_ below makes a command row.
constexpr Disposizione Libera = Disposizione::Nessuna;
constexpr Disposizione Riga = Disposizione::Raggruppata;
constexpr Disposizione Centro = Disposizione::Centrata;

// Fields not set here keep the defaults of RigaComando; the chained calls in the tables, such as
// Caption or Sotto, then add the exceptions.
constexpr RigaComando Riga_(int tipo, int32_t id, Icone icone, bool inizia) {
  RigaComando r;
  r.id = id;
  r.tipo = tipo;
  r.icone = icone;
  r.iniziaGruppo = inizia;
  return r;
}
// Without Diretta the row goes through the language helper, which looks up texts by command id. A
// Caption added to it replaces just the caption.
constexpr RigaComando B(int32_t id, Icone icone, bool inizia = false) {
  return Riga_(kBottone, id, icone, inizia);
}
// Opens a sub-menu: the Sotto rows that follow go into it until another menu row appears.
constexpr RigaComando Menu(int32_t id, Icone icone, bool inizia = false) {
  return Riga_(kMenuComando, id, icone, inizia);
}
// Combo boxes go straight into their group with the caption of their notes.
constexpr RigaComando Combo(int32_t id, int larghezza, int lista, bool inizia = false) {
  // Being direct, a combo does not use its command id as a text id, so its caption has to come
  // from Caption or Fissa. Widths are applied when above 0; a 0 leaves the control's own width.
  return Riga_(kComboComando, id, N, inizia).Diretta().Larghezze(larghezza, lista);
}
// Not direct by default, unlike Combo; the margin boxes of the export tab add Diretta themselves.
constexpr RigaComando Edit(int32_t id, bool inizia = false) {
  return Riga_(kEditComando, id, N, inizia);
}
// Takes no separator flag, so a check box cannot begin a new block of controls.
constexpr RigaComando Check(int32_t id) { return Riga_(kCheckComando, id, N, false); }

// The null third field makes TestoDi look up the language text, with the second field as the
// default.
constexpr TestoRibbon T(int32_t id, const char* predefinito = "") {
  return {id, predefinito, nullptr};
}
// Id 0 keeps the text out of IdTestiRibbon, and TestoDi returns the fixed text before it looks at
// the id.
constexpr TestoRibbon Fisso(const char* testo) { return {0, "", testo}; }

// ---- tab 1: general data, text font, profile, strata, elevation marks
TabellaTab TabDati() {
  // The fields are the tab id, the caption parts, an optional fixed caption and the groups; a
  // group lists its id, caption, layout and rows. "Home" replaces the text of 2162 on the tab, but
  // the group of the same id still shows it. Several buttons share the captions 1145, 1147 and 626
  // (insert, delete, table) while each keeps its own command id, so a handler must tell them apart
  // by id and not by caption.
  return {2162,
          {T(2162)},
          "Home",
          {
              {2003, T(594), Centro, {B(kComandoStiliTesto, I1632, true)}},
              {704,
               T(704, "Carattere"),
               Riga,
               {Combo(kComandoNomeCarattere, 130, 130)
                    .Fissa("Font")
                    .Modificabile()
                    .In(Membro::ComboFont),
                Combo(kComandoAltezzaCarattere, 50, 50)
                    .Fissa("Font Dim.")
                    .Modificabile()
                    .Testo("8")
                    .In(Membro::ComboFontSize)}},
              {2162, T(2162), Libera, {B(kComandoDatiGenerali, I32).Caption(442, "Dati generali")}},
              {414, T(414), Centro, {B(kComandoAiutiDisegno, I32, true)}},
              {258,
               T(258),
               Centro,
               {B(kComandoInserisciVerticiProfilo, I1632).Caption(1145, "Inserisci"),
                B(kComandoCancellaVerticiProfilo, I1632).Caption(1147, "Cancella"),
                B(kComandoTabellaProfilo, I32, true).Caption(626, "Tabella"),
                B(kComandoTraslaSezione, I32, true), B(kComandoSpecchiaSezione, I32)}},
              {474,
               T(474),
               Centro,
               {B(kComandoTerreni, I1632).Suffisso("(CTRL+G)"),
                Combo(kComandoSceltaStrato, 150, 150, true)
                    .Caption(475, "Strato")
                    .In(Membro::ComboSelezionaStrato),
                B(kComandoInserisciVerticiStrato, I1632, true).Caption(1145),
                B(kComandoCancellaVerticiStrato, I1632).Caption(1147),
                B(kComandoTabellaStrato, I32, true).Caption(626),
                B(kComandoSpostaLegendaStrati, I32, true)}},
              {430, T(430), Libera, {B(kComandoQuoteProfilo, I1632, true)}},
          }};
}

// ---- tab 2: water tables, piezometers, piezometric lines
TabellaTab TabFalda() {
  // With a null fixed caption the tab shows the text of 955. The four combos are stored through
  // In, which is how other code reaches them to fill or read them; a combo without it would have
  // to be found by its id.
  return {955,
          {T(955)},
          nullptr,
          {
              {259,
               T(259),
               Centro,
               {B(kComandoNumeroFalde, I32, true),
                Combo(kComandoFaldaAttiva, 120, 90, true).Caption(31104).In(Membro::ComboFalde),
                B(kComandoInserisciVerticiFalda, I1632, true).Caption(1145, "Inserisci"),
                B(kComandoCancellaVerticiFalda, I1632).Caption(1147, "Cancella"),
                B(kComandoTabellaFalda, I32, true).Caption(626, "Tabella")}},
              {237,
               T(237),
               Centro,
               {B(kComandoFaldaDalProfilo, I32, true), B(kComandoTraslaFalda, I32)}},
              {31106,
               T(31106),
               Centro,
               {B(kComandoNumeroPiezometri, I32, true),
                Combo(kComandoSceltaPiezometro, 100, 100, true)
                    .Caption(31106)
                    .In(Membro::ComboPiezometri),
                B(kComandoFaldeDaPiezometri, I32, true)}},
              {893,
               T(893),
               Centro,
               {B(kComandoNumeroPiezometriche, I32),
                Combo(kComandoSceltaPiezometrica, 150, 150, true)
                    .Caption(893)
                    .In(Membro::ComboPiezometrica),
                B(kComandoInserisciPiezometrica, I1632, true).Caption(1145, "Inserisci"),
                B(kComandoCancellaVerticiPiezometrica, I1632).Caption(1147, "Cancella"),
                B(kComandoTabellaPiezometrica, I32, true).Caption(626, "Tabella"),
                Combo(kComandoStratoPiezometrica, 200, 200, true)
                    .Caption(1035)
                    .In(Membro::ComboPiezometricaStrato)}},
          }};
}

// ---- tab 3: in-situ tests, loads, works
TabellaTab TabCarichiOpere() {
  // The three parts are joined with hyphens in this order, starting with the text of 1066. The tab
  // id is 527, the id of the second part, so a lookup by 1066 or 526 finds no tab although groups
  // with those ids exist.
  return {527,
          {T(1066, "Prove"), T(527), T(526)},
          nullptr,
          {
              {1066,
               T(1066, "Prove"),
               Libera,
               {B(kComandoInserisciProve, I1632, true).Caption(1145, "Inserisci"),
                B(kComandoOpzioniProve, I1632, true).Caption(312, "Opzioni")}},
              {567,
               T(567),
               Centro,
               {B(kComandoInserisciCaricoDistribuito, I1632).Caption(1145),
                B(kComandoModificaCaricoDistribuito, I1632).Caption(1146, "Modifica"),
                B(kComandoCancellaCaricoDistribuito, I1632).Caption(1147, "Cancella")}},
              {566,
               T(566),
               Centro,
               {B(kComandoInserisciCaricoConcentrato, I1632).Caption(1145),
                B(kComandoModificaCaricoConcentrato, I1632).Caption(1146),
                B(kComandoCancellaCaricoConcentrato, I1632).Caption(1147)}},
              {526,
               T(526),
               Centro,
               {B(kComandoScavo, I1632, true), B(kComandoGradonature, I1632, true),
                B(kComandoRinforzi, I32, true), B(kComandoOpere, I1632, true)}},
          }};
}

// ---- tab 4: slip-surface shape, centre grid, free-form surfaces
TabellaTab TabSuperfici() {
  // Here the tab id and its caption text differ: TabellaDelTab finds the tab under 531, while the
  // caption comes from 31044.
  return {531,
          {T(31044, "Superfici di scorrimento")},
          nullptr,
          {
              {31045,
               T(31045, "Forma superficie"),
               Libera,
               {B(kComandoSuperficiCircolari, I32), B(kComandoSuperficiQualsiasi, I32)}},
              {547,
               T(547),
               Libera,
               {B(kComandoInserisciMaglia, I1632).Caption(1145, "Inserisci"),
                B(kComandoSpostaMaglia, I1632).Caption(232, "Sposta"),
                B(kComandoCancellaMaglia, I1632).Caption(1147, "Cancella")}},
              {267,
               T(267),
               Centro,
               {B(kComandoNumeroSuperfici, I32, true),
                Combo(kComandoSceltaSuperficie, 150, 150, true)
                    .Caption(924)
                    .In(Membro::ComboSuperficie),
                B(kComandoInserisciVerticiSuperficie, I1632, true).Caption(1145),
                B(kComandoCancellaVerticiSuperficie, I1632).Caption(1147),
                B(kComandoTabellaSuperficie, I32, true).Caption(626, "Tabella"),
                B(kComandoColoreSuperficie, I1632, true), B(kComandoGeneraSuperfici, I1632, true)}},
          }};
}

// ---- tab 5: undo, clipboard, raster images
TabellaTab TabModifica() {
  // The tab and its group share the id 223; this does not clash, as TabellaDelTab compares tab ids
  // alone. The button that deletes images is also in the tools tab, there with the shorter caption
  // 1147.
  return {223,
          {T(223)},
          nullptr,
          {
              {223,
               T(223),
               Centro,
               {B(kComandoAnnulla, I1632), B(kComandoRipeti, I1632),
                B(kComandoAnnullamentoAttivo, I32), B(kComandoCopia, I1632, true),
                B(kComandoIncolla, I1632), B(kComandoEliminaImmagini, I1632, true)}},
          }};
}

// ---- tab 6: zoom, pan, grid, snap, strata fill
TabellaTab TabVisualizza() {
  // Several of these zoom commands are also in the quick access bar. Captions belong to the row,
  // but icon sizes are merged by id, so changing an icon value here can change what IconeComando
  // gives for the other place.
  return {229,
          {T(229)},
          nullptr,
          {
              {229,
               T(229),
               Centro,
               {B(kComandoRidisegna, I1632), B(kComandoZoomTutto, I1632, true),
                B(kComandoZoomFinestra, I1632), B(kComandoZoomDinamico, I1632),
                B(kComandoZoomAvanti, I1632), B(kComandoZoomIndietro, I1632),
                B(kComandoZoomPrecedente, I1632), B(kComandoSpostaVista, I1632, true),
                B(kComandoGriglia, I32, true), B(kComandoAggancioGriglia, I32),
                B(kComandoRetinaturaStrati, I32, true)}},
          }};
}

// ---- tab 7: drawing objects, distance, raster images, tower template
TabellaTab TabStrumenti() {
  // The id 237 also names a group of the water-table tab, which is allowed because tabs and groups
  // are separate levels. The image buttons take short captions, since the group caption 606
  // already gives the context.
  return {
      237,
      {T(237)},
      nullptr,
      {
          {237,
           T(237),
           Centro,
           {B(kComandoSelezione, I1632), B(kComandoRidisegna, I1632, true),
            B(kComandoDistanza, I1632, true).Suffisso("(CTRL+D)"), B(kComandoTesto, I1632, true),
            B(kComandoEliminaTesti, I32), B(kComandoPolilinea, I1632, true),
            B(kComandoRettangolo, I1632), B(kComandoCerchio, I1632), B(kComandoPoligono, I1632),
            B(kComandoPortaInPrimoPiano, I1632, true), B(kComandoPortaSulloSfondo, I1632),
            B(kComandoTraliccio, I1632, true)}},
          {606,
           T(606),
           Libera,
           {B(kComandoInserisciImmagini, I32).Caption(1145, "Inserisci"),
            B(kComandoCalibraImmagini, I1632).Caption(608, "Calibra"),
            B(kComandoEliminaImmagini, I1632).Caption(1147, "Cancella")}},
      }};
}

// ---- tab 8: analysis
TabellaTab TabCalcolo() {
  // Built ahead of the tab because part of its rows come from ElencoMetodi. The methods menu is
  // the last fixed row, so that the method rows appended below land in its sub-menu; another menu
  // row placed after it would take them over.
  TabellaGruppo opzioni{782,
                        T(782),
                        Libera,
                        {B(kComandoVerificaDati, I1632), B(kComandoOpzioniAnalisi, I32, true),
                         B(kComandoRicercaLibera, I32, true), B(kComandoRicercaVincolata, I32),
                         Menu(kComandoMetodiCalcolo, I32, true)}};
  // Only the first method starts a block; the others follow it without a separator.
  bool primo = true;
  for (const MetodoElenco& m : ElencoMetodi()) {
    // The year makes AggiungiRiga write the tooltip as the caption followed by the year in
    // brackets, for instance 1955 for Bishop.
    opzioni.righe.push_back(B(m.id, N, primo).Sotto().Anno(m.anno));
    primo = false;
  }
  // Lets CostruisciTab store the group pointer, which the main window needs to change the caption
  // when the method changes.
  opzioni.membro = Membro::GroupOpzioniAnalisi;
  // Adds the launcher button whose tooltip lists the methods with their years.
  opzioni.bottoneOpzioni = true;
  // The braces copy the group into the tab, so it must be complete by now; a later change to the
  // local variable would not reach the table.
  return {
      278,
      {T(278)},
      nullptr,
      {
          opzioni,
          {790, T(790), Centro, {B(kComandoAnalisiARitroso, I32, true)}},
          {719,
           T(719),
           Libera,
           {B(kComandoVerificheStabilitaGlobale, I1632, true), B(kComandoVerificheComposte, I1632),
            B(kComandoRisultatiVerificheComposte, I1632), B(kComandoCancellaVincoli, I1632)}},
          {278,
           T(278),
           Libera,
           {B(kComandoCalcola, I1632, true).Suffisso(" (F5)"),
            B(kComandoCancellaRisultati, I32, true), B(kComandoRisultati, I1632, true),
            B(kComandoFsNelPunto, I1632), B(kComandoGraficoConci, I1632, true),
            B(kComandoRicercaAutomatica, I32, true), B(kComandoRisultatiPali, I32, true)}},
          {31078,
           T(31078, " Sisma analisi avanzata"),
           Centro,
           {B(kComandoAccelerazioneCritica, I32, true), B(kComandoSpostamenti, I32, true),
            B(kComandoTrinceeDrenanti, I32, true)}},
      }};
}

// ---- tab 9: preferences and templates
TabellaTab TabPreferenze() {
  // The row list is empty on purpose: the gallery callback of the context fills the group. The
  // caption is fixed, so it needs no language text.
  TabellaGruppo modelli{130, Fisso("Template"), Libera, {}};
  modelli.membro = Membro::TemplateGroup;
  // Without this flag CostruisciTab would not call the callback and the group would stay empty.
  modelli.galleria = true;
  return {308,
          {T(308)},
          nullptr,
          {
              {308,
               T(308),
               Centro,
               {B(kComandoInternazionale, I32, true), B(kComandoOpzioni, I32, true)}},
              modelli,
          }};
}

// ---- tab 10: drawings and the calculation report
TabellaTab TabEsporta() {
  // The margin boxes use one number both as command id and as language id of the caption. The edit
  // width is 133, the list width 0 is not applied, and spin buttons are added.
  auto margine = [](int32_t id, const char* predefinito, bool inizia) {
    return Edit(id, inizia).Diretta().Caption(id, predefinito).Larghezze(133, 0).Spin();
  };
  // The fixed caption "Output" replaces the text of 301, so IdTestiRibbon does not collect that id
  // from the tab's parts. The printer setup and preview commands are in the system menu too, under
  // the same ids.
  return {
      301,
      {T(301)},
      "Output",
      {
          {31133,
           T(31133, "Disegni"),
           Libera,
           {B(kComandoImpostaStampante, I32), B(kComandoAnteprimaStampa, I1632),
            B(kComandoEsportaDxf, I1632, true), B(kComandoSalvaImmagine, I32)}},
          {31134,
           T(31134, "Relazione"),
           Centro,
           {Edit(kComandoIntestazioneRelazione).Larghezze(200, 0), Check(kComandoCenniTeorici),
            Check(kComandoStileCelleTabelle), margine(kComandoMargineSuperiore, "Superiore", true),
            margine(kComandoMargineInferiore, "Bottom", false),
            margine(kComandoMargineSinistro, "Sinistra", true),
            margine(kComandoMargineDestro, "Right", false), B(kComandoRelazioneRidotta, I32, true),
            B(kComandoCapitoliTeorici, I32, true), B(kComandoRelazioneCalcolo, I1632, true)}},
      }};
}

// ---- tab 11: update, converter, support, suggestions, help
TabellaTab TabHelp() {
  // The update button is stored as CercaAggiornamenti so that other code can reach it. The
  // converter's caption comes from 106050, with "Converter" as the default.
  return {319,
          {T(319)},
          nullptr,
          {
              {319,
               T(319),
               Centro,
               {B(kComandoAggiornamenti, I32, true).In(Membro::CercaAggiornamenti),
                B(kComandoConvertitoreUnita, I32, true).Caption(106050, "Converter"),
                B(kComandoAssistenza, I32, true), B(kComandoSuggerimenti, I1632, true),
                B(kComandoGuida, I1632, true)}},
          }};
}

// Collects the language ids that building these rows will ask for; the set removes duplicates. An
// insert button with caption 1145 gives its command id and 1145, because the helper reads the
// first before the caption is replaced. The direct strata combo gives 475 alone, and the font
// combo with its fixed caption gives none.
void Raccogli(const std::vector<RigaComando>& righe, std::set<int32_t>& ids) {
  for (const RigaComando& r : righe) {
    if (r.id > 0 && !r.diretta) ids.insert(r.id);
    if (r.caption.id > 0 && !r.caption.fissa) ids.insert(r.caption.id);
  }
}

}  // namespace

// The order here is the order of the menu and of the launcher's tooltip. The second field is the
// method number that NomeMetodo understands: Spencer is fifth in the list but has number 7. The
// year stands both as a number, for the row's tooltip, and inside the text, for the launcher's
// list, so a change has to be made in both.
const std::vector<MetodoElenco>& ElencoMetodi() {
  static const std::vector<MetodoElenco> elenco = {
      {kComandoMetodoFellenius, 1, 1936, "Fellenius (1936)"},
      {kComandoMetodoBishop, 2, 1955, "Bishop (1955)"},
      {kComandoMetodoJanbu, 3, 1967, "Janbu (1967)"},
      {kComandoMetodoMorgensternPrice, 8, 1965, "Morgenstern Price (1965)"},
      {kComandoMetodoSpencer, 7, 1967, "Spencer (1967)"},
      {kComandoMetodoBell, 4, 1968, "Bell (1968)"},
      {kComandoMetodoSarma, 6, 1973, "Sarma (1973)"},
      {kComandoMetodoDEM, 5, 1992, "DEM (1992)"},
      {kComandoMetodoZengLiang, 9, 1995, "Zeng Liang (1995)"},
  };
  return elenco;
}

// The import menu takes the five Sotto rows after it and the export menu the next two; the printer
// row is back on the first level. Moving a Sotto row past another menu row therefore changes its
// parent. The four recent rows get their captions from entries 1 to 4 of the context's list, in
// place of the text of their ids.
const std::vector<RigaComando>& TabellaMenuSistema() {
  static const std::vector<RigaComando> righe = {
      B(kComandoNuovo, I1632),
      B(kComandoApri, I1632).Suffisso(" (CTRL+F12)"),
      B(kComandoSalva, I1632),
      B(kComandoSalvaConNome, I1632).Suffisso(" (F12)"),
      B(kComandoApriEsempi, I1632, true),
      Menu(kComandoImporta, N, true),
      B(kComandoSezioneDaRilievo, N, true).Sotto(),
      B(kComandoImportaSezioneTesto, N, true).Sotto().Tooltip("VERTEXSEC,X,Y"),
      B(kComandoImportaDxf, N, true).Sotto(),
      B(kComandoImportaPenetrometrie, N, true).Sotto(),
      B(kComandoImportaFileScambio, N, true).Sotto(),
      Menu(kComandoEsporta, N, true),
      B(kComandoEsportaModelloElementiFiniti, I16, true).Sotto(),
      B(kComandoEsportaSezioneMuriPali, I32, true).Sotto(),
      B(kComandoImpostaStampante, I32, true),
      B(kComandoAnteprimaStampa, I1632),
      B(kComandoInviaProgetto, I32, true),
      B(kComandoRecente1, N, true).Recente(1),
      B(kComandoRecente2, N).Recente(2),
      B(kComandoRecente3, N).Recente(3),
      B(kComandoRecente4, N).Recente(4),
      B(kComandoEsci, I1632, true),
  };
  return righe;
}

const std::vector<RigaComando>& TabellaAccessoRapido() {
  static const std::vector<RigaComando> righe = [] {
    std::vector<RigaComando> r;
    // The braced list compiles only while the listed constants share one type.
    for (int32_t id :
         {kComandoNuovo, kComandoApri, kComandoSalva, kComandoAnnulla, kComandoRipeti,
          kComandoZoomTutto, kComandoZoomAvanti, kComandoZoomIndietro, kComandoZoomFinestra,
          kComandoZoomPrecedente, kComandoSpostaVista, kComandoDistanza, kComandoTerreni})
      r.push_back(B(id, I1632).Diretta().Caption(id));
    // Built in a lambda so that the static can be const and is filled once.
    return r;
  }();
  return righe;
}

// Both entries hang under the preferences menu. The second shows the text of 901, a hyphen and the
// current language code, so this caption depends on the context and has to be rebuilt when the
// language changes.
const std::vector<RigaComando>& TabellaMenuOpzioni() {
  static const std::vector<RigaComando> righe = {
      Menu(kComandoPreferenze, N, true).Diretta().Caption(308),
      B(kComandoOpzioni, I32).Sotto().Diretta().Caption(312),
      B(kComandoInternazionale, I32).Sotto().Diretta().Caption(901).ConCodiceLingua(),
  };
  return righe;
}

// Tab ids must stay unique, because TabellaDelTab returns the first match. The first call also
// builds ElencoMetodi through TabCalcolo, so ElencoMetodi must not call back here: entering a
// static again while it is being initialised is undefined.
const std::vector<TabellaTab>& TabelleTab() {
  static const std::vector<TabellaTab> tab = {
      TabDati(),       TabFalda(),      TabCarichiOpere(), TabSuperfici(),
      TabModifica(),   TabVisualizza(), TabStrumenti(),    TabCalcolo(),
      TabPreferenze(), TabEsporta(),    TabHelp(),
  };
  return tab;
}

// Gives each id once and in ascending order, as the set keeps them sorted. Icons and fixed texts
// play no part in it.
std::vector<int32_t> IdTestiRibbon() {
  std::set<int32_t> ids;
  Raccogli(TabellaMenuSistema(), ids);
  Raccogli(TabellaAccessoRapido(), ids);
  Raccogli(TabellaMenuOpzioni(), ids);
  // CostruisciTab has this id in its code and not in a table, so the two places must be changed
  // together.
  ids.insert(31043);  // the description of the method launcher
  for (const TabellaTab& t : TabelleTab()) {
    // A fixed caption hides the parts, so their ids are not needed for the tab itself. The 2162 of
    // the first tab still gets in through its group.
    for (const TestoRibbon& p : t.parti)
      if (p.id > 0 && !t.captionFissa) ids.insert(p.id);
    for (const TabellaGruppo& g : t.gruppi) {
      if (g.caption.id > 0 && !g.caption.fissa) ids.insert(g.caption.id);
      Raccogli(g.righe, ids);
    }
  }
  return {ids.begin(), ids.end()};
}

// Gives the icon sizes needed for a command over all the places where it appears. A row with I16
// counts as 1 and one with I32 as 2; a command that has both in different rows gets 1 | 2 = 3,
// which is I16e32. The order of the tables does not matter.
Icone IconeComando(int32_t id) {
  static const std::map<int32_t, Icone> mappa = [] {
    std::map<int32_t, int> bit;
    auto aggiungi = [&bit](const std::vector<RigaComando>& righe) {
      for (const RigaComando& r : righe) {
        const int b = r.icone == Icone::I16      ? 1
                      : r.icone == Icone::I32    ? 2
                      : r.icone == Icone::I16e32 ? 3
                                                 : 0;
        // A new key starts at 0, so a command without icons gets an entry too.
        bit[r.id] |= b;
      }
    };
    aggiungi(TabellaMenuSistema());
    aggiungi(TabellaAccessoRapido());
    aggiungi(TabellaMenuOpzioni());
    for (const TabellaTab& t : TabelleTab())
      for (const TabellaGruppo& g : t.gruppi) aggiungi(g.righe);
    std::map<int32_t, Icone> m;
    // The merged value is between 0 and 3, so these four cases cover it.
    for (auto [k, b] : bit)
      m[k] = b == 3 ? Icone::I16e32 : b == 2 ? Icone::I32 : b == 1 ? Icone::I16 : Icone::Nessuna;
    return m;
  }();
  const auto it = mappa.find(id);
  // An unknown id and a command without icons give the same answer; a caller cannot tell them
  // apart here.
  return it == mappa.end() ? Icone::Nessuna : it->second;
}

}  // namespace vardo
