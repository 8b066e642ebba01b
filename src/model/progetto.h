#pragma once
// The project model: every process-wide item of a project, its records with their fields in
// file order and at their file widths, and the reset. Lengths, weights, pressures and forces
// are held in display units (the four unit codes); angles of soils in degrees.
//
// Arrays are std::vector with element 0 present (array_util.h); most are used from index 1.
// An array inside a record may also hold nothing at all (an empty vector), which the file
// tells apart from an array of element 0 only.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/array_util.h"
#include "model/cobj.h"
#include "model/codici.h"
#include "model/record_sottosistemi.h"
#include "model/tipi_record.h"

namespace vardo {

// An array allocated 0..0: element 0 only.
template <class T>
inline std::vector<T> VettoreBase() {
  return std::vector<T>(1);
}

// A two-dimensional array with bounds (0..UBound1, 0..UBound2), stored with the first index
// running fastest, which is the order in which the project file holds its elements.
template <class T>
class Matrice2D {
 public:
  Matrice2D() : dati_(1) {}
  Matrice2D(long superiore1, long superiore2) { Redim(superiore1, superiore2); }

  // Reallocates with bounds (0..superiore1, 0..superiore2), discarding every element; a
  // negative bound leaves the array empty.
  void Redim(long superiore1, long superiore2) {
    if (superiore1 < 0 || superiore2 < 0) {
      sup1_ = -1;
      sup2_ = -1;
      dati_.clear();
      return;
    }
    sup1_ = superiore1;
    sup2_ = superiore2;
    dati_.assign(static_cast<std::size_t>(sup1_ + 1) * static_cast<std::size_t>(sup2_ + 1), T{});
  }

  long UBound1() const { return sup1_; }
  long UBound2() const { return sup2_; }

  // Element (i, j) when it exists, else nullptr: for indexes that come from data.
  T* Elemento(long i, long j) { return Dentro(i, j) ? &dati_[Indice(i, j)] : nullptr; }
  const T* Elemento(long i, long j) const { return Dentro(i, j) ? &dati_[Indice(i, j)] : nullptr; }
  // Unchecked access for loops that run within the bounds.
  T& operator()(long i, long j) { return dati_[Indice(i, j)]; }
  const T& operator()(long i, long j) const { return dati_[Indice(i, j)]; }

  // The elements in file order.
  std::vector<T>& Dati() { return dati_; }
  const std::vector<T>& Dati() const { return dati_; }

  friend bool operator==(const Matrice2D&, const Matrice2D&) = default;

 private:
  bool Dentro(long i, long j) const { return i >= 0 && i <= sup1_ && j >= 0 && j <= sup2_; }
  std::size_t Indice(long i, long j) const {
    return static_cast<std::size_t>(i) +
           static_cast<std::size_t>(sup1_ + 1) * static_cast<std::size_t>(j);
  }
  long sup1_ = 0;
  long sup2_ = 0;
  std::vector<T> dati_;
};

// A point of 64-bit floats (raster-image placement and calibration).
struct PuntoDoppio {
  double X = 0.0;
  double Y = 0.0;
  template <class V>
  void Campi(V& v) {
    v(X);
    v(Y);
  }
  friend bool operator==(const PuntoDoppio&, const PuntoDoppio&) = default;
};

// ---------------------------------------------------------------------------------------------
// Section geometry

struct RecordLineaSezione {
  std::vector<RecordVertice> Vertici;  // 1-based
  int16_t NumeroVertici = 0;           // = upper bound of Vertici
  template <class V>
  void Campi(V& v) {
    v(Vertici);
    v(NumeroVertici);
  }
  friend bool operator==(const RecordLineaSezione&, const RecordLineaSezione&) = default;
};

// A water table or a piezometric line.
struct RecordFalda {
  int16_t IndiceStrato = 0;  // layer of a piezometric line; unused by water tables
  int16_t NumeroVertici = 0;
  int16_t Riservato16a = 0;
  std::vector<RecordVertice> Vertici;  // 1-based
  template <class V>
  void Campi(V& v) {
    v(IndiceStrato);
    v(NumeroVertici);
    v(Riservato16a);
    v(Vertici);
  }
  friend bool operator==(const RecordFalda&, const RecordFalda&) = default;
};

struct RecordPoligonoStrato {
  int16_t Riservato16a = 0;
  int16_t NumeroVertici = 0;  // = upper bound of Punti
  Riservato<4> RiservatoB4{};
  std::vector<Punto> Punti;  // 1-based; element 0 is not part of the polygon
  float LegendaX = 0.0f;     // world units
  float LegendaY = 0.0f;
  float LegendaLarghezza = 0.0f;
  float LegendaAltezza = 0.0f;  // height of a legend line
  Flag LegendaVisibile = kFalso;
  template <class V>
  void Campi(V& v) {
    v(Riservato16a);
    v(NumeroVertici);
    v(RiservatoB4);
    v(Punti);
    v(LegendaX);
    v(LegendaY);
    v(LegendaLarghezza);
    v(LegendaAltezza);
    v(LegendaVisibile);
  }
  friend bool operator==(const RecordPoligonoStrato&, const RecordPoligonoStrato&) = default;
};

// A free-form slip surface drawn by the user.
struct RecordSuperficieQualsiasi {
  Riservato<4> RiservatoB4{};
  std::string RiservatoTesto;
  int16_t NumeroVertici = 0;
  std::vector<RecordVertice> Vertici;  // 1-based
  int32_t Colore = 0;                  // RGB
  template <class V>
  void Campi(V& v) {
    v(RiservatoB4);
    v(RiservatoTesto);
    v(NumeroVertici);
    v(Vertici);
    v(Colore);
  }
  friend bool operator==(const RecordSuperficieQualsiasi&,
                         const RecordSuperficieQualsiasi&) = default;
};

struct RecordIntervalloColore {
  float FsMin = 0.0f;
  float FsMax = 0.0f;
  float Colore = 0.0f;  // an RGB value held as a float
  template <class V>
  void Campi(V& v) {
    v(FsMin);
    v(FsMax);
    v(Colore);
  }
  friend bool operator==(const RecordIntervalloColore&, const RecordIntervalloColore&) = default;
};

// A soil or rock layer.
struct RecordStrato {
  Flag Attivo = kFalso;        // non-zero: the layer carries pore pressure
  float Coesione = 0.0f;       // c'
  float AngoloAttrito = 0.0f;  // friction angle in use, degrees
  float PesoUnita = 0.0f;
  float Permeabilita = 0.0f;  // m/s
  float PesoSaturo = 0.0f;
  int32_t Colore = 0;         // RGB
  std::string FileTessitura;  // hatch picture file
  int16_t Riservato16a = 0;
  std::string Descrizione;
  Riservato<8> RiservatoB8a{};
  float AngoloPicco = 0.0f;         // degrees
  float AngoloResiduo = 0.0f;       // degrees
  float CoesioneNonDrenata = 0.0f;  // cu
  Riservato<16> RiservatoB16{};
  float Spessore = 0.0f;  // thickness in a test's stratigraphy
  // Rock strength criterion.
  float RocciaA = 0.0f;
  float RocciaB = 0.0f;
  float RocciaT = 0.0f;
  float RocciaSigmaC = 0.0f;
  Riservato<8> RiservatoB8b{};
  std::string DatiAggiuntivi;  // values separated by "|"
  template <class V>
  void Campi(V& v) {
    v(Attivo);
    v(Coesione);
    v(AngoloAttrito);
    v(PesoUnita);
    v(Permeabilita);
    v(PesoSaturo);
    v(Colore);
    v(FileTessitura);
    v(Riservato16a);
    v(Descrizione);
    v(RiservatoB8a);
    v(AngoloPicco);
    v(AngoloResiduo);
    v(CoesioneNonDrenata);
    v(RiservatoB16);
    v(Spessore);
    v(RocciaA);
    v(RocciaB);
    v(RocciaT);
    v(RocciaSigmaC);
    v(RiservatoB8b);
    v(DatiAggiuntivi);
  }
  friend bool operator==(const RecordStrato&, const RecordStrato&) = default;
};

// The soil grid's cell texts of one layer, as typed: [0] unit weight, [1] saturated weight,
// [2] c', [3] cu, [4] peak angle, [5] residual angle, [6] friction angle in use, [7] the ninth
// grid column, [8]..[14] further cells, [15] the preset column.
struct RecordTestiStrato {
  std::array<std::string, 16> Testi;
  template <class V>
  void Campi(V& v) {
    for (auto& t : Testi) v(t);
  }
  friend bool operator==(const RecordTestiStrato&, const RecordTestiStrato&) = default;
};

// An in-situ test placed on the section.
struct RecordProvaPenetrometrica {
  Flag Selezionata = kFalso;
  // The drawn column's box (surface units of the last canvas pass) and the distance from the
  // test's x to the box's left edge; the editor picks tests by it.
  float RiquadroSinistra = 0.0f;
  float RiquadroAlto = 0.0f;
  float RiquadroLarghezza = 0.0f;
  float RiquadroAltezza = 0.0f;
  float RiquadroScostamento = 0.0f;
  std::vector<int16_t> Letture;            // 1-based, one per reading step
  std::string Nome;                        // printed on the column; the test reader leaves it empty
  int32_t TipoProva = 0;                   // 0 dynamic, 1 static penetrometer
  Punto Posizione;                         // top of the test column, world units
  std::string MassimoScalaImposto;         // empty when the readings scale is not imposed
  float PassoLetture = 0.0f;               // depth between two readings, world units
  Variante ColoreProva;                    // a 32-bit RGB colour of the reading bars
  std::vector<RecordStrato> Stratigrafia;  // 1-based
  template <class V>
  void Campi(V& v) {
    v(Selezionata);
    v(RiquadroSinistra);
    v(RiquadroAlto);
    v(RiquadroLarghezza);
    v(RiquadroAltezza);
    v(RiquadroScostamento);
    v(Letture);
    v(Nome);
    v(TipoProva);
    v(Posizione);
    v(MassimoScalaImposto);
    v(PassoLetture);
    v(ColoreProva);
    v(Stratigrafia);
  }
  friend bool operator==(const RecordProvaPenetrometrica&,
                         const RecordProvaPenetrometrica&) = default;
};

// Element of the reserved list of the section model.
struct RecordElementoRiservato {
  Riservato<4> RiservatoB4{};
  std::string RiservatoTesto;
  Punto RiservatoPunto;
  std::vector<int16_t> RiservatoInteri;
  template <class V>
  void Campi(V& v) {
    v(RiservatoB4);
    v(RiservatoTesto);
    v(RiservatoPunto);
    v(RiservatoInteri);
  }
  friend bool operator==(const RecordElementoRiservato&, const RecordElementoRiservato&) = default;
};

// Search constraints of the circular search (display length units).
struct VincoliRicerca {
  float PuntoVincoloX = 0.0f;  // type 1: through one point
  float PuntoVincoloY = 0.0f;
  std::array<Punto, 4> TrePuntiVincolo{};  // type 3, elements 1..3
  int16_t Riservato16a = 0;
  // Type 6: element 1 = (RettaVincoloX1, RettaVincoloY1), element 2 = (RettaVincoloX2,
  // RettaVincoloY2).
  std::array<Punto, 3> RettaVincolo{};
  std::array<Punto, 3> DuePuntiVincolo{};  // types 4 and 7, elements 1..2
  std::array<Punto, 5> ZoneVincolo{};      // type 8: 1-2 entry segment, 3-4 exit segment
  int16_t Riservato16b = 0;
  float RiservatoF32a = 0.0f;
  float ParametroVincolo = 0.0f;  // 1.0 for a new project
  template <class V>
  void Campi(V& v) {
    v(PuntoVincoloX);
    v(PuntoVincoloY);
    v(TrePuntiVincolo);
    v(Riservato16a);
    v(RettaVincolo);
    v(DuePuntiVincolo);
    v(ZoneVincolo);
    v(Riservato16b);
    v(RiservatoF32a);
    v(ParametroVincolo);
  }
  friend bool operator==(const VincoliRicerca&, const VincoliRicerca&) = default;
};

struct OpzioniVincolo {
  int16_t PassoAngoloVincolo = 0;    // degrees
  int16_t AngoloMassimoVincolo = 0;  // degrees
  Flag AmmettiStessoTratto = kFalso;
  float LarghezzaMinimaSuperficie = 0.0f;  // length
  template <class V>
  void Campi(V& v) {
    v(PassoAngoloVincolo);
    v(AngoloMassimoVincolo);
    v(AmmettiStessoTratto);
    v(LarghezzaMinimaSuperficie);
  }
  friend bool operator==(const OpzioniVincolo&, const OpzioniVincolo&) = default;
};

// Centre grid of the circular search.
struct DatiMaglia {
  Riservato<4> RiservatoB4{};
  float MagliaXMin = 0.0f;
  float MagliaYMin = 0.0f;
  float MagliaXMax = 0.0f;
  float MagliaYMax = 0.0f;
  int32_t MagliaNumX = 0;  // number of grid intervals
  int32_t MagliaNumY = 0;
  float ColoreMaglia = 0.0f;  // an RGB value held as a float
  std::string RiservatoTesto;
  template <class V>
  void Campi(V& v) {
    v(RiservatoB4);
    v(MagliaXMin);
    v(MagliaYMin);
    v(MagliaXMax);
    v(MagliaYMax);
    v(MagliaNumX);
    v(MagliaNumY);
    v(ColoreMaglia);
    v(RiservatoTesto);
  }
  friend bool operator==(const DatiMaglia&, const DatiMaglia&) = default;
};

struct ColoriOpere {
  int32_t ColoreMuri = 0;  // RGB
  int32_t ColorePali = 0;  // RGB
  Riservato<24> RiservatoB24{};
  template <class V>
  void Campi(V& v) {
    v(ColoreMuri);
    v(ColorePali);
    v(RiservatoB24);
  }
  friend bool operator==(const ColoriOpere&, const ColoriOpere&) = default;
};

// Section geometry, search constraints and analysis settings.
struct RecordModelloSezione {
  int16_t CondizioneDrenaggio = 0;  // 0 drained, 1 undrained
  Riservato<12> RiservatoB12{};
  float TolleranzaDEM = 0.0f;
  float IndiceNormativa = 0.0f;  // -1 = not chosen
  // [0] the ground profile (always present), [k] the boundary line under layer k.
  std::vector<RecordLineaSezione> LineeSezione = VettoreBase<RecordLineaSezione>();
  Flag RiprofilaMuri = kVero;
  vardo::VincoliRicerca VincoliRicerca;
  int16_t TipoRicerca = kRicercaMaglia;  // TipoRicercaCerchi
  vardo::OpzioniVincolo OpzioniVincolo;
  int16_t Riservato16a = 0;
  int16_t TipoSuperficie = 0;  // TipoSuperficieScorrimento: 1 circular, 2 free-form
  int16_t NumeroConci = 0;
  int16_t MetodoCalcolo = kMetodoNessuno;  // MetodoAnalisi: 1 Fellenius ... 9 Zeng-Liang
  int16_t NumeroRaggi = 0;
  std::vector<RecordVertice> ProfiloTerreno;         // 1-based, equal to LineeSezione[0]
  std::vector<RecordPoligonoStrato> PoligoniStrati;  // 1-based, one per layer
  // Working copy of the water table the analysis uses: its NumeroVertici is the item
  // NumeroVerticiFalda and its Vertici the item VerticiFalda.
  RecordFalda FaldaCorrente;
  std::vector<RecordFalda> LineePiezometriche;  // 1-based
  int16_t VistaRisultati = kVistaSuperfici;     // VistaRisultatiCodice
  uint8_t VerificaFacceDEM = 0;
  float CoefficienteSismicoKh = 0.0f;
  float CoefficienteSismicoKv = 0.0f;
  float RapportoScalaSezione = 0.0f;  // 0 or 1 = undistorted
  int16_t Riservato16b = 0;
  int16_t Riservato16c = 0;
  std::vector<RecordSuperficieQualsiasi> SuperficiQualsiasi;  // 1-based
  float LegendaMappaX = 0.0f;  // world units; y = 0: placed automatically
  float LegendaMappaY = 0.0f;
  int16_t Riservato16d = 0;
  int16_t Riservato16e = 0;
  vardo::DatiMaglia DatiMaglia;
  vardo::ColoriOpere ColoriOpere;
  std::vector<RecordProvaPenetrometrica> ProvePenetrometriche;  // 1-based
  std::vector<RecordElementoRiservato> ElencoRiservato;
  int16_t OpzioneAnalisiFalda = 0;
  float FattoreSicurezzaRichiesto = 0.0f;
  float DimensioneTestoProve = 0.0f;
  float FattoreCorrezioneJanbu = 0.0f;
  int16_t Riservato16f = 0;
  Punto RiservatoPunto;
  Riservato<24> RiservatoB24{};
  int16_t AnalisiEseguita = 0;  // 1 once an analysis has results; 0 after any model edit
  std::vector<RecordIntervalloColore> IntervalliColoriFs;  // 1-based
  Flag IntervalliColoriAutomatici = kVero;
  float MostraDescrizioneStratiProve = 0.0f;  // 1 shown, 0 not
  std::string LatoScalaQuote;                 // "0" left, "1" right
  float EtichettaSuperficieCritica = 0.0f;    // 1 labelled, 0 not
  int16_t ModoVisualizzazioneSuperfici = 0;   // VisualizzazioneSuperfici
  int16_t FunzioneInterconcioMP = 0;          // 1 or 2 half-sine, otherwise constant
  Flag OpzioneDEMNonLineare = kFalso;
  uint8_t OpzioneAnalisiDEM = 0;
  float ProfonditaBedrock = 0.0f;
  uint8_t SceltaAngoloAttrito = 0;  // 1 peak, 2 residual, 3 critical
  Riservato<6> RiservatoB6{};
  float MaxIterazioniDEM = 0.0f;
  float AccelerazioneMaxSuG = 0.0f;
  float LarghezzaGraficoProve = 0.0f;  // world length units
  int16_t MostraProfonditaSondaggi = 0;
  int16_t NascondiNomeProve = 0;
  uint8_t TipoTerreno = 0;  // 0 soil slope, 1 rock slope

  template <class V>
  void Campi(V& v) {
    v(CondizioneDrenaggio);
    v(RiservatoB12);
    v(TolleranzaDEM);
    v(IndiceNormativa);
    v(LineeSezione);
    v(RiprofilaMuri);
    v(VincoliRicerca);
    v(TipoRicerca);
    v(OpzioniVincolo);
    v(Riservato16a);
    v(TipoSuperficie);
    v(NumeroConci);
    v(MetodoCalcolo);
    v(NumeroRaggi);
    v(ProfiloTerreno);
    v(PoligoniStrati);
    v(FaldaCorrente);
    v(LineePiezometriche);
    v(VistaRisultati);
    v(VerificaFacceDEM);
    v(CoefficienteSismicoKh);
    v(CoefficienteSismicoKv);
    v(RapportoScalaSezione);
    v(Riservato16b);
    v(Riservato16c);
    v(SuperficiQualsiasi);
    v(LegendaMappaX);
    v(LegendaMappaY);
    v(Riservato16d);
    v(Riservato16e);
    v(DatiMaglia);
    v(ColoriOpere);
    v(ProvePenetrometriche);
    v(ElencoRiservato);
    v(OpzioneAnalisiFalda);
    v(FattoreSicurezzaRichiesto);
    v(DimensioneTestoProve);
    v(FattoreCorrezioneJanbu);
    v(Riservato16f);
    v(RiservatoPunto);
    v(RiservatoB24);
    v(AnalisiEseguita);
    v(IntervalliColoriFs);
    v(IntervalliColoriAutomatici);
    v(MostraDescrizioneStratiProve);
    v(LatoScalaQuote);
    v(EtichettaSuperficieCritica);
    v(ModoVisualizzazioneSuperfici);
    v(FunzioneInterconcioMP);
    v(OpzioneDEMNonLineare);
    v(OpzioneAnalisiDEM);
    v(ProfonditaBedrock);
    v(SceltaAngoloAttrito);
    v(RiservatoB6);
    v(MaxIterazioniDEM);
    v(AccelerazioneMaxSuG);
    v(LarghezzaGraficoProve);
    v(MostraProfonditaSondaggi);
    v(NascondiNomeProve);
    v(TipoTerreno);
  }
  friend bool operator==(const RecordModelloSezione&, const RecordModelloSezione&) = default;
};

// ---------------------------------------------------------------------------------------------
// Loads, results, grid, reinforced-earth blocks, series, rulers, theory chapters

struct RecordCaricoConcentrato {
  vardo::Punto Punto;
  float Fx = 0.0f;  // force
  float Fy = 0.0f;
  float M = 0.0f;  // moment
  Riservato<4> RiservatoB4{};
  template <class V>
  void Campi(V& v) {
    v(Punto);
    v(Fx);
    v(Fy);
    v(M);
    v(RiservatoB4);
  }
  friend bool operator==(const RecordCaricoConcentrato&, const RecordCaricoConcentrato&) = default;
};

// A distributed load on the ground profile.
struct RecordCaricoDistribuito {
  Punto Inizio;
  Punto Fine;          // computed along the ground profile
  float Q = 0.0f;      // pressure
  float L = 0.0f;      // horizontal length
  int32_t Colore = 0;  // RGB of its drawing
  template <class V>
  void Campi(V& v) {
    v(Inizio);
    v(Fine);
    v(Q);
    v(L);
    v(Colore);
  }
  friend bool operator==(const RecordCaricoDistribuito&, const RecordCaricoDistribuito&) = default;
};

// Analysed surfaces and the two selected indexes.
struct RecordStatoSuperfici {
  int16_t SuperficieCorrente = 0;  // 1-based index in ElencoSuperfici
  int16_t SuperficieCritica = 0;   // 0 none
  int16_t Riservato16a = 0;
  std::vector<RecordSuperficie> ElencoSuperfici = VettoreBase<RecordSuperficie>();  // 1-based
  template <class V>
  void Campi(V& v) {
    v(SuperficieCorrente);
    v(SuperficieCritica);
    v(Riservato16a);
    v(ElencoSuperfici);
  }
  friend bool operator==(const RecordStatoSuperfici&, const RecordStatoSuperfici&) = default;
};

// A node of the centre grid.
struct RecordNodoMaglia {
  float Xc = 0.0f;
  float Yc = 0.0f;
  float Fs = 0.0f;
  float R = 0.0f;
  int16_t Valido = 0;  // 1 = analysed
  int16_t IndiceSuperficie = 0;
  template <class V>
  void Campi(V& v) {
    v(Xc);
    v(Yc);
    v(Fs);
    v(R);
    v(Valido);
    v(IndiceSuperficie);
  }
  friend bool operator==(const RecordNodoMaglia&, const RecordNodoMaglia&) = default;
};

// A reinforced-earth block placed in the section.
struct RecordOperaTerraRinforzata {
  float X = 0.0f;
  float Y = 0.0f;
  int16_t IndiceTipologia = 0;  // into TerreRinforzate
  float Angolo = 0.0f;          // radians; 0 or above pi/2 means pi/2
  Flag Attiva = kFalso;         // -1 enters the analysis
  template <class V>
  void Campi(V& v) {
    v(X);
    v(Y);
    v(IndiceTipologia);
    v(Angolo);
    v(Attiva);
  }
  friend bool operator==(const RecordOperaTerraRinforzata&,
                         const RecordOperaTerraRinforzata&) = default;
};

// A point series of search type 9.
struct RecordSerieVincolo {
  std::vector<RecordVertice> Punti;  // 1-based
  int16_t Generata = 0;  // 0 the user's series, 1 generated from reinforced-earth blocks
  std::string RiservatoTesto;
  int32_t Colore = 0;
  template <class V>
  void Campi(V& v) {
    v(Punti);
    v(Generata);
    v(RiservatoTesto);
    v(Colore);
  }
  friend bool operator==(const RecordSerieVincolo&, const RecordSerieVincolo&) = default;
};

struct RecordRiferimentiRighelli {
  std::vector<float> RiferimentiX = VettoreBase<float>();  // 1-based
  std::vector<float> RiferimentiY = VettoreBase<float>();  // 1-based
  template <class V>
  void Campi(V& v) {
    v(RiferimentiX);
    v(RiferimentiY);
  }
  friend bool operator==(const RecordRiferimentiRighelli&,
                         const RecordRiferimentiRighelli&) = default;
};

struct RecordCapitoloTeoria {
  std::string Titolo;
  Flag Incluso = kFalso;
  template <class V>
  void Campi(V& v) {
    v(Titolo);
    v(Incluso);
  }
  friend bool operator==(const RecordCapitoloTeoria&, const RecordCapitoloTeoria&) = default;
};

// ---------------------------------------------------------------------------------------------
// Works: types and placed walls, piles and anchors

struct RecordRiservatoOpere0 {
  std::string RiservatoTesto1;
  Riservato<36> RiservatoB36{};
  std::string RiservatoTesto2;
  Riservato<4> RiservatoB4{};
  template <class V>
  void Campi(V& v) {
    v(RiservatoTesto1);
    v(RiservatoB36);
    v(RiservatoTesto2);
    v(RiservatoB4);
  }
  friend bool operator==(const RecordRiservatoOpere0&, const RecordRiservatoOpere0&) = default;
};

struct RecordTipoMuro {
  std::string Descrizione;  // also the wall's label
  float Tipo = 0.0f;        // 0 deformable, 1 rigid
  int16_t NumeroGradoni = 0;
  float Hm = 0.0f;  // height above the foundation
  float Bv = 0.0f;  // toe slab, downhill
  float Bm = 0.0f;  // heel slab, uphill
  float St = 0.0f;  // thickness at the top; negative: the lean of a stem of constant thickness Sb
  float Sb = 0.0f;  // thickness at the base
  float Sf = 0.0f;  // foundation height
  float PesoSpecifico = 0.0f;
  float TensioneTangenziale = 0.0f;  // 0 for a rigid type
  int32_t Colore = 0;                // RGB, red in the lowest byte; 0 = none chosen
  template <class V>
  void Campi(V& v) {
    v(Descrizione);
    v(Tipo);
    v(NumeroGradoni);
    v(Hm);
    v(Bv);
    v(Bm);
    v(St);
    v(Sb);
    v(Sf);
    v(PesoSpecifico);
    v(TensioneTangenziale);
    v(Colore);
  }
  friend bool operator==(const RecordTipoMuro&, const RecordTipoMuro&) = default;
};

struct RecordTipoPalo {
  int32_t MomentoRotturaPalo = 0;  // breaking moment of the section, kN*m
  int16_t MetodoPalo = 0;          // 0 shear strength of the section, 1 Broms, 2 Ito and Matsui
  std::string DescrizionePalo;
  float InterassePali = 0.0f;
  float DiametroPalo = 0.0f;
  float ResistenzaTaglioPalo = 0.0f;
  float LunghezzaPalo = 0.0f;
  float InclinazionePalo = 0.0f;  // degrees
  template <class V>
  void Campi(V& v) {
    v(MomentoRotturaPalo);
    v(MetodoPalo);
    v(DescrizionePalo);
    v(InterassePali);
    v(DiametroPalo);
    v(ResistenzaTaglioPalo);
    v(LunghezzaPalo);
    v(InclinazionePalo);
  }
  friend bool operator==(const RecordTipoPalo&, const RecordTipoPalo&) = default;
};

struct RecordTipoTirante {
  std::string DescrizioneTirante;
  float InterasseTiranti = 0.0f;
  float TiroTirante = 0.0f;             // allowable pull of one anchor
  float InclinazioneTirante = 0.0f;     // degrees below the horizontal
  float LunghezzaTotaleTirante = 0.0f;  // written by the imports only
  float LunghezzaLiberaTirante = 0.0f;
  float LunghezzaBulboTirante = 0.0f;
  float DiametroBulboTirante = 0.0f;
  float DiametroPerforazioneTirante = 0.0f;
  int32_t ColoreTirante = 0;  // RGB; 0 = none chosen
  Riservato<4> RiservatoTirante1{};
  int16_t TipologiaTirante = 0;       // kind 0, 1 or 2
  std::string SerieTiranti;           // "n/d": n anchors d apart
  float DiametroBarreTirante = 0.0f;  // mm whatever the display units
  Riservato<8> RiservatoTirante2{};
  template <class V>
  void Campi(V& v) {
    v(DescrizioneTirante);
    v(InterasseTiranti);
    v(TiroTirante);
    v(InclinazioneTirante);
    v(LunghezzaTotaleTirante);
    v(LunghezzaLiberaTirante);
    v(LunghezzaBulboTirante);
    v(DiametroBulboTirante);
    v(DiametroPerforazioneTirante);
    v(ColoreTirante);
    v(RiservatoTirante1);
    v(TipologiaTirante);
    v(SerieTiranti);
    v(DiametroBarreTirante);
    v(RiservatoTirante2);
  }
  friend bool operator==(const RecordTipoTirante&, const RecordTipoTirante&) = default;
};

// Inputs and last results of the anchor-strength window, in its fixed units (mm, N/mm2, kPa, m, kN,
// degrees).
struct RecordDatiCalcoloResistenza {
  float StressReduction = 0.0f;
  float YieldStress = 0.0f;
  float DiameterBar = 0.0f;
  float Ta1 = 0.0f;
  float DeformedBars = 0.0f;
  float CubeStrength = 0.0f;
  float FactorSafety = 0.0f;
  float GroutLength = 0.0f;
  float Ta2 = 0.0f;
  float DiameterDrill = 0.0f;
  float InclinationAngle = 0.0f;
  float EffectiveCohesion = 0.0f;
  float Coefficientlateralpressure = 0.0f;
  float Verticalstress = 0.0f;
  float Frictionangle = 0.0f;
  float ta4 = 0.0f;
  float TBQlimite = 0.0f;
  template <class V>
  void Campi(V& v) {
    v(StressReduction);
    v(YieldStress);
    v(DiameterBar);
    v(Ta1);
    v(DeformedBars);
    v(CubeStrength);
    v(FactorSafety);
    v(GroutLength);
    v(Ta2);
    v(DiameterDrill);
    v(InclinationAngle);
    v(EffectiveCohesion);
    v(Coefficientlateralpressure);
    v(Verticalstress);
    v(Frictionangle);
    v(ta4);
    v(TBQlimite);
  }
  friend bool operator==(const RecordDatiCalcoloResistenza&,
                         const RecordDatiCalcoloResistenza&) = default;
};

struct RecordRiservatoOpere4 {
  Riservato<10> RiservatoB10{};
  Riservato<6> RiservatoB6{};
  template <class V>
  void Campi(V& v) {
    v(RiservatoB10);
    v(RiservatoB6);
  }
  friend bool operator==(const RecordRiservatoOpere4&, const RecordRiservatoOpere4&) = default;
};

struct RecordMuro {
  int16_t Riservato16a = 0;
  Punto Posizione;            // where the wall is placed
  int16_t IndiceTipo = 0;     // into TipiMuro
  Flag Attivo = kFalso;       // -1 enters the analysis
  Flag Posizionato = kFalso;  // -1 once placed
  template <class V>
  void Campi(V& v) {
    v(Riservato16a);
    v(Posizione);
    v(IndiceTipo);
    v(Attivo);
    v(Posizionato);
  }
  friend bool operator==(const RecordMuro&, const RecordMuro&) = default;
};

struct RecordTirante {
  int16_t IndiceTipo = 0;  // into TipiTirante
  int16_t Riservato16a = 0;
  Punto Posizione;            // head of the anchor on the profile
  int16_t Attivo = 0;         // -1 when created
  int16_t IndiceMuro = 0;     // the wall it hangs on, 0 none
  float ScostamentoX = 0.0f;  // from the placement geometry
  float ScostamentoY = 0.0f;
  template <class V>
  void Campi(V& v) {
    v(IndiceTipo);
    v(Riservato16a);
    v(Posizione);
    v(Attivo);
    v(IndiceMuro);
    v(ScostamentoX);
    v(ScostamentoY);
  }
  friend bool operator==(const RecordTirante&, const RecordTirante&) = default;
};

struct RecordPalo {
  int16_t IndiceTipo = 0;  // into TipiPalo
  int16_t Riservato16a = 0;
  int16_t Attivo = 0;         // non-zero = active
  Punto Testa;                // pile head
  int16_t IndiceMuro = 0;     // the wall it hangs on, 0 none
  float ScostamentoX = 0.0f;  // from the placement geometry
  float ScostamentoY = 0.0f;
  Riservato<20> RiservatoB20{};  // five 32-bit values
  template <class V>
  void Campi(V& v) {
    v(IndiceTipo);
    v(Riservato16a);
    v(Attivo);
    v(Testa);
    v(IndiceMuro);
    v(ScostamentoX);
    v(ScostamentoY);
    v(RiservatoB20);
  }
  friend bool operator==(const RecordPalo&, const RecordPalo&) = default;
};

// The works: eight arrays, all 1-based.
struct RecordOpere {
  std::vector<RecordRiservatoOpere0> Riservato0 = VettoreBase<RecordRiservatoOpere0>();
  std::vector<RecordTipoMuro> TipiMuro = VettoreBase<RecordTipoMuro>();
  std::vector<RecordTipoPalo> TipiPalo = VettoreBase<RecordTipoPalo>();
  std::vector<RecordTipoTirante> TipiTirante = VettoreBase<RecordTipoTirante>();
  std::vector<RecordRiservatoOpere4> Riservato4 = VettoreBase<RecordRiservatoOpere4>();
  std::vector<RecordMuro> MuriSezione = VettoreBase<RecordMuro>();
  std::vector<RecordTirante> TirantiSezione = VettoreBase<RecordTirante>();
  std::vector<RecordPalo> PaliSezione = VettoreBase<RecordPalo>();
  template <class V>
  void Campi(V& v) {
    v(Riservato0);
    v(TipiMuro);
    v(TipiPalo);
    v(TipiTirante);
    v(Riservato4);
    v(MuriSezione);
    v(TirantiSezione);
    v(PaliSezione);
  }
  friend bool operator==(const RecordOpere&, const RecordOpere&) = default;
};

// ---------------------------------------------------------------------------------------------
// Settings records stored with the project

// Partial factors on materials.
struct RecordFattoriParziali {
  float FattoreTanPhi = 0.0f;
  float FattoreCoesione = 0.0f;
  float FattoreCoesioneNonDrenata = 0.0f;
  float RiservatoF32a = 0.0f;
  uint8_t RiduzioneParametri = 0;  // 1 = strength divided by the factors
  float FattoreSicurezzaPali = 0.0f;
  float CoefficienteResistenza = 0.0f;
  float ScalaCarichiDistribuiti = 0.0f;
  float ScalaCarichiConcentrati = 0.0f;
  template <class V>
  void Campi(V& v) {
    v(FattoreTanPhi);
    v(FattoreCoesione);
    v(FattoreCoesioneNonDrenata);
    v(RiservatoF32a);
    v(RiduzioneParametri);
    v(FattoreSicurezzaPali);
    v(CoefficienteResistenza);
    v(ScalaCarichiDistribuiti);
    v(ScalaCarichiConcentrati);
  }
  friend bool operator==(const RecordFattoriParziali&, const RecordFattoriParziali&) = default;
};

// Partial factors on actions; the first four are never at or below 0 after loading.
struct RecordFattoriAzioni {
  float FattorePermanentiSfavorevoli = 0.0f;
  float FattoreVariabiliSfavorevoli = 0.0f;
  float FattorePermanentiFavorevoli = 0.0f;
  float FattoreVariabiliFavorevoli = 0.0f;
  float RiservatoF32a = 0.0f;
  float RiservatoF32b = 0.0f;
  float RiservatoF32c = 0.0f;
  template <class V>
  void Campi(V& v) {
    v(FattorePermanentiSfavorevoli);
    v(FattoreVariabiliSfavorevoli);
    v(FattorePermanentiFavorevoli);
    v(FattoreVariabiliFavorevoli);
    v(RiservatoF32a);
    v(RiservatoF32b);
    v(RiservatoF32c);
  }
  friend bool operator==(const RecordFattoriAzioni&, const RecordFattoriAzioni&) = default;
};

struct RecordDatiProgetto {
  std::string TitoloProgetto;
  Variante DataProgetto;  // a date
  std::string Progettista;
  int16_t Riservato16a = 0;
  std::string RiservatoTesto;
  std::string DescrizioneCalcolo;
  std::string IntestazioneFile;  // rebuilt at every save
  Riservato<4> RiservatoB4{};
  template <class V>
  void Campi(V& v) {
    v(TitoloProgetto);
    v(DataProgetto);
    v(Progettista);
    v(Riservato16a);
    v(RiservatoTesto);
    v(DescrizioneCalcolo);
    v(IntestazioneFile);
    v(RiservatoB4);
  }
  friend bool operator==(const RecordDatiProgetto&, const RecordDatiProgetto&) = default;
};

// Drawing aids (also stored in the preference file).
struct RecordAiutiDisegno {
  uint8_t RetinaturaStrati = 0;  // 1 = strata filled
  Flag SnapGriglia = kFalso;
  Flag MostraTutteSuperfici = kFalso;
  Flag MostraRaggi = kFalso;
  Flag MostraConci = kFalso;
  TestoFisso<19> StileGriglia;  // "MESH" or "POINT"
  int16_t PassoGrigliaX = 0;    // world units
  int16_t PassoGrigliaY = 0;
  int16_t GrigliaXMin = 0;
  int16_t GrigliaYMin = 0;
  int16_t GrigliaXMax = 0;
  int16_t GrigliaYMax = 0;
  int16_t Riservato16a = 0;  // set by the drawing-aids window
  int16_t Riservato16b = 0;
  float TolleranzaCursore = 0.0f;  // pick tolerance, world units
  float GrigliaVisibile = 0.0f;    // 1 shown, 0 hidden
  template <class V>
  void Campi(V& v) {
    v(RetinaturaStrati);
    v(SnapGriglia);
    v(MostraTutteSuperfici);
    v(MostraRaggi);
    v(MostraConci);
    v(StileGriglia);
    v(PassoGrigliaX);
    v(PassoGrigliaY);
    v(GrigliaXMin);
    v(GrigliaYMin);
    v(GrigliaXMax);
    v(GrigliaYMax);
    v(Riservato16a);
    v(Riservato16b);
    v(TolleranzaCursore);
    v(GrigliaVisibile);
  }
  friend bool operator==(const RecordAiutiDisegno&, const RecordAiutiDisegno&) = default;
};

struct RecordStileTesto {
  Riservato<8> RiservatoB8{};
  float Altezza = 0.0f;  // world units; not positive = not set
  std::string NomeFont;
  int32_t Colore = 0;  // RGB
  Riservato<6> RiservatoB6a{};
  std::string RiservatoTesto;
  Riservato<6> RiservatoB6b{};
  template <class V>
  void Campi(V& v) {
    v(RiservatoB8);
    v(Altezza);
    v(NomeFont);
    v(Colore);
    v(RiservatoB6a);
    v(RiservatoTesto);
    v(RiservatoB6b);
  }
  friend bool operator==(const RecordStileTesto&, const RecordStileTesto&) = default;
};

// Slots 1..15; slot k is element k - 1. Slots 1 to 6 are the styles in use.
inline constexpr int kNumeroStiliTesto = 15;
using TabellaStiliTesto = std::array<RecordStileTesto, kNumeroStiliTesto>;

// A raster image placed under the section.
struct RecordImmagineRaster {
  std::string Percorso;    // picture file
  double Larghezza = 0.0;  // world units; 0 = the picture's own size
  double Altezza = 0.0;
  PuntoDoppio Ancoraggio;
  PuntoDoppio Calibrazione1;
  PuntoDoppio Calibrazione2;
  Flag Selezionata = kFalso;
  template <class V>
  void Campi(V& v) {
    v(Percorso);
    v(Larghezza);
    v(Altezza);
    v(Ancoraggio);
    v(Calibrazione1);
    v(Calibrazione2);
    v(Selezionata);
  }
  friend bool operator==(const RecordImmagineRaster&, const RecordImmagineRaster&) = default;
};

// ---------------------------------------------------------------------------------------------
// The project

struct Progetto {
  // Stored in the project file, in file order.
  RecordModelloSezione ModelloSezione;
  std::vector<RecordStrato> StratiTerreno = VettoreBase<RecordStrato>();  // 1-based
  std::vector<RecordCaricoConcentrato> CarichiConcentrati = VettoreBase<RecordCaricoConcentrato>();
  std::vector<RecordCaricoDistribuito> CarichiDistribuiti = VettoreBase<RecordCaricoDistribuito>();
  RecordOpere Opere;
  std::vector<RecordImmagineRaster> ImmaginiRaster = VettoreBase<RecordImmagineRaster>();
  RecordStatoSuperfici StatoSuperfici;
  // File form of CollezioneOggetti, filled only around saving and loading.
  std::vector<RecordOggettoDisegno> OggettiDisegno = VettoreBase<RecordOggettoDisegno>();
  int32_t UnitaLunghezze = 0;
  int32_t UnitaPesi = 0;
  int32_t UnitaPressioni = 0;
  int32_t UnitaForze = 0;
  // Bounds (0..MagliaNumX, 0..MagliaNumY) of ModelloSezione.DatiMaglia.
  Matrice2D<RecordNodoMaglia> MagliaCentri;
  Matrice2D<RecordNodoMaglia> MagliaCentriSfalsata;
  float GradonaturaXInizio = 0.0f;
  float GradonaturaXFine = 0.0f;
  float GradonaturaDislivello = 0.0f;
  float GradonaturaPasso = 0.0f;
  RecordFattoriParziali FattoriParziali;
  std::vector<RecordTestiStrato> TestiStrati =
      VettoreBase<RecordTestiStrato>();  // bounds of StratiTerreno
  std::vector<RecordOperaTerraRinforzata> OpereTerraRinforzata =
      VettoreBase<RecordOperaTerraRinforzata>();
  std::vector<ReinforcedEarthTypology> TerreRinforzate = VettoreBase<ReinforcedEarthTypology>();
  std::vector<ReinforcementProduct> ArchivioRinforzi = VettoreBase<ReinforcementProduct>();
  std::vector<RecordSerieVincolo> SerieVincoli = VettoreBase<RecordSerieVincolo>();  // 0-based
  RecordParametriSismiciSito ParametriSismiciSito;
  RecordAiutiDisegno AiutiDisegno;
  RecordDatiProgetto DatiProgetto;
  RecordDatiSismiciZona DatiSismiciZona;
  RecordDatiMomentoPlastico DatiMomentoPlastico;
  RecordImpostazioniMappa ImpostazioniMappa;
  TabellaStiliTesto StiliTesto{};
  RecordDatiAccelerogramma DatiAccelerogramma;
  int16_t TerraArmataSoloContorno = 0;  // 0..2
  std::vector<RecordParametriDEM> ParametriDEMStrati = VettoreBase<RecordParametriDEM>();
  std::vector<RecordRisultatoRicerca> RisultatiRicerca = VettoreBase<RecordRisultatoRicerca>();
  RecordDatiScavo DatiScavo;
  RecordRiferimentiRighelli RiferimentiRighelli;
  RecordDatiCalcoloResistenza DatiCalcoloResistenza;
  std::vector<RecordFalda> Falde = VettoreBase<RecordFalda>();  // 1-based
  int16_t FaldaAttiva = 0;  // index in Falde of the water table analysed; 0 = none
  std::vector<RecordPiezometro> Piezometri = VettoreBase<RecordPiezometro>();
  std::vector<RecordElementoRinforzo> ElementiRinforzo = VettoreBase<RecordElementoRinforzo>();
  std::vector<RecordCapitoloTeoria> CapitoliTeoria =
      VettoreBase<RecordCapitoloTeoria>();  // 0-based
  Flag EscludiForzaMuro = kFalso;
  RecordDatiTrincea DatiTrincea;
  int32_t ModoProgetto = kModoProfessionale;                  // ModoProgramma; never below 1
  std::vector<float> OperaImportataX = VettoreBase<float>();  // same bounds as OperaImportataY
  std::vector<float> OperaImportataY = VettoreBase<float>();
  Flag AnalisiAnisotropa = kFalso;
  RecordFattoriAzioni FattoriAzioni;

  // Not stored in the project file.
  std::string NomeFileProgetto;
  Flag ProgettoModificato = kFalso;
  Flag UndoAttivo = kFalso;
  // The piezometer being edited in the piezometer window (a working copy).
  RecordPiezometro PiezometroCorrente;
  // The section view window (world units).
  float FinestraXMin = 0.0f;
  float FinestraXMax = 0.0f;
  float FinestraYMin = 0.0f;
  float FinestraYMax = 0.0f;
  float QuotaMassimaModello = 0.0f;
  float ZoomVista = 0.0f;
  float ZoomVistaPrecedente = 0.0f;
  // Reinforcement forces of the analysis model, bounds (0..2, 0..n).
  Matrice2D<float> ForzeRinforzi = Matrice2D<float>(2, 0);
  std::vector<RecordRisultatoDEM> RisultatiDEM = VettoreBase<RecordRisultatoDEM>();
  int16_t ScavoPresente = 0;  // -1 when the outline is computed and drawn
  // The structure designed in a sibling program, beside the outline OperaImportataX/Y that
  // the project file keeps: a second outline, a further polygon, their colours (red in the
  // lowest byte; 0 = not set), the guide-line and quadrilateral flags and the quadrilateral
  // (rows 1..4 the vertices, column 1 x, column 2 y; display length units).
  std::vector<float> OperaImportataBisX =
      VettoreBase<float>();  // same bounds as OperaImportataBisY
  std::vector<float> OperaImportataBisY = VettoreBase<float>();
  std::vector<float> PoligonoImportatoX = VettoreBase<float>();
  std::vector<float> PoligonoImportatoY = VettoreBase<float>();
  int32_t ColoreOperaImportata = 0;
  int32_t ColorePoligonoImportato = 0;
  int16_t LineeGuidaOperaImportata = 0;     // 1 = guide lines drawn
  int16_t MostraQuadrilateroImportato = 0;  // 1 = quadrilateral drawn
  std::array<std::array<float, 3>, 5> QuadrilateroImportato{};
  std::vector<Punto> ProfiloGradonato = VettoreBase<Punto>();  // 1-based, rebuilt at each redraw
  // The line being entered or edited in the section editor.
  std::vector<float> VerticiLineaX = VettoreBase<float>();  // 1-based
  std::vector<float> VerticiLineaY = VettoreBase<float>();
  int16_t NumeroVerticiLinea = 0;            // 0 = no line being entered
  int32_t SuperficieRicercaEvidenziata = 0;  // 1-based in RisultatiRicerca, 0 none
  UscitaIsolinee Isolinee;
  vardo::CollezioneOggetti CollezioneOggetti;
};

// The project of the running program. Core routines take a Progetto& instead.
Progetto& progetto();

// Empties the model: every item the project file holds is as in a program just started, but
// the program's own settings a project carries (units, program mode, drawing aids, text styles,
// theory chapters). What a new project needs beyond this it sets afterwards.
void AzzeraProgetto(Progetto& p);
void AzzeraProgetto();

// Piezometri with bounds 0..0.
void AzzeraPiezometri(Progetto& p);

// Gives styles 1 to 6 whose height is not positive their default.
void ImpostaStiliTestoDefault(Progetto& p, const std::string& fontPredefinito = "Arial");

// Empties the contour outputs and resets the colour-map settings.
void AzzeraIsolinee(Progetto& p);

}  // namespace vardo
