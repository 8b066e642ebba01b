#pragma once
// Soil presets: the preset file of the interface language in <data>/Soils, its records, and a
// grid row filled from one preset in the display units.
//
// A preset file is plain text (Windows-1252): records of exactly twelve items, separated by
// commas or line ends, blanks around an item ignored, a text item optionally in double quotes
// (required when it holds a comma), numbers with a decimal point.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "soils/salva_dati_strati.h"

namespace vardo {

struct RecordMateriale {
  int16_t id = 0;  // records with id <= 0 are not offered
  std::string name;
  float PesoUnita = 0.0f;           // kg/m³
  float PesoSaturo = 0.0f;          // kg/m³
  float AngoloAttrito = 0.0f;       // degrees
  float Coesione = 0.0f;            // c', kg/cm²
  std::array<float, 5> Altri{};     // read and kept, not used
  float CoesioneNonDrenata = 0.0f;  // cu, kg/cm²
};

// The file to read: the last file of <cartellaDati>/Soils (in name order) whose first two
// characters are the language code, else Soils/it.txt.
std::filesystem::path FilePresetTerreni(const std::filesystem::path& cartellaDati,
                                        const std::string& codiceLingua);

// Appends the records of the text to `materiali` (element 0 present, presets from 1). Reading
// stops at the first fault; the records before it stay. Returns the fault's description, or
// an empty text when the whole text was read.
std::string LeggiPresetTerreni(std::string_view contenuto, std::vector<RecordMateriale>& materiali);

// Empties `materiali` to element 0, then reads the preset file of the language. No file: no
// presets and no message. Returns the fault's description as above.
std::string Open_FileMater(const std::filesystem::path& cartellaDati,
                           const std::string& codiceLingua,
                           std::vector<RecordMateriale>& materiali);

// kg/m³ and kg/cm² into the display unit of the code; 0 for a code outside the tables.
double FattorePesiPreset(int32_t unitaPesi);
double FattorePressioniPreset(int32_t unitaPressioni);

// RGB (red lowest) of three uniform numbers in [0, 1), each channel 255 × value rounded to even.
int32_t ColoreCasuale(double r, double g, double b);

// Writes the preset's weights, cohesions, friction angle and name into the row in the display
// units, and gives its colour cell the colour. The other cells are not touched.
void ApplicaPreset(RigaGrigliaStrati& riga, const RecordMateriale& m, int32_t unitaPesi,
                   int32_t unitaPressioni, int32_t colore);

}  // namespace vardo
