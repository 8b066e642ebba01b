#pragma once
// The preference file and the style file: settings kept from one run to the next, apart from any
// project. Both live in the user's configuration folder; a first start without them keeps the
// defaults below.
//
// Preference file: five records, record n in the 128-byte slot starting at (n - 1) * 128, each
// in the project file's form. A record is read only from its own slot and replaces its
// destination only when it was read whole. Texts too long for the room left in a slot are cut to
// fit when written. Style file: the 15 text styles, no header and no count.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/progetto.h"

namespace vardo {

// Record 1: display and DXF options (59 bytes).
struct RecordPreferenze {
  uint8_t MostraBedrock = 0;  // 1 = bedrock line drawn
  Riservato<2> RiservatoB2{};
  Riservato<28> RiservatoB28{};
  float AltezzaTestoDXF = 0.6f;  // preferred height of DXF texts
  float ScalaDXF = 0.0f;
  int16_t Riservato16a = 0;
  float SpessoreLinee = 1.0f;       // line width, pixels; never at or below 0 after loading
  uint8_t RelazioneRidotta = 0;     // 1 = shortened report
  int32_t ColoreSfondo = 0xFFFFFF;  // RGB, canvas background
  int32_t ColoreLineePrimario = 0;  // RGB
  int32_t ColoreLineeSecondario = 0;
  uint8_t ColoreDXF = 0;
  template <class V>
  void Campi(V& v) {
    v(MostraBedrock);
    v(RiservatoB2);
    v(RiservatoB28);
    v(AltezzaTestoDXF);
    v(ScalaDXF);
    v(Riservato16a);
    v(SpessoreLinee);
    v(RelazioneRidotta);
    v(ColoreSfondo);
    v(ColoreLineePrimario);
    v(ColoreLineeSecondario);
    v(ColoreDXF);
  }
  friend bool operator==(const RecordPreferenze&, const RecordPreferenze&) = default;
};

// Record 3: what the section drawing labels (20 bytes; 1 = drawn).
struct RecordOpzioniVisualizzazione {
  int16_t MostraQuotePali = 0;
  int16_t MostraQuoteTiranti = 0;
  int16_t MostraQuoteMuri = 0;
  int16_t MostraLegendaStrati = 0;
  int16_t MostraQuoteTerreRinforzate = 0;
  int16_t MostraQuoteGradonatura = 0;
  int16_t MostraValoriFsMaglia = 0;
  int16_t MostraQuoteMaglia = 0;
  int16_t MostraNumeriConci = 0;
  uint8_t MostraQuoteProgressive = 0;
  uint8_t MostraScalaQuote = 0;
  template <class V>
  void Campi(V& v) {
    v(MostraQuotePali);
    v(MostraQuoteTiranti);
    v(MostraQuoteMuri);
    v(MostraLegendaStrati);
    v(MostraQuoteTerreRinforzate);
    v(MostraQuoteGradonatura);
    v(MostraValoriFsMaglia);
    v(MostraQuoteMaglia);
    v(MostraNumeriConci);
    v(MostraQuoteProgressive);
    v(MostraScalaQuote);
  }
  friend bool operator==(const RecordOpzioniVisualizzazione&,
                         const RecordOpzioniVisualizzazione&) = default;
};

// Record 4: the soil legend (30 bytes and a text of at most 96 characters).
struct RecordOpzioniLegenda {
  int16_t LegendaPesoUnita = 0;  // -1 = shown
  int16_t LegendaPesoSaturo = 0;
  int16_t LegendaAttrito = 0;
  int16_t LegendaCoesione = 0;
  int16_t Riservato16a = 0;
  int16_t Riservato16b = 0;
  int16_t Riservato16c = 0;
  int16_t LegendaDescrizione = 0;
  int16_t Riservato16d = 0;
  int16_t LegendaCoesioneNonDrenata = 0;
  int16_t LegendaDimensione = 0;  // swatch size, percent of the text height
  Riservato<8> RiservatoB8{};
  std::string RiservatoTesto;
  template <class V>
  void Campi(V& v) {
    v(LegendaPesoUnita);
    v(LegendaPesoSaturo);
    v(LegendaAttrito);
    v(LegendaCoesione);
    v(Riservato16a);
    v(Riservato16b);
    v(Riservato16c);
    v(LegendaDescrizione);
    v(Riservato16d);
    v(LegendaCoesioneNonDrenata);
    v(LegendaDimensione);
    v(RiservatoB8);
    v(RiservatoTesto);
  }
  friend bool operator==(const RecordOpzioniLegenda&, const RecordOpzioniLegenda&) = default;
};

// Record 5: the report layout (60 bytes and four texts of at most 60 characters together).
struct RecordOpzioniRelazione {
  float MargineSinistroRelazione = 2.5f;  // cm
  float MargineDestroRelazione = 2.5f;
  float MargineSuperioreRelazione = 2.5f;
  float MargineInferioreRelazione = 2.5f;
  int32_t ColoreIntestazioneTabelle = 0xC0FFFF;  // RGB 255, 255, 192
  int32_t ColoreSfondoTabelle = 0xFFFFFF;
  int16_t StileCelleTabelle = 0;      // 0 or 1
  int16_t CenniTeoriciRelazione = 0;  // 0 or 1
  std::string IntestazioneRelazione;
  std::string RiservatoTesto1;
  Riservato<24> RiservatoB24{};
  std::string RiservatoTesto2;
  std::string RiservatoTesto3;
  Riservato<8> RiservatoB8{};
  // The report window's zoom in percent, kept in memory only: the record has no field for it.
  int16_t ZoomRelazione = 100;
  template <class V>
  void Campi(V& v) {
    v(MargineSinistroRelazione);
    v(MargineDestroRelazione);
    v(MargineSuperioreRelazione);
    v(MargineInferioreRelazione);
    v(ColoreIntestazioneTabelle);
    v(ColoreSfondoTabelle);
    v(StileCelleTabelle);
    v(CenniTeoriciRelazione);
    v(IntestazioneRelazione);
    v(RiservatoTesto1);
    v(RiservatoB24);
    v(RiservatoTesto2);
    v(RiservatoTesto3);
    v(RiservatoB8);
  }
  friend bool operator==(const RecordOpzioniRelazione&, const RecordOpzioniRelazione&) = default;
};

// Records 1, 3, 4 and 5; record 2 is the project's AiutiDisegno.
struct Preferenze {
  RecordPreferenze Generali;
  RecordOpzioniVisualizzazione Visualizzazione;
  RecordOpzioniLegenda Legenda;
  RecordOpzioniRelazione Relazione;
  friend bool operator==(const Preferenze&, const Preferenze&) = default;
};

// The preferences of the running program.
Preferenze& preferenze();

inline constexpr std::size_t kByteSlotPreferenze = 128;
inline constexpr int kRecordPreferenze = 5;

// $XDG_CONFIG_HOME/vardo, or ~/.config/vardo when the variable is unset or not an absolute path.
// Empty when no home folder is known.
std::string CartellaPreferenze();
// The two files inside a configuration folder.
std::string PercorsoPreferenze(const std::string& cartella = CartellaPreferenze());
std::string PercorsoStili(const std::string& cartella = CartellaPreferenze());

// The file bytes: five slots of 128 bytes, texts cut to fit their slot.
std::string BytePreferenze(const Preferenze& pref, const RecordAiutiDisegno& aiuti);
// Reads each record from its slot; a record the bytes do not hold whole keeps its numbers and
// loses its texts. A line width not above 0 becomes 1. Returns how many records were read.
int LeggiBytePreferenze(std::string_view byte, Preferenze& pref, RecordAiutiDisegno& aiuti);

// Reads the preference file; a missing file reads no record. Returns how many were read.
int CaricaImpostazioni(Preferenze& pref, RecordAiutiDisegno& aiuti, const std::string& percorso);
int CaricaImpostazioni(const std::string& percorso);
// Writes the five records, making the folder when missing; the old file stays whole until the
// new one is complete. A failure is shown with its description and returns false.
bool SalvaImpostazioni(const Preferenze& pref, const RecordAiutiDisegno& aiuti,
                       const std::string& percorso);
bool SalvaImpostazioni(const std::string& percorso);

// Reads the style file into StiliTesto when it exists and is sound, then gives styles without a
// height their default. A missing or damaged file leaves StiliTesto as it was and returns false.
bool CaricaStili(Progetto& p, const std::string& percorso);
bool CaricaStili();
// Writes StiliTesto to the style file as SalvaImpostazioni writes its file.
bool SalvaStili(const Progetto& p, const std::string& percorso);
bool SalvaStili();

}  // namespace vardo
