// The design window's ribbon: the application menu with the recent typology files, the data,
// display, calculation and help tabs, the options menu on the tab row and the quick-access bar.
// What stands where is written once, in the tables below; the main window's builder turns them
// into controls.
#include <QMainWindow>

#include "model/lingua.h"
#include "model/numeri.h"
#include "platform/ribbon.h"
#include "platform/utilita_qt.h"
#include "reinforced/comandi_tr.h"
#include "reinforced/frm_tipologie_terrarinforzata.h"
#include "shell/icone_comandi.h"
#include "shell/mdiform1.h"
#include "shell/ribbon_costruttore.h"
#include "shell/stili_interfaccia.h"

namespace vardo {

namespace {

// Builds a row by setting only the id, the kind and the group flag; every other field keeps the
// default of RigaComando. It is constexpr and returns by value, so calls such as Larghezze,
// Modificabile or Recente can be chained onto the result.
constexpr RigaComando Controllo(int tipo, int32_t id, bool inizia) {
  RigaComando r;
  r.id = id;
  r.tipo = tipo;
  r.iniziaGruppo = inizia;
  return r;
}
// B makes a button inside the current group and S one that opens a new group, so in a table
// {S(442), B(2078), S(527)} 2078 stays with 442 and 527 starts afresh.
constexpr RigaComando B(int32_t id, bool inizia = false) { return Controllo(kBottone, id, inizia); }
constexpr RigaComando S(int32_t id) { return B(id, true); }
// Pairs a text id with a fallback text; the third field stays null here. The row for group 102 is
// written out by hand instead, because it has id 0 and puts its text in that third field.
constexpr TestoRibbon T(int32_t id, const char* predefinito = "") {
  return {id, predefinito, nullptr};
}

constexpr int kLarghezzaAltezzaTesti = 70;

TabellaTab TabDati() {
  return {1,
          {T(2162)},
          nullptr,
          {
              {210, T(210), Disposizione::Nessuna, {B(211), B(212), B(213)}},
              {2063, T(2063, "Archivio rinforzi"), Disposizione::Nessuna, {S(2063)}},
              {442, T(442), Disposizione::Nessuna, {S(442), B(2078), S(527), S(2084)}},
              {102, {0, "", "Rinforzi"}, Disposizione::Nessuna, {S(2069), S(30982)}},
              {147402, T(474, "Stratigrafia"), Disposizione::Nessuna, {S(2080), S(955)}},
              {2061, T(2061, "Tipologie"), Disposizione::Nessuna, {S(2036)}},
          }};
}

// Command 378 (the previous zoom) is left out: the window keeps no previous zoom.
TabellaTab TabVisualizza() {
  // The combo's id 1104 is also the key CreateRibbonVisualizza searches for after the tab is
  // built. Change both together, or the list of text heights stays empty.
  return {2,
          {T(229)},
          nullptr,
          {
              {229,
               T(229, "Visualizza"),
               Disposizione::Nessuna,
               {B(998), S(379), B(730), B(731), B(377), B(376), S(232), S(230), S(607),
                Controllo(kComboComando, 1104, true)
                    .Larghezze(kLarghezzaAltezzaTesti, kLarghezzaAltezzaTesti)
                    .Modificabile()}},
          }};
}

TabellaTab TabCalcolo() {
  // Group id 229 also appears in the display tab, so a group id is not unique across the ribbon.
  return {278,
          {T(278)},
          nullptr,
          {
              {278, T(278), Disposizione::Nessuna, {S(604), S(2137), S(30981)}},
              {229, T(229), Disposizione::Nessuna, {S(30808), S(30809), B(30980), S(30810)}},
              {302,
               T(302),
               Disposizione::Nessuna,
               {Controllo(kCheckComando, 641, false), S(302), S(304), S(305)}},
          }};
}

TabellaTab TabHelp() {
  return {319,
          {T(319)},
          nullptr,
          {
              {320,
               T(320),
               Disposizione::Nessuna,
               {S(308), S(2145), S(2146), S(30974), S(2148), S(320)}},
          }};
}

// The application menu; a recent entry is made only when its file exists.
std::vector<RigaComando> RigheMenuApplicazione(const std::array<std::string, 6>& recenti) {
  std::vector<RigaComando> righe = {B(211), S(212), S(213), B(214), S(216), B(217)};
  // Entries 1 to 4 of the array are offered; 0 and 5 are not. The command id is 22099 + k, so the
  // second file gets 22101, and ids 22100 to 22103 must stay reserved for these rows. A missing
  // file leaves a gap in the ids and does not renumber the others.
  for (int k = 1; k <= 4; ++k)
    if (EsisteFile(recenti[static_cast<std::size_t>(k)]) != kFalso)
      righe.push_back(Controllo(kBottone, 22099 + k, k == 1).Recente(k));
  righe.push_back(S(222));
  return righe;
}

// Quick-access buttons appear in this order.
constexpr int32_t kAccessoRapido[] = {213, 379, 730, 731, 376, 232, 607};

}  // namespace

// Fills the ribbon in one pass: icons, placement in the window, application menu, tabs, options
// menu, quick-access bar. CommandBars must already exist, since it is dereferenced at once.
void FRM_TIPOLOGIE_TERRARINFORZATA::CreateRibbon() {
  Ribbon& r = *CommandBars;
  r.setObjectName("The Ribbon");
  // Every command with a named icon has it at both sizes.
  r.SetIconProvider([](int id, int dimensione) {
    // A command without an icon yields an empty pixmap, not a scaled blank one.
    const QIcon icona = IconaDelComando(id);
    return icona.isNull() ? QPixmap() : icona.pixmap(dimensione, dimensione);
  });
  // The main window takes ownership of the ribbon here and shows it in place of a menu bar.
  setMenuWidget(&r);
  r.show();

  MembriRibbon nessuno;
  const std::array<std::string, 6>& recenti = variabiliFinestraTR().FileRecentiTR;
  // Five of the six recent names are passed on, which covers the indices 1 to 4 used by the menu
  // rows.
  ContestoRibbon ctx{
      nessuno, CodiceLingua(), {recenti[0], recenti[1], recenti[2], recenti[3], recenti[4]}, {}};
  r.SystemButton().SetCaption(p_.ModoProgetto == kModoKVor ? "K-VOR" : "D.T.V.");
  r.SystemButton().CommandBar().SetButtonStyle(kRibbonStyleCaptionAndDescription);
  AggiungiRighe(r.SystemButton().CommandBar(), RigheMenuApplicazione(recenti), ctx);

  // The second argument is the tab's position; 4 is skipped, so the help tab asks for 5. Selecting
  // a tab has to wait until these calls have created them.
  CreateRibbonDati(r, 1);
  CreateRibbonVisualizza(r, 2);
  CreateRibbonCalcolo(r, 3);
  CreateRibbonHelp(r, 5);
  if (r.TabCount() > 0) r.Tab(0)->SetSelected(true);

  if (RibbonControl* opzioni = r.AddTabRowControl(kRibbonPopup, 308, TestoLingua(308, ""))) {
    opzioni->SetBeginGroup(true);
    opzioni->CommandBar().Add(kRibbonButton, 901, TestoLingua(901, ""));
  }
  for (int32_t id : kAccessoRapido) r.QuickAccess().Add(kRibbonButton, id, TestoLingua(id, ""));
}

namespace {
// Shared by the four tab builders. It passes no recent files, because those rows belong to the
// application menu alone.
RibbonTab* Costruisci(Ribbon& r, const TabellaTab& tabella, int posizione) {
  MembriRibbon nessuno;
  ContestoRibbon ctx{nessuno, CodiceLingua(), {}, {}};
  return CostruisciTab(r, tabella, static_cast<int16_t>(posizione), ctx);
}
}  // namespace

RibbonTab* FRM_TIPOLOGIE_TERRARINFORZATA::CreateRibbonDati(Ribbon& r, int posizione) {
  return Costruisci(r, TabDati(), posizione);
}

RibbonTab* FRM_TIPOLOGIE_TERRARINFORZATA::CreateRibbonVisualizza(Ribbon& r, int posizione) {
  RibbonTab* tab = Costruisci(r, TabVisualizza(), posizione);
  // The combo is looked up after the tab is built, since it does not exist before. The heights are
  // written with the user's decimal separator, and a failed lookup leaves the pointer null and
  // skips the filling.
  ComboAltezzaTesti = r.FindControl(kRibbonComboBox, 1104);
  if (ComboAltezzaTesti)
    for (const std::string& h : AltezzeTestiTR(SeparatoreDecimaleUtente()))
      ComboAltezzaTesti->AddItem(h);
  return tab;
}

RibbonTab* FRM_TIPOLOGIE_TERRARINFORZATA::CreateRibbonCalcolo(Ribbon& r, int posizione) {
  return Costruisci(r, TabCalcolo(), posizione);
}

RibbonTab* FRM_TIPOLOGIE_TERRARINFORZATA::CreateRibbonHelp(Ribbon& r, int posizione) {
  return Costruisci(r, TabHelp(), posizione);
}

void FRM_TIPOLOGIE_TERRARINFORZATA::CaricaStileRibbon() {
  CaricaStileInterfaccia(*CommandBars, FileStileInterfaccia());
}

}  // namespace vardo
