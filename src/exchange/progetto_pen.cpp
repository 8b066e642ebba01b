/*
 * Converts an old fixed-record project into a current project file while the open project stays as
 * it is. The bytes are loaded, decoded into a fresh model and serialised in memory; only then is
 * the user asked about an existing destination and the file written. Numbers are read through
 * RecordPen, whose offsets count from the start of one record. Counts are checked before they size
 * an array or drive a loop, and a failed step passes its reason up in motivo for a single message.
 */
#include "exchange/progetto_pen.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "model/array_util.h"
#include "model/file_atomico.h"
#include "model/file_progetto.h"
#include "model/lingua.h"
#include "model/porta_utente.h"

namespace vardo {

namespace {

// Bounds of the old format's arrays.
constexpr int kMassimoVertici = 100;       // profile, water table, surface
// Ten lines separate at most eleven strata, hence the limit of kMassimoLineeStrati + 1 on the
// strata count.
constexpr int kMassimoLineeStrati = 10;    // boundary lines 1..10
constexpr int kMassimoVerticiLinea = 120;  // vertices of one boundary line

// One record of the old file, read field by field in little-endian order; bytes beyond the end
// of the file read as zero, as the old random-access reads did.
class RecordPen {
 public:
  // Records are numbered from 1: record 4 starts at byte 3 * 11454 = 34362. Only a view is kept,
  // so the file's bytes must outlive this object.
  RecordPen(std::string_view file, int numero)
      : file_(file), inizio_(static_cast<std::size_t>(numero - 1) * kLunghezzaRecordPen) {}

  // Assembling the value by shifts makes it independent of the machine's byte order: bytes 0x10
  // 0x27 give 0x2710, which is 10000.
  uint32_t Parola(std::size_t offset, int byte) const {
    uint32_t v = 0;
    for (int k = 0; k < byte; ++k) {
      const std::size_t i = inizio_ + offset + static_cast<std::size_t>(k);
      const uint32_t b = i < file_.size() ? static_cast<unsigned char>(file_[i]) : 0u;
      v |= b << (8 * k);
    }
    return v;
  }
  int16_t I16(std::size_t offset) const { return static_cast<int16_t>(Parola(offset, 2)); }
  int32_t I32(std::size_t offset) const { return static_cast<int32_t>(Parola(offset, 4)); }
  float F32(std::size_t offset) const {
    const uint32_t bit = Parola(offset, 4);
    float v = 0.0f;
    // Copies the bit pattern; a cast would convert the integer's value instead.
    std::memcpy(&v, &bit, sizeof v);
    return v;
  }

 private:
  std::string_view file_;
  std::size_t inizio_;
};

bool Conteggio(int valore, int massimo, const char* cosa, std::string& motivo) {
  if (valore >= 0 && valore <= massimo) return true;
  motivo = std::string("the number of ") + cosa + " is " + std::to_string(valore) + " (0 to " +
           std::to_string(massimo) + " expected)";
  return false;
}

// Vertices 1..n at xOffset + 4i and yOffset + 4i, in display lengths.
std::vector<RecordVertice> Vertici(const RecordPen& r, int n, std::size_t xOffset,
                                   std::size_t yOffset, float fattore) {
  // Slot 0 is left unused, in the model as in the file. The old arrays have 101 slots of 4 bytes,
  // so X values based at 8 end at 412, where the Y values begin, and vertex 1 has its X at 12 and
  // its Y at 416.
  std::vector<RecordVertice> v;
  Redim(v, n);
  for (int i = 1; i <= n; ++i) {
    const std::size_t o = 4 * static_cast<std::size_t>(i);
    v[static_cast<std::size_t>(i)].X = r.F32(xOffset + o) / fattore;
    v[static_cast<std::size_t>(i)].Y = r.F32(yOffset + o) / fattore;
  }
  return v;
}

bool LeggiFilePen(const std::string& percorso, std::string& byte, std::string& motivo) {
  std::ifstream f(percorso, std::ios::binary);
  if (!f) {
    motivo = "the file cannot be opened";
    return false;
  }
  byte.assign(kByteUtiliPen, '\0');
  f.read(byte.data(), static_cast<std::streamsize>(byte.size()));
  // Reaching the end early sets the fail and eof bits but not bad, so a file shorter than the
  // buffer is accepted and cut to the bytes really read.
  if (f.bad()) {
    motivo = "the file cannot be read";
    return false;
  }
  byte.resize(static_cast<std::size_t>(f.gcount()));
  return true;
}

}  // namespace

std::string PercorsoConvertitoPen(const std::string& percorsoPen) {
  // The guard keeps the subtraction below from wrapping round on a very short path.
  if (percorsoPen.size() < 3) return percorsoPen + "sta";
  return percorsoPen.substr(0, percorsoPen.size() - 3) + "sta";
}

bool LeggiProgettoPen(std::string_view byte, Progetto& p, const UnitaVisualizzazione& u,
                      std::string& motivo) {
  // Only the settings record has to be present. In a file that ends after it, the later records
  // read as zero, so the strata, water-table and surface counts are 0 and their loops do not run.
  if (byte.size() < kMinimoBytePen) {
    motivo = "the file is too short for a project of an older version";
    return false;
  }
  const float fl = u.FattoreLunghezze;
  const RecordPen impostazioni(byte, 1);
  const RecordPen falda(byte, 4);
  const RecordPen maglia(byte, 9);
  const RecordPen strati(byte, 10);
  const RecordPen superficie(byte, 11);
  RecordModelloSezione& m = p.ModelloSezione;

  // Settings; the two kept values travel unread into the project file.
  m.NumeroConci = impostazioni.I16(0);
  m.MetodoCalcolo = impostazioni.I16(2);
  m.NumeroRaggi = impostazioni.I16(4);
  m.VistaRisultati = impostazioni.I16(816);
  m.CoefficienteSismicoKh = impostazioni.F32(818);
  m.Riservato16b = impostazioni.I16(826);
  m.Riservato16c = impostazioni.I16(828);
  m.TipoSuperficie = superficie.I16(2);

  // The free-form surface.
  const int nSuperficie = superficie.I16(0);
  if (!Conteggio(nSuperficie, kMassimoVertici, "surface vertices", motivo)) return false;
  Redim(m.SuperficiQualsiasi, 1);
  m.SuperficiQualsiasi[1].NumeroVertici = static_cast<int16_t>(nSuperficie);
  m.SuperficiQualsiasi[1].Vertici = Vertici(superficie, nSuperficie, 4, 408, fl);

  // The centre grid, stored in whole metres.
  DatiMaglia& g = m.DatiMaglia;
  // Converted to float before the division so that the fraction survives. The last two values are
  // not lengths and are taken undivided.
  g.MagliaXMin = static_cast<float>(maglia.I32(0)) / fl;
  g.MagliaYMin = static_cast<float>(maglia.I32(4)) / fl;
  g.MagliaXMax = static_cast<float>(maglia.I32(8)) / fl;
  g.MagliaYMax = static_cast<float>(maglia.I32(12)) / fl;
  g.MagliaNumX = maglia.I32(16);
  g.MagliaNumY = maglia.I32(20);

  // The ground profile, kept twice.
  const int nProfilo = impostazioni.I16(6);
  if (!Conteggio(nProfilo, kMassimoVertici, "profile vertices", motivo)) return false;
  // Leaves slot 0 alone for the profile; the boundary loop below then appends line i at slot i.
  Redim(m.LineeSezione, 0);
  m.LineeSezione[0].Vertici = Vertici(impostazioni, nProfilo, 8, 412, fl);
  m.LineeSezione[0].NumeroVertici = static_cast<int16_t>(nProfilo);
  m.ProfiloTerreno = m.LineeSezione[0].Vertici;

  // Boundary lines 1..n-1; the last stratum has no lower boundary. The polygons are rebuilt
  // from the lines when the editor redraws.
  const int nStrati = strati.I16(0);
  if (!Conteggio(nStrati, kMassimoLineeStrati + 1, "strata", motivo)) return false;
  RedimPreserve(m.PoligoniStrati, nStrati);
  for (int i = 1; i <= nStrati - 1; ++i) {
    const int nLinea = strati.I16(564 + 2 * static_cast<std::size_t>(i));
    if (!Conteggio(nLinea, kMassimoVerticiLinea, "vertices of a boundary line", motivo))
      return false;
    RedimPreserve(m.LineeSezione, i);
    // Taken after the array has grown, because growing may move the elements and leave an earlier
    // reference dangling.
    RecordLineaSezione& linea = m.LineeSezione[static_cast<std::size_t>(i)];
    linea.NumeroVertici = static_cast<int16_t>(nLinea);
    Redim(linea.Vertici, nLinea);
    for (int j = 1; j <= nLinea; ++j) {
      const std::size_t o = 4 * (static_cast<std::size_t>(i) + 11 * static_cast<std::size_t>(j));
      linea.Vertici[static_cast<std::size_t>(j)].X = strati.F32(806 + o) / fl;
      linea.Vertici[static_cast<std::size_t>(j)].Y = strati.F32(6130 + o) / fl;
    }
  }

  // The water table.
  const int nFalda = falda.I16(2);
  if (!Conteggio(nFalda, kMassimoVertici, "water-table vertices", motivo)) return false;
  m.FaldaCorrente.NumeroVertici = static_cast<int16_t>(nFalda);
  m.FaldaCorrente.Vertici = Vertici(falda, nFalda, 4, 408, fl);

  // Soils, from kg/m² and kg/m³ to the display units.
  Redim(p.StratiTerreno, nStrati);
  Redim(p.TestiStrati, nStrati);
  for (int i = 1; i <= nStrati; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    RecordStrato& s = p.StratiTerreno[k];
    s.AngoloAttrito = strati.F32(126 + 4 * k);
    // One angle is read for each soil, and both fields receive it.
    s.AngoloPicco = s.AngoloAttrito;
    s.Coesione = strati.F32(2 + 4 * k) / 1000.0f / u.FattorePressioni;
    // The unit weight is a 16-bit field with a stride of 2, the saturated one 32-bit with a stride
    // of 4. A stored 1800 becomes 1.8 before the unit factor is applied.
    s.PesoUnita = static_cast<float>(strati.I16(250 + 2 * k)) / 1000.0f / u.FattorePesi;
    s.PesoSaturo = static_cast<float>(strati.I32(396 + 4 * k)) / 1000.0f / u.FattorePesi;
    s.Colore = strati.I32(480 + 4 * k);
  }
  return true;
}

bool ConvertiProgettoPen(const std::string& percorso, const Progetto& corrente,
                         const UnitaVisualizzazione& u, std::string& percorsoSta) {
  const std::string destinazione = PercorsoConvertitoPen(percorso);
  // Shows the reason and returns false, so that a failing step can report and leave in one
  // statement.
  auto Fallita = [&](const std::string& motivo) {
    MostraMessaggio(
        TestoLingua(kTestoConversioneFallita, "The old project could not be converted:") + " " +
            percorso + ": " + motivo + ". " +
            TestoLingua(90012, "The open project has not been changed."),
        {}, TipoMessaggio::Avviso);
    return false;
  };

  std::string byte;
  std::string motivo;
  if (!LeggiFilePen(percorso, byte, motivo)) return Fallita(motivo);

  // A fresh model with the units in use, in which the values are converted: nothing of the
  // open project (settings, grid results, works) leaks into the converted one.
  auto nuovo = std::make_unique<Progetto>();
  nuovo->UnitaLunghezze = corrente.UnitaLunghezze;
  nuovo->UnitaPesi = corrente.UnitaPesi;
  nuovo->UnitaPressioni = corrente.UnitaPressioni;
  nuovo->UnitaForze = corrente.UnitaForze;
  // The reset must precede the decoding, which sets only some of the fields and leaves the rest as
  // it finds them.
  AzzeraProgetto(*nuovo);
  if (!LeggiProgettoPen(byte, *nuovo, u, motivo)) return Fallita(motivo);

  std::string contenuto;
  // The complete content exists in memory before the destination is touched, so a failure here
  // leaves an existing converted file as it was.
  if (!ByteProgettoIniziali(*nuovo, contenuto, &motivo)) return Fallita(motivo);

  std::error_code e;
  if (std::filesystem::exists(destinazione, e)) {
    const std::string domanda = TestoLingua(kTestoSostituireConvertito,
                                            "The converted project already exists. Replace it?") +
                                "\n" + destinazione;
    // Any answer but Yes ends the conversion without a failure message, since the user made the
    // choice.
    if (portaUtente().Domanda(domanda, {}, false) != Risposta::Si) return false;
  }
  if (!ScriviFileAtomico(destinazione, contenuto, motivo))
    return Fallita(destinazione + ": " + motivo);
  // Set only after the write has succeeded; on every false return the caller's string is
  // unchanged.
  percorsoSta = destinazione;
  return true;
}

}  // namespace vardo
