// The command states: what each ribbon control shows (enabled, checked, visible, caption,
// text) from the project, the program mode and the tool. It only reads; a command that is not
// yet available is shown disabled whatever the project holds.

#include <QString>
#include <cstddef>
#include <string>
#include <vector>

#include "editor/frm_disegno.h"
#include "editor/guardia_analisi.h"
#include "editor/tabella_comandi.h"
#include "model/annulla.h"
#include "model/linee_sezione.h"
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

}  // namespace

void FRM_Disegno::DoAction_Update(RibbonControl& c) {
  const Progetto& p = progetto();
  const RecordModelloSezione& m = p.ModelloSezione;
  const auto& linee = m.LineeSezione;
  const bool P = !linee.empty() && N(linee[0].Vertici) >= 1;
  const bool S = !linee.empty() && N(linee) != 0;
  const int32_t modo = ModoComando;
  const bool V = modo != 103 && modo != 105 && modo != 107;
  const int TS = m.TipoSuperficie;
  const bool TT = m.TipoTerreno != 0;
  const int32_t MP = p.ModoProgetto;
  const int metodo = m.MetodoCalcolo;
  const long falde = N(p.Falde);
  const long piezometri = N(p.Piezometri);
  const long piezometriche = N(m.LineePiezometriche);
  const long superfici = N(p.StatoSuperfici.ElencoSuperfici);
  const long superficiQ = N(m.SuperficiQualsiasi);
  const long rinforzi = N(p.OpereTerraRinforzata) + N(p.ElementiRinforzo);
  const DatiMaglia& maglia = m.DatiMaglia;
  const bool grigliaCentri = maglia.MagliaXMax - maglia.MagliaXMin > 0;
  const bool circolari = TS == 1;
  const bool unaForma = TS == 1 || TS == 2;
  const bool metodiAvanzati = !TT && unaForma && MP == 1;
  const RecordOpzioniRelazione& relazione = preferenze().Relazione;
  const StatoShell& shell = statoShell();

  const int id = c.Id();
  auto abil = [&](bool b) { c.SetEnabled(b); };
  auto spunta = [&](bool b) { c.SetChecked(b); };
  auto modoSpunta = [&](ModoStrumento atteso) { c.SetChecked(modo == atteso); };

  switch (id) {
    case 110: abil(piezometri >= 1); break;
    case 99:
      if (piezometriche >= 1) abil(N(m.LineePiezometriche[1].Vertici) >= 1);
      break;
    case 111: case 1038: abil(piezometriche > 0 && P); break;
    case 113: case 261: abil(P && S); break;
    case 114: case 742: case 925: abil(P && TS == 2); break;
    case 217: case 304: case 305: abil(P); break;
    case 232: modoSpunta(kModoPan); break;
    case 234: spunta(p.AiutiDisegno.GrigliaVisibile != 0.0f); break;
    case 239: spunta(p.AiutiDisegno.RetinaturaStrati == 1); break;
    case 240: modoSpunta(kModoLegendaStrati); break;
    case 245: case 31150: abil(falde > 0 && P); break;
    case 246: modoSpunta(kModoTesto); break;
    case 251: c.SetText(relazione.IntestazioneRelazione); break;
    case 257: case 259: abil(P); break;
    case 263:
      abil(P && circolari);
      modoSpunta(kModoMagliaInserisci);
      c.SetVisible(MP != 2);
      break;
    case 264:
      abil(P && circolari && grigliaCentri);
      modoSpunta(kModoMagliaSposta);
      c.SetVisible(MP != 2);
      break;
    case 265:
      abil(P && circolari && grigliaCentri);
      spunta(false);
      c.SetVisible(MP != 2);
      break;
    case 381: abil(P); modoSpunta(kModoDistribuitoInserisci); break;
    case 384: abil(P); modoSpunta(kModoConcentratoInserisci); break;
    case 382: abil(N(p.CarichiDistribuiti) > 0 && P); modoSpunta(kModoDistribuitoModifica); break;
    case 383: abil(N(p.CarichiDistribuiti) > 0 && P); modoSpunta(kModoDistribuitoCancella); break;
    case 385: abil(N(p.CarichiConcentrati) > 0 && P); modoSpunta(kModoConcentratoModifica); break;
    case 386: abil(N(p.CarichiConcentrati) > 0 && P); modoSpunta(kModoConcentratoCancella); break;
    case 279: abil(P); break;
    case 280: abil(circolari); spunta(metodo == 1); break;
    case 281: abil(circolari); spunta(metodo == 2); break;
    case 282: abil(unaForma); spunta(metodo == 3); break;
    case 283: abil(metodiAvanzati); spunta(metodo == 4); break;
    case 284: abil(metodiAvanzati); spunta(metodo == 6); break;
    case 1013: abil(metodiAvanzati); spunta(metodo == 7); break;
    case 1014: abil(metodiAvanzati); spunta(metodo == 8); break;
    case 285: abil(TS == 2 && !TT && MP == 1); spunta(metodo == 5); break;
    case 30970: abil(!TT && MP == 1); break;
    case 286: abil(circolari); spunta(m.TipoRicerca == 0); break;
    case 1153: abil(circolari); spunta(m.TipoRicerca > 0 && m.TipoRicerca < 10); break;
    case 292: abil(P && superfici > 0 && circolari); break;
    case 296: abil(P && superfici > 0 && circolari); modoSpunta(kModoFattoreSicurezza); break;
    case 376: abil(V); modoSpunta(kModoZoomFinestra); break;
    case 377: case 378: case 379: case 730: case 731: abil(V); break;
    case 607: abil(V); modoSpunta(kModoDistanza); break;
    case 387: modoSpunta(kModoProfiloInserisci); break;
    case 400: abil(P); modoSpunta(kModoProfiloCancella); break;
    case 388: abil(falde > 0 && P); modoSpunta(kModoFaldaInserisci); break;
    case 401: abil(falde > 0 && P); modoSpunta(kModoFaldaCancella); break;
    case 389: abil(P && S); modoSpunta(kModoStratoInserisci); break;
    case 402: abil(P && S); modoSpunta(kModoStratoCancella); break;
    case 418: spunta(p.AiutiDisegno.SnapGriglia != kFalso); break;
    case 526: c.SetVisible(MP != 2); break;
    case 588: case 1043: abil(P && TS == 2); break;
    case 604: abil(P); break;
    case 634: c.SetText(TestoMargine(shell.MargineSuperioreRelazione)); break;
    case 635: c.SetText(TestoMargine(shell.MargineInferioreRelazione)); break;
    case 636: c.SetText(TestoMargine(shell.MargineSinistroRelazione)); break;
    case 637: c.SetText(TestoMargine(shell.MargineDestroRelazione)); break;
    case 638: spunta(relazione.StileCelleTabelle == 1); break;
    case 641: spunta(relazione.CenniTeoriciRelazione == 1); break;
    case 698: case 31042: abil(P); break;
    case 728: case 729: abil(statiAnnulla().ListCount() >= 1 && p.UndoAttivo != kFalso); break;
    case 782: abil(P); break;
    case 790: abil(TS == 2 && MP == 1); break;
    case 893: case 1033: abil(P); break;
    case 935: abil(N(p.ImmaginiRaster) >= 1); modoSpunta(kModoRaster); break;
    case 941: abil(P && N(p.Opere.PaliSezione) > 0 && MP == 1); break;
    case 949: abil(P); modoSpunta(kModoQuote); break;
    case 957: abil(P && MP == 1); modoSpunta(kModoPiezometricaInserisci); break;
    case 959:
      abil(P && MP == 1 && piezometriche != 0);
      modoSpunta(kModoPiezometricaCancella);
      break;
    case 968: case 969: abil(P); break;
    case 994: modoSpunta(kModoPolilinea); break;
    case 995: modoSpunta(kModoRettangolo); break;
    case 996: modoSpunta(kModoPoligono); break;
    case 997: modoSpunta(kModoCerchio); break;
    case 998: modoSpunta(kModoNessuno); break;
    case 1018: case 30817: abil(superfici > 0 && P); break;
    case 1100: abil(P); modoSpunta(kModoProve); break;
    case 1101: abil(P); break;
    case 1159: abil(circolari); spunta(preferenze().Generali.RelazioneRidotta == 1); break;
    case 2000: case 30965: case 2001: abil(P); break;
    case 2010: abil(P && superficiQ > 0 && TS == 2); modoSpunta(kModoSuperficieInserisci); break;
    case 2011: abil(P && superficiQ > 0 && TS == 2); modoSpunta(kModoSuperficieCancella); break;
    case 2043: abil(P); modoSpunta(kModoTower); break;
    case 2160: case 2161: case 2163: case 30816: abil(rinforzi > 0 && P); break;
    case 22100: case 22101: case 22102: case 22103: {
      const std::string& voce = shell.FileRecenti[static_cast<std::size_t>(id - 22099)];
      const bool esiste = !voce.empty() && EsisteFile(voce) != kFalso;
      abil(esiste);
      if (id != 22100) c.SetVisible(esiste);
      c.SetCaption(AbbreviaPercorso(voce));
      break;
    }
    case 30885: spunta(p.UndoAttivo != kFalso); break;
    case 30931: abil(P); break;
    case 30947: abil(TS == 2 && N(m.ProfiloTerreno) >= 1); break;
    case 31041: abil(P && MP == 1); break;
    case 31046: spunta(TS == 1); break;
    case 31047: spunta(TS == 2); break;
    case 31104: abil(falde >= 1); break;
    case 31106: abil(P); break;
    case 31107: abil(piezometri > 0 && P); break;
    default: break;
  }
  if (tabellaComandi().NonDisponibile(id)) c.SetEnabled(false);
  // Nothing may change the project under a running analysis.
  if (AnalisiInCorso()) c.SetEnabled(false);
}

}  // namespace vardo
