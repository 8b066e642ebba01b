#pragma once
// Recorded accelerograms: the time-acceleration file reader and the measures the seismic
// excess pore pressure reads (Arias intensity, zero-crossing intensity, Trifunac-Brady
// duration) with the peak velocity. Samples are float, from index 1 (index 0 unused).
#include <cstdint>
#include <string>
#include <vector>

namespace vardo {

struct RecordDatiAccelerogramma;

inline constexpr double kGAccelerogramma = 9.806;
// The sample count is a 16-bit field of the project file.
inline constexpr int kMassimoCampioni = 32767;

// Each sets errore to 1 on entry and to 0 once its result is written. They use the samples
// the arrays hold, also when NumeroCampioni says more.
void CalcolaIntensitaArias(const RecordDatiAccelerogramma& r, float& ia, int16_t& errore);
void CalcolaIntensitaIncroci(const RecordDatiAccelerogramma& r, float& nu0, int16_t& errore);
// A threshold the running intensity never reaches leaves errore at 1 and td unwritten.
void CalcolaDurataTrifunac(const RecordDatiAccelerogramma& r, float ia, float& td, float& t5,
                           float& t95, int16_t& errore);

// Trapezoidal running integral of y over x, both from index 1: v(1) = inizio, v(0) unused.
std::vector<float> IntegraleCumulato(const std::vector<float>& y, const std::vector<float>& x,
                                     float inizio);
// The largest |v(i)| from index 1, rounded to 3 decimals (halves to even).
float MassimoAssolutoArrotondato(const std::vector<float>& v);

// The column separator of the combo's text: "SPAZIO"/"SPACE" a blank, "TAB" a tab, any
// other text as typed.
std::string SeparatoreDaTesto(const std::string& testo);
// The combo's entries, by index: "Space", ";", "|", "Tab", ",".
const std::vector<std::string>& VociSeparatori();

enum class FineLettura { Completa, Limite, ErroreFile, NumeroFuoriScala };

struct LetturaAccelerogramma {
  int16_t errore = 1;  // 0 when at least one sample was read
  std::vector<float> tempi{0.0f};
  std::vector<float> accelerazioni{0.0f};
  FineLettura fine = FineLettura::Completa;
  int Campioni() const { return static_cast<int>(tempi.size()) - 1; }
};

// Reads the file's samples (the record is not touched: the caller commits them). A factor
// that is not positive becomes 1, in the caller's variable too.
LetturaAccelerogramma LeggiAccelerogramma(const std::string& percorso,
                                          const std::string& separatore, float& fattoreTempi,
                                          float& fattoreAccelerazioni);

}  // namespace vardo
