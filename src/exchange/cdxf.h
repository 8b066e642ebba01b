#pragma once
// cDxf writes and reads DXF drawing files. The writer produces one ENTITIES section of LINE,
// ARC, CIRCLE, TEXT and POLYLINE entities, one item a line, CR LF after each; the reader walks
// a file pair by pair and keeps the entities, the entities of block definitions and the layers
// it recognised. One process-wide object (dxfEsportazione) serves the drawing's echo, the
// exports and the imports.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "exchange/porta_dxf.h"
#include "model/file_atomico.h"

namespace vardo {

// The text of a number in a DXF file: up to 7 significant digits, no trailing zeros, a point
// whatever the locale, plain decimals for 1e-4 <= |v| < 1e7 and an exponent (1.234568E+07)
// outside; -0 and values that are not finite are written as 0.
std::string FormatDXF(float valore);
// The same text into buf (room for 32 characters); its length.
std::size_t TestoNumeroDxf(char* buf, float valore);
// A whole number (a colour) as its digits.
std::string FormatDXF(int32_t valore);

// Upper case of a UTF-8 name (ASCII and Latin-1 letters), how layer names are matched.
std::string MaiuscoloDxf(const std::string& s);

// Entity kinds of the reader.
enum TipoEntitaDxf : int16_t {
  kDxfLinea = 1,
  kDxfSolido = 2,
  kDxfPolilinea = 3,
  kDxfTesto = 4,
  kDxfCerchio = 5,
  kDxfInserto = 7,
  kDxfArco = 8,
};

struct PuntoDxf {
  double x = 0.0;
  double y = 0.0;
};

struct RecordEntitaDxf {
  int16_t tipo = 0;
  int16_t flag = 0;  // group 70 of a POLYLINE header
  std::string layer;
  std::vector<PuntoDxf> punti;  // slots 0..numero, drawing units
  int32_t numero = 0;           // last slot filled
  int32_t colore = 30;          // 30: no group 62; else the palette colour (RGB, red low)
  std::string testo;
  float angolo = 0.0f;  // degrees
  float altezza = 0.0f;
  std::string nomeBlocco;   // block definition holding the entity; empty in the entity list
  std::string nomeInserto;  // block named by an INSERT
  float angoloFine = 0.0f;  // degrees
};

// A layer of the table the writer puts before the entities.
struct LayerTabellaDxf {
  std::string nome;
  int16_t colore = 7;
};

struct RecordLayerDxf {
  std::string nome;
  int16_t visibile = -1;
  int32_t colore = 0;
};

// The extents of the drawing's header, in drawing units; valide only when both corners were
// read, are finite and are ordered.
struct EstensioneDxf {
  double xMin = 0.0, yMin = 0.0, xMax = 0.0, yMax = 0.0;
  bool valide = false;
};

// (component, vertex) array of Ppoly: [0][0] the number of vertices n, [1][i] and [2][i] the
// x and y of vertex i = 1..n.
using VerticiPpoly = std::array<std::vector<float>, 3>;

class cDxf : public PortaDxf {
 public:
  cDxf() = default;
  ~cDxf() override;
  cDxf(const cDxf&) = delete;
  cDxf& operator=(const cDxf&) = delete;

  // ---- writer ----
  // Opens an output on a new file beside `percorso` and writes the section header. A file
  // that cannot be created gives a message; the writer stays closed (false).
  bool Apri(const std::string& percorso);
  // The same, with a TABLES section first whose layer table lists these layers and colours.
  bool Apri(const std::string& percorso, const std::vector<LayerTabellaDxf>& layer);
  // Writes the section end and the end-of-file marker and puts the file in place of the
  // target. The target is replaced only when every write succeeded; false otherwise (the old
  // file stays, no partial file is left). On a writer that is not open it does nothing.
  bool Chiudi();
  // Abandons the open output: no file is written, the target is left as it was.
  void Scarta();

  bool Aperto() const override { return PriFileAperto != 0; }
  void Linea(const std::string& layer, float Xi, float Yi, float xf, float yf,
             int32_t Col) override;
  void Arco(const std::string& layer, float xc, float yc, float Raggio, float alfa_i, float alfa_f,
            int32_t Col) override;
  void Cerchio(const std::string& layer, float xc, float yc, float Raggio) override;
  void ExpTesto(const std::string& layer, const std::string& Testo, float Altcar, float x, float y,
                float AngRot, int32_t jcent, int32_t Colore) override;
  void Box(const std::string& layer, float x1, float y1, float x2, float y2,
           int32_t colore) override;
  // One POLYLINE whose vertices and end stay on its layer, as readers take a polyline's layer
  // from its vertices.
  void Polilinea(const std::string& layer, const std::vector<PuntoDxf>& punti, int32_t colore);
  // Empty Liv becomes "0", in the caller's variable too.
  void Ppoly(const VerticiPpoly& xy, std::string& Liv);
  // A linear dimension; orientamento 1 horizontal, 2 vertical (anything else writes nothing).
  // The tick size is negated in the caller's variable.
  void EportaQuotaDXF(const std::string& layer, float h, float x1, float y1, float x2, float y2,
                      float d, float& t, const std::string& Testo, uint8_t& orientamento,
                      int32_t colore);
  // One line with at least one and at most seven decimals (3 as 3.0).
  void DXF_OUT_SriveNum(double num);
  static void Swap(float& a, float& b);

  int16_t NumFileDXF() const { return PriFileAperto ? PriNumFile : int16_t(-1); }
  bool FileAperto() const { return PriFileAperto != 0; }
  const std::string& NomeFileDXF() const { return PriNomeFileDXF; }
  void NomeFileDXF(const std::string& nome) { PriNomeFileDXF = nome; }
  // A write failed, or an operation found the writer closed, since the last Apri.
  bool Fallito() const { return fallito_; }
  const std::string& UltimoErrore() const { return errore_; }

  // ---- reader ----
  // Reads the file into the entity list (emptied first); blocks and layers accumulate over
  // the loads. A file that cannot be read, ends inside a pair or a POLYLINE header, or is a
  // binary DXF gives one message naming the file and the line, leaves the entity list empty
  // and returns false. A load cannot start while another runs.
  bool LoadDXF(const std::string& nomedxf);
  bool InLettura() const { return inLettura_; }

  // Fields of entity idx (1..DXFCount); false when idx names none.
  bool GetRecord(int32_t idx, int16_t& RType, std::string& layer, int32_t& count, int32_t& colour,
                 std::string& text, double& TextHeight, float& Angle, int32_t& flag) const;
  // Slot idx of entity nObj divided by the length scale; false when there is no such slot.
  bool GetVertex(int32_t nObj, int32_t idx, double& x, double& y) const;
  const RecordEntitaDxf* Entita(int32_t idx) const;
  const RecordEntitaDxf* Blocco(int32_t idx) const;

  // A write of 0 or of a value that is not finite is ignored.
  void ScalaLunghezze(double valore);
  float ScalaLunghezze() const { return mScaleLunghezzeImportaDXF; }
  double xyScale() const { return mScale; }
  void xyScale(double valore);

  int32_t LayerCount() const { return static_cast<int32_t>(layer_.size()); }
  bool GetLayerProperties(int32_t Index, std::string& Name, int32_t& colour,
                          int16_t& Visible) const;
  void LayerVisible(int32_t IdxName, int16_t valore);
  int32_t DXFCount() const { return static_cast<int32_t>(entita_.size()); }
  int32_t BLKCount() const { return static_cast<int32_t>(blocchi_.size()); }
  const EstensioneDxf& Estensione() const { return estensione_; }

  // Moves the entities so that the window's lower-left corner goes to (x, y) / xyScale.
  void Shift(double x, double y, float& FinestraXMin, float& FinestraYMin);

  // Palette index 0..15 of a DXF colour index.
  static int16_t ConvColor(int32_t Colore);
  // Screen colour (red + 256 green + 65536 blue) of palette index i.
  static int32_t ColorePalette(int16_t i);

 private:
  void Scrivi(const char* riga);
  void Scrivi(const std::string& riga) { ScriviByte(riga.data(), riga.size()); }
  void Scrivi(float valore);
  void Scrivi(int32_t valore);
  void ScriviByte(const char* byte, std::size_t n);
  char* Spazio(std::size_t n);
  void FineRiga(std::size_t n);
  void ScriviTestoFile(const std::string& utf8);
  bool Pronto();
  void Svuota();  // the buffer to the file
  void Chiudi_(bool conserva);
  bool CaricaDxf(const std::string& nomedxf);

  int16_t PriFileAperto = 0;
  int16_t PriNumFile = 0;
  std::string PriNomeFileDXF;
  FileAtomico file_;
  std::vector<char> buffer_;
  std::size_t usati_ = 0;
  bool fallito_ = false;
  std::string errore_;

  double mScale = 1.0;
  float mScaleLunghezzeImportaDXF = 1.0f;
  std::vector<RecordEntitaDxf> entita_;
  std::vector<RecordEntitaDxf> blocchi_;
  std::vector<RecordLayerDxf> layer_;
  EstensioneDxf estensione_;
  bool inLettura_ = false;
};

// The process-wide object, created on first use and kept to the end of the process.
cDxf& dxfEsportazione();

// Texts of the reader's and writer's messages.
inline constexpr int32_t kTestoDxfNonScrivibile = 96501;
inline constexpr int32_t kTestoDxfNonLeggibile = 96502;
inline constexpr int32_t kTestoDxfTroncato = 96503;
inline constexpr int32_t kTestoDxfBinario = 96504;
inline constexpr int32_t kTestoDxfRiga = 96505;
inline constexpr int32_t kTestoDxfLettura = 96506;
inline constexpr int32_t kTestoDxfFinitoPrima = 103005;

}  // namespace vardo
