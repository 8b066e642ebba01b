// The command states: the one table of what each ribbon control shows (enabled, checked,
// visible, caption, text) from the project, the program mode and the tool, and the update that
// applies it. It only reads; a command that is not yet available is shown disabled whatever
// the project holds, and nothing is enabled while an analysis runs.

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include <QString>

#include "editor/frm_disegno.h"
#include "editor/regole_comandi.h"
#include "model/annulla.h"
#include "model/linee_sezione.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/preferenze.h"
#include "model/progetto.h"
#include "platform/ribbon.h"
#include "shell/guardia_analisi.h"
#include "shell/stato_shell.h"
#include "shell/tabella_comandi.h"

namespace vardo {

namespace {

// Highest index of a list whose element 0 is not counted: four elements give 3. An empty list
// gives 0, the same as a list holding element 0 alone. Without the empty test it would give -1,
// which would pass the "!= 0" tests on a count and, in a sum of two lists, cancel an item of the
// other.
template <class T>
long N(const std::vector<T>& v) {
  return v.empty() ? 0 : static_cast<long>(v.size()) - 1;
}

// Seven significant digits hide the noise of widening a float to double: 2.1f, which is about
// 2.0999999 as a double, still reads "2.1". The 'g' format also drops trailing zeros, and
// QString::number writes a decimal point whatever the user's locale.
std::string TestoMargine(float v) { return QString::number(v, 'g', 7).toStdString(); }

// The rows, in id order of their first id. Tool modes are the editor's values.
std::vector<RegolaComando> CostruisciRegole() {
  using S = const StatoComandi&;
  // Shared by the rows of the centre grid commands and of kComandoOpere. It sets the visibility on
  // both outcomes, so a control hidden in kModoSezioni comes back at the first update after the
  // mode changes.
  auto visibileFuoriSezioni = [](S s, RibbonControl& c) { c.SetVisible(s.MP != kModoSezioni); };
  // One function serves the four recent-file entries and tells them apart by the control's own id,
  // so it needs nothing from the project state.
  auto recente = [](S, RibbonControl& c) {
    const int id = c.Id();
    // The four ids must be consecutive, because the offset from the first picks the list entry.
    // The first id reads element 1 and the fourth reads element 4, so FileRecenti must have at
    // least five elements; element 0 is not read here.
    const std::string& voce =
        statoShell().FileRecenti[static_cast<std::size_t>(id - kComandoRecente1 + 1)];
    // The empty test comes first, so an unused entry never reaches EsisteFile.
    const bool esiste = !voce.empty() && EsisteFile(voce) != kFalso;
    c.SetEnabled(esiste);
    // The first entry is only disabled when its file is missing, never hidden by this rule, while
    // the other three disappear.
    if (id != kComandoRecente1) c.SetVisible(esiste);
    c.SetCaption(AbbreviaPercorso(voce));
  };
  // Each row holds its ids, then the tests for enabled and checked, then a free function for
  // whatever else the control shows. A null or omitted function means that the rule leaves that
  // property alone, not that it turns it off. The lambdas take the state as an argument and read
  // preferences and shell data when they run, which is what lets a table built once follow later
  // changes.
  return {
      {{kComandoStratoPiezometrica},
       nullptr,
       nullptr,
       [](S s, RibbonControl& c) {
         // With no piezometric line the state is left as it is.
         if (s.piezometriche >= 1)
           c.SetEnabled(N(s.progetto->ModelloSezione.LineePiezometriche[1].Vertici) >= 1);
       }},
      {{kComandoSceltaPiezometro}, [](S s) { return s.piezometri >= 1; }},
      {{kComandoSceltaPiezometrica, kComandoTabellaPiezometrica},
       [](S s) { return s.piezometriche > 0 && s.P; }},
      {{kComandoSceltaStrato, kComandoTabellaStrato}, [](S s) { return s.P && s.S; }},
      {{kComandoSceltaSuperficie, kComandoTabellaSuperficie, kComandoNumeroSuperfici,
        kComandoColoreSuperficie, kComandoGeneraSuperfici},
       [](S s) { return s.P && s.TS == kSuperficiQualsiasi; }},
      {{kComandoAnteprimaStampa, kComandoEsportaDxf, kComandoSalvaImmagine, kComandoTerreni,
        kComandoVerificaDati, kComandoCalcola, kComandoGradonature, kComandoScavo,
        kComandoOpzioniAnalisi, 893, kComandoNumeroPiezometriche, kComandoSpecchiaSezione,
        kComandoTraslaSezione, kComandoOpzioniProve, kComandoEsportaSezioneMuriPali,
        kComandoEsportaModelloElementiFiniti, kComandoFaldaDalProfilo, kComandoNumeroPiezometri},
       [](S s) { return s.P; }},
      // The displacements of the critical surface: there is none before an analysis.
      {{kComandoSpostamenti}, [](S s) { return s.P && s.analisi; }},
      {{kComandoSpostaVista}, nullptr, [](S s) { return s.modo == kModoPan; }},
      {{kComandoGriglia},
       nullptr,
       [](S s) { return s.progetto->AiutiDisegno.GrigliaVisibile != 0.0f; }},
      {{kComandoRetinaturaStrati},
       nullptr,
       [](S s) { return s.progetto->AiutiDisegno.RetinaturaStrati == 1; }},
      {{kComandoSpostaLegendaStrati}, nullptr, [](S s) { return s.modo == kModoLegendaStrati; }},
      {{kComandoTraslaFalda, kComandoTabellaFalda, kComandoTrinceeDrenanti},
       [](S s) { return s.falde > 0 && s.P; }},
      {{kComandoTesto}, nullptr, [](S s) { return s.modo == kModoTesto; }},
      {{kComandoIntestazioneRelazione},
       nullptr,
       nullptr,
       [](S, RibbonControl& c) { c.SetText(preferenze().Relazione.IntestazioneRelazione); }},
      {{kComandoInserisciMaglia},
       [](S s) { return s.P && s.TS == kSuperficiCircolari; },
       [](S s) { return s.modo == kModoMagliaInserisci; },
       visibileFuoriSezioni},
      {{kComandoSpostaMaglia},
       [](S s) { return s.P && s.TS == kSuperficiCircolari && s.grigliaCentri; },
       [](S s) { return s.modo == kModoMagliaSposta; },
       visibileFuoriSezioni},
      {{kComandoCancellaMaglia},
       [](S s) { return s.P && s.TS == kSuperficiCircolari && s.grigliaCentri; },
       [](S) { return false; },
       visibileFuoriSezioni},
      {{kComandoMetodoFellenius},
       [](S s) { return s.TS == kSuperficiCircolari; },
       [](S s) { return s.metodo == kMetodoFellenius; }},
      {{kComandoMetodoBishop},
       [](S s) { return s.TS == kSuperficiCircolari; },
       [](S s) { return s.metodo == kMetodoBishop; }},
      {{kComandoMetodoJanbu},
       [](S s) { return s.TS == kSuperficiCircolari || s.TS == kSuperficiQualsiasi; },
       [](S s) { return s.metodo == kMetodoJanbu; }},
      {{kComandoMetodoBell},
       [](S s) {
         // Bell needs TipoTerreno equal to 0, one of the two surface types and the professional
         // mode. P is not required, so the method can be chosen before a section is drawn. The
         // check mark is tested apart from this, so a method already selected stays marked even
         // when its button is disabled.
         return !s.TT && (s.TS == kSuperficiCircolari || s.TS == kSuperficiQualsiasi) &&
                s.MP == kModoProfessionale;
       },
       [](S s) { return s.metodo == kMetodoBell; }},
      {{kComandoMetodoSarma},
       [](S s) {
         // The same conditions as for Bell; the DEM row that follows is narrower and leaves out
         // circular surfaces.
         return !s.TT && (s.TS == kSuperficiCircolari || s.TS == kSuperficiQualsiasi) &&
                s.MP == kModoProfessionale;
       },
       [](S s) { return s.metodo == kMetodoSarma; }},
      {{kComandoMetodoDEM},
       [](S s) { return s.TS == kSuperficiQualsiasi && !s.TT && s.MP == kModoProfessionale; },
       [](S s) { return s.metodo == kMetodoDEM; }},
      {{kComandoRicercaLibera},
       [](S s) { return s.TS == kSuperficiCircolari; },
       [](S s) { return s.progetto->ModelloSezione.TipoRicerca == kRicercaMaglia; }},
      {{kComandoRisultati},
       [](S s) { return s.P && s.superfici > 0 && s.TS == kSuperficiCircolari; }},
      {{kComandoFsNelPunto},
       [](S s) { return s.P && s.superfici > 0 && s.TS == kSuperficiCircolari; },
       [](S s) { return s.modo == kModoFattoreSicurezza; }},
      {{kComandoZoomFinestra},
       [](S s) { return s.V; },
       [](S s) { return s.modo == kModoZoomFinestra; }},
      {{kComandoZoomDinamico, kComandoZoomPrecedente, kComandoZoomTutto, kComandoZoomAvanti,
        kComandoZoomIndietro},
       [](S s) { return s.V; }},
      {{kComandoInserisciCaricoDistribuito},
       [](S s) { return s.P; },
       [](S s) { return s.modo == kModoDistribuitoInserisci; }},
      {{kComandoModificaCaricoDistribuito},
       [](S s) { return s.distribuiti > 0 && s.P; },
       [](S s) { return s.modo == kModoDistribuitoModifica; }},
      {{kComandoCancellaCaricoDistribuito},
       [](S s) { return s.distribuiti > 0 && s.P; },
       [](S s) { return s.modo == kModoDistribuitoCancella; }},
      {{kComandoInserisciCaricoConcentrato},
       [](S s) { return s.P; },
       [](S s) { return s.modo == kModoConcentratoInserisci; }},
      {{kComandoModificaCaricoConcentrato},
       [](S s) { return s.concentrati > 0 && s.P; },
       [](S s) { return s.modo == kModoConcentratoModifica; }},
      {{kComandoCancellaCaricoConcentrato},
       [](S s) { return s.concentrati > 0 && s.P; },
       [](S s) { return s.modo == kModoConcentratoCancella; }},
      {{kComandoInserisciVerticiProfilo},
       nullptr,
       [](S s) { return s.modo == kModoProfiloInserisci; }},
      {{kComandoInserisciVerticiFalda},
       [](S s) { return s.falde > 0 && s.P; },
       [](S s) { return s.modo == kModoFaldaInserisci; }},
      {{kComandoInserisciVerticiStrato},
       [](S s) { return s.P && s.S; },
       [](S s) { return s.modo == kModoStratoInserisci; }},
      {{kComandoCancellaVerticiProfilo},
       [](S s) { return s.P; },
       [](S s) { return s.modo == kModoProfiloCancella; }},
      {{kComandoCancellaVerticiFalda},
       [](S s) { return s.falde > 0 && s.P; },
       [](S s) { return s.modo == kModoFaldaCancella; }},
      {{kComandoCancellaVerticiStrato},
       [](S s) { return s.P && s.S; },
       [](S s) { return s.modo == kModoStratoCancella; }},
      {{kComandoAggancioGriglia},
       nullptr,
       [](S s) { return s.progetto->AiutiDisegno.SnapGriglia != kFalso; }},
      {{kComandoOpere}, nullptr, nullptr, visibileFuoriSezioni},
      {{kComandoDistanza}, [](S s) { return s.V; }, [](S s) { return s.modo == kModoDistanza; }},
      {{kComandoMargineSuperiore},
       nullptr,
       nullptr,
       [](S, RibbonControl& c) {
         // The margin comes from the preferences at each update and not from the state passed in,
         // so a changed preference shows at the next update. The other three margin rows work the
         // same way.
         c.SetText(TestoMargine(preferenze().Relazione.MargineSuperioreRelazione));
       }},
      {{kComandoMargineInferiore},
       nullptr,
       nullptr,
       [](S, RibbonControl& c) {
         c.SetText(TestoMargine(preferenze().Relazione.MargineInferioreRelazione));
       }},
      {{kComandoMargineSinistro},
       nullptr,
       nullptr,
       [](S, RibbonControl& c) {
         c.SetText(TestoMargine(preferenze().Relazione.MargineSinistroRelazione));
       }},
      {{kComandoMargineDestro},
       nullptr,
       nullptr,
       [](S, RibbonControl& c) {
         c.SetText(TestoMargine(preferenze().Relazione.MargineDestroRelazione));
       }},
      {{kComandoStileCelleTabelle},
       nullptr,
       [](S) { return preferenze().Relazione.StileCelleTabelle == 1; }},
      {{kComandoCenniTeorici},
       nullptr,
       [](S) { return preferenze().Relazione.CenniTeoriciRelazione == 1; }},
      {{kComandoAnnulla, kComandoRipeti}, [](S s) { return s.annulla; }},
      {{kComandoAnalisiARitroso},
       [](S s) { return s.TS == kSuperficiQualsiasi && s.MP == kModoProfessionale; }},
      {{kComandoCalibraImmagini},
       [](S s) { return s.raster >= 1; },
       [](S s) { return s.modo == kModoRaster; }},
      {{kComandoRisultatiPali},
       [](S s) { return s.P && s.pali > 0 && s.MP == kModoProfessionale; }},
      {{kComandoQuoteProfilo}, [](S s) { return s.P; }, [](S s) { return s.modo == kModoQuote; }},
      {{kComandoInserisciPiezometrica},
       [](S s) { return s.P && s.MP == kModoProfessionale; },
       [](S s) { return s.modo == kModoPiezometricaInserisci; }},
      {{kComandoCancellaVerticiPiezometrica},
       [](S s) { return s.P && s.MP == kModoProfessionale && s.piezometriche != 0; },
       [](S s) { return s.modo == kModoPiezometricaCancella; }},
      {{kComandoPolilinea}, nullptr, [](S s) { return s.modo == kModoPolilinea; }},
      {{kComandoRettangolo}, nullptr, [](S s) { return s.modo == kModoRettangolo; }},
      {{kComandoPoligono}, nullptr, [](S s) { return s.modo == kModoPoligono; }},
      {{kComandoCerchio}, nullptr, [](S s) { return s.modo == kModoCerchio; }},
      {{kComandoSelezione}, nullptr, [](S s) { return s.modo == kModoNessuno; }},
      {{kComandoMetodoSpencer},
       [](S s) {
         // Spencer and Morgenstern-Price repeat the conditions of Bell and Sarma, each in its own
         // copy, so a change meant for all four has to be made in every row.
         return !s.TT && (s.TS == kSuperficiCircolari || s.TS == kSuperficiQualsiasi) &&
                s.MP == kModoProfessionale;
       },
       [](S s) { return s.metodo == kMetodoSpencer; }},
      {{kComandoMetodoMorgensternPrice},
       [](S s) {
         return !s.TT && (s.TS == kSuperficiCircolari || s.TS == kSuperficiQualsiasi) &&
                s.MP == kModoProfessionale;
       },
       [](S s) { return s.metodo == kMetodoMorgensternPrice; }},
      {{kComandoGraficoConci, kComandoCancellaRisultati},
       [](S s) { return s.superfici > 0 && s.P; }},
      {{kComandoInserisciProve}, [](S s) { return s.P; }, [](S s) { return s.modo == kModoProve; }},
      {{kComandoRicercaVincolata},
       [](S s) { return s.TS == kSuperficiCircolari; },
       [](S s) {
         // The constrained search covers several values, so this test relies on the numeric order
         // of the search constants: above kRicercaMaglia, up to and including kRicercaSeriePunti.
         // kRicercaMaglia itself marks kComandoRicercaLibera, so the two controls are never
         // checked together, and a value outside the range checks neither.
         const int r = s.progetto->ModelloSezione.TipoRicerca;
         return r > kRicercaMaglia && r <= kRicercaSeriePunti;
       }},
      {{kComandoRelazioneRidotta},
       [](S s) { return s.TS == kSuperficiCircolari; },
       [](S) { return preferenze().Generali.RelazioneRidotta == 1; }},
      {{kComandoInserisciVerticiSuperficie},
       [](S s) { return s.P && s.superficiQ > 0 && s.TS == kSuperficiQualsiasi; },
       [](S s) { return s.modo == kModoSuperficieInserisci; }},
      {{kComandoCancellaVerticiSuperficie},
       [](S s) { return s.P && s.superficiQ > 0 && s.TS == kSuperficiQualsiasi; },
       [](S s) { return s.modo == kModoSuperficieCancella; }},
      {{kComandoTraliccio}, [](S s) { return s.P; }, [](S s) { return s.modo == kModoTower; }},
      {{kComandoVerificheStabilitaGlobale, kComandoVerificheComposte,
        kComandoRisultatiVerificheComposte, kComandoCancellaVincoli},
       [](S s) { return s.rinforzi > 0 && s.P; }},
      {{kComandoRecente1, kComandoRecente2, kComandoRecente3, kComandoRecente4},
       nullptr,
       nullptr,
       recente},
      {{kComandoAnnullamentoAttivo}, nullptr, [](S s) { return s.progetto->UndoAttivo != kFalso; }},
      {{kComandoRicercaAutomatica},
       [](S s) {
         return s.TS == kSuperficiQualsiasi && N(s.progetto->ModelloSezione.ProfiloTerreno) >= 1;
       }},
      {{kComandoMetodoZengLiang}, [](S s) { return !s.TT && s.MP == kModoProfessionale; }},
      // Kc comes, once an analysis has left results, from every method on a circle but the DEM,
      // and on a free-form surface from the methods that analyse one under a trial coefficient.
      {{kComandoAccelerazioneCritica},
       [](S s) {
         // For circles the methods are accepted as a numeric range with the DEM taken out, so a
         // new method constant placed between Fellenius and Zeng-Liang would be accepted without
         // touching this line.
         const bool cerchio = s.TS == kSuperficiCircolari && s.metodo >= kMetodoFellenius &&
                              s.metodo <= kMetodoZengLiang && s.metodo != kMetodoDEM;
         // Free-form surfaces use an explicit list instead. With Bishop selected, for example, a
         // circular surface passes the test above, but switching to free-form surfaces makes both
         // flags false and disables the command.
         const bool qualsiasi =
             s.TS == kSuperficiQualsiasi &&
             (s.metodo == kMetodoJanbu || s.metodo == kMetodoBell || s.metodo == kMetodoSarma ||
              s.metodo == kMetodoSpencer || s.metodo == kMetodoMorgensternPrice);
         return s.P && s.MP == kModoProfessionale && s.analisi && (cerchio || qualsiasi);
       }},
      {{kComandoSuperficiCircolari}, nullptr, [](S s) { return s.TS == kSuperficiCircolari; }},
      {{kComandoSuperficiQualsiasi}, nullptr, [](S s) { return s.TS == kSuperficiQualsiasi; }},
      {{kComandoFaldaAttiva}, [](S s) { return s.falde >= 1; }},
      {{kComandoFaldeDaPiezometri}, [](S s) { return s.piezometri > 0 && s.P; }},
  };
}

}  // namespace

// Takes a snapshot of what the rules ask about, so that the row tests stay short. It is built for
// one update and holds a pointer to the project, so it must not outlive p or be kept across edits:
// the counts would go stale while the pointer showed the new data.
StatoComandi StatoPerComandi(const Progetto& p, int32_t modoComando) {
  const RecordModelloSezione& m = p.ModelloSezione;
  const auto& linee = m.LineeSezione;
  StatoComandi s;
  s.progetto = &p;
  s.P = !linee.empty() && N(linee[0].Vertici) >= 1;
  s.S = !linee.empty() && N(linee) != 0;
  s.modo = modoComando;
  // V turns off zooming and the distance tool during the three vertex insertion modes for profile,
  // water table and layer. Other insertion modes, such as those for loads, leave them enabled.
  s.V = modoComando != kModoProfiloInserisci && modoComando != kModoFaldaInserisci &&
        modoComando != kModoStratoInserisci;
  s.TS = m.TipoSuperficie;
  s.TT = m.TipoTerreno != 0;
  s.MP = p.ModoProgetto;
  s.metodo = m.MetodoCalcolo;
  s.falde = N(p.Falde);
  s.piezometri = N(p.Piezometri);
  s.piezometriche = N(m.LineePiezometriche);
  s.superfici = N(p.StatoSuperfici.ElencoSuperfici);
  s.superficiQ = N(m.SuperficiQualsiasi);
  s.distribuiti = N(p.CarichiDistribuiti);
  s.concentrati = N(p.CarichiConcentrati);
  s.pali = N(p.Opere.PaliSezione);
  s.raster = N(p.ImmaginiRaster);
  // The two reinforcement lists are added because their commands need an item in either one, not
  // in both.
  s.rinforzi = N(p.OpereTerraRinforzata) + N(p.ElementiRinforzo);
  // The centre grid counts as present only when its X extent is positive; equal limits, such as 0
  // and 0, mean there is none. The Y extent is not consulted.
  s.grigliaCentri = m.DatiMaglia.MagliaXMax - m.DatiMaglia.MagliaXMin > 0;
  // Undo and redo share this one flag. Both need at least one stored state, and switching
  // UndoAttivo off disables them whatever the list holds.
  s.annulla = statiAnnulla().ListCount() >= 1 && p.UndoAttivo != kFalso;
  s.analisi = m.AnalisiEseguita == 1;
  return s;
}

// The table is built on the first call and then lives, unchanged, until the program ends.
// RegolaDelComando depends on this, because it keeps pointers to the rows.
const std::vector<RegolaComando>& RegoleComandi() {
  static const std::vector<RegolaComando> regole = CostruisciRegole();
  return regole;
}

const RegolaComando* RegolaDelComando(int32_t id) {
  static const std::unordered_map<int32_t, const RegolaComando*> indice = [] {
    std::unordered_map<int32_t, const RegolaComando*> m;
    // A row with several ids gets one entry for each, all pointing to the same rule. emplace does
    // not overwrite, so if an id appeared in two rows the earlier row would win and the later one
    // would be ignored for that id.
    for (const RegolaComando& r : RegoleComandi())
      for (int32_t voce : r.ids) m.emplace(voce, &r);
    return m;
  }();
  // An id without a row gives null, which callers must test for.
  const auto it = indice.find(id);
  return it == indice.end() ? nullptr : it->second;
}

// Runs the row's functions in a fixed order, with the free one last, so that it has the final say
// on enabled and checked. The recent files and the piezometric layer use it to set the enabled
// state themselves. It returns false, with the control untouched, when the id has no rule.
bool ApplicaRegola(const StatoComandi& s, RibbonControl& c) {
  const RegolaComando* r = RegolaDelComando(c.Id());
  if (!r) return false;
  if (r->abilitato) c.SetEnabled(r->abilitato(s));
  if (r->spuntato) c.SetChecked(r->spuntato(s));
  if (r->altro) r->altro(s, c);
  return true;
}

// The order matters: the rule may enable the control, so the two overrides below must follow it,
// and they can only disable. The result of ApplicaRegola is ignored on purpose of reaching
// controls without a row too, since both overrides apply to them as well.
void FRM_Disegno::DoAction_Update(RibbonControl& c) {
  ApplicaRegola(StatoPerComandi(progetto(), ModoComando), c);
  const int id = c.Id();
  if (tabellaComandi().NonDisponibile(id)) {
    c.SetEnabled(false);
    // The tip tells why the command cannot be used.
    const std::string avviso = TestoLingua(91000, "Funzione non ancora disponibile.");
    // Updates run repeatedly on the same control, so the notice is added only if the tip does not
    // already contain it. A tip "Zoom" becomes "Zoom", a line break and the notice, and the next
    // update leaves it so; an empty tip becomes the notice alone.
    if (c.ToolTip().find(avviso) == std::string::npos)
      c.SetToolTip(c.ToolTip().empty() ? avviso : c.ToolTip() + "\n" + avviso);
  }
  // Nothing may change the project under a running analysis.
  if (AnalisiInCorso()) c.SetEnabled(false);
}

}  // namespace vardo
