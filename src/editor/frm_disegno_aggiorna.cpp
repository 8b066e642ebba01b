// The command states: the one table of what each ribbon control shows (enabled, checked,
// visible, caption, text) from the project, the program mode and the tool, and the update that
// applies it. It only reads; a command that is not yet available is shown disabled whatever
// the project holds, and nothing is enabled while an analysis runs.

#include <QString>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "editor/frm_disegno.h"
#include "editor/guardia_analisi.h"
#include "editor/regole_comandi.h"
#include "editor/tabella_comandi.h"
#include "model/annulla.h"
#include "model/linee_sezione.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/preferenze.h"
#include "model/progetto.h"
#include "platform/ribbon.h"
#include "shell/stato_shell.h"

namespace vardo {

namespace {

template <class T>
long N(const std::vector<T>& v) {
  return v.empty() ? 0 : static_cast<long>(v.size()) - 1;
}

std::string TestoMargine(float v) { return QString::number(v, 'g', 7).toStdString(); }

// The rows, in id order of their first id. Tool modes are the editor's values.
std::vector<RegolaComando> CostruisciRegole() {
  using S = const StatoComandi&;
  auto visibileFuoriSezioni = [](S s, RibbonControl& c) { c.SetVisible(s.MP != kModoSezioni); };
  auto recente = [](S, RibbonControl& c) {
    const int id = c.Id();
    const std::string& voce = statoShell().FileRecenti[static_cast<std::size_t>(id - 22099)];
    const bool esiste = !voce.empty() && EsisteFile(voce) != kFalso;
    c.SetEnabled(esiste);
    if (id != 22100) c.SetVisible(esiste);
    c.SetCaption(AbbreviaPercorso(voce));
  };
  return {
      {{99}, nullptr, nullptr,
       [](S s, RibbonControl& c) {
         // With no piezometric line the state is left as it is.
         if (s.piezometriche >= 1)
           c.SetEnabled(N(s.progetto->ModelloSezione.LineePiezometriche[1].Vertici) >= 1);
       }},
      {{110}, [](S s) { return s.piezometri >= 1; }},
      {{111, 1038}, [](S s) { return s.piezometriche > 0 && s.P; }},
      {{113, 261}, [](S s) { return s.P && s.S; }},
      {{114, 742, 925, 588, 1043}, [](S s) { return s.P && s.TS == kSuperficiQualsiasi; }},
      {{217, 304, 305, 257, 279, 604, 698, 31042, 782, 893, 1033, 968, 969, 1101, 2000,
        30965, 30931, 31106},
       [](S s) { return s.P; }},
      // The displacements of the critical surface: there is none before an analysis.
      {{2001}, [](S s) { return s.P && s.analisi; }},
      {{232}, nullptr, [](S s) { return s.modo == kModoPan; }},
      {{234}, nullptr, [](S s) { return s.progetto->AiutiDisegno.GrigliaVisibile != 0.0f; }},
      {{239}, nullptr, [](S s) { return s.progetto->AiutiDisegno.RetinaturaStrati == 1; }},
      {{240}, nullptr, [](S s) { return s.modo == kModoLegendaStrati; }},
      {{245, 259, 31150}, [](S s) { return s.falde > 0 && s.P; }},
      {{246}, nullptr, [](S s) { return s.modo == kModoTesto; }},
      {{251}, nullptr, nullptr,
       [](S, RibbonControl& c) { c.SetText(preferenze().Relazione.IntestazioneRelazione); }},
      {{263}, [](S s) { return s.P && s.TS == kSuperficiCircolari; },
       [](S s) { return s.modo == kModoMagliaInserisci; }, visibileFuoriSezioni},
      {{264}, [](S s) { return s.P && s.TS == kSuperficiCircolari && s.grigliaCentri; },
       [](S s) { return s.modo == kModoMagliaSposta; }, visibileFuoriSezioni},
      {{265}, [](S s) { return s.P && s.TS == kSuperficiCircolari && s.grigliaCentri; },
       [](S) { return false; }, visibileFuoriSezioni},
      {{280}, [](S s) { return s.TS == kSuperficiCircolari; },
       [](S s) { return s.metodo == kMetodoFellenius; }},
      {{281}, [](S s) { return s.TS == kSuperficiCircolari; },
       [](S s) { return s.metodo == kMetodoBishop; }},
      {{282}, [](S s) { return s.TS == kSuperficiCircolari || s.TS == kSuperficiQualsiasi; },
       [](S s) { return s.metodo == kMetodoJanbu; }},
      {{283},
       [](S s) {
         return !s.TT && (s.TS == kSuperficiCircolari || s.TS == kSuperficiQualsiasi) &&
                s.MP == kModoProfessionale;
       },
       [](S s) { return s.metodo == kMetodoBell; }},
      {{284},
       [](S s) {
         return !s.TT && (s.TS == kSuperficiCircolari || s.TS == kSuperficiQualsiasi) &&
                s.MP == kModoProfessionale;
       },
       [](S s) { return s.metodo == kMetodoSarma; }},
      {{285},
       [](S s) { return s.TS == kSuperficiQualsiasi && !s.TT && s.MP == kModoProfessionale; },
       [](S s) { return s.metodo == kMetodoDEM; }},
      {{286}, [](S s) { return s.TS == kSuperficiCircolari; },
       [](S s) { return s.progetto->ModelloSezione.TipoRicerca == kRicercaMaglia; }},
      {{292}, [](S s) { return s.P && s.superfici > 0 && s.TS == kSuperficiCircolari; }},
      {{296}, [](S s) { return s.P && s.superfici > 0 && s.TS == kSuperficiCircolari; },
       [](S s) { return s.modo == kModoFattoreSicurezza; }},
      {{376}, [](S s) { return s.V; }, [](S s) { return s.modo == kModoZoomFinestra; }},
      {{377, 378, 379, 730, 731}, [](S s) { return s.V; }},
      {{381}, [](S s) { return s.P; }, [](S s) { return s.modo == kModoDistribuitoInserisci; }},
      {{382}, [](S s) { return s.distribuiti > 0 && s.P; },
       [](S s) { return s.modo == kModoDistribuitoModifica; }},
      {{383}, [](S s) { return s.distribuiti > 0 && s.P; },
       [](S s) { return s.modo == kModoDistribuitoCancella; }},
      {{384}, [](S s) { return s.P; }, [](S s) { return s.modo == kModoConcentratoInserisci; }},
      {{385}, [](S s) { return s.concentrati > 0 && s.P; },
       [](S s) { return s.modo == kModoConcentratoModifica; }},
      {{386}, [](S s) { return s.concentrati > 0 && s.P; },
       [](S s) { return s.modo == kModoConcentratoCancella; }},
      {{387}, nullptr, [](S s) { return s.modo == kModoProfiloInserisci; }},
      {{388}, [](S s) { return s.falde > 0 && s.P; },
       [](S s) { return s.modo == kModoFaldaInserisci; }},
      {{389}, [](S s) { return s.P && s.S; }, [](S s) { return s.modo == kModoStratoInserisci; }},
      {{400}, [](S s) { return s.P; }, [](S s) { return s.modo == kModoProfiloCancella; }},
      {{401}, [](S s) { return s.falde > 0 && s.P; },
       [](S s) { return s.modo == kModoFaldaCancella; }},
      {{402}, [](S s) { return s.P && s.S; }, [](S s) { return s.modo == kModoStratoCancella; }},
      {{418}, nullptr, [](S s) { return s.progetto->AiutiDisegno.SnapGriglia != kFalso; }},
      {{526}, nullptr, nullptr, visibileFuoriSezioni},
      {{607}, [](S s) { return s.V; }, [](S s) { return s.modo == kModoDistanza; }},
      {{634}, nullptr, nullptr,
       [](S, RibbonControl& c) { c.SetText(TestoMargine(preferenze().Relazione.MargineSuperioreRelazione)); }},
      {{635}, nullptr, nullptr,
       [](S, RibbonControl& c) { c.SetText(TestoMargine(preferenze().Relazione.MargineInferioreRelazione)); }},
      {{636}, nullptr, nullptr,
       [](S, RibbonControl& c) { c.SetText(TestoMargine(preferenze().Relazione.MargineSinistroRelazione)); }},
      {{637}, nullptr, nullptr,
       [](S, RibbonControl& c) { c.SetText(TestoMargine(preferenze().Relazione.MargineDestroRelazione)); }},
      {{638}, nullptr, [](S) { return preferenze().Relazione.StileCelleTabelle == 1; }},
      {{641}, nullptr, [](S) { return preferenze().Relazione.CenniTeoriciRelazione == 1; }},
      {{728, 729}, [](S s) { return s.annulla; }},
      {{790}, [](S s) { return s.TS == kSuperficiQualsiasi && s.MP == kModoProfessionale; }},
      {{935}, [](S s) { return s.raster >= 1; }, [](S s) { return s.modo == kModoRaster; }},
      {{941}, [](S s) { return s.P && s.pali > 0 && s.MP == kModoProfessionale; }},
      {{949}, [](S s) { return s.P; }, [](S s) { return s.modo == kModoQuote; }},
      {{957}, [](S s) { return s.P && s.MP == kModoProfessionale; },
       [](S s) { return s.modo == kModoPiezometricaInserisci; }},
      {{959}, [](S s) { return s.P && s.MP == kModoProfessionale && s.piezometriche != 0; },
       [](S s) { return s.modo == kModoPiezometricaCancella; }},
      {{994}, nullptr, [](S s) { return s.modo == kModoPolilinea; }},
      {{995}, nullptr, [](S s) { return s.modo == kModoRettangolo; }},
      {{996}, nullptr, [](S s) { return s.modo == kModoPoligono; }},
      {{997}, nullptr, [](S s) { return s.modo == kModoCerchio; }},
      {{998}, nullptr, [](S s) { return s.modo == kModoNessuno; }},
      {{1013},
       [](S s) {
         return !s.TT && (s.TS == kSuperficiCircolari || s.TS == kSuperficiQualsiasi) &&
                s.MP == kModoProfessionale;
       },
       [](S s) { return s.metodo == kMetodoSpencer; }},
      {{1014},
       [](S s) {
         return !s.TT && (s.TS == kSuperficiCircolari || s.TS == kSuperficiQualsiasi) &&
                s.MP == kModoProfessionale;
       },
       [](S s) { return s.metodo == kMetodoMorgensternPrice; }},
      {{1018, 30817}, [](S s) { return s.superfici > 0 && s.P; }},
      {{1100}, [](S s) { return s.P; }, [](S s) { return s.modo == kModoProve; }},
      {{1153}, [](S s) { return s.TS == kSuperficiCircolari; },
       [](S s) {
         const int r = s.progetto->ModelloSezione.TipoRicerca;
         return r > kRicercaMaglia && r <= kRicercaSeriePunti;
       }},
      {{1159}, [](S s) { return s.TS == kSuperficiCircolari; },
       [](S) { return preferenze().Generali.RelazioneRidotta == 1; }},
      {{2010}, [](S s) { return s.P && s.superficiQ > 0 && s.TS == kSuperficiQualsiasi; },
       [](S s) { return s.modo == kModoSuperficieInserisci; }},
      {{2011}, [](S s) { return s.P && s.superficiQ > 0 && s.TS == kSuperficiQualsiasi; },
       [](S s) { return s.modo == kModoSuperficieCancella; }},
      {{2043}, [](S s) { return s.P; }, [](S s) { return s.modo == kModoTower; }},
      {{2160, 2161, 2163, 30816}, [](S s) { return s.rinforzi > 0 && s.P; }},
      {{22100, 22101, 22102, 22103}, nullptr, nullptr, recente},
      {{30885}, nullptr, [](S s) { return s.progetto->UndoAttivo != kFalso; }},
      {{30947},
       [](S s) {
         return s.TS == kSuperficiQualsiasi && N(s.progetto->ModelloSezione.ProfiloTerreno) >= 1;
       }},
      {{30970}, [](S s) { return !s.TT && s.MP == kModoProfessionale; }},
      // Kc comes, once an analysis has left results, from every method on a circle but the DEM,
      // and on a free-form surface from the methods that analyse one under a trial coefficient.
      {{31041}, [](S s) {
         const bool cerchio = s.TS == kSuperficiCircolari && s.metodo >= kMetodoFellenius &&
                              s.metodo <= kMetodoZengLiang && s.metodo != kMetodoDEM;
         const bool qualsiasi =
             s.TS == kSuperficiQualsiasi &&
             (s.metodo == kMetodoJanbu || s.metodo == kMetodoBell || s.metodo == kMetodoSarma ||
              s.metodo == kMetodoSpencer || s.metodo == kMetodoMorgensternPrice);
         return s.P && s.MP == kModoProfessionale && s.analisi && (cerchio || qualsiasi);
       }},
      {{31046}, nullptr, [](S s) { return s.TS == kSuperficiCircolari; }},
      {{31047}, nullptr, [](S s) { return s.TS == kSuperficiQualsiasi; }},
      {{31104}, [](S s) { return s.falde >= 1; }},
      {{31107}, [](S s) { return s.piezometri > 0 && s.P; }},
  };
}

}  // namespace

StatoComandi StatoPerComandi(const Progetto& p, int32_t modoComando) {
  const RecordModelloSezione& m = p.ModelloSezione;
  const auto& linee = m.LineeSezione;
  StatoComandi s;
  s.progetto = &p;
  s.P = !linee.empty() && N(linee[0].Vertici) >= 1;
  s.S = !linee.empty() && N(linee) != 0;
  s.modo = modoComando;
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
  s.rinforzi = N(p.OpereTerraRinforzata) + N(p.ElementiRinforzo);
  s.grigliaCentri = m.DatiMaglia.MagliaXMax - m.DatiMaglia.MagliaXMin > 0;
  s.annulla = statiAnnulla().ListCount() >= 1 && p.UndoAttivo != kFalso;
  s.analisi = m.AnalisiEseguita == 1;
  return s;
}

const std::vector<RegolaComando>& RegoleComandi() {
  static const std::vector<RegolaComando> regole = CostruisciRegole();
  return regole;
}

const RegolaComando* RegolaDelComando(int32_t id) {
  static const std::unordered_map<int32_t, const RegolaComando*> indice = [] {
    std::unordered_map<int32_t, const RegolaComando*> m;
    for (const RegolaComando& r : RegoleComandi())
      for (int32_t voce : r.ids) m.emplace(voce, &r);
    return m;
  }();
  const auto it = indice.find(id);
  return it == indice.end() ? nullptr : it->second;
}

bool ApplicaRegola(const StatoComandi& s, RibbonControl& c) {
  const RegolaComando* r = RegolaDelComando(c.Id());
  if (!r) return false;
  if (r->abilitato) c.SetEnabled(r->abilitato(s));
  if (r->spuntato) c.SetChecked(r->spuntato(s));
  if (r->altro) r->altro(s, c);
  return true;
}

void FRM_Disegno::DoAction_Update(RibbonControl& c) {
  ApplicaRegola(StatoPerComandi(progetto(), ModoComando), c);
  const int id = c.Id();
  if (tabellaComandi().NonDisponibile(id)) {
    c.SetEnabled(false);
    // The tip tells why the command cannot be used.
    const std::string avviso = TestoLingua(91000, "Funzione non ancora disponibile.");
    if (c.ToolTip().find(avviso) == std::string::npos)
      c.SetToolTip(c.ToolTip().empty() ? avviso : c.ToolTip() + "\n" + avviso);
  }
  // Nothing may change the project under a running analysis.
  if (AnalisiInCorso()) c.SetEnabled(false);
}

}  // namespace vardo
