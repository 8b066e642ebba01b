/*
 * Holds the window's command rules as plain functions over a typology and a small context, so they
 * run without a window. One table from command id to display flag, CampoInterruttore, serves both
 * the toggling and the update pass, which keeps the check marks in step with the flags. The
 * drawing state links the rest: emptying the reinforcement sets it to "I", and the pressure
 * diagram commands are enabled only at "C".
 */
#include "reinforced/comandi_tr.h"

#include "model/linee_sezione.h"
#include "model/numeri.h"
#include "reinforced/stato_finestra_tr.h"  // the mouse modes

namespace vardo {

std::vector<std::string> AltezzeTestiTR(char separatoreDecimale) {
  std::vector<std::string> altezze;
  float somma = 0.0f;
  for (int k = 0; k < 10; ++k) {
    // The running sum drifts slightly from exact multiples of 0.05; rounding to two decimals hides
    // it. The third pass, for example, gives 0.15.
    somma += 0.05f;
    altezze.push_back(TestoArrotondatoPari(somma, 2, separatoreDecimale));
  }
  return altezze;
}

namespace {
// Returns a pointer to member rather than to a flag, so the same table works on the const typology
// of the update pass.
Flag ReinforcedEarthTypology::*CampoInterruttore(int32_t id) {
  switch (id) {
    case 30808:
      return &ReinforcedEarthTypology::MostraDatiTerreni;
    case 30809:
      return &ReinforcedEarthTypology::MostraPressioniRinforzi;
    case 30810:
      return &ReinforcedEarthTypology::MostraEtichetteRinforzi;
    case 30980:
      return &ReinforcedEarthTypology::MostraPressioniFondazione;
    default:
      return nullptr;
  }
}
}  // namespace

Flag* InterruttoreVistaTR(ReinforcedEarthTypology& t, int32_t id) {
  Flag ReinforcedEarthTypology::*campo = CampoInterruttore(id);
  return campo ? &(t.*campo) : nullptr;
}

void AzzeraRinforziTipologia(ReinforcedEarthTypology& t, std::string& statoDisegno) {
  // One element means an empty list, since entries count from 1.
  t.Rinforzi.assign(1, LayerTR{});
  t.Combinazioni.assign(1, CombinationTR{});
  statoDisegno.assign(1, 'I');
}

int32_t ArgomentoPulsanteGuidaTR(std::string_view pulsante) {
  struct Voce {
    std::string_view nome;
    int32_t argomento;
  };
  static constexpr Voce voci[] = {
      {"cmd_help_Gen", 1811},
      {"Cmd_Help_Datigeometrici", 1830},
      {"cmd_Help_Carichidistribuiti", 1850},
      {"cmd_help_posizione", 1870},
      {"cmd_help_terreni", 1890},
      {"Cmd_help_fattorisicurezza", 1910},
      {"Cmd_Help_Analisi", 1930},
      {"Command4", 1950},
  };
  // The match is exact, capitals included, and the names in the table do not share one style.
  for (const Voce& v : voci)
    if (v.nome == pulsante) return v.argomento;
  return 0;
}

std::optional<StatoComandoTR> StatoComandoDTV(int32_t id, const ContestoStatoTR& c) {
  StatoComandoTR s;
  switch (id) {
    case 607:
      s.spuntato = c.ModoMouse == kModoMouseMisura;
      return s;
    case 632:
      s.spuntato = c.MostraDatiTerreniTR != 0;
      return s;
    case 641:
      s.spuntato = c.CenniTeoriciRelazione == 1;
      return s;
    case 1075:
      s.spuntato = c.MostraLineaRottura != 0;
      return s;
    case 22100:
    case 22101:
    case 22102:
    case 22103: {
      if (!c.recenti) return std::nullopt;
      // Maps ids 22100..22103 to entries 1..4; entry 0 is never shown.
      const std::string& file = (*c.recenti)[static_cast<std::size_t>(id - 22099)];
      s.abilitato = EsisteFile(file) != kFalso;
      s.caption = AbbreviaPercorso(file);
      return s;
    }
    case 30808:
    case 30809:
    case 30810:
    case 30980: {
      if (!c.tipologia) return std::nullopt;
      // The field pointer cannot be null here: the four case labels are exactly the ids
      // CampoInterruttore knows. An id added here must be added there too.
      s.spuntato = (*c.tipologia).*CampoInterruttore(id) != 0;
      // The pressure diagrams exist only once a calculation has run.
      if (id == 30809 || id == 30980) s.abilitato = c.StatoDisegnoTR == "C";
      return s;
    }
    default:
      return std::nullopt;
  }
}

}  // namespace vardo
