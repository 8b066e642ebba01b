/*
 * Builds the file filters and path tests behind opening and saving a project, and resets the model
 * for a new one. The open filter string and the kind behind a chosen position are read from the
 * same table, so both follow one order; an exchange kind leads to its extension, and that to a
 * mode, title and settings name. The path tests compare text and never touch the disk. The reset
 * writes straight into the caller's project and lays down the default data before the last
 * settings, which must win.
 */
#include "editor/progetto_comandi.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "editor/dati_default.h"
#include "model/array_util.h"
#include "model/linee_sezione.h"
#include "model/modo_programma.h"

namespace vardo {
namespace {

std::string Minuscolo(std::string s) {
  // The unsigned char parameter matters: std::tolower is undefined for negative values other than
  // EOF, which a plain char can hold.
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::string Maiuscolo(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

// Adds the slash only when it is missing, so "/opt/v" and "/opt/v/" yield the same marker path; an
// empty folder becomes "/".
std::string Cartella(const std::string& cartellaProgramma) {
  if (!cartellaProgramma.empty() && cartellaProgramma.back() == '/') return cartellaProgramma;
  return cartellaProgramma + "/";
}

}  // namespace

std::string PercorsoSenzaNome(const std::string& cartellaProgramma) {
  return Cartella(cartellaProgramma) + "Noname.sta";
}

bool ProgettoSenzaNome(const std::string& nome, const std::string& cartellaProgramma) {
  return Minuscolo(nome) == Minuscolo(Cartella(cartellaProgramma) + "noname.sta");
}

bool FinisceConSta(const std::string& percorso, bool ignoraMaiuscole) {
  // Guards the subtraction below: size() is unsigned, so a shorter path would wrap to a huge start
  // and substr would throw.
  if (percorso.size() < 3) return false;
  const std::string coda = percorso.substr(percorso.size() - 3);
  return ignoraMaiuscole ? Minuscolo(coda) == "sta" : coda == "sta";
}

std::string EstensioneMaiuscola(const std::string& percorso) {
  const std::size_t punto = percorso.rfind('.');
  if (punto == std::string::npos) return {};
  return Maiuscolo(percorso.substr(punto));
}

std::vector<VoceFileApertura> TabellaFileApertura(const std::string& titoloApplicazione) {
  return {{TipoFileApertura::Progetto, titoloApplicazione, "*.sta"},
          {TipoFileApertura::ProgettoPen, "Vardo vers. <4", "*.pen"},
          {TipoFileApertura::ScambioRPX, "", "*.RPXTOVARDO"},
          {TipoFileApertura::ScambioQLN, "", "*.QLNTOVARDO"},
          {TipoFileApertura::ScambioHZT, "", "*.HZTTOVARDO"},
          {TipoFileApertura::SezioniESP, "", "*.ESP"},
          {TipoFileApertura::ScambioTermola, "", "*.TERMOLATOVARDO"},
          {TipoFileApertura::ScambioVKB, "", "*.VKBTOVARDO"}};
}

std::string EstensioneScambio(TipoFileApertura tipo) {
  switch (tipo) {
    case TipoFileApertura::ScambioRPX:
      return ".RPXTOVARDO";
    case TipoFileApertura::ScambioQLN:
      return ".QLNTOVARDO";
    case TipoFileApertura::ScambioHZT:
      return ".HZTTOVARDO";
    case TipoFileApertura::ScambioTermola:
      return ".TERMOLATOVARDO";
    case TipoFileApertura::ScambioVKB:
      return ".VKBTOVARDO";
    default:
      return {};
  }
}

ModoScambio ModoDaEstensione(const std::string& estensione) {
  const VoceEstensione& v = VoceDaEstensione(estensione);
  return {v.modo, v.titolo, v.nomeRegistro};
}

// The comparisons are case-sensitive, so the extension must arrive in upper case, as
// EstensioneScambio and EstensioneMaiuscola return it.
ModoScambio ModoAperturaScambio(const std::string& estensione) {
  if (estensione == ".TERMOLATOVARDO") return {kModoTermola, "Vardo/TERMOLA", "BRENNIK TERMOLA"};
  if (estensione == ".VKBTOVARDO") return {kModoVKB, "Vardo/VKB", "BRENNIK VKB"};
  return ModoDaEstensione(estensione);
}

std::string FiltroDaTabella(const std::vector<VoceFileApertura>& tabella) {
  std::string filtro;
  // The bar separates the entries as well as the two halves of each: "*.pen" gives "Vardo vers. <4
  // (*.pen)|*.pen", and "*.ESP", having no description, gives "(*.ESP)|*.ESP".
  for (const VoceFileApertura& v : tabella) {
    if (!filtro.empty()) filtro += "|";
    filtro +=
        (v.descrizione.empty() ? "" : v.descrizione + " ") + "(" + v.modello + ")|" + v.modello;
  }
  return filtro;
}

bool TipoDaPosizione(const std::vector<VoceFileApertura>& tabella, int posizione,
                     TipoFileApertura& tipo) {
  // Checked before 1 is subtracted, so position 0 never becomes a huge index; on false, tipo keeps
  // the caller's value.
  if (posizione < 1 || posizione > static_cast<int>(tabella.size())) return false;
  tipo = tabella[static_cast<std::size_t>(posizione - 1)].tipo;
  return true;
}

std::string FiltroSalvataggio(const std::string& titoloApplicazione) {
  return titoloApplicazione +
         " (*.sta)|*.sta|K.O.R.V. (Geotechnical and F.E.M. analysis system) (*.txt)|*.txt";
}

int16_t PosizioneFiltroSalvataggio(const std::string& percorso) {
  std::string fine = std::filesystem::path(percorso).extension().string();
  for (char& c : fine) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // These numbers follow the filter order in FiltroSalvataggio and must change with it. A path
  // without an extension gives 1.
  return fine == ".txt" ? 2 : 1;
}

std::string NomeProposto(const std::string& percorso) {
  std::string s = percorso;
  // The search resumes at the erased spot, not past it, so adjacent endings go too: "a.pen.pen"
  // becomes "a".
  for (std::size_t i = s.find(".pen"); i != std::string::npos; i = s.find(".pen", i)) s.erase(i, 4);
  return s;
}

void AzzeraImpostazioniAnalisi(Progetto& p) {
  RecordModelloSezione& m = p.ModelloSezione;
  m.CoefficienteSismicoKv = 0.0f;
  m.CondizioneDrenaggio = 0;
  m.TipoTerreno = 0;
  RecordFattoriParziali& f = p.FattoriParziali;
  f.RiduzioneParametri = 0;
  f.FattoreSicurezzaPali = 1.0f;
  f.CoefficienteResistenza = 1.0f;
  f.ScalaCarichiDistribuiti = 1.0f;
  f.ScalaCarichiConcentrati = 1.0f;
  p.AnalisiAnisotropa = kFalso;
}

void ReimpostaNuovoProgetto(Progetto& p, double dataOggi) {
  RecordModelloSezione& m = p.ModelloSezione;
  Redim(p.VerticiLineaX, 0);
  Redim(p.VerticiLineaY, 0);
  // The legend of the last project's colour map stood in its coordinates.
  m.LegendaMappaX = 0.0f;
  m.LegendaMappaY = 0.0f;
  AzzeraIsolinee(p);

  RecordFattoriParziali& f = p.FattoriParziali;
  f.FattoreTanPhi = 0.0f;
  f.FattoreCoesione = 0.0f;
  f.FattoreCoesioneNonDrenata = 0.0f;
  f.RiservatoF32a = 0.0f;

  p.DatiProgetto.TitoloProgetto.clear();
  p.DatiProgetto.Progettista.clear();
  p.DatiProgetto.DataProgetto = Variante{Variante::Data, dataOggi, {}};

  p.FinestraXMax = 100.0f;
  p.FinestraYMax = 100.0f;
  p.FinestraXMin = 0.0f;
  p.FinestraYMin = 0.0f;
  RecordAiutiDisegno& a = p.AiutiDisegno;
  a.GrigliaXMax = 100;
  a.GrigliaXMin = 0;
  a.GrigliaYMax = 100;
  a.GrigliaYMin = 0;
  a.GrigliaVisibile = 0.0f;
  a.SnapGriglia = kFalso;
  ImpostaGriglia(p);

  p.NumeroVerticiLinea = 0;
  m.MetodoCalcolo = kMetodoFellenius;
  m.AnalisiEseguita = 0;
  m.TipoRicerca = kRicercaMaglia;
  Redim(m.ProfiloTerreno, 0);

  VincoliRicerca& v = m.VincoliRicerca;
  v.PuntoVincoloX = 0.0f;
  v.PuntoVincoloY = 0.0f;
  v.Riservato16a = 0;
  // The constraint points are counted from 1; element 0 is not reset here.
  for (int i = 1; i <= 3; ++i) v.TrePuntiVincolo[static_cast<std::size_t>(i)] = Punto{};
  v.RettaVincolo[1] = Punto{};
  v.RettaVincolo[2] = Punto{};
  v.DuePuntiVincolo[1] = Punto{};
  v.DuePuntiVincolo[2] = Punto{};
  v.Riservato16b = 0;
  v.RiservatoF32a = 0.0f;
  for (int i = 1; i <= 4; ++i) v.ZoneVincolo[static_cast<std::size_t>(i)] = Punto{};
  v.ParametroVincolo = 1.0f;

  ImpostaDatiDefault(p);
  // Must follow the defaults, so that its neutral values stand even where both write the same
  // field.
  AzzeraImpostazioniAnalisi(p);

  m.IndiceNormativa = -1.0f;
  p.DatiProgetto.DescrizioneCalcolo.clear();
}

Flag& svasoRapido() {
  // Created off at the first call and shared by the whole process; callers switch it by assigning
  // through the returned reference.
  static Flag svaso = kFalso;
  return svaso;
}

}  // namespace vardo
