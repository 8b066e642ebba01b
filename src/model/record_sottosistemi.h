#pragma once
// Records of the project that other subsystems give meaning to (seismic data, accelerograms,
// reinforced earth, DEM, trench, search results, analysed surfaces, stored drawing objects).
// They are held, saved and reset with the project; their field order and widths are fixed here,
// as the project file stores them. Fields no routine reads stay raw bytes (Riservato) so that
// files round-trip unchanged.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/tipi_record.h"

namespace vardo {

// A resizable two-dimensional list of 32-bit floats, indexes (i, j) with i the first declared
// dimension; no cells means not allocated. Files hold it as: 16-bit dimension count 2, count and
// lower bound of the second dimension, then of the first, then the cells with i running fastest,
// the order the cells are kept in here.
class ListaSingoli2D {
 public:
  // Bounds 0..u1 by 0..u2, every cell 0; a negative bound leaves the table not allocated.
  void Dimensiona(int32_t u1, int32_t u2);
  bool Allocata() const { return !valori_.empty(); }
  // Upper bounds; -1 when not allocated.
  int32_t Superiore1() const { return inferiore1_ + conteggio1_ - 1; }
  int32_t Superiore2() const { return inferiore2_ + conteggio2_ - 1; }
  // Cell (i, j); 0 outside the bounds.
  float Valore(int32_t i, int32_t j) const;
  // Sets cell (i, j); outside the bounds nothing happens.
  void Imposta(int32_t i, int32_t j, float x);

  template <class V>
  void Campi(V& v) {
    // A reader visitor (it holds the reader as `l`) refuses a form this table cannot hold
    // instead of allocating what a damaged file announces.
    constexpr bool kLettura = requires {
      v.l.SegnaDanneggiato();
      v.l.Restanti();
      v.l.Fermo();
    };
    int16_t dimensioni = Allocata() ? 2 : 0;
    v(dimensioni);
    if constexpr (kLettura) {
      if (!v.l.Fermo() && dimensioni != 0 && dimensioni != 2) v.l.SegnaDanneggiato();
      if (v.l.Fermo()) dimensioni = 0;
    }
    if (dimensioni == 0) {
      *this = {};
      return;
    }
    v(conteggio2_);
    v(inferiore2_);
    v(conteggio1_);
    v(inferiore1_);
    if constexpr (kLettura) {
      const int64_t celle = static_cast<int64_t>(conteggio1_) * conteggio2_;
      if (v.l.Fermo()) {
        *this = {};
        return;
      }
      const int64_t posto = static_cast<int64_t>(v.l.Restanti() / 4);
      if (conteggio1_ <= 0 || conteggio2_ <= 0 || celle > posto) {
        v.l.SegnaDanneggiato();
        *this = {};
        return;
      }
      valori_.assign(static_cast<std::size_t>(celle), 0.0f);
    }
    for (float& x : valori_) v(x);
  }
  friend bool operator==(const ListaSingoli2D&, const ListaSingoli2D&) = default;

 private:
  bool Indice(int32_t i, int32_t j, std::size_t& k) const;
  int32_t conteggio1_ = 0;
  int32_t inferiore1_ = 0;
  int32_t conteggio2_ = 0;
  int32_t inferiore2_ = 0;
  std::vector<float> valori_;
};

// ---------------------------------------------------------------------------------------------
// Analysed surfaces (values in display units).

// One slice of an analysed surface (133 bytes in the file).
struct RecordConcio {
  uint8_t Sommerso = 0;           // the slice is submerged
  float ResistenzaTaglio = 0.0f;  // available shear strength / base length (stress)
  float XDem = 0.0f;              // DEM block centroid (method 5 only)
  float YDem = 0.0f;
  float UDem = 0.0f;  // DEM displacements, sign reversed (method 5 only)
  float VDem = 0.0f;
  float Sovrapressione = 0.0f;  // seismic excess pore pressure (stress)
  Riservato<4> Riservato1{};
  float XMezzeria = 0.0f;
  float YMezzeria = 0.0f;            // (profile y + base y) / 2 on the mid line
  float Peso = 0.0f;                 // force
  float ForzaNormale = 0.0f;         // N', effective normal force on the base
  float ForzaTangenziale = 0.0f;     // T, tangential force on the base
  float ForzaNeutra = 0.0f;          // pore force
  float PressioneNeutra = 0.0f;      // stress
  float TensioneNormale = 0.0f;      // N' / base length
  float TensioneTangenziale = 0.0f;  // T / base length
  float Larghezza = 0.0f;
  float LunghezzaBase = 0.0f;
  float Alfa = 0.0f;       // base angle, degrees
  float ESinistro = 0.0f;  // interslice normal and shear force, left side
  float XSinistro = 0.0f;
  float EDestro = 0.0f;  // the same on the right side
  float XDestro = 0.0f;
  float ValoreRiservato = 0.0f;  // copied from an engine array that is never filled
  float ForzaRinforzi = 0.0f;
  float XLatoCerchio = 0.0f;  // circular surfaces: copy of the three side values below
  float YProfiloCerchio = 0.0f;
  float YSuperficieCerchio = 0.0f;
  float XLato = 0.0f;  // right side of the slice: x, ground y, surface y
  float YProfiloLato = 0.0f;
  float YSuperficieLato = 0.0f;
  float Phi = 0.0f;  // friction angle at the base, degrees
  float C = 0.0f;    // cohesion at the base, stress

  template <class V>
  void Campi(V& v) {
    v(Sommerso);
    v(ResistenzaTaglio);
    v(XDem);
    v(YDem);
    v(UDem);
    v(VDem);
    v(Sovrapressione);
    v(Riservato1);
    v(XMezzeria);
    v(YMezzeria);
    v(Peso);
    v(ForzaNormale);
    v(ForzaTangenziale);
    v(ForzaNeutra);
    v(PressioneNeutra);
    v(TensioneNormale);
    v(TensioneTangenziale);
    v(Larghezza);
    v(LunghezzaBase);
    v(Alfa);
    v(ESinistro);
    v(XSinistro);
    v(EDestro);
    v(XDestro);
    v(ValoreRiservato);
    v(ForzaRinforzi);
    v(XLatoCerchio);
    v(YProfiloCerchio);
    v(YSuperficieCerchio);
    v(XLato);
    v(YProfiloLato);
    v(YSuperficieLato);
    v(Phi);
    v(C);
  }
  friend bool operator==(const RecordConcio&, const RecordConcio&) = default;
};

// Per-pile working record of a surface: the pile's force (display force units) and the
// thickness of the sliding mass at the pile (display length units).
struct RecordPaloSuperficie {
  float Forza = 0.0f;
  float Spessore = 0.0f;
  template <class V>
  void Campi(V& v) {
    v(Forza);
    v(Spessore);
  }
  friend bool operator==(const RecordPaloSuperficie&, const RecordPaloSuperficie&) = default;
};

// One analysed surface of ElencoSuperfici.
struct RecordSuperficie {
  Flag Visibile = kFalso;
  int32_t Colore = 0;               // RGB of the surface's FS class
  int16_t Numero = 0;               // index in the list
  std::vector<RecordConcio> Conci;  // element 0 holds no slice
  std::vector<RecordPaloSuperficie> Pali;
  std::vector<Riservato<16>> Curva;  // never filled: always empty
  float Xc = 0.0f;                   // centre and radius (circular surfaces)
  float Yc = 0.0f;
  float R = 0.0f;
  float Fs = 0.0f;
  float XIngresso = 0.0f;  // entry and exit on the ground profile (circular)
  float YIngresso = 0.0f;
  float XUscita = 0.0f;
  float YUscita = 0.0f;
  std::string Etichetta;  // search label: "0", "series*point", or empty
  Riservato<8> Riservato1{};
  float Lambda = 0.0f;  // interslice factor of the last Spencer/M-P run
  Riservato<8> Riservato2{};

  template <class V>
  void Campi(V& v) {
    v(Visibile);
    v(Colore);
    v(Numero);
    v(Conci);
    v(Pali);
    v(Curva);
    v(Xc);
    v(Yc);
    v(R);
    v(Fs);
    v(XIngresso);
    v(YIngresso);
    v(XUscita);
    v(YUscita);
    v(Etichetta);
    v(Riservato1);
    v(Lambda);
    v(Riservato2);
  }
  friend bool operator==(const RecordSuperficie&, const RecordSuperficie&) = default;
};

// ---------------------------------------------------------------------------------------------
// Reinforced earth: typologies and reinforcement products.

// Soil of a typology (32 bytes besides the name).
struct SoilTR {
  std::string Nome;
  float PesoVolume = 0.0f;
  float PesoSaturo = 0.0f;
  float Attrito = 0.0f;  // degrees
  float Coesione = 0.0f;
  int32_t Colore = 0;   // RGB
  float Extra1 = 0.0f;  // fill: soil-reinforcement friction angle
  float Extra2 = 0.0f;  // backfill: soil-wall friction angle
  float Extra3 = 0.0f;  // fill: interaction coefficient fb
  template <class V>
  void Campi(V& v) {
    v(Nome);
    v(PesoVolume);
    v(PesoSaturo);
    v(Attrito);
    v(Coesione);
    v(Colore);
    v(Extra1);
    v(Extra2);
    v(Extra3);
  }
  friend bool operator==(const SoilTR&, const SoilTR&) = default;
};

struct PointTR {
  float X = 0.0f;
  float Y = 0.0f;
  template <class V>
  void Campi(V& v) {
    v(X);
    v(Y);
  }
  friend bool operator==(const PointTR&, const PointTR&) = default;
};

struct VertexTR {
  float X = 0.0f;
  float Y = 0.0f;
  Flag Blocco = kFalso;  // vertex ticked in the block column
  template <class V>
  void Campi(V& v) {
    v(X);
    v(Y);
    v(Blocco);
  }
  friend bool operator==(const VertexTR&, const VertexTR&) = default;
};

// Distributed surcharge on top of the wall (48 bytes besides the name).
struct SurchargeTR {
  float X = 0.0f;  // start point
  float Y = 0.0f;
  float X2 = 0.0f;  // end point
  float Y2 = 0.0f;
  float Q = 0.0f;
  float Lx = 0.0f;
  float Ly = 0.0f;
  int32_t Colore = 0;
  std::string Nome;
  Riservato<2> Riservato36{};
  float Angolo = 0.0f;  // degrees
  Riservato<4> Riservato44{};
  Riservato<2> Riservato48{};
  Riservato<4> Riservato52{};
  template <class V>
  void Campi(V& v) {
    v(X);
    v(Y);
    v(X2);
    v(Y2);
    v(Q);
    v(Lx);
    v(Ly);
    v(Colore);
    v(Nome);
    v(Riservato36);
    v(Angolo);
    v(Riservato44);
    v(Riservato48);
    v(Riservato52);
  }
  friend bool operator==(const SurchargeTR&, const SurchargeTR&) = default;
};

// Reinforcement layer of a typology, also holding per-combination results (74 bytes).
struct LayerTR {
  int16_t Prodotto = 0;  // product id
  float X = 0.0f;
  float Y = 0.0f;
  float Lt = 0.0f;
  float Le = 0.0f;
  float Lr = 0.0f;
  float Lrip = 0.0f;
  float Lf = 0.0f;
  float Interasse = 0.0f;
  Riservato<4> Riservato36{};
  float FsSfilamento = 0.0f;  // -100 = not computed
  float Tensione = 0.0f;
  float Pressione = 0.0f;
  float Spinta = 0.0f;
  float ResistenzaSfilamento = 0.0f;
  float ResistenzaUltima = 0.0f;
  float FsRottura = 0.0f;  // -100 = not computed
  float Angolo = 0.0f;     // degrees
  Riservato<4> Riservato72{};
  template <class V>
  void Campi(V& v) {
    v(Prodotto);
    v(X);
    v(Y);
    v(Lt);
    v(Le);
    v(Lr);
    v(Lrip);
    v(Lf);
    v(Interasse);
    v(Riservato36);
    v(FsSfilamento);
    v(Tensione);
    v(Pressione);
    v(Spinta);
    v(ResistenzaSfilamento);
    v(ResistenzaUltima);
    v(FsRottura);
    v(Angolo);
    v(Riservato72);
  }
  friend bool operator==(const LayerTR&, const LayerTR&) = default;
};

struct ActionTR {
  std::string Descrizione;
  std::string Codice;  // "PPM", "STE", "SPF", "SSX", "SSY", "SSPL", or n & "CD"
  float Coefficiente = 0.0f;
  template <class V>
  void Campi(V& v) {
    v(Descrizione);
    v(Codice);
    v(Coefficiente);
  }
  friend bool operator==(const ActionTR&, const ActionTR&) = default;
};

// One load combination with its partial factors and the results of the last calculation.
struct CombinationTR {
  std::string Nome;
  int32_t Colore = 0;
  std::array<float, 13> Coefficienti{};
  Flag VerificaGEO = kFalso;
  Flag VerificaSTR = kFalso;
  std::vector<ActionTR> Azioni;
  std::string RiservatoTesto68;
  int16_t IconaAlbero = 0;
  std::array<PointTR, 4> LineaRottura{};
  std::array<SoilTR, 3> TerreniCombinazione{};
  Riservato<12> Riservato216{};
  float CoeffScorrimento = 0.0f;
  float MomentoRibaltante = 0.0f;
  float MomentoStabilizzante = 0.0f;
  float CoeffRibaltamento = 0.0f;
  std::array<float, 24> ValoriVerifica{};
  float CoeffCaricoLimite = 0.0f;
  std::vector<LayerTR> Rinforzi;
  std::vector<Riservato<4>> Riservato348;
  Riservato<4> Riservato352{};
  float XRotazione = 0.0f;
  float YRotazione1 = 0.0f;
  float YRotazione2 = 0.0f;
  float XRotazioneO = 0.0f;
  float YRotazioneO = 0.0f;
  std::vector<float> DatiFondazione;
  ListaSingoli2D PressioniContatto;
  int16_t NumeroCunei = 0;
  ListaSingoli2D DatiCuneo;
  ListaSingoli2D CoefficientiSpinta;
  ListaSingoli2D TabellaForze;
  ListaSingoli2D SpintaTerreno;
  ListaSingoli2D ForzeAggiuntive1;
  ListaSingoli2D PesoProprio;
  ListaSingoli2D SpintaSovraccarichi;
  ListaSingoli2D ForzeAggiuntive2;
  ListaSingoli2D IncrementoSismico;
  ListaSingoli2D IncrementoSismicoSovraccarichi;
  std::vector<float> BlocchiFsRibaltamento;
  std::vector<float> BlocchiFsScorrimento;
  std::vector<float> BlocchiSpinta;
  std::vector<float> BlocchiX;
  std::vector<float> BlocchiY;
  std::vector<float> BlocchiResistenzaGeogriglia;
  std::vector<float> BlocchiFondazione;
  ListaSingoli2D SpintaCoesione;
  Riservato<16> Riservato460{};

  template <class V>
  void Campi(V& v) {
    v(Nome);
    v(Colore);
    v(Coefficienti);
    v(VerificaGEO);
    v(VerificaSTR);
    v(Azioni);
    v(RiservatoTesto68);
    v(IconaAlbero);
    v(LineaRottura);
    v(TerreniCombinazione);
    v(Riservato216);
    v(CoeffScorrimento);
    v(MomentoRibaltante);
    v(MomentoStabilizzante);
    v(CoeffRibaltamento);
    v(ValoriVerifica);
    v(CoeffCaricoLimite);
    v(Rinforzi);
    v(Riservato348);
    v(Riservato352);
    v(XRotazione);
    v(YRotazione1);
    v(YRotazione2);
    v(XRotazioneO);
    v(YRotazioneO);
    v(DatiFondazione);
    v(PressioniContatto);
    v(NumeroCunei);
    v(DatiCuneo);
    v(CoefficientiSpinta);
    v(TabellaForze);
    v(SpintaTerreno);
    v(ForzeAggiuntive1);
    v(PesoProprio);
    v(SpintaSovraccarichi);
    v(ForzeAggiuntive2);
    v(IncrementoSismico);
    v(IncrementoSismicoSovraccarichi);
    v(BlocchiFsRibaltamento);
    v(BlocchiFsScorrimento);
    v(BlocchiSpinta);
    v(BlocchiX);
    v(BlocchiY);
    v(BlocchiResistenzaGeogriglia);
    v(BlocchiFondazione);
    v(SpintaCoesione);
    v(Riservato460);
  }
  friend bool operator==(const CombinationTR&, const CombinationTR&) = default;
};

// Reserved block of a typology: a 16-bit value, a list of points and 32 bytes.
struct RiservatoTR {
  Riservato<2> Valore{};
  std::vector<PointTR> Punti;
  Riservato<22> Riservato1{};
  Riservato<6> Riservato2{};
  Riservato<4> Riservato3{};
  template <class V>
  void Campi(V& v) {
    v(Valore);
    v(Punti);
    v(Riservato1);
    v(Riservato2);
    v(Riservato3);
  }
  friend bool operator==(const RiservatoTR&, const RiservatoTR&) = default;
};

// One reinforced-earth wall of TerreRinforzate (370 bytes besides its texts and lists).
struct ReinforcedEarthTypology {
  Riservato<2> Riservato0{};
  std::string Codice;
  std::string Descrizione;
  int16_t Normativa = 0;
  int16_t TipoOpera = 0;           // 0 reinforced earth, 1 reinforced soil, 2 block wall
  int16_t InclinazionePendio = 0;  // degrees
  float ResistenzaTraBlocchi = 0.0f;
  float PesoBlocco = 0.0f;
  float AttritoParete = 0.0f;
  float AttritoFondazione = 0.0f;
  float Kh = 0.0f;
  float Kv = 0.0f;
  int16_t TipoCalcolo = 0;
  float GenAI = 0.0f;
  float GenAF = 0.0f;
  float GenPassoY = 0.0f;
  float GenLr = 0.0f;
  float GenLf = 0.0f;
  float GenLt = 0.0f;
  float GenInterasse = 0.0f;
  float GenProdotto = 0.0f;
  Riservato<68> Riservato80{};
  float Khi = 0.0f;
  SoilTR TerrenoRinforzato;
  SoilTR TerrenoRiempimento;
  SoilTR TerrenoFondazione;
  std::vector<SurchargeTR> Sovraccarichi;
  Riservato<2> Riservato264{};
  std::vector<VertexTR> Vertici;
  Riservato<4> Riservato272{};
  std::vector<VertexTR> PuntiFalda;
  RiservatoTR Riservato280;
  std::vector<LayerTR> Rinforzi;
  std::vector<LayerTR> Riservato328;
  float FsInterno1 = 0.0f;
  float FsInterno2 = 0.0f;
  float FsInterno3 = 0.0f;
  float FsInterno4 = 0.0f;
  float FsScorrimento = 0.0f;
  float FsRibaltamento = 0.0f;
  float FsCaricoLimite = 0.0f;
  float FsStabilitaGlobale = 0.0f;
  std::vector<CombinationTR> Combinazioni;
  float ProfonditaFondazione = 0.0f;
  float LunghezzaFondazione = 0.0f;
  float LarghezzaFondazione = 0.0f;
  float SporgenzaFondazione = 0.0f;
  Flag MostraEtichetteRinforzi = kFalso;
  Flag MostraPressioniRinforzi = kFalso;
  Riservato<2> Riservato388{};
  Flag MostraDatiTerreni = kFalso;
  Flag MostraPressioniFondazione = kFalso;
  Flag EffettiInerziali = kFalso;
  Riservato<12> Riservato396{};
  std::vector<float> AltezzaTesti;  // element 1: text height of the drawing
  std::vector<Riservato<4>> Riservato412;
  std::vector<Riservato<4>> Riservato416;
  std::vector<Riservato<4>> Riservato420;
  std::vector<Riservato<4>> Riservato424;
  float BaseBlocco = 0.0f;
  float AltezzaBlocco = 0.0f;
  float GenAltezza = 0.0f;
  float GenLarghezza = 0.0f;
  int16_t GenAngolo = 0;
  int16_t AngoloRotturaImposto = 0;  // degrees; 0 = not imposed
  std::string GenAngoloScavo;
  int32_t MetodoCarico = 0;  // 0 Terzaghi, 1 Brinch Hansen-Vesic
  std::string Condizione;    // "CD" or "CU"

  template <class V>
  void Campi(V& v) {
    v(Riservato0);
    v(Codice);
    v(Descrizione);
    v(Normativa);
    v(TipoOpera);
    v(InclinazionePendio);
    v(ResistenzaTraBlocchi);
    v(PesoBlocco);
    v(AttritoParete);
    v(AttritoFondazione);
    v(Kh);
    v(Kv);
    v(TipoCalcolo);
    v(GenAI);
    v(GenAF);
    v(GenPassoY);
    v(GenLr);
    v(GenLf);
    v(GenLt);
    v(GenInterasse);
    v(GenProdotto);
    v(Riservato80);
    v(Khi);
    v(TerrenoRinforzato);
    v(TerrenoRiempimento);
    v(TerrenoFondazione);
    v(Sovraccarichi);
    v(Riservato264);
    v(Vertici);
    v(Riservato272);
    v(PuntiFalda);
    v(Riservato280);
    v(Rinforzi);
    v(Riservato328);
    v(FsInterno1);
    v(FsInterno2);
    v(FsInterno3);
    v(FsInterno4);
    v(FsScorrimento);
    v(FsRibaltamento);
    v(FsCaricoLimite);
    v(FsStabilitaGlobale);
    v(Combinazioni);
    v(ProfonditaFondazione);
    v(LunghezzaFondazione);
    v(LarghezzaFondazione);
    v(SporgenzaFondazione);
    v(MostraEtichetteRinforzi);
    v(MostraPressioniRinforzi);
    v(Riservato388);
    v(MostraDatiTerreni);
    v(MostraPressioniFondazione);
    v(EffettiInerziali);
    v(Riservato396);
    v(AltezzaTesti);
    v(Riservato412);
    v(Riservato416);
    v(Riservato420);
    v(Riservato424);
    v(BaseBlocco);
    v(AltezzaBlocco);
    v(GenAltezza);
    v(GenLarghezza);
    v(GenAngolo);
    v(AngoloRotturaImposto);
    v(GenAngoloScavo);
    v(MetodoCarico);
    v(Condizione);
  }
  friend bool operator==(const ReinforcedEarthTypology&, const ReinforcedEarthTypology&) = default;
};

// One reinforcement product of ArchivioRinforzi. The per-kind arrays are indexed by Tipo:
// [0] strips, [1] bars, [2] geosynthetic sheets ([3] of Resistenza: the sheet's nominal
// strength Tult).
struct ReinforcementProduct {
  int16_t Id = 0;
  std::string Descrizione;
  std::string Geogriglia;
  int16_t Tipo = 0;                   // 0 strip, 1 bar, 2 geosynthetic
  std::array<float, 7> Resistenza{};  // N/mm2 for strips and bars, kN/m for sheets
  std::array<float, 7> FattoreSicurezza{};
  std::array<int32_t, 7> Colore{};  // RGB
  Riservato<56> Riservato1{};
  float Diametro = 0.0f;   // bar diameter, mm
  float Larghezza = 0.0f;  // strip width, mm (mesh element width, m)
  float Spessore = 0.0f;   // strip thickness, mm
  float Lunghezza = 0.0f;  // mesh element length, m
  float Altezza = 0.0f;    // mesh element height, m
  Riservato<8> Riservato2{};
  std::array<float, 11> FattoriRiduttivi{};  // [1] RFd, [2] RFid, [3] RFcr
  Riservato<44> Riservato3{};
  std::string Descrizione2;
  std::string RiservatoTesto1;
  std::string RiservatoTesto2;
  Riservato<4> Riservato4{};

  template <class V>
  void Campi(V& v) {
    v(Id);
    v(Descrizione);
    v(Geogriglia);
    v(Tipo);
    v(Resistenza);
    v(FattoreSicurezza);
    v(Colore);
    v(Riservato1);
    v(Diametro);
    v(Larghezza);
    v(Spessore);
    v(Lunghezza);
    v(Altezza);
    v(Riservato2);
    v(FattoriRiduttivi);
    v(Riservato3);
    v(Descrizione2);
    v(RiservatoTesto1);
    v(RiservatoTesto2);
    v(Riservato4);
  }
  friend bool operator==(const ReinforcementProduct&, const ReinforcementProduct&) = default;
};

// ---------------------------------------------------------------------------------------------
// Seismic data and accelerogram.

// One limit state of the 2008-standard seismic data (116 bytes).
struct RecordStatoLimite {
  double StatiLimiteTR = 0.0;  // return period, years
  double StatiLimiteAg = 0.0;  // m/s2
  double StatiLimiteF0 = 0.0;
  double StatiLimiteTc = 0.0;  // TC*, s
  double StatiLimiteKh = 0.0;
  double StatiLimiteKv = 0.0;
  double StatiLimiteBeta = 0.0;
  double StatiLimiteAmax = 0.0;  // m/s2
  double StatiLimiteKhi = 0.0;
  double StatiLimiteAlfa = 0.0;
  Riservato<16> Riservato1{};
  Riservato<20> Riservato2{};
  template <class V>
  void Campi(V& v) {
    v(StatiLimiteTR);
    v(StatiLimiteAg);
    v(StatiLimiteF0);
    v(StatiLimiteTc);
    v(StatiLimiteKh);
    v(StatiLimiteKv);
    v(StatiLimiteBeta);
    v(StatiLimiteAmax);
    v(StatiLimiteKhi);
    v(StatiLimiteAlfa);
    v(Riservato1);
    v(Riservato2);
  }
  friend bool operator==(const RecordStatoLimite&, const RecordStatoLimite&) = default;
};

// Seismic data of the site (ParametriSismiciSito). StatiLimite 1..4 are SLO, SLD, SLV, SLC.
struct RecordParametriSismiciSito {
  std::string DescrizioneSito;
  double LatitudineSito = 0.0;
  double LongitudineSito = 0.0;
  int16_t ClasseUso = 0;
  int16_t TipoCostruzione = 0;
  int16_t TipoOperaSismica = 0;
  std::string CategoriaSottosuolo;
  std::string CategoriaTopografica;
  double SpostamentoAmmissibile = 0.0;  // m
  double AltezzaParatia = 0.0;          // m
  double VitaNominale = 0.0;            // years
  double VitaRiferimento = 0.0;         // years
  Riservato<8> Riservato1{};
  std::array<RecordStatoLimite, 11> StatiLimite{};
  double MuroRigido = 0.0;
  std::array<double, 2> KhKvApplicati{};
  double ZonaSismicaSito = 0.0;
  std::vector<std::string> DatiStruttura;  // [1] structure factor q, [2] period T1 (s)
  std::vector<std::string> RiservatoTesti1;
  std::vector<std::string> RiservatoTesti2;
  double AmaxRiferimento = 0.0;        // m/s2
  int16_t StatoLimiteRiferimento = 0;  // 0-based: 0 SLO .. 3 SLC

  template <class V>
  void Campi(V& v) {
    v(DescrizioneSito);
    v(LatitudineSito);
    v(LongitudineSito);
    v(ClasseUso);
    v(TipoCostruzione);
    v(TipoOperaSismica);
    v(CategoriaSottosuolo);
    v(CategoriaTopografica);
    v(SpostamentoAmmissibile);
    v(AltezzaParatia);
    v(VitaNominale);
    v(VitaRiferimento);
    v(Riservato1);
    v(StatiLimite);
    v(MuroRigido);
    v(KhKvApplicati);
    v(ZonaSismicaSito);
    v(DatiStruttura);
    v(RiservatoTesti1);
    v(RiservatoTesti2);
    v(AmaxRiferimento);
    v(StatoLimiteRiferimento);
  }
  friend bool operator==(const RecordParametriSismiciSito&,
                         const RecordParametriSismiciSito&) = default;
};

// Zone-method seismic data (DatiSismiciZona): one block of 52 bytes.
struct RecordDatiSismiciZona {
  int16_t ZonaSismicaOpcm = 0;     // list index of the zone; -1 none selected
  int16_t CategoriaSuoloOpcm = 0;  // 0 A .. 4 E, 5 S1, 6 S2
  float FattoreTopograficoOpcm = 0.0f;
  float KhOpcm = 0.0f;
  float KvOpcm = 0.0f;
  float AmaxOpcm = 0.0f;  // fraction of g
  float FattoreSuoloOpcm = 0.0f;
  Riservato<28> Riservato1{};
  template <class V>
  void Campi(V& v) {
    v(ZonaSismicaOpcm);
    v(CategoriaSuoloOpcm);
    v(FattoreTopograficoOpcm);
    v(KhOpcm);
    v(KvOpcm);
    v(AmaxOpcm);
    v(FattoreSuoloOpcm);
    v(Riservato1);
  }
  friend bool operator==(const RecordDatiSismiciZona&, const RecordDatiSismiciZona&) = default;
};

// Accelerogram and its derived values (DatiAccelerogramma). Samples in s and m/s2, from 1.
struct RecordDatiAccelerogramma {
  int16_t NumeroCampioni = 0;
  std::vector<float> TempiCampioni;
  std::vector<float> AccelerazioniCampioni;
  float IntensitaArias = 0.0f;    // m/s
  float IntensitaIncroci = 0.0f;  // 1/s
  float DurataTrifunac = 0.0f;    // s
  float FattoreConversioneTempi = 0.0f;
  float FattoreConversioneAccelerazioni = 0.0f;
  int16_t IndiceSeparatore = 0;
  Riservato<12> Riservato1{};
  int16_t IncrementoPressioniNeutre = 0;  // 0 or 1
  std::string NomeAccelerogramma;
  std::string RiservatoTesto;
  std::vector<Riservato<4>> RiservatoLista1;
  std::vector<Riservato<4>> RiservatoLista2;
  float VelocitaMassima = 0.0f;  // m/s
  Riservato<2> Riservato2{};
  Riservato<6> Riservato3{};
  template <class V>
  void Campi(V& v) {
    v(NumeroCampioni);
    v(TempiCampioni);
    v(AccelerazioniCampioni);
    v(IntensitaArias);
    v(IntensitaIncroci);
    v(DurataTrifunac);
    v(FattoreConversioneTempi);
    v(FattoreConversioneAccelerazioni);
    v(IndiceSeparatore);
    v(Riservato1);
    v(IncrementoPressioniNeutre);
    v(NomeAccelerogramma);
    v(RiservatoTesto);
    v(RiservatoLista1);
    v(RiservatoLista2);
    v(VelocitaMassima);
    v(Riservato2);
    v(Riservato3);
  }
  friend bool operator==(const RecordDatiAccelerogramma&,
                         const RecordDatiAccelerogramma&) = default;
};
using RecordAccelerogramma = RecordDatiAccelerogramma;

// ---------------------------------------------------------------------------------------------
// Structural elements.

// Plastic-moment window settings and last inputs (138 bytes).
struct RecordDatiMomentoPlastico {
  float SforzoNormale = 0.0f;    // kN
  float My = 0.0f;               // kN m
  float DiametroSezione = 0.0f;  // m
  float NumeroBarre = 0.0f;
  float DiametroBarre = 0.0f;  // m
  float Copriferro = 0.0f;     // m
  float Calcestruzzo = 0.0f;   // list index
  float Acciaio = 0.0f;        // list index
  float fcd = 0.0f;            // kN/m2
  float fyd = 0.0f;            // kN/m2
  float DiametroSezioneCLSTubolare = 0.0f;
  float DiametroEsternoTubolare = 0.0f;
  float SpessoreTubolare = 0.0f;
  float CalcestruzzoTubolare = 0.0f;
  float AcciaioTubolare = 0.0f;
  float fcd_Tubolare = 0.0f;
  float fyd_Tubolare = 0.0f;
  // -1 marks settings never set: the program starts so, and the plastic-moment window then
  // shows its defaults; a record from a file keeps what the file holds.
  float EscludiContributoCalcestruzzo = -1.0f;
  Riservato<66> Riservato1{};
  template <class V>
  void Campi(V& v) {
    v(SforzoNormale);
    v(My);
    v(DiametroSezione);
    v(NumeroBarre);
    v(DiametroBarre);
    v(Copriferro);
    v(Calcestruzzo);
    v(Acciaio);
    v(fcd);
    v(fyd);
    v(DiametroSezioneCLSTubolare);
    v(DiametroEsternoTubolare);
    v(SpessoreTubolare);
    v(CalcestruzzoTubolare);
    v(AcciaioTubolare);
    v(fcd_Tubolare);
    v(fyd_Tubolare);
    v(EscludiContributoCalcestruzzo);
    v(Riservato1);
  }
  friend bool operator==(const RecordDatiMomentoPlastico&,
                         const RecordDatiMomentoPlastico&) = default;
};

// A reinforcing element (geogrid, strip) placed in the slope.
struct RecordElementoRinforzo {
  int16_t Numero = 0;  // the grid row the element was written from
  std::string Descrizione;
  float X = 0.0f;  // display length units
  float Y = 0.0f;
  int16_t Attivato = 0;  // 1 active, 0 not
  float Lunghezza = 0.0f;
  float Inclinazione = 0.0f;  // degrees
  float LunghezzaFacciata = 0.0f;
  float LunghezzaRipiegatura = 0.0f;
  float Tallow = 0.0f;                  // display force units per metre
  float AttritoTerrenoRinforzo = 0.0f;  // degrees
  float CoefficientePullout = 0.0f;
  int32_t Colore = 0;  // RGB
  Riservato<40> Riservato1{};
  // Left by the last snap onto the ground profile; kept in memory only, outside the file form.
  int16_t SegmentoProfilo = 0;
  float AngoloProfilo = 0.0f;  // degrees
  template <class V>
  void Campi(V& v) {
    v(Numero);
    v(Descrizione);
    v(X);
    v(Y);
    v(Attivato);
    v(Lunghezza);
    v(Inclinazione);
    v(LunghezzaFacciata);
    v(LunghezzaRipiegatura);
    v(Tallow);
    v(AttritoTerrenoRinforzo);
    v(CoefficientePullout);
    v(Colore);
    v(Riservato1);
  }
  friend bool operator==(const RecordElementoRinforzo&, const RecordElementoRinforzo&) = default;
};

// ---------------------------------------------------------------------------------------------
// Colour map and contour lines.

// Colour-map and contour settings (ImpostazioniMappa): 76 bytes and a list.
struct RecordImpostazioniMappa {
  float PassoIsolinee = 0.0f;
  float ValoreMinimoIsolinee = 0.0f;
  float ValoreMassimoIsolinee = 0.0f;
  int16_t ApprossimazioneCurve = 0;  // 0 none, 1 Bezier, 2 spline
  int16_t TensioneCurve = 0;
  int32_t ColoreIsolinee = 0;  // colours as the file holds them (red in the low byte)
  int16_t VistaMeshIsolinee = 0;
  int32_t ColoreMeshIsolinee = 0;
  int16_t EtichetteIsolinee = 0;
  int32_t ColoreGradiente1 = 0;
  int32_t ColoreGradiente2 = 0;
  int16_t NumeroIntervalliGradiente = 0;
  int16_t VistaMeshGradiente = 0;
  float FattoreMinimoGradiente = 0.0f;
  float FattoreMassimoGradiente = 0.0f;
  Riservato<28> Riservato1{};
  std::vector<Riservato<4>> RiservatoLista;
  template <class V>
  void Campi(V& v) {
    v(PassoIsolinee);
    v(ValoreMinimoIsolinee);
    v(ValoreMassimoIsolinee);
    v(ApprossimazioneCurve);
    v(TensioneCurve);
    v(ColoreIsolinee);
    v(VistaMeshIsolinee);
    v(ColoreMeshIsolinee);
    v(EtichetteIsolinee);
    v(ColoreGradiente1);
    v(ColoreGradiente2);
    v(NumeroIntervalliGradiente);
    v(VistaMeshGradiente);
    v(FattoreMinimoGradiente);
    v(FattoreMassimoGradiente);
    v(Riservato1);
    v(RiservatoLista);
  }
  friend bool operator==(const RecordImpostazioniMappa&, const RecordImpostazioniMappa&) = default;
};

// A point handed to the contouring: z is the FS.
struct RecordPuntoCurva {
  double X = 0.0;
  double Y = 0.0;
  double Z = 0.0;
  template <class V>
  void Campi(V& v) {
    v(X);
    v(Y);
    v(Z);
  }
  friend bool operator==(const RecordPuntoCurva&, const RecordPuntoCurva&) = default;
};

struct RecordTriangoloCurve {
  std::array<RecordPuntoCurva, 3> Vertici{};
  template <class V>
  void Campi(V& v) {
    v(Vertici);
  }
  friend bool operator==(const RecordTriangoloCurve&, const RecordTriangoloCurve&) = default;
};

struct PuntoIsolinea {
  double X = 0.0;
  double Y = 0.0;
  template <class V>
  void Campi(V& v) {
    v(X);
    v(Y);
  }
  friend bool operator==(const PuntoIsolinea&, const PuntoIsolinea&) = default;
};

// One contour line: its FS and its points 1..p.
struct RecordIsolinea {
  float Valore = 0.0f;
  std::vector<PuntoIsolinea> Punti;
  template <class V>
  void Campi(V& v) {
    v(Valore);
    v(Punti);
  }
  friend bool operator==(const RecordIsolinea&, const RecordIsolinea&) = default;
};

// What the contouring returns: triangles 1..m (entry 0 unused) and lines 0..k.
struct UscitaIsolinee {
  std::vector<RecordTriangoloCurve> TriangoliCurve = std::vector<RecordTriangoloCurve>(1);
  std::vector<RecordIsolinea> Isolinee = std::vector<RecordIsolinea>(1);
  friend bool operator==(const UscitaIsolinee&, const UscitaIsolinee&) = default;
};

// New-project reset of the contour data: empties the outputs (element 0 only) and resets the
// settings the map dialog starts from. Every other setting keeps its value.
void AzzeraIsolinee(RecordImpostazioniMappa& mappa, UscitaIsolinee& uscita);

// ---------------------------------------------------------------------------------------------
// DEM.

// DEM data of one soil layer; the six curves share their bounds and are used from 1.
struct RecordParametriDEM {
  Riservato<2> Riservato1{};
  std::string RiservatoTesto;
  std::vector<float> Coesione;
  std::vector<float> SpostamentiCoesione;
  std::vector<float> Attrito;
  std::vector<float> SpostamentiAttrito;
  std::vector<float> RigidezzaNormale;      // element 1: kn of the layer
  std::vector<float> RigidezzaTangenziale;  // element 1: kt of the layer
  float AttritoGrafico = 0.0f;
  float CoesioneGrafico = 0.0f;
  Riservato<24> Riservato2{};
  template <class V>
  void Campi(V& v) {
    v(Riservato1);
    v(RiservatoTesto);
    v(Coesione);
    v(SpostamentiCoesione);
    v(Attrito);
    v(SpostamentiAttrito);
    v(RigidezzaNormale);
    v(RigidezzaTangenziale);
    v(AttritoGrafico);
    v(CoesioneGrafico);
    v(Riservato2);
  }
  friend bool operator==(const RecordParametriDEM&, const RecordParametriDEM&) = default;
};

// DEM result of one block. Face slots 1..4: left side, ground, right side, base; slot 0 unused.
struct RecordConcioDEM {
  std::array<float, 5> TensioneNormale{};  // display pressure units
  std::array<float, 5> TensioneTangenziale{};
  std::array<float, 5> Resistenza{};
  std::array<TestoFisso<3>, 5> Plasticizzata{};  // "YES" or "NO "
  std::array<int16_t, 5> IterazioniFaccia{};
  std::array<float, 5> SpostamentoTangenziale{};  // internal metres
  // [0][f] base friction angle (radians), [1][f] base cohesion (display pressure units).
  std::array<std::array<float, 5>, 2> ParametriFaccia{};
  template <class V>
  void Campi(V& v) {
    v(TensioneNormale);
    v(TensioneTangenziale);
    v(Resistenza);
    v(Plasticizzata);
    v(IterazioniFaccia);
    v(SpostamentoTangenziale);
    v(ParametriFaccia);
  }
  friend bool operator==(const RecordConcioDEM&, const RecordConcioDEM&) = default;
};

// DEM result of one surface (element of RisultatiDEM, not stored in the project file).
struct RecordRisultatoDEM {
  float Fs = 0.0f;
  std::vector<float> FsConci;
  float ResistenzaTotale = 0.0f;  // internal units
  float AzioneTotale = 0.0f;
  int16_t Iterazioni = 0;
  std::vector<RecordConcioDEM> Conci;  // one per block, 0..n
  // Kept in memory with the result, never written: the slices of this surface (inclination in
  // radians, base length in m, 0..n) and the kind of run (-1 nonlinear), for the results window.
  std::vector<float> AlfaConci;
  std::vector<float> LunghezzaBaseConci;
  int16_t AnalisiNonLineare = 0;
  template <class V>
  void Campi(V& v) {
    v(Fs);
    v(FsConci);
    v(ResistenzaTotale);
    v(AzioneTotale);
    v(Iterazioni);
    v(Conci);
  }
  friend bool operator==(const RecordRisultatoDEM&, const RecordRisultatoDEM&) = default;
};

// ---------------------------------------------------------------------------------------------
// Free-form search, excavation, piezometers, trench, drawing objects.

// One kept trial of the free-form search.
struct RecordRisultatoRicerca {
  double Numero = 0.0;                 // position when appended; travels through the sort
  std::vector<RecordVertice> Vertici;  // trial polygon, 1..4
  float Fs = 0.0f;
  Flag Mostrata = kFalso;
  Riservato<4> Riservato1{};
  template <class V>
  void Campi(V& v) {
    v(Numero);
    v(Vertici);
    v(Fs);
    v(Mostrata);
    v(Riservato1);
  }
  friend bool operator==(const RecordRisultatoRicerca&, const RecordRisultatoRicerca&) = default;
};

// Excavation tool data (DatiScavo) with the outline it computed.
struct RecordDatiScavo {
  float X = 0.0f;  // left end of the base
  float Y = 0.0f;  // level of the base
  Riservato<2> Riservato1{};
  float Lunghezza = 0.0f;  // base length, to the right
  float Alfa1 = 0.0f;      // lower face, degrees
  float H1 = 0.0f;         // height of the lower face
  float Alfa2 = 0.0f;      // upper face, degrees
  Riservato<16> Riservato2{};
  std::string RiservatoTesto;
  std::vector<RecordVertice> ProfiloScavo;  // outline, from 1
  template <class V>
  void Campi(V& v) {
    v(X);
    v(Y);
    v(Riservato1);
    v(Lunghezza);
    v(Alfa1);
    v(H1);
    v(Alfa2);
    v(Riservato2);
    v(RiservatoTesto);
    v(ProfiloScavo);
  }
  friend bool operator==(const RecordDatiScavo&, const RecordDatiScavo&) = default;
};

struct RecordLetturaPiezometro {
  int16_t ID = 0;
  int32_t Tempo = 0;
  float Abbassamento = 0.0f;  // m below the top of the tube
  std::string Nota;
  template <class V>
  void Campi(V& v) {
    v(ID);
    v(Tempo);
    v(Abbassamento);
    v(Nota);
  }
  friend bool operator==(const RecordLetturaPiezometro&, const RecordLetturaPiezometro&) = default;
};

struct RecordPiezometro {
  std::string Descrizione;
  double X = 0.0;
  double Y = 0.0;  // elevation of the top of the tube
  double Z = 0.0;
  Variante Data;  // a date or empty
  Riservato<28> Riservato1{};
  float Lunghezza = 0.0f;  // tube length below its top
  float Diametro = 0.0f;
  std::string Nota;
  int16_t NumeroLetture = 0;
  std::vector<RecordLetturaPiezometro> Letture;  // 1..NumeroLetture
  template <class V>
  void Campi(V& v) {
    v(Descrizione);
    v(X);
    v(Y);
    v(Z);
    v(Data);
    v(Riservato1);
    v(Lunghezza);
    v(Diametro);
    v(Nota);
    v(NumeroLetture);
    v(Letture);
  }
  friend bool operator==(const RecordPiezometro&, const RecordPiezometro&) = default;
};

// Drainage-trench design data (DatiTrincea).
struct RecordDatiTrincea {
  Riservato<2> Riservato1{};
  std::string DescrizioneTrincea;
  float Posizione = 0.0f;     // m from the section origin
  float Gamma = 0.0f;         // kN/m3
  float Coesione = 0.0f;      // kPa
  float Attrito = 0.0f;       // degrees
  float Permeabilita = 0.0f;  // m/s
  float Beta = 0.0f;          // degrees
  float Z = 0.0f;             // m
  float Zw = 0.0f;            // m
  float Young = 0.0f;         // kPa
  float Poisson = 0.0f;
  float Hs = 0.0f;  // m
  float FsRegime = 0.0f;
  float Base = 0.0f;  // m
  int16_t IndiceHsHt = 0;
  int16_t IndiceHHt = 0;
  std::string TestoRisultati;
  Riservato<10> Riservato2{};
  Riservato<8> Riservato3{};
  float AbbassamentoFaldaTrincea = 0.0f;  // m
  template <class V>
  void Campi(V& v) {
    v(Riservato1);
    v(DescrizioneTrincea);
    v(Posizione);
    v(Gamma);
    v(Coesione);
    v(Attrito);
    v(Permeabilita);
    v(Beta);
    v(Z);
    v(Zw);
    v(Young);
    v(Poisson);
    v(Hs);
    v(FsRegime);
    v(Base);
    v(IndiceHsHt);
    v(IndiceHHt);
    v(TestoRisultati);
    v(Riservato2);
    v(Riservato3);
    v(AbbassamentoFaldaTrincea);
  }
  friend bool operator==(const RecordDatiTrincea&, const RecordDatiTrincea&) = default;
};

// A vertex of a stored drawing object (29 bytes).
struct RecordVerticeOggetto {
  TestoFisso<5> Testo;  // left blank
  double x = 0.0;
  double y = 0.0;
  Riservato<8> Riservato1{};
  template <class V>
  void Campi(V& v) {
    v(Testo);
    v(x);
    v(y);
    v(Riservato1);
  }
  friend bool operator==(const RecordVerticeOggetto&, const RecordVerticeOggetto&) = default;
};

// File form of a drawing object (cObj); the names are the object's properties.
struct RecordOggettoDisegno {
  std::string ClassType;
  std::string Text;
  double Xpos = 0.0;
  double Ypos = 0.0;
  double Width = 0.0;
  double Height = 0.0;
  std::string Fontname;
  float FontSize = 0.0f;
  int32_t Color = 0;
  int32_t FillColor = 0;
  std::string bitmap;
  int16_t Selected = 0;                       // stored as 0
  std::vector<RecordVerticeOggetto> Vertici;  // 1..vCount
  int32_t vCount = 0;
  int32_t DrawStyle = 0;
  int32_t DrawWidth = 0;
  int32_t LineMode = 0;
  int32_t ArrowPos = 0;
  template <class V>
  void Campi(V& v) {
    v(ClassType);
    v(Text);
    v(Xpos);
    v(Ypos);
    v(Width);
    v(Height);
    v(Fontname);
    v(FontSize);
    v(Color);
    v(FillColor);
    v(bitmap);
    v(Selected);
    v(Vertici);
    v(vCount);
    v(DrawStyle);
    v(DrawWidth);
    v(LineMode);
    v(ArrowPos);
  }
  friend bool operator==(const RecordOggettoDisegno&, const RecordOggettoDisegno&) = default;
};

}  // namespace vardo
