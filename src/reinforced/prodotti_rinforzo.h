#pragma once
// The rules behind the products archive windows, free of any widget: the tree keys, a new
// product's id, deleting a product, a sheet's allowable strength, the geogrid list, the
// reduction-factor file and the mesh products grid.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "model/progetto.h"
#include "model/record_sottosistemi.h"

namespace vardo {

// Texts of our own.
inline constexpr int32_t kTestoEliminaProdotto = 96100;  // "Delete the product <b>?"
inline constexpr int32_t kTestoProdottoInUso = 96101;    // "It is still used by <n> layers ..."
inline constexpr int32_t kTestoTroppiProdotti = 96102;   // "No further product id is free."

// ---- The products tree ----------------------------------------------------------------------

// "A0" for slot 0, "PE<slot>" otherwise.
std::string ChiaveNodoProdotto(int slot);
// The slot a key names: the number after its first two characters; 0 for the root, for a key
// not beginning with "PE" and for one whose tail is no number.
int SlotDaChiaveNodo(std::string_view chiave);
// The slots that get a node, in order: every product, or in program mode 9 the sheets only.
std::vector<int> SlotNelAlbero(const std::vector<ReinforcementProduct>& archivio, int32_t modo);

// ---- Ids ------------------------------------------------------------------------------------

// One above the highest id named by the archive, by any typology's layers (its combinations'
// copies included) and by its reserved layer list; -1 when that would pass 32767.
int32_t NuovoIdProdotto(const Progetto& p);
// How many typology layers (combination copies not counted) name the id.
int ContaUsiProdotto(const Progetto& p, int16_t id);

// Appends a product with the id, kind and description; returns its slot, or -1 (nothing
// added) when no id is free.
int AggiungiProdotto(Progetto& p, int16_t tipo, const std::string& descrizione);
// Removes the product in `slot` (1..n), keeping the others' ids. Returns the slot to select
// afterwards (the one that moved into its place, else the one before it, 0 when none is left);
// -1 when the slot names no product, changing nothing.
int EliminaProdotto(std::vector<ReinforcementProduct>& archivio, int slot);

// ---- A sheet's allowable strength -------------------------------------------------------------

// Tult / (RFd * RFid * RFcr) in single precision, factors not above 0 counting as 1, brought to
// the hundredth with halves to even.
double TallowDaFattori(float tult, float rfd, float rfid, float rfcr);
// Factors [1] to [3] not above 0 become 1 (done when a product is shown).
void NormalizzaFattoriRiduttivi(ReinforcementProduct& prodotto);

// ---- The geogrid list ---------------------------------------------------------------------------

// The entry when the file is missing.
inline constexpr const char* kVoceGeogrigliaPredefinita = "KN/m = 50";
// The file name, and the entries of the list: none for an empty path, the single default
// entry when the file is missing, otherwise every line (UTF-8 when valid, else Windows-1252;
// CR LF or LF; a last empty line dropped).
inline constexpr const char* kNomeFileGeogriglie = "Archive geogrids.dat";
std::vector<std::string> VociElencoGeogriglie(const std::string& percorso);
// The lines of a list file's bytes.
std::vector<std::string> RigheElencoGeogriglie(std::string_view byte);
// The strength an entry gives: the number after its first "=", or of the whole text.
double ResistenzaVoceGeogriglia(std::string_view voce);

// ---- Reduction factors ----------------------------------------------------------------------

inline constexpr const char* kNomeFileFattoriRiduttivi = "CoefficientsReductiveReinforcedSoil.00";
inline constexpr std::size_t kByteFileFattoriRiduttivi = 102;

// The factors of the three approaches, then Tult and Tall.
struct ReductionFactorSet {
  int16_t SelectedStandard = 0;        // 1 GRI, 2 BS 8006, 3 FHWA
  std::array<float, 7> GriFactors;     // FSID FSCR FSCD FSBD FSJNT Tult Tall
  std::array<float, 9> Bs8006Factors;  // fm111 fm112 fm121 fm122 fm211 fm212 fm22 Tult Tall
  std::array<float, 5> FhwaFactors;    // FSD FSID FSCR Tult Tall
  ReductionFactorSet() {
    GriFactors.fill(1.0f);
    Bs8006Factors.fill(1.0f);
    FhwaFactors.fill(1.0f);
  }
};

// The approach's group: its values, and how many of them are factors (5, 7 or 3). Any
// standard but 1 and 2 gives FHWA, as the dialog's radio buttons read.
float* GruppoFattori(ReductionFactorSet& s, int standard, int& fattori);
// Tall of the approach := Tult over the product of its factors (0 when the product is 0).
void CalcolaResistenzaAmmissibile(ReductionFactorSet& s, int standard);
// The 102 bytes of the file (GRI, BS 8006 twice, the standard).
std::string ByteFattoriRiduttivi(const ReductionFactorSet& s);
// Reads the groups from the bytes only when all 102 are there (the second BS 8006 copy wins);
// otherwise `s` is untouched and false returned.
bool LeggiByteFattoriRiduttivi(std::string_view byte, ReductionFactorSet& s);

// The file the dialog reads: the per-user one, else the one in the data folder.
std::string PercorsoFattoriRiduttivi(const std::filesystem::path& cartellaDati,
                                     const std::string& cartellaUtente);
// Reads the file into `s` when it holds all 102 bytes; otherwise `s` keeps its values. Reading
// never creates a file.
bool CaricaFattoriRiduttivi(const std::string& percorso, ReductionFactorSet& s);
// Writes the 102 bytes, whole or not at all, into the per-user file (bytes after them in a
// longer file stay). False with `errore` set on a failure.
bool SalvaFattoriRiduttivi(const ReductionFactorSet& s, const std::string& cartellaUtente,
                           std::string& errore);

// The geogrid list the user may edit: the per-user file, first copied from `percorso` (the
// installed list) when the user has none, or made with the default entry when neither
// exists. Empty with `errore` set on a failure.
std::string ElencoGeogriglieModificabile(const std::string& percorso,
                                         const std::string& cartellaUtente, std::string& errore);

// ---- The mesh products grid ---------------------------------------------------------------------

// One grid row: the seven shown columns and the hidden id (-1 for a row no product filled).
struct RigaRete {
  std::array<std::string, 7> Celle;
  int32_t Id = -1;
  friend bool operator==(const RigaRete&, const RigaRete&) = default;
};
inline constexpr int kRigheReteMinime = 49;

// The grid at opening: the six built-in rows, every product over them from row 1 on (numbers
// with the decimal separator given), and empty rows after them: at least one, and up to 49
// rows in all.
std::vector<RigaRete> RigheRete(const std::vector<ReinforcementProduct>& archivio, char separatore);
// The number of rows before the first whose description is blank.
int ContaRigheRete(const std::vector<RigaRete>& righe);
// "OK": the archive becomes the counted rows, each keeping the id of its row (a new row takes
// one above the highest id in use, as NuovoIdProdotto counts), all with the colour. False
// (nothing changed) when no id is free.
bool ApplicaRigheRete(Progetto& p, const std::vector<RigaRete>& righe, int32_t colore);
// The Delete key over rows `prima`..`ultima` (0-based) across columns: the rows below move up,
// within the grid only, and the last rows become empty.
void EliminaRigheRete(std::vector<RigaRete>& righe, int prima, int ultima);

}  // namespace vardo
