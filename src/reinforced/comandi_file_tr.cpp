/*
 * Carries out the new, open, recent and save commands on the set of typologies held by the
 * project. Open, recent and new first ask about the work in hand, and a save that fails or is
 * cancelled there stops the whole command. LeggiFile loads into a local copy and hands it to the
 * project only when nothing can refuse it any more, while SaveTypologyFile adopts a new name only
 * after the write. Reading and New both end on typology 1, mark the project as modified and call
 * their window hook last.
 */
#include "reinforced/comandi_file_tr.h"

#include <span>
#include <utility>

#include "model/array_util.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "model/recenti.h"
#include "model/unita.h"
#include "reinforced/file_tipologie_tr.h"
#include "reinforced/tipologia_tr.h"

namespace vardo {
namespace {

constexpr int32_t kTestoNonLetto = 96000;
constexpr int32_t kTestoUnitaDiverse = 96008;
constexpr int32_t kTestoNonSalvato = 96009;

// A hook may be left unset, and calling an empty std::function throws.
void Chiama(const std::function<void()>& f) {
  if (f) f();
}

void AggiornaRecentiTR(AmbienteFileTR& a, const std::string& nome) {
  AggiornaRecenti(kApplicazioneRecentiTR, std::span<std::string>(a.v.FileRecentiTR), nome,
                  kPrefissoRecentiTR, a.archivio);
}

// The question before the typologies are replaced; false when the command must stop (Cancel,
// or a Yes whose save did not happen).
bool ChiediSalvataggio(AmbienteFileTR& a, const std::string& testo) {
  // Yes goes on only if the save succeeds, so a failed write never leads to the typologies being
  // replaced.
  switch (portaUtente().Domanda(testo, {}, true)) {
    case Risposta::Si:
      return SaveTypologyFile(a, false);
    case Risposta::No:
      return true;
    case Risposta::Annulla:
      return false;
  }
  // Reached only by an answer outside the three cases, which counts as Cancel.
  return false;
}

// Skips the question when typology 1 is absent or has no vertex beyond element 0, there being no
// drawn work to lose.
bool ChiediPrimaDiAprire(AmbienteFileTR& a) {
  const ReinforcedEarthTypology* t = TipologiaValida(a.p.TerreRinforzate, 1);
  if (!t || UBound(t->Vertici) < 1) return true;
  return ChiediSalvataggio(
      a, TestoLingua(609, "Salvare le modifiche") + ": " + a.v.NomeFileTipologie + "?");
}

}  // namespace

bool SaveTypologyFile(AmbienteFileTR& a, bool conNome) {
  std::string nome = a.v.NomeFileTipologie;
  if (conNome || !EsisteFile(nome)) {
    // An unset dialog hook gives an empty name and so counts as a cancelled dialog.
    nome = a.DialogoSalva ? a.DialogoSalva(nome) : std::string{};
    if (nome.empty()) return false;
  }
  // The file data is a copy, so the project stays as it is whatever the write does.
  DatiFileTipologie d;
  d.Tipologie = a.p.TerreRinforzate;
  d.Prodotti = a.p.ArchivioRinforzi;
  d.UnitaLunghezze = a.p.UnitaLunghezze;
  d.UnitaPesi = a.p.UnitaPesi;
  d.UnitaPressioni = a.p.UnitaPressioni;
  d.UnitaForze = a.p.UnitaForze;
  d.MostraDatiTerreniTR = a.MostraDatiTerreniTR;
  d.StatoDisegnoTR = a.StatoDisegnoTR;
  std::string errore;
  if (!SalvaFileTipologie(nome, d, errore)) {
    MostraMessaggio(TestoLingua(kTestoNonSalvato, "Il file delle tipologie non è stato salvato:") +
                        " " + nome + " (" + errore + ").",
                    {}, TipoMessaggio::Errore);
    return false;
  }
  // Name and recent list follow the write: a failed save-as leaves the old name in use.
  a.v.NomeFileTipologie = nome;
  AggiornaRecentiTR(a, nome);
  return true;
}

bool LeggiFile(AmbienteFileTR& a, const std::string& percorso) {
  // A cancelled open dialog arrives here as an empty path and ends without a message.
  if (percorso.empty()) return false;
  DatiFileTipologie d;
  std::string errore;
  if (!CaricaFileTipologie(percorso, d, errore)) {
    MostraMessaggio(TestoLingua(kTestoNonLetto, "Il file delle tipologie non è stato letto:") +
                        " " + percorso + " (" + errore + ").",
                    {}, TipoMessaggio::Errore);
    return false;
  }
  Progetto& p = a.p;
  // One differing unit of the four is enough. This must be compared before the project's units are
  // overwritten below.
  const bool unitaDiverse = d.UnitaLunghezze != p.UnitaLunghezze || d.UnitaPesi != p.UnitaPesi ||
                            d.UnitaPressioni != p.UnitaPressioni || d.UnitaForze != p.UnitaForze;
  // The section's values are held in the units in use: switching them under a drawn section
  // is the user's choice.
  if (unitaDiverse && UBound(p.ModelloSezione.ProfiloTerreno) >= 1 &&
      portaUtente().Domanda(TestoLingua(kTestoUnitaDiverse,
                                        "Il file usa altre unità di misura, che diventeranno "
                                        "quelle del programma. Continuare?"),
                            {}, false) != Risposta::Si)
    return false;

  // No refusal is possible from here on, so the project never holds a mix of old and new data. The
  // lists are moved out of d and must not be read from it afterwards.
  p.TerreRinforzate = std::move(d.Tipologie);
  p.ArchivioRinforzi = std::move(d.Prodotti);
  p.UnitaLunghezze = d.UnitaLunghezze;
  p.UnitaPesi = d.UnitaPesi;
  p.UnitaPressioni = d.UnitaPressioni;
  p.UnitaForze = d.UnitaForze;
  a.MostraDatiTerreniTR = d.MostraDatiTerreniTR;
  a.StatoDisegnoTR = std::move(d.StatoDisegnoTR);
  a.v.NomeFileTipologie = percorso;
  if (a.Titolo) a.Titolo(percorso);
  AggiornaRecentiTR(a, percorso);
  // Called once all four units are in the project, and before the weight and pressure factors are
  // fetched for a new typology.
  ImpostaUnita(p);
  // Every page works on typology 1: a file holding none gets a new one, as the load does.
  if (UBound(p.TerreRinforzate) < 1) {
    // Element 0 is a placeholder, so two elements make one typology.
    p.TerreRinforzate.resize(2);
    DimensionaNuovaTipologia(p.TerreRinforzate[1]);
    InitTiplogia(p.TerreRinforzate, 1, FattorePesi(), FattorePressioni());
  }
  a.v.TipologiaCorrente = 1;
  SegnaModificaTR(p);
  Chiama(a.DopoLettura);
  return true;
}

void ComandoApriTR(AmbienteFileTR& a) {
  if (!ChiediPrimaDiAprire(a)) return;
  // Asked after the save question: cancelling this dialog still leaves the typologies loaded.
  const std::string nome = a.DialogoApri ? a.DialogoApri() : std::string{};
  LeggiFile(a, nome);
}

void ComandoRecenteTR(AmbienteFileTR& a, int n) {
  if (n < 1 || n > kNumeroRecenti) return;
  // Taken by value because a save during the question below updates this same list and could move
  // another name into entry n.
  const std::string nome = a.v.FileRecentiTR[static_cast<std::size_t>(n)];
  if (nome.empty()) return;
  if (!ChiediPrimaDiAprire(a)) return;
  LeggiFile(a, nome);
}

void CmdNew_Click(AmbienteFileTR& a) {
  // Asks whenever a typology exists, even one without vertices, unlike the check made before
  // opening.
  if (UBound(a.p.TerreRinforzate) >= 1 &&
      !ChiediSalvataggio(a, TestoLingua(609, "Salvare le modifiche") + "?"))
    return;
  a.StatoDisegnoTR.assign(1, 'I');
  // Typology 1 with empty lists and no default values.
  a.p.TerreRinforzate.assign(2, ReinforcedEarthTypology{});
  DimensionaNuovaTipologia(a.p.TerreRinforzate[1]);
  // With the name cleared, the next save asks for one instead of overwriting the file used before.
  a.v.NomeFileTipologie.clear();
  a.v.TipologiaCorrente = 1;
  SegnaModificaTR(a.p);
  Chiama(a.DopoNuovo);
}

bool RecenteDisponibileTR(const VariabiliFinestraTR& v, int n) {
  if (n < 1 || n > kNumeroRecenti) return false;
  return EsisteFile(v.FileRecentiTR[static_cast<std::size_t>(n)]) != kFalso;
}

}  // namespace vardo
