#pragma once
// The options dialog's values apart from its widgets: what the panel is handed on opening (from
// the preferences, the drawing aids and the per-user settings) and what OK checks and stores.
#include <optional>
#include <string>

#include "model/archivio_impostazioni.h"
#include "model/preferenze.h"
#include "model/progetto.h"
#include "model/superficie_disegno.h"

namespace vardo {

// The panel's fields as texts and states, as the panel holds them.
struct ValoriOpzioni {
  std::string MargineSinistro, MargineInferiore, MargineSuperiore, MargineDestro;  // cm
  int CenniTeorici = 0;  // check states, 0 or 1
  std::string Intestazione;
  int StileCelle = 0;
  Colore SfondoTabelle = 0;
  Colore IntestazioneTabelle = 0;
  double DimensioneTexture = 60;  // handed to the panel, which has no field for it
  std::string AltezzaTestoDXF, ScalaDXF, PercorsoDXF;
  std::string SpessoreLinee, TolleranzaCursore, PassoGriglia;
  Colore Sfondo = 0;
  Colore LineePrimario = 0;
  std::string RetiniIncoerenti, RetiniCoesivi, RetiniRocce, RetiniAltri, EditorTexture;
  std::string Riga1, Riga2, Riga3;
  int SalvaAutomaticamente = 0;
  std::string SalvaOgni;
};

// The fields on opening. Numbers are written with the user's decimal separator; the texture
// folders default under the data folder; a project name of at least four characters gives the
// DXF field the same name ending in ".dxf".
ValoriOpzioni CaricaValoriOpzioni(const Preferenze& pref, const RecordAiutiDisegno& aiuti,
                                  const ArchivioImpostazioni& impostazioni,
                                  const std::string& cartellaDati,
                                  const std::string& nomeFileProgetto, char separatoreDecimale);

// A value OK refuses: the page that holds the field, the field, and the language text that
// names it.
struct RifiutoOpzioni {
  std::string pagina;
  std::string campo;  // "Text1(10)" and the like
  int idMessaggio;
};
inline constexpr int kMsgPassoGrigliaFuori = 98400;
inline constexpr int kMsgTolleranzaFuori = 98401;
inline constexpr int kMsgMargineRifiutato = 98402;
inline constexpr int kMaxTolleranzaCursore = 50;

// The first value OK must refuse, in the order OK stores them; nothing when all can be stored.
std::optional<RifiutoOpzioni> ControllaValoriOpzioni(const ValoriOpzioni& v);

// OK's stores, in order: the report options, the DXF options, the line thickness (1 outside
// (0, 10]), the tolerance and the grid step (both axes), the colours (the secondary line colour
// takes the primary one), then the settings. A DXF scale or grid step with no number leaves
// the old value.
void ApplicaValoriOpzioni(const ValoriOpzioni& v, Preferenze& pref, RecordAiutiDisegno& aiuti,
                          ArchivioImpostazioni& impostazioni);

// A number typed with either decimal separator (blanks round it allowed); nothing otherwise.
std::optional<double> NumeroConSeparatoreQualsiasi(const std::string& testo);

}  // namespace vardo
