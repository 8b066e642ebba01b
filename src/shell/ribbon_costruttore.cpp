/*
 * Turns the command tables into live ribbon tabs, groups and controls. CostruisciTab walks the
 * groups of one table and hands their rows to AggiungiRighe, which has AggiungiRiga make the
 * controls. AggiungiRiga applies the row's options in a fixed order, because later ones read or
 * replace what earlier ones set. Pointers that the main window needs are stored in the context's
 * MembriRibbon along the way.
 */
#include "shell/ribbon_costruttore.h"

#include <string_view>

#include "model/lingua.h"
#include "model/numeri.h"
#include "platform/ribbon.h"
#include "shell/mdiform1.h"

namespace vardo {
namespace {

std::string TestoId(int id) { return TestoLingua(id, ""); }

// The group values of Membro fall to the default: CostruisciTab stores those itself, as they are
// RibbonGroup pointers.
void Memorizza(MembriRibbon& m, Membro membro, RibbonControl* c) {
  switch (membro) {
    case Membro::ComboFont:
      m.ComboFont = c;
      break;
    case Membro::ComboFontSize:
      m.ComboFontSize = c;
      break;
    case Membro::ComboSelezionaStrato:
      m.ComboSelezionaStrato = c;
      break;
    case Membro::ComboSuperficie:
      m.ComboSuperficie = c;
      break;
    case Membro::ComboFalde:
      m.ComboFalde = c;
      break;
    case Membro::ComboPiezometri:
      m.ComboPiezometri = c;
      break;
    case Membro::ComboPiezometrica:
      m.ComboPiezometrica = c;
      break;
    case Membro::ComboPiezometricaStrato:
      m.ComboPiezometricaStrato = c;
      break;
    case Membro::CercaAggiornamenti:
      m.CercaAggiornamenti = c;
      break;
    default:
      break;
  }
}

RibbonControl* AggiungiRiga(RibbonControls& dove, const RigaComando& r, ContestoRibbon& ctx) {
  RibbonControl* c = nullptr;
  if (r.diretta) {
    std::string caption = TestoDi(r.caption);
    // A caption "Lingua" with the code "IT" would become "Lingua-IT".
    if (r.conCodiceLingua) caption += "-" + ctx.codiceLingua;
    c = dove.Add(r.tipo, r.id, caption);
    if (!c) return nullptr;
    if (r.iniziaGruppo) c->SetBeginGroup(true);
  } else {
    c = AggiungiComandoLingua(dove, r.tipo, r.id, r.iniziaGruppo, "", 0, TestoId);
    if (!c) return nullptr;
    // A row without a caption of its own keeps the one the helper gave it.
    if (r.caption.id > 0 || r.caption.fissa) c->SetCaption(TestoDi(r.caption));
  }
  // Must come before the fixed tooltip, which replaces the whole text, suffix included.
  if (r.suffissoTooltip) c->SetToolTip(c->ToolTip() + r.suffissoTooltip);
  if (r.tooltipFisso) c->SetToolTip(r.tooltipFisso);
  // Reads the caption back, so it has to follow the caption steps above.
  if (r.anno > 0) {
    std::string anno = std::to_string(r.anno);
    c->SetToolTip(c->Caption() + " " + RacchiudiInParentesi(anno, "("));
  }
  // The range check keeps the index inside the five entries; entry 0 is not used.
  if (r.recente >= 1 && r.recente <= 4)
    c->SetCaption(AbbreviaPercorso(ctx.recenti[static_cast<size_t>(r.recente)]));
  if (r.tipo == kComboComando) c->SetEditable(r.modificabile);
  if (r.larghezza > 0) c->SetWidth(r.larghezza);
  if (r.larghezzaLista > 0) c->SetListWidth(r.larghezzaLista);
  if (r.spin) c->SetSpinButtons(true);
  if (r.testoIniziale) c->SetText(r.testoIniziale);
  Memorizza(ctx.membri, r.membro, c);
  return c;
}

// Lines of the method launcher's tooltip.
std::string ElencoMetodiConAnni() {
  std::string s;
  for (const MetodoElenco& m : ElencoMetodi()) {
    if (!s.empty()) s += "\r\n";
    s += m.nomeRiga;
  }
  return s;
}

}  // namespace

// The fixed text wins over the id, and a null default is passed on as an empty string.
std::string TestoDi(const TestoRibbon& t) {
  if (t.fissa) return t.fissa;
  return TestoLingua(t.id, t.predefinito ? t.predefinito : "");
}

void AggiungiRighe(RibbonControls& dove, const std::vector<RigaComando>& righe,
                   ContestoRibbon& contesto) {
  // A plain level-1 button does not reset this, so level-2 rows after it still join the earlier
  // menu. Level-2 rows before the first menu are dropped.
  RibbonControl* menu = nullptr;
  for (const RigaComando& r : righe) {
    if (r.livello > 1) {
      if (menu) AggiungiRiga(menu->CommandBar(), r, contesto);
      continue;
    }
    RibbonControl* c = AggiungiRiga(dove, r, contesto);
    if (c && r.tipo == kMenuComando) menu = c;
  }
}

RibbonTab* CostruisciTab(Ribbon& ribbon, const TabellaTab& tabella, int16_t posizione,
                         ContestoRibbon& contesto) {
  std::string caption;
  // Three parts A, B and C give "A-B-C".
  for (size_t i = 0; i < tabella.parti.size(); ++i) {
    if (i > 0) caption += "-";
    caption += TestoDi(tabella.parti[i]);
  }
  RibbonTab* tab = ribbon.InsertTab(posizione, caption);
  tab->SetId(static_cast<int16_t>(tabella.id));
  for (const TabellaGruppo& g : tabella.gruppi) {
    RibbonGroup* gruppo = tab->AddGroup(TestoDi(g.caption), g.id);
    if (g.disposizione == Disposizione::Raggruppata) gruppo->SetControlsGrouping(true);
    if (g.disposizione == Disposizione::Centrata) gruppo->SetControlsCentering(true);
    if (g.membro == Membro::GroupOpzioniAnalisi) contesto.membri.GroupOpzioniAnalisi = gruppo;
    if (g.membro == Membro::TemplateGroup) contesto.membri.TemplateGroup = gruppo;
    AggiungiRighe(gruppo->Controls(), g.righe, contesto);
    if (g.bottoneOpzioni) {
      gruppo->ShowOptionButton(true);
      gruppo->OptionButton().SetToolTip(ElencoMetodiConAnni());
      gruppo->OptionButton().SetDescription(TestoLingua(31043, "Metodi di calcolo"));
    }
    // Runs after the rows, so the gallery follows them; without a callback the group gets none.
    if (g.galleria && contesto.galleria) contesto.galleria(*gruppo);
  }
  // Replaces the joined parts, as "Home" does on the first tab.
  if (tabella.captionFissa) tab->SetCaption(tabella.captionFissa);
  return tab;
}

// Points into the static vector of TabelleTab, so the result stays valid and must not be deleted.
const TabellaTab* TabellaDelTab(int32_t idTab) {
  for (const TabellaTab& t : TabelleTab())
    if (t.id == idTab) return &t;
  return nullptr;
}

// The numbers are those of ElencoMetodi, not menu positions: 8 is the fourth entry there.
std::string NomeMetodo(int16_t metodo) {
  switch (metodo) {
    case 1:
      return "Fellenius";
    case 2:
      return "Bishop";
    case 3:
      return "Janbu";
    case 4:
      return "Bell";
    case 5:
      return "DEM";
    case 6:
      return "Sarma";
    case 7:
      return "Spencer";
    case 8:
      return "Morgenstern Price";
    case 9:
      return "ZengLiang";
    default:
      return "";
  }
}

}  // namespace vardo
