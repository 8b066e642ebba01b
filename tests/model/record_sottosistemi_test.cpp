/*
 * Checks the binary file form of the subsystem records in three ways: the summed width of their
 * fixed fields, the offset of chosen fields in the written bytes, and equality after writing and
 * reading back. ContaFissi computes the widths by walking the same Campi field list that each
 * record exposes, while Scrivi and Rileggi go through the real writer and reader. Damaged headers
 * of a two-dimensional list are tried as well. The last test leaves the file form aside and checks
 * which map settings and outputs AzzeraIsolinee resets.
 */
#include "model/record_sottosistemi.h"

#include <cstring>
#include <type_traits>

#include <gtest/gtest.h>

#include "model/file_binario.h"

namespace vardo {
namespace {

// Sums the file widths of the fixed-size fields; texts, tagged values and lists count nothing.
struct ContaFissi {
  std::size_t n = 0;
  template <class T>
  void operator()(T& x) {
    using namespace dettaglio;
    // The order of the branches matters: whatever no earlier branch catches is taken for a record,
    // and its Campi hands each field back to this operator. Strings, tagged values and lists
    // therefore need their own empty branch before the last one. Fixed arrays are walked element
    // by element, so eleven nested records of 116 bytes count as 1276.
    if constexpr (std::is_arithmetic_v<T>)
      n += sizeof(T);
    else if constexpr (IsTestoFisso<T>::value)
      n += x.c.size();
    else if constexpr (IsArray<T>::value)
      for (auto& e : x) (*this)(e);
    else if constexpr (IsVector<T>::value || std::is_same_v<T, std::string> ||
                       std::is_same_v<T, Variante> || std::is_same_v<T, ListaSingoli2D>) {
    } else
      x.Campi(*this);
  }
};

template <class R>
std::size_t Fissi() {
  // The record is value-initialized only to have something to visit. The sum depends on the field
  // types and not on their values.
  R r{};
  ContaFissi c;
  c(r);
  return c.n;
}

template <class T>
std::string Scrivi(const T& x) {
  ScrittoreBinario s;
  ScriviCampo(s, x);
  return s.Dati();
}

template <class T>
T Rileggi(const std::string& dati, bool* danneggiato = nullptr) {
  // The value is returned even when the reader has found damage, so a caller that feeds bad bytes
  // must pass the pointer and look at the flag. The flag is overwritten on each call and cannot be
  // stale from an earlier one.
  LettoreBinario l(dati);
  T x{};
  LeggiCampo(l, x);
  if (danneggiato) *danneggiato = l.Danneggiato();
  return x;
}

template <class T>
T NumeroA(const std::string& b, std::size_t offset) {
  T x{};
  // memcpy is used because fields in the file are not aligned for their type. Nothing checks the
  // range: offset + sizeof(T) must not exceed the length of b.
  std::memcpy(&x, b.data() + offset, sizeof(T));
  return x;
}

TEST(SubsystemRecords, FixedPartsHaveTheWidthsOfTheFile) {
  // Sums are split by groups of fields. RecordParametriSismiciSito, for example, is 22 + 40 + 11 *
  // 116 + 32 + 10 = 1380 bytes before its texts and lists are added.
  EXPECT_EQ(Fissi<RecordVertice>(), 10u);
  EXPECT_EQ(Fissi<RecordConcio>(), 133u);
  EXPECT_EQ(Fissi<RecordSuperficie>(), 8u + 32u + 20u);
  EXPECT_EQ(Fissi<RecordStatoLimite>(), 116u);
  EXPECT_EQ(Fissi<RecordParametriSismiciSito>(), 22u + 40u + 11u * 116u + 32u + 10u);
  EXPECT_EQ(Fissi<RecordDatiSismiciZona>(), 52u);
  EXPECT_EQ(Fissi<RecordDatiMomentoPlastico>(), 138u);
  EXPECT_EQ(Fissi<RecordImpostazioniMappa>(), 76u);
  EXPECT_EQ(Fissi<RecordDatiAccelerogramma>(), 2u + 36u + 12u);
  EXPECT_EQ(Fissi<SoilTR>(), 32u);
  EXPECT_EQ(Fissi<SurchargeTR>(), 48u);
  EXPECT_EQ(Fissi<VertexTR>(), 10u);
  EXPECT_EQ(Fissi<PointTR>(), 8u);
  EXPECT_EQ(Fissi<LayerTR>(), 74u);
  EXPECT_EQ(Fissi<CombinationTR>(), 60u + 2u + 32u + 3u * 32u + 28u + 96u + 4u + 24u + 2u + 16u);
  EXPECT_EQ(Fissi<ReinforcedEarthTypology>(), 370u);
  EXPECT_EQ(Fissi<ReinforcementProduct>(), 2u + 258u + 4u);
  EXPECT_EQ(Fissi<RecordParametriDEM>(), 2u + 32u);
  EXPECT_EQ(Fissi<RecordRisultatoRicerca>(), 8u + 10u);
  EXPECT_EQ(Fissi<RecordDatiScavo>(), 10u + 32u);
  EXPECT_EQ(Fissi<RecordPiezometro>(), 24u + 36u + 2u);
  EXPECT_EQ(Fissi<RecordLetturaPiezometro>(), 10u);
  EXPECT_EQ(Fissi<RecordElementoRinforzo>(), 2u + 82u);
  EXPECT_EQ(Fissi<RecordDatiTrincea>(), 2u + 56u + 22u);
  EXPECT_EQ(Fissi<RecordVerticeOggetto>(), 29u);
  EXPECT_EQ(Fissi<RecordOggettoDisegno>(), 4u * 8u + 4u + 8u + 2u + 5u * 4u);

  // Whole file forms of the blocks and of an empty product (five empty texts).
  EXPECT_EQ(ByteNelFile(RecordDatiSismiciZona{}), 52u);
  EXPECT_EQ(ByteNelFile(RecordDatiMomentoPlastico{}), 138u);
  EXPECT_EQ(ByteNelFile(ReinforcementProduct{}), 274u);
}

TEST(SubsystemRecords, FieldsStandAtTheirOffsets) {
  RecordDatiSismiciZona z;
  z.ZonaSismicaOpcm = -1;
  z.CategoriaSuoloOpcm = 5;
  z.AmaxOpcm = 0.35f;
  z.FattoreSuoloOpcm = 1.25f;
  // Element 27 is the last byte of the record, 51 of 0..51. Finding it there shows that the
  // reserved bytes start at 24, right after the float at 20.
  z.Riservato1[27] = 0xAB;
  const std::string bz = Scrivi(z);
  EXPECT_EQ(NumeroA<int16_t>(bz, 0), -1);
  EXPECT_EQ(NumeroA<int16_t>(bz, 2), 5);
  EXPECT_EQ(NumeroA<float>(bz, 16), 0.35f);
  EXPECT_EQ(NumeroA<float>(bz, 20), 1.25f);
  EXPECT_EQ(static_cast<uint8_t>(bz[51]), 0xAB);

  RecordDatiMomentoPlastico m;
  m.fyd = 250000.0f;
  m.EscludiContributoCalcestruzzo = 1.0f;
  const std::string bm = Scrivi(m);
  EXPECT_EQ(NumeroA<float>(bm, 36), 250000.0f);
  EXPECT_EQ(NumeroA<float>(bm, 68), 1.0f);

  ReinforcementProduct p;
  p.Tipo = 2;
  p.Resistenza[2] = 40.0f;
  p.Colore[2] = 33023;
  p.Diametro = 20.0f;
  p.FattoriRiduttivi[3] = 1.5f;
  const std::string bp = Scrivi(p);
  // The offsets below hold only while both leading texts are empty, since their characters would
  // shift everything after them. From byte 8 on, the numbers take 4 bytes each: Resistenza[2] is
  // at 16, Colore[2] at 8 + 56 + 8 = 72 and Diametro at 148.
  const std::size_t numeri = 2 + 2 + 2 + 2;  // Id, two empty texts, Tipo
  EXPECT_EQ(NumeroA<float>(bp, numeri + 2 * 4), 40.0f);
  EXPECT_EQ(NumeroA<int32_t>(bp, numeri + 14 * 4 + 2 * 4), 33023);
  EXPECT_EQ(NumeroA<float>(bp, numeri + 35 * 4), 20.0f);
  EXPECT_EQ(NumeroA<float>(bp, numeri + 42 * 4 + 3 * 4), 1.5f);
}

TEST(SubsystemRecords, TwoDimensionalListHasTheFileFormAndRoundTrips) {
  ListaSingoli2D t;
  // The arguments are upper bounds, so the list has 3 * 2 = 6 values.
  t.Dimensiona(2, 1);
  t.Imposta(1, 0, 5.0f);
  t.Imposta(2, 1, -1.0f);
  t.Imposta(3, 0, 9.0f);  // outside: ignored
  EXPECT_EQ(t.Superiore1(), 2);
  EXPECT_EQ(t.Superiore2(), 1);
  EXPECT_EQ(t.Valore(3, 0), 0.0f);

  const std::string b = Scrivi(t);
  // A 2-byte number of dimensions, 8 bytes for each of the two dimensions and six floats make 42
  // bytes.
  ASSERT_EQ(b.size(), 2u + 16u + 6u * 4u);
  EXPECT_EQ(NumeroA<int16_t>(b, 0), 2);
  // The header stores element counts, not upper bounds: 2 for the second dimension (0..1), then 3
  // for the first (0..2).
  EXPECT_EQ(NumeroA<int32_t>(b, 2), 2);  // second dimension first
  EXPECT_EQ(NumeroA<int32_t>(b, 10), 3);
  EXPECT_EQ(NumeroA<float>(b, 18 + 1 * 4), 5.0f);   // (1, 0): first index runs fastest
  EXPECT_EQ(NumeroA<float>(b, 18 + 5 * 4), -1.0f);  // (2, 1)
  EXPECT_EQ(Rileggi<ListaSingoli2D>(b), t);

  // A list that was never dimensioned is only a zero number of dimensions, with no bounds and no
  // values after it.
  EXPECT_EQ(Scrivi(ListaSingoli2D{}), std::string(2, '\0'));

  bool danneggiato = false;
  std::string enorme = b;
  // With both counts at 1000000 the header claims 10^12 floats while 24 bytes follow. The reader
  // must flag the damage and return an unallocated list.
  const int32_t grande = 1000000;
  std::memcpy(enorme.data() + 2, &grande, 4);
  std::memcpy(enorme.data() + 10, &grande, 4);
  EXPECT_FALSE(Rileggi<ListaSingoli2D>(enorme, &danneggiato).Allocata());
  EXPECT_TRUE(danneggiato);

  std::string tre = b;
  // This changes the low byte of the number of dimensions from 2 to 3, a form that a
  // two-dimensional list cannot take.
  tre[0] = 3;
  EXPECT_FALSE(Rileggi<ListaSingoli2D>(tre, &danneggiato).Allocata());
  EXPECT_TRUE(danneggiato);
}

TEST(SubsystemRecords, NestedRecordsRoundTripThroughTheFileForm) {
  ReinforcedEarthTypology t;
  t.Codice = "Tipologia...1";
  t.TerrenoFondazione.Nome = "Fondazione";
  t.TerrenoFondazione.Colore = 0xFFE7CE;
  t.Vertici = {{}, {0.0f, 0.0f, kVero}, {2.0f, 5.0f, kFalso}};
  t.Riservato280.Punti = {{}, {1.0f, 2.0f}};
  t.Riservato80[67] = 7;
  CombinationTR c;
  c.Nome = "C 1";
  // Lists begin with a blank element 0 and the data stand from index 1, so the round trip also
  // covers default elements.
  c.Azioni = {{}, {"Peso", "PPM", 1.35f}};
  c.Rinforzi = {{}, LayerTR{}};
  // Dimensiona must come before Imposta, because a value set outside the current bounds is
  // ignored. Here (3, 1) is the last element.
  c.PressioniContatto.Dimensiona(3, 1);
  c.PressioniContatto.Imposta(3, 1, 12.5f);
  c.TabellaForze.Dimensiona(3, 10);
  c.BlocchiFondazione = {0.0f, 1.0f};
  t.Combinazioni = {{}, c};
  t.AltezzaTesti = {0.0f, 0.2f};
  t.Condizione = "CD";
  EXPECT_EQ(Rileggi<ReinforcedEarthTypology>(Scrivi(t)), t);

  RecordParametriSismiciSito s;
  s.DescrizioneSito = "Roma";
  s.StatiLimite[3].StatiLimiteAmax = 2.5;
  // Empty texts between filled ones show that each keeps its place through its own length.
  s.DatiStruttura = {"", "3", "0.25", "", ""};
  s.StatoLimiteRiferimento = 2;
  EXPECT_EQ(Rileggi<RecordParametriSismiciSito>(Scrivi(s)), s);

  RecordPiezometro p;
  // The tag is set along with the number, so the comparison also requires the type of the tagged
  // value to survive.
  p.Data.tipo = Variante::Data;
  p.Data.numero = 45000.0;
  p.NumeroLetture = 1;
  p.Letture = {{}, {1, 60, 2.5f, "ok"}};
  EXPECT_EQ(Rileggi<RecordPiezometro>(Scrivi(p)), p);
}

TEST(SubsystemRecords, AzzeraIsolineeEmptiesTheOutputsAndResetsOnlyItsSettings) {
  // Settings that the reset changes start from values other than their defaults, and those it
  // keeps get recognizable ones, so both a missed and an excessive reset show up.
  RecordImpostazioniMappa m;
  m.PassoIsolinee = 0.5f;
  m.ValoreMinimoIsolinee = 1.0f;
  m.ValoreMassimoIsolinee = 2.0f;
  m.ApprossimazioneCurve = 2;
  m.TensioneCurve = 7;
  m.ColoreIsolinee = 255;
  m.VistaMeshIsolinee = 1;
  m.ColoreMeshIsolinee = 0;
  m.EtichetteIsolinee = 1;
  m.ColoreGradiente1 = 11;
  m.ColoreGradiente2 = 22;
  m.NumeroIntervalliGradiente = 4;
  m.VistaMeshGradiente = 0;
  m.FattoreMinimoGradiente = 0.8f;
  m.FattoreMassimoGradiente = 3.0f;
  m.Riservato1[0] = 9;
  m.RiservatoLista = {{1, 2, 3, 4}};
  UscitaIsolinee u;
  u.TriangoliCurve.resize(4);
  u.TriangoliCurve[0].Vertici[0].Z = 1.0;
  u.Isolinee = {{1.2f, {{}, {1.0, 2.0}}}, {1.4f, {}}};

  // The expectation starts as a full copy, so a setting not listed below must come back unchanged,
  // such as ApprossimazioneCurve, the gradient colours and the reserved fields.
  RecordImpostazioniMappa atteso = m;
  atteso.ColoreIsolinee = 16711680;      // &HFF0000
  atteso.ColoreMeshIsolinee = 15724527;  // RGB(239, 239, 239)
  atteso.PassoIsolinee = 0.0f;
  atteso.TensioneCurve = 0;
  atteso.ValoreMassimoIsolinee = 0.0f;
  atteso.ValoreMinimoIsolinee = 0.0f;
  atteso.VistaMeshIsolinee = 0;
  atteso.NumeroIntervalliGradiente = 10;
  atteso.VistaMeshGradiente = 1;

  AzzeraIsolinee(m, u);
  EXPECT_EQ(m, atteso);
  EXPECT_EQ(u, UscitaIsolinee{});
  // An emptied output still has one blank element in each list. The size is asserted first because
  // the check after it indexes element 0.
  ASSERT_EQ(u.TriangoliCurve.size(), 1u);
  ASSERT_EQ(u.Isolinee.size(), 1u);
  EXPECT_TRUE(u.Isolinee[0].Punti.empty());
}

}  // namespace
}  // namespace vardo
