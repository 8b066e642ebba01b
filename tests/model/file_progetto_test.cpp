/*
 * Checks how a whole project is written to and read from its file of 60 items. Most tests fill a
 * Progetto, turn it into bytes with ByteDi and either compare them with bytes built by hand or
 * load them back, sometimes after a cut or a patched count. The item offsets that ByteDi returns
 * tell the tests where to cut and patch. Carica does the load through a real file and reports
 * whether the open project changed. The loading environment and the after-load hook are global, so
 * the tests that set them put them back.
 */
#include "model/file_progetto.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "model/capitoli_teoria.h"
#include "model/porta_utente.h"

namespace vardo {
namespace {

namespace fs = std::filesystem;

// Expected bytes spelled out field by field.
struct Byte {
  std::string b;
  Byte& I16(int16_t v) { return Raw(&v, 2); }
  Byte& I32(int32_t v) { return Raw(&v, 4); }
  Byte& F32(float v) { return Raw(&v, 4); }
  Byte& Zeri(std::size_t n) {
    b.append(n, '\0');
    return *this;
  }
  // Writes a 16-bit length and then the bytes, with no terminator: "a.png" becomes 05 00 and five
  // letters, and an empty text just two zero bytes. The length counts the bytes given, so the
  // argument has to be plain ASCII to match what the file holds.
  Byte& Testo(const std::string& ascii) {
    I16(static_cast<int16_t>(ascii.size()));
    b += ascii;
    return *this;
  }
  // Descriptor of an array of n elements from 0.
  Byte& Vettore(int32_t n) { return I16(1).I32(n).I32(0); }
  // Copies the value as it lies in memory, so the expected bytes are little-endian only on a
  // little-endian machine. I16, I32 and F32 all go through here, and returning the object lets
  // calls be chained in file order.
  Byte& Raw(const void* p, std::size_t n) {
    b.append(static_cast<const char*>(p), n);
    return *this;
  }
};

// Gives a test its own folder and removes it with everything inside when the test ends, also when
// an ASSERT leaves the test early.
class CartellaTemporanea {
 public:
  CartellaTemporanea() {
    // mkdtemp writes the chosen name over the six X characters, so it needs a writable string and
    // not a temporary path.
    std::string modello = (fs::temp_directory_path() / "vardo-file-XXXXXX").string();
    percorso_ = ::mkdtemp(modello.data());
  }
  ~CartellaTemporanea() {
    // A test can leave the folder read-only, and then its entries could not be deleted, so the
    // owner's rights come back first. The error_code overloads keep a failure from throwing out of
    // the destructor.
    std::error_code ec;
    fs::permissions(percorso_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(percorso_, ec);
  }
  std::string operator/(const std::string& nome) const { return (percorso_ / nome).string(); }
  const fs::path& Percorso() const { return percorso_; }

 private:
  fs::path percorso_;
};

// A file that cannot be opened gives an empty string, so a comparison with expected contents fails
// instead of throwing.
std::string LeggiTutto(const std::string& percorso) {
  std::ifstream f(percorso, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void ScriviTutto(const std::string& percorso, const std::string& byte) {
  std::ofstream(percorso, std::ios::binary) << byte;
}

// Serialises in memory without the steps SalvaProgetto adds, such as stamping the program's
// version text. After the call, inizi[k - 1] is the offset where item k starts. A refusal is only
// recorded as a test failure; the caller still gets whatever b holds.
std::string ByteDi(const Progetto& p, std::vector<std::size_t>* inizi = nullptr) {
  std::string b;
  std::string errore;
  EXPECT_TRUE(ByteProgetto(p, b, &errore, inizi)) << errore;
  return b;
}

// The refresh leaves this project as it is, so that it round-trips through save and load.
std::unique_ptr<Progetto> Campione() {
  auto pp = std::make_unique<Progetto>();
  Progetto& p = *pp;
  AzzeraProgetto(p);
  RecordModelloSezione& m = p.ModelloSezione;
  m.CondizioneDrenaggio = 1;
  m.RiservatoB12[3] = 0xAB;
  Redim(m.LineeSezione[0].Vertici, 2);
  m.LineeSezione[0].Vertici[1] = {0.0f, 10.0f, kFalso};
  m.LineeSezione[0].Vertici[2] = {30.5f, 12.25f, kVero};
  m.LineeSezione[0].NumeroVertici = 2;
  // The grid in the file is sized by these two numbers, not by the array, so they must agree with
  // the Redim(2, 1) of both centre grids below. Otherwise the grids would come back with another
  // size and the round trip would not match.
  m.DatiMaglia.MagliaNumX = 2;
  m.DatiMaglia.MagliaNumY = 1;
  m.DatiMaglia.RiservatoTesto = "maglia";
  m.RiservatoB24[23] = 7;
  m.LatoScalaQuote = "1";
  m.TipoTerreno = 1;

  Redim(p.StratiTerreno, 2);
  Redim(p.TestiStrati, 2);
  p.StratiTerreno[0].Descrizione = "element zero";
  p.StratiTerreno[1].Descrizione = "Argilla limosa";
  p.StratiTerreno[1].PesoUnita = 1.8f;
  p.StratiTerreno[1].AngoloAttrito = 28.5f;
  p.StratiTerreno[2].Descrizione = "Sabbia";
  p.TestiStrati[1].Testi[0] = "1.80";
  p.TestiStrati[2].Testi[15] = "città";

  Redim(p.ImmaginiRaster, 1);
  p.ImmaginiRaster[1].Percorso = "a.png";
  p.ImmaginiRaster[1].Larghezza = 3.5;

  p.StatoSuperfici.SuperficieCritica = 1;
  Redim(p.StatoSuperfici.ElencoSuperfici[1].Conci, 3);
  p.StatoSuperfici.ElencoSuperfici[1].Conci[2].Peso = 4.5f;
  p.StatoSuperfici.ElencoSuperfici[1].Fs = 1.234f;
  p.StatoSuperfici.ElencoSuperfici[1].Etichetta = "0";

  cObj linea;
  linea.ClassType = "LINE";
  linea.Text = "V";
  // Selected on purpose: the save and load test expects this line to come back with 0.
  linea.Selected = kVero;
  linea.AddVert(1.0, 2.0);
  linea.AddVert(3.0, -4.5);
  cObj testo;
  testo.ClassType = "TEXT";
  testo.Text = "Nota";
  testo.FontSize = 12.0f;
  p.CollezioneOggetti.Add(linea);
  p.CollezioneOggetti.Add(testo);

  // Loading replaces a unit code of 0 by 11, 1, 8 or 16, so none is left at 0 here. UnitaPesi is 2
  // and not its default 1, so a value lost on the way would show.
  p.UnitaLunghezze = 11;
  p.UnitaPesi = 2;
  p.UnitaPressioni = 8;
  p.UnitaForze = 16;
  p.MagliaCentri.Redim(2, 1);
  p.MagliaCentri(2, 1).Fs = 1.5f;
  p.MagliaCentriSfalsata.Redim(2, 1);
  p.MagliaCentriSfalsata(0, 1).Xc = -3.0f;

  Redim(p.OpereTerraRinforzata, 0);
  p.OpereTerraRinforzata[0].X = 9.0f;
  Redim(p.SerieVincoli, 1);
  Redim(p.SerieVincoli[1].Punti, 1);

  // A tolerance that loading leaves alone. With 0 the whole set of drawing defaults would be put
  // in, and 60 would be changed to 1.
  p.AiutiDisegno.TolleranzaCursore = 1.5f;
  p.AiutiDisegno.StileGriglia.Imposta("MESH");
  p.DatiProgetto.TitoloProgetto = "Titolo";
  p.DatiProgetto.DataProgetto.tipo = Variante::Data;
  p.DatiProgetto.DataProgetto.numero = 45000.5;
  ImpostaStiliTestoDefault(p);
  p.StiliTesto[14].RiservatoB6b[5] = 0x55;
  p.DatiAccelerogramma.TempiCampioni = {0.0f, 0.01f};

  Redim(p.Falde, 1);
  p.Falde[1].NumeroVertici = 1;
  Redim(p.Falde[1].Vertici, 1);
  p.FaldaAttiva = 1;
  Redim(p.Piezometri, 1);
  p.Piezometri[1].Descrizione = "PZ1";
  p.Piezometri[1].Data.tipo = Variante::Data;
  p.Piezometri[1].Data.numero = 44000.0;
  Redim(p.ElementiRinforzo, 1);
  p.ElementiRinforzo[1].Descrizione = "Geogriglia";
  Redim(p.CapitoliTeoria, 2);
  p.CapitoliTeoria[1] = {"Bishop", kVero};
  p.EscludiForzaMuro = kVero;
  p.DatiTrincea.DescrizioneTrincea = "Trincea";
  p.ModoProgetto = kModoSezioni;
  Redim(p.OperaImportataX, 2);
  Redim(p.OperaImportataY, 2);
  p.OperaImportataY[2] = 5.0f;
  p.AnalisiAnisotropa = kVero;
  p.FattoriAzioni = {1.3f, 1.5f, 1.0f, 1.1f, 0.0f, 0.0f, 2.0f};
  return pp;
}

TEST(ProjectFile, FirstItemsAndCountedSectionsHaveTheirFileLayout) {
  Progetto p;
  AzzeraProgetto(p);
  p.ModelloSezione.CondizioneDrenaggio = 1;
  p.ModelloSezione.DatiMaglia.MagliaNumX = 2;
  p.ModelloSezione.DatiMaglia.MagliaNumY = 1;
  p.MagliaCentri.Redim(2, 1);
  p.MagliaCentri(2, 1).Fs = 1.5f;
  p.StratiTerreno[1].PesoUnita = 1.8f;
  p.StratiTerreno[1].Descrizione = "Argilla";
  Redim(p.ImmaginiRaster, 1);
  p.ImmaginiRaster[1].Percorso = "a.png";
  p.UnitaLunghezze = 11;
  p.UnitaPesi = 1;
  p.UnitaPressioni = 8;
  p.UnitaForze = 16;

  std::vector<std::size_t> inizi;
  const std::string b = ByteDi(p, &inizi);
  // One start offset for each item of the file.
  ASSERT_EQ(inizi.size(), 60u);

  Byte e;
  // Item 1, RecordModelloSezione after the reset.
  e.I16(1).Zeri(12).F32(0).F32(-1.0f);
  e.Vettore(1).Vettore(1).Zeri(10).I16(0);              // LineeSezione: line 0, vertex 0
  e.I16(-1).Zeri(140).I16(0).Zeri(10);                  // RiprofilaMuri, constraints
  e.I16(0).I16(1).I16(0).I16(1).I16(0);                 // TipoSuperficie 1, MetodoCalcolo 1
  e.Vettore(1).Zeri(10);                                // ProfiloTerreno
  e.Vettore(2).Zeri(8).I16(0).Zeri(18);                 // PoligoniStrati 0: no points
  e.Zeri(8).Vettore(3).Zeri(24).Zeri(18);               // PoligoniStrati 1: points 0..2
  e.Zeri(6).Vettore(1).Zeri(10);                        // FaldaCorrente
  e.Vettore(1).Zeri(6).Vettore(1).Zeri(10);             // LineePiezometriche
  e.Zeri(19);                                           // VistaRisultati .. reserved
  e.Vettore(2).Zeri(4).I16(0).I16(0).I16(0).Zeri(4);    // SuperficiQualsiasi 0
  e.Zeri(4).I16(0).I16(0).Vettore(1).Zeri(10).Zeri(4);  // SuperficiQualsiasi 1
  e.Zeri(12);                                           // legend position, reserved
  e.Zeri(4).Zeri(16).I32(2).I32(1).F32(0).Testo("");    // DatiMaglia
  e.Zeri(32);                                           // ColoriOpere
  e.Vettore(1).Zeri(48);                                // ProvePenetrometriche
  e.Vettore(1).Zeri(16);                                // ElencoRiservato
  e.I16(0).F32(1.3f).Zeri(10).Zeri(34);
  e.Vettore(1).Zeri(12);  // IntervalliColoriFs
  e.I16(-1).F32(0).Testo("").Zeri(39);
  ASSERT_EQ(inizi[1], e.b.size());
  // Items 2 and 3: U1 = 1, layers 0 and 1.
  e.I16(1).Zeri(98);
  // Layer 1 takes 2 + 4 + 4 + 4 + 12 + 2 + 2 + 9 + 64 + 2 = 105 bytes. Without the seven letters
  // of "Argilla" that is 98, the size of the blank layer 0 above.
  e.I16(0).F32(0).F32(0).F32(1.8f).Zeri(12).Testo("").I16(0).Testo("Argilla").Zeri(64).Testo("");
  // Item 4: the two load arrays with their descriptors.
  e.Vettore(1).Zeri(24).Vettore(1).Zeri(28);
  // Item 5: the eight arrays of the works, element 0 each.
  for (int n : {44, 44, 28, 58, 16, 16, 24, 44}) e.Vettore(1).Zeri(static_cast<std::size_t>(n));
  // Items 6, 7: counted section with no array header.
  e.I16(1).Zeri(68).Testo("a.png").Zeri(66);
  // Item 8: surfaces 0 and 1; surface 1 holds slice 0.
  e.Zeri(6).Vettore(2);
  // The first I16(0) after the eight bytes is the slice array of surface 0: an empty array is
  // stored as a dimension count of 0 and nothing more. In surface 1 a ten-byte descriptor and the
  // 133 bytes of slice 0 take its place.
  e.Zeri(8).I16(0).I16(0).I16(0).Zeri(32).Testo("").Zeri(20);
  e.Zeri(8).Vettore(1).Zeri(133).I16(0).I16(0).Zeri(32).Testo("").Zeri(20);
  // Items 9, 10: one empty drawing-object record.
  e.I16(0).Zeri(76);
  // Items 11 to 14.
  e.I32(11).I32(1).I32(8).I32(16);
  ASSERT_EQ(inizi[14], e.b.size());
  // Items 15 and 16: 3 x 2 nodes each, first index fastest; node (2, 1) is the sixth.
  Byte nodi;
  // A node takes 20 bytes with Fs at byte 8. With three nodes along the first index, node (2, 1)
  // has position 2 + 1 * 3 = 5, so its Fs starts at 5 * 20 + 8 = 108.
  nodi.Zeri(5 * 20 + 8).F32(1.5f).Zeri(8);
  e.b += nodi.b;
  e.Zeri(6 * 20);
  // Only the start is compared here, up to the end of item 16; the tail is checked separately from
  // item 44 on.
  EXPECT_EQ(b.substr(0, e.b.size()), e.b);

  // Items 44 to 60.
  Byte coda;
  // These sections store an upper bound, not a number of elements. A bound of 0 is therefore still
  // followed by one record, element 0.
  coda.I16(0).Zeri(6).I16(0);  // Falde: U = 0, element 0 with no vertices
  coda.I16(0);                 // FaldaAttiva
  coda.I16(0).Zeri(70);        // Piezometri
  coda.I16(0).Zeri(86);        // ElementiRinforzo
  coda.I16(0).Zeri(4);         // CapitoliTeoria
  coda.I16(0).Zeri(84);        // EscludiForzaMuro, DatiTrincea
  coda.I32(1);                 // ModoProgetto
  // The two coordinate arrays share a single bound, so the writer must bring them to the same
  // length.
  coda.I16(0).F32(0).F32(0);   // bound of the imported outline, OperaImportataX, OperaImportataY
  coda.I16(0).F32(1.0f).F32(0).F32(1.0f).F32(0).Zeri(12);
  EXPECT_EQ(b.substr(inizi[43]), coda.b);
}

TEST(ProjectFile, CountsComeFromTheArraysEvenWhenTheModelBrokeItsOwnRules) {
  Progetto p;
  AzzeraProgetto(p);
  p.ImmaginiRaster.clear();                     // lost element 0
  p.ModelloSezione.DatiMaglia.MagliaNumX = -4;  // no grid
  p.ModelloSezione.DatiMaglia.MagliaNumY = 1;
  // Disagrees with the grid numbers above. A MagliaNumX of -4 counts as 0, so the file gets nodes
  // 0..0 by 0..1 and the reader returns bounds 0 and 1, not 5 and 5.
  p.MagliaCentri.Redim(5, 5);
  Redim(p.TestiStrati, 7);  // more texts than layers
  // The shared bound is the larger one: with Y at 0 and X at 3, both are written up to 3 and Y
  // reads back with bound 3.
  Redim(p.OperaImportataY, 0);
  Redim(p.OperaImportataX, 3);

  const std::string b = ByteDi(p);
  Progetto letto;
  const LetturaProgetto r = LeggiByteProgetto(b, letto);
  ASSERT_TRUE(r.Riuscita) << r.Motivo;
  EXPECT_EQ(r.PrimaVoceMancante, 0);
  EXPECT_EQ(UBound(letto.ImmaginiRaster), 0);
  EXPECT_EQ(letto.ModelloSezione.DatiMaglia.MagliaNumX, 0);
  EXPECT_EQ(letto.MagliaCentri.UBound1(), 0);
  EXPECT_EQ(letto.MagliaCentri.UBound2(), 1);
  EXPECT_EQ(UBound(letto.TestiStrati), UBound(p.StratiTerreno));
  EXPECT_EQ(UBound(letto.OperaImportataY), 3);

  // A section over what the reader accepts would end the reading: refused at the writer.
  Redim(p.Falde, 101);
  std::string errore;
  std::string scarto;
  // The refusal has to name the array, so that the user can tell which section is too large.
  EXPECT_FALSE(ByteProgetto(p, scarto, &errore));
  EXPECT_NE(errore.find("Falde"), std::string::npos);
}

TEST(ProjectFile, SaveLoadSaveGivesTheSameBytesAndTheSameModel) {
  RisponditoreTest porta;
  CartellaTemporanea cartella;
  const std::string primo = cartella / "primo.sta";
  const std::string secondo = cartella / "secondo.sta";

  auto originale = Campione();
  ASSERT_TRUE(SalvaProgetto(*originale, primo));
  // Saving stamps the version text into the project itself, not only into the file.
  EXPECT_EQ(originale->DatiProgetto.IntestazioneFile, IntestazioneProgramma());

  Progetto caricato;
  AzzeraProgetto(caricato);
  // The file name is not part of the file's contents, so loading must leave it as it was.
  caricato.NomeFileProgetto = "kept";
  // Tells a hook that never ran from one that ran with an empty summary, which is the result
  // expected below.
  std::string riepilogo = "not called";
  ImpostaAggancioDopoCaricamento([&](Progetto& q, const std::string& r) {
    EXPECT_EQ(&q, &caricato);
    riepilogo = r;
  });
  ASSERT_TRUE(CaricaProgetto(caricato, primo));
  // The hook captures locals of this test by reference. Left in place, it would be called by the
  // next load after those locals are gone.
  ImpostaAggancioDopoCaricamento(nullptr);
  EXPECT_TRUE(porta.messaggi.empty());
  ASSERT_TRUE(SalvaProgetto(caricato, secondo));
  EXPECT_EQ(LeggiTutto(primo), LeggiTutto(secondo));

  // Compared only after both projects were saved, because saving itself updates the version text
  // that goes into the bytes.
  EXPECT_EQ(ByteDi(caricato), ByteDi(*originale));
  EXPECT_EQ(caricato.NomeFileProgetto, "kept");
  EXPECT_EQ(caricato.StratiTerreno[0].Descrizione, "element zero");
  EXPECT_EQ(caricato.TestiStrati[2].Testi[15], "città");
  EXPECT_EQ(caricato.ModelloSezione.RiservatoB24[23], 7);
  EXPECT_EQ(caricato.StiliTesto[14].RiservatoB6b[5], 0x55);
  EXPECT_EQ(caricato.MagliaCentri, originale->MagliaCentri);
  EXPECT_EQ(caricato.MagliaCentriSfalsata, originale->MagliaCentriSfalsata);
  EXPECT_EQ(caricato.Piezometri, originale->Piezometri);
  EXPECT_EQ(riepilogo, "");  // the surfaces are shown filtered: no summary

  // Drawing objects come back in order, with their vertices, unselected.
  ASSERT_EQ(caricato.CollezioneOggetti.Count(), 2);
  const cObj& linea = *caricato.CollezioneOggetti.Item(1);
  EXPECT_EQ(linea.ClassType, "LINE");
  EXPECT_EQ(linea.Text, "V");
  EXPECT_EQ(linea.Selected, 0);
  ASSERT_EQ(linea.vCount(), 2);
  double x = 0, y = 0;
  linea.GetVert(2, x, y);
  EXPECT_EQ(x, 3.0);
  EXPECT_EQ(y, -4.5);
  EXPECT_EQ(caricato.CollezioneOggetti.Item(2)->ClassType, "TEXT");
  EXPECT_EQ(caricato.CollezioneOggetti.Item(2)->FontSize, 12.0f);
}

// Loads the bytes into a project that already holds something, through a file.
struct EsitoCaricamento {
  // The three results are judged separately: a refused load should show one message and leave the
  // project intact, while a successful one normally changes it.
  bool caricato = false;
  std::size_t messaggi = 0;
  bool intatto = false;
};

EsitoCaricamento Carica(const std::string& byte, Progetto& p, const std::string& percorso) {
  // Created for this one load, so the message count belongs to it alone.
  RisponditoreTest porta;
  ScriviTutto(percorso, byte);
  const std::string prima = ByteDi(p);
  // ByteDi writes the records in OggettiDisegno, while the live drawing objects sit in
  // CollezioneOggetti. Their number is compared as well, or a load that emptied the collection
  // could pass as intact.
  const long oggetti = p.CollezioneOggetti.Count();
  EsitoCaricamento e;
  e.caricato = CaricaProgetto(p, percorso);
  e.messaggi = porta.messaggi.size();
  e.intatto = ByteDi(p) == prima && p.CollezioneOggetti.Count() == oggetti;
  return e;
}

// Returns the first match, so the text must not occur earlier in the file. A missing text is
// recorded as a failure but does not stop the test, and npos is returned.
std::size_t Trova(const std::string& b, const std::string& testo) {
  const std::size_t i = b.find(testo);
  EXPECT_NE(i, std::string::npos) << testo;
  return i;
}

TEST(ProjectFile, DamagedFilesFailCleanlyAndKeepTheOpenProject) {
  auto campione = Campione();
  std::vector<std::size_t> inizi;
  // These bytes did not go through SalvaProgetto, so their version item does not name this
  // program. Only because of that may some cuts below pass as older files.
  const std::string buono = ByteDi(*campione, &inizi);

  // Cut at every offset: only a file that ends where an earlier version's files end is an
  // older file (after the centre grids as a converted old project, before the drawing aids,
  // before the water tables, before each item appended later); a cut anywhere else, between two
  // other items too, is damage.
  const std::set<int> finiPrecedenti = {17, 29, 44, 47, 49, 51, 53, 54, 55, 56, 59, 60};
  // Holds the cut positions that must load. Item k starts at inizi[k - 1], so a cut there keeps
  // items 1 to k - 1 whole: for k = 44, items 1 to 43 remain.
  std::set<std::size_t> confini;
  for (int k : finiPrecedenti) confini.insert(inizi[static_cast<std::size_t>(k - 1)]);
  for (std::size_t n = 0; n < buono.size(); ++n) {
    Progetto scratch;
    const LetturaProgetto r = LeggiByteProgetto(std::string_view(buono).substr(0, n), scratch);
    EXPECT_EQ(r.Riuscita, confini.count(n) == 1) << "cut at " << n << ": " << r.Motivo;
    // The empty input also fails, but it is not required to be called damaged.
    if (!r.Riuscita && n > 0) EXPECT_NE(r.Motivo.find("damaged"), std::string::npos) << n;
  }
  {
    // The cut that opened without a word before: between the loads and the unit codes.
    Progetto scratch;
    const LetturaProgetto r =
        LeggiByteProgetto(std::string_view(buono).substr(0, inizi[11 - 1]), scratch);
    EXPECT_FALSE(r.Riuscita);
    EXPECT_NE(r.Motivo.find("(item 11)"), std::string::npos) << r.Motivo;
  }
  {
    // A file whose version item names this program was written whole: even a cut where an
    // older version's file would end is damage.
    Progetto nostro = *campione;
    // Set by hand because ByteDi does not stamp it. With it, the cuts at items 44 and 60, accepted
    // above, must fail, while the uncut bytes still load.
    nostro.DatiProgetto.IntestazioneFile = IntestazioneProgramma();
    std::vector<std::size_t> iniziNostro;
    const std::string b = ByteDi(nostro, &iniziNostro);
    for (int k : {44, 60}) {
      Progetto scratch;
      EXPECT_FALSE(
          LeggiByteProgetto(
              std::string_view(b).substr(0, iniziNostro[static_cast<std::size_t>(k - 1)]), scratch)
              .Riuscita)
          << k;
    }
    Progetto scratch;
    EXPECT_TRUE(LeggiByteProgetto(b, scratch).Riuscita);
  }

  // The offset of MagliaNumX: where item 1 changes with the grid size.
  Progetto altro = *campione;
  altro.ModelloSezione.DatiMaglia.MagliaNumX = 3;
  altro.MagliaCentri.Redim(3, 1);
  const std::string b2 = ByteDi(altro);
  // The two files differ first in the low byte of MagliaNumX, 2 against 3. Numbers are stored low
  // byte first, so that is also where the 32-bit field begins, and the cases below can overwrite
  // all four bytes from there.
  std::size_t magliaNumX = 0;
  while (buono[magliaNumX] == b2[magliaNumX]) ++magliaNumX;

  struct Caso {
    const char* cosa;
    std::size_t offset;
    std::string byte;
  };
  auto i16 = [](int16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
  auto i32 = [](int32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
  // The title has six letters and the two-byte tag of the project date follows it directly.
  const std::size_t dataProgetto = Trova(buono, "Titolo") + 6;
  const Caso casi[] = {
      {"line array with two dimensions", 22, i16(2)},
      {"vertex count beyond the file", 22 + 2 + 4 + 4 + 2, i32(0x7FFFFFFF)},
      {"negative vertex count", 22 + 2 + 4 + 4 + 2, i32(-3)},
      {"lower bound 9", 22 + 2 + 4 + 4 + 2 + 4, i32(9)},
      {"grid far larger than the file", magliaNumX, i32(1 << 20)},
      {"negative grid", magliaNumX, i32(-2)},
      {"negative layer count", inizi[1], i16(-1)},
      {"layer count beyond the file", inizi[1], i16(30000)},
      {"layer text longer than the file", Trova(buono, "Argilla") - 2, i16(-1)},
      {"negative image count", inizi[5], i16(-5)},
      {"image count beyond the file", inizi[5], i16(0x7FFF)},
      {"unknown tag of the project date", dataProgetto, i16(99)},
      {"drawing-object count beyond the file", inizi[8], i16(20000)},
      {"water-table vertices with three dimensions", inizi[44] + 6, i16(3)},
      {"negative count of imported points", inizi[55], i16(-1)},
  };
  CartellaTemporanea cartella;
  for (const Caso& c : casi) {
    std::string d = buono;
    d.replace(c.offset, c.byte.size(), c.byte);
    Progetto aperto;
    AzzeraProgetto(aperto);
    // One object in the collection makes the intact check cover the drawing as well: a load that
    // cleared it before failing would be noticed.
    aperto.CollezioneOggetti.Add(cObj{});
    const EsitoCaricamento e = Carica(d, aperto, cartella / "danneggiato.sta");
    EXPECT_FALSE(e.caricato) << c.cosa;
    EXPECT_EQ(e.messaggi, 1u) << c.cosa;
    EXPECT_TRUE(e.intatto) << c.cosa;
  }

  // Nothing to read: a missing file, a folder, an empty file, a file cut inside item 1.
  Progetto aperto = *campione;
  const std::string prima = ByteDi(aperto);
  ScriviTutto(cartella / "vuoto.sta", "");
  // Item 1 is much longer than nine bytes, so this cut falls inside it.
  ScriviTutto(cartella / "corto.sta", buono.substr(0, 9));
  for (const std::string& percorso : {cartella / "assente.sta", cartella.Percorso().string(),
                                      cartella / "vuoto.sta", cartella / "corto.sta"}) {
    RisponditoreTest porta;
    EXPECT_FALSE(CaricaProgetto(aperto, percorso)) << percorso;
    ASSERT_EQ(porta.messaggi.size(), 1u) << percorso;
    // The message has to say which file could not be read.
    EXPECT_NE(porta.messaggi[0].find(percorso), std::string::npos);
    EXPECT_EQ(ByteDi(aperto), prima) << percorso;
  }
}

// One changed count in a large project: the reader must not size an array by it before the
// file shows it can hold that many, and whatever memory runs short is told, not a crash. Run in
// a child under a memory limit, where the allocation the count asks for cannot be had.
TEST(ProjectFile, AChangedCountInALargeProjectIsRefusedUnderAMemoryLimit) {
  Progetto p;
  AzzeraProgetto(p);
  // The three texts give the array a recognisable start, a descriptor for 3 elements, an empty
  // text and then "q1.5", by which the test finds it in the bytes.
  p.ParametriSismiciSito.DatiStruttura = {"", "q1.5", "T0.3"};
  RecordRisultatoRicerca grande;
  // Fills the file with about 10 MB, as each vertex takes ten bytes. A false count can then look
  // plausible against the bytes that remain.
  grande.Vertici.assign(1'000'000, RecordVertice{1.0e6f, 2.0e6f, 0});
  p.RisultatiRicerca = {RecordRisultatoRicerca{}, grande};
  std::string b = ByteDi(p);
  const std::string descrittore = Byte().Vettore(3).I16(0).Testo("q1.5").b;
  const std::size_t dove = Trova(b, descrittore);
  // As many texts as the rest of the file could hold at two bytes each: some 160 MB of strings.
  const int32_t conteggio = static_cast<int32_t>((b.size() - dove - 10) / 2);
  // Skips the two-byte dimension count and replaces only the element count. With about 10 MB left
  // the new count is near five million, and at 32 bytes for an empty std::string in libstdc++ that
  // makes the 160 MB.
  b.replace(dove + 2, 4, Byte().I32(conteggio).b);

  CartellaTemporanea cartella;
  const std::string percorso = cartella / "grande.sta";
  ScriviTutto(percorso, b);
  const pid_t figlio = ::fork();
  ASSERT_GE(figlio, 0);
  if (figlio == 0) {
    rlimit limite{};
    ::getrlimit(RLIMIT_AS, &limite);
    // The first number in statm is the size of the process's address space in pages, the same
    // quantity that RLIMIT_AS limits.
    std::ifstream stato("/proc/self/statm");
    long pagine = 0;
    stato >> pagine;
    const rlim_t usato = static_cast<rlim_t>(pagine) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
    // Leaves 96 MB above present use: room for the 10 MB file and its vertices, but not for 160 MB
    // of strings. Only the soft limit changes, so no privilege is needed.
    limite.rlim_cur = usato + (96u << 20);
    ::setrlimit(RLIMIT_AS, &limite);
    RisponditoreTest porta;
    Progetto aperto;
    AzzeraProgetto(aperto);
    // The child reports through its exit status, 0 meaning a refusal with exactly one message.
    // Leaving with _exit runs no destructors, so the child does not delete the temporary folder
    // that the parent still owns.
    const bool caricato = CaricaProgetto(aperto, percorso);
    ::_exit(!caricato && porta.messaggi.size() == 1 ? 0 : 1);
  }
  int stato = 0;
  ASSERT_EQ(::waitpid(figlio, &stato, 0), figlio);
  // Separates a child killed by a signal from one that ended but gave the wrong answer.
  ASSERT_TRUE(WIFEXITED(stato)) << "the reader died of signal " << WTERMSIG(stato);
  EXPECT_EQ(WEXITSTATUS(stato), 0) << "the file was not refused with one message";
}

TEST(ProjectFile, ReadingRulesOfOlderAndOddFiles) {
  CartellaTemporanea cartella;
  // The blanks and the CR LF ending are there to be stripped: the first title must come back as
  // plain "Introduzione".
  ScriviTutto(cartella / "BookMarkTeory.txt", "  Introduzione \r\nMetodi\n");
  // The list path set below is kept in a global environment. The destructor puts the old one back
  // even when an ASSERT ends the test early.
  struct Ripristino {
    AmbienteCaricamento salvato = ambienteCaricamento();
    ~Ripristino() { ambienteCaricamento() = salvato; }
  } ripristino;
  ImpostaElencoCapitoliTeoria(cartella / "BookMarkTeory.txt");

  auto campione = Campione();
  // Gives the single water table real points, so that its copy into Falde[1] can be checked when
  // an older file has no water-table list.
  campione->ModelloSezione.FaldaCorrente.NumeroVertici = 2;
  Redim(campione->ModelloSezione.FaldaCorrente.Vertici, 2);
  campione->ModelloSezione.FaldaCorrente.Vertici[2].X = 8.0f;
  std::vector<std::size_t> inizi;
  const std::string buono = ByteDi(*campione, &inizi);
  // Offset of item k, numbered from 1 as in the file.
  auto voce = [&](int k) { return inizi[static_cast<std::size_t>(k - 1)]; };
  // Works on its own copy of the bytes and overwrites a 16-bit count there, so the good file stays
  // usable for the next case.
  auto conteggio = [](std::string b, std::size_t offset, int16_t u) {
    b.replace(offset, 2, reinterpret_cast<const char*>(&u), 2);
    return b;
  };

  // What the open project held before each load.
  Progetto precedente;
  // The values set here differ from the blank ones and mostly from the sample's, so each check can
  // tell whether a field was read, reset or left as it was.
  AzzeraProgetto(precedente);
  Redim(precedente.ElementiRinforzo, 3);
  Redim(precedente.CapitoliTeoria, 4);
  precedente.EscludiForzaMuro = kVero;
  precedente.DatiTrincea.DescrizioneTrincea = "prima";
  precedente.ModoProgetto = kModoQLN;
  Redim(precedente.OperaImportataX, 5);
  precedente.AnalisiAnisotropa = kVero;
  precedente.FattoriAzioni.RiservatoF32c = 9.0f;

  {
    // An older file that ends after item 43.
    Progetto p = precedente;
    // Items 44 to 60 are missing, and their fields must go back to defaults. None may keep what
    // the previous project held: the three reinforcement elements and the mode kModoQLN have to
    // disappear.
    const EsitoCaricamento e = Carica(buono.substr(0, voce(44)), p, cartella / "vecchio.sta");
    ASSERT_TRUE(e.caricato);
    EXPECT_EQ(UBound(p.Piezometri), 0);
    EXPECT_EQ(UBound(p.ElementiRinforzo), 0);
    EXPECT_EQ(p.ModoProgetto, 1);
    EXPECT_EQ(p.FattoriAzioni.FattorePermanentiSfavorevoli, 1.0f);
    EXPECT_EQ(p.FattoriAzioni.FattoreVariabiliFavorevoli, 1.0f);
    EXPECT_EQ(p.FattoriAzioni.RiservatoF32c, 0.0f);
    EXPECT_EQ(p.EscludiForzaMuro, kFalso);
    EXPECT_EQ(UBound(p.OperaImportataX), 0);
    ASSERT_EQ(UBound(p.Falde), 1);  // the one table of its time
    EXPECT_EQ(p.Falde[1], campione->ModelloSezione.FaldaCorrente);
    EXPECT_EQ(p.FaldaAttiva, 1);
    ASSERT_EQ(UBound(p.CapitoliTeoria), 1);  // rebuilt from the bookmark file
    EXPECT_EQ(p.CapitoliTeoria[0].Titolo, "Introduzione");
    EXPECT_EQ(p.CapitoliTeoria[1].Titolo, "Metodi");
    EXPECT_EQ(p.CapitoliTeoria[1].Incluso, kVero);
    EXPECT_EQ(p.StratiTerreno[2].Descrizione, "Sabbia");
  }
  {
    // A file of the time before the drawing aids gets the drawing defaults of such files.
    Progetto p = precedente;
    ASSERT_TRUE(Carica(buono.substr(0, voce(29)), p, cartella / "senza_aiuti.sta").caricato);
    EXPECT_EQ(p.AiutiDisegno.TolleranzaCursore, 2.0f);
    EXPECT_EQ(p.AiutiDisegno.MostraConci, kVero);
    EXPECT_EQ(p.StratiTerreno[2].Descrizione, "Sabbia");
  }
  {
    // A piezometer count of 101 ends the reading: what follows keeps its value.
    Progetto p = precedente;
    // Unlike a missing item, a count out of range stops the reading without a reset. Items after
    // the piezometers therefore keep the open project's values, such as the bound 3 of
    // ElementiRinforzo and the mode 7, and the load still counts as successful.
    ASSERT_TRUE(Carica(conteggio(buono, voce(47), 101), p, cartella / "piezometri.sta").caricato);
    EXPECT_EQ(UBound(p.Piezometri), 0);
    EXPECT_EQ(p.Piezometri[0], RecordPiezometro{});
    EXPECT_EQ(UBound(p.ElementiRinforzo), 3);
    EXPECT_EQ(UBound(p.CapitoliTeoria), 4);
    EXPECT_EQ(p.EscludiForzaMuro, kVero);
    EXPECT_EQ(p.DatiTrincea.DescrizioneTrincea, "prima");
    EXPECT_EQ(p.ModoProgetto, 7);
    EXPECT_EQ(UBound(p.OperaImportataX), 5);
    EXPECT_EQ(p.AnalisiAnisotropa, kVero);
    EXPECT_EQ(p.FattoriAzioni.RiservatoF32c, 9.0f);
    EXPECT_EQ(UBound(p.Falde), 1);  // read before the piezometers
  }
  // The sample's own bound is 0 here. Counting -1 or 101 as 0 therefore still reads the one stored
  // block, with X = 9, and leaves the reader in step for the items after it.
  for (int16_t u : {int16_t{-1}, int16_t{101}}) {
    // An out-of-range count of reinforced-earth blocks counts as 0 and the reading goes on.
    Progetto p = precedente;
    ASSERT_TRUE(Carica(conteggio(buono, voce(20), u), p, cartella / "opere.sta").caricato) << u;
    EXPECT_EQ(UBound(p.OpereTerraRinforzata), 0);
    EXPECT_EQ(p.OpereTerraRinforzata[0].X, 9.0f);
    EXPECT_EQ(p.DatiTrincea.DescrizioneTrincea, "Trincea");
  }
  {
    // Bytes after item 60 are never read.
    Progetto p = precedente;
    ASSERT_TRUE(
        Carica(buono + std::string("\xff\xff\x01\x02", 4), p, cartella / "coda.sta").caricato);
    // Also shows that nothing of the previous project is left after a complete load.
    EXPECT_EQ(ByteDi(p), ByteDi(*campione));
  }

  struct Valori {
    const char* cosa;
    float tolleranza;
    int32_t unita;
    int16_t vista;
  };
  // The first row has a tolerance that is too large and a view out of range; the second has zeros
  // that stand for values never set.
  for (const Valori& v :
       {Valori{"tolerance 60", 60.0f, 11, 3}, Valori{"tolerance 0, units 0", 0.0f, 0, 2}}) {
    Progetto scritto = *campione;
    scritto.AiutiDisegno.TolleranzaCursore = v.tolleranza;
    scritto.AiutiDisegno.MostraConci = kFalso;
    scritto.UnitaLunghezze = scritto.UnitaPesi = scritto.UnitaPressioni = scritto.UnitaForze =
        v.unita;
    scritto.ModelloSezione.VistaRisultati = v.vista;
    Progetto p = precedente;
    ASSERT_TRUE(Carica(ByteDi(scritto), p, cartella / "valori.sta").caricato) << v.cosa;
    const RecordAiutiDisegno& a = p.AiutiDisegno;
    // Too large a tolerance is corrected alone, to 1, and MostraConci stays off as stored. A
    // tolerance of 0 brings in the whole set of drawing defaults, so MostraConci turns on although
    // the file says off. A view of 3 becomes 0, while 2 is kept.
    if (v.tolleranza == 60.0f) {
      EXPECT_EQ(a.TolleranzaCursore, 1.0f);
      EXPECT_EQ(a.MostraConci, kFalso);
      EXPECT_EQ(p.ModelloSezione.VistaRisultati, 0);
    } else {
      EXPECT_EQ(a.TolleranzaCursore, 2.0f);
      EXPECT_EQ(a.RetinaturaStrati, 1);
      EXPECT_EQ(a.MostraConci, kVero);
      EXPECT_EQ(a.MostraRaggi, kVero);
      EXPECT_EQ(a.GrigliaVisibile, 0.0f);
      EXPECT_EQ(p.ModelloSezione.VistaRisultati, 2);
    }
    // Each code is replaced only when it is 0, and each has its own default: 11, 1, 8 and 16. A
    // stored 11 stays in all four.
    EXPECT_EQ(p.UnitaLunghezze, v.unita ? v.unita : 11) << v.cosa;
    EXPECT_EQ(p.UnitaPesi, v.unita ? v.unita : 1);
    EXPECT_EQ(p.UnitaPressioni, v.unita ? v.unita : 8);
    EXPECT_EQ(p.UnitaForze, v.unita ? v.unita : 16);
  }
}

TEST(ProjectFile, TheoryChaptersStopAtWhatAFileHolds) {
  CartellaTemporanea cartella;
  std::string righe;
  for (int i = 0; i < 25; ++i) righe += "Capitolo " + std::to_string(i) + "\n";
  ScriviTutto(cartella / "BookMarkTeory.txt", righe);
  Progetto p;
  LoadTheorySections(p, cartella / "BookMarkTeory.txt");
  // Bound 20 means 21 chapters, 0 to 20, so the last four of the 25 lines are dropped. Without
  // this stop the writer could refuse the project, which the last check rules out.
  ASSERT_EQ(UBound(p.CapitoliTeoria), 20);
  EXPECT_EQ(p.CapitoliTeoria[20].Titolo, "Capitolo 20");
  std::string b;
  EXPECT_TRUE(ByteProgetto(p, b));
}

TEST(ProjectFile, AProjectSavedWithoutChaptersReopensWithTheListFile) {
  CartellaTemporanea cartella;
  ScriviTutto(cartella / "BookMarkTeory.txt", "Bishop\nPali\n");
  struct Ripristino {
    AmbienteCaricamento salvato = ambienteCaricamento();
    ~Ripristino() { ambienteCaricamento() = salvato; }
  } ripristino;
  ImpostaElencoCapitoliTeoria(cartella / "BookMarkTeory.txt");

  auto campione = Campione();
  // One blank element 0 is what a project without chapters looks like. Loading takes it as an
  // empty list and fills it from the bookmark file, as it does for a file that lacks the item.
  campione->CapitoliTeoria.assign(1, RecordCapitoloTeoria{});
  const std::string byte = ByteDi(*campione);
  Progetto p;
  ASSERT_TRUE(Carica(byte, p, cartella / "vuoto.sta").caricato);
  ASSERT_EQ(UBound(p.CapitoliTeoria), 1);
  EXPECT_EQ(p.CapitoliTeoria[0].Titolo, "Bishop");
  EXPECT_EQ(p.CapitoliTeoria[1].Titolo, "Pali");
  EXPECT_EQ(p.CapitoliTeoria[1].Incluso, kVero);
}

TEST(ProjectFile, SummaryLineOfTheStoredResults) {
  Progetto p;
  AzzeraProgetto(p);
  Redim(p.StatoSuperfici.ElencoSuperfici, 2);
  RecordSuperficie& s = p.StatoSuperfici.ElencoSuperfici[2];
  // Chosen for the number format: two decimals and no zero before the point. 12.345 becomes 12.35,
  // 0.5 becomes .50 and 1.2349 becomes 1.23, while the 0.995 of surface 1 rounds up to 1.00.
  s.Xc = 12.345f;
  s.Yc = 0.5f;
  s.R = 3.0f;
  s.Fs = 1.2349f;
  s.Numero = 2;
  p.StatoSuperfici.ElencoSuperfici[1].Fs = 0.995f;

  struct Caso {
    int16_t tipo, modo, critica, corrente;
    const char* atteso;
  };
  // With type 1, mode 2 describes the critical surface and mode 3 the current one, while mode 1
  // gives no line. Type 2 names the critical surface in mode 1 too. An index outside the list,
  // such as 3 or 5 with bound 2, or -1, gives an empty text, and so does type 0.
  const Caso casi[] = {
      {1, 2, 2, 0, "xc = 12.35 yc = .50 Rc = 3.00 Fs=1.23"},
      {1, 3, 0, 1, "xc = .00 yc = .00 Rc = .00 Fs=1.00"},
      {1, 3, 2, 5, ""},
      {1, 1, 2, 2, ""},
      {1, 2, 3, 0, ""},
      {2, 1, 2, 0, "sF=1.23 Superficie...2"},
      {2, 1, -1, 0, ""},
      {0, 2, 2, 0, ""},
  };
  for (const Caso& c : casi) {
    p.ModelloSezione.TipoSuperficie = c.tipo;
    p.ModelloSezione.ModoVisualizzazioneSuperfici = c.modo;
    p.StatoSuperfici.SuperficieCritica = c.critica;
    p.StatoSuperfici.SuperficieCorrente = c.corrente;
    EXPECT_EQ(TestoRiepilogo(p, "Superficie"), c.atteso)
        << c.tipo << " " << c.modo << " " << c.critica;
  }
  // The last row left the critical index at 2. With the list cut down to element 0 that index
  // points past its end, and the summary has to be empty, not read there.
  Redim(p.StatoSuperfici.ElencoSuperfici, 0);
  p.ModelloSezione.TipoSuperficie = kSuperficiQualsiasi;
  EXPECT_EQ(TestoRiepilogo(p, "Superficie"), "");
}

TEST(ProjectFile, FailedSaveLeavesTheOldFileAndSaysWhy) {
  CartellaTemporanea cartella;
  auto p = Campione();
  EXPECT_FALSE(SalvaProgetto(*p, ""));

  const std::string vecchio = cartella / "vecchio.sta";
  ScriviTutto(vecchio, "old contents");
  fs::create_directory(cartella / "cartella.sta");
  struct Caso {
    const char* cosa;
    std::string percorso;
    // Marks the case that relies on permission bits, which is skipped when the test runs as root.
    bool soloSenzaPrivilegi;
  };
  const Caso casi[] = {
      {"folder that does not exist", cartella / "manca/progetto.sta", false},
      {"target is a folder", cartella / "cartella.sta", false},
      {"read-only folder", vecchio, true},
  };
  for (const Caso& c : casi) {
    // Permission bits do not stop a privileged user.
    if (c.soloSenzaPrivilegi && ::geteuid() == 0) continue;
    if (c.soloSenzaPrivilegi)
      fs::permissions(cartella.Percorso(), fs::perms::owner_read | fs::perms::owner_exec);
    RisponditoreTest porta;
    EXPECT_FALSE(SalvaProgetto(*p, c.percorso)) << c.cosa;
    // The rights come back before the ASSERT, which could otherwise leave the test with the folder
    // still read-only.
    if (c.soloSenzaPrivilegi) fs::permissions(cartella.Percorso(), fs::perms::owner_all);
    ASSERT_EQ(porta.messaggi.size(), 1u) << c.cosa;
    EXPECT_NE(porta.messaggi[0].find(c.percorso), std::string::npos) << porta.messaggi[0];
    EXPECT_EQ(LeggiTutto(vecchio), "old contents") << c.cosa;
  }
  EXPECT_TRUE(fs::is_directory(cartella / "cartella.sta"));
  // No temporary file is left behind.
  std::size_t voci = 0;
  for (const auto& e : fs::directory_iterator(cartella.Percorso())) {
    (void)e;
    ++voci;
  }
  // The two entries are the old file and the folder made as a target, so every failed save must
  // have cleaned up after itself.
  EXPECT_EQ(voci, 2u);

  // A successful save replaces the old file and keeps its permissions.
  fs::permissions(vecchio, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  RisponditoreTest porta;
  ASSERT_TRUE(SalvaProgetto(*p, vecchio));
  // Compared after the save, because saving changes the project's version text; bytes taken before
  // it could differ from the file.
  EXPECT_EQ(LeggiTutto(vecchio), ByteDi(*p));
  EXPECT_EQ(fs::status(vecchio).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(ProjectFile, DrawingObjectsSaveBackTheVertexBytesTheyCameWithAndLoadUnselected) {
  RisponditoreTest porta;
  CartellaTemporanea cartella;
  auto p = Campione();
  p->CollezioneOggetti.Clear();
  // One stored object of each kind, every vertex with non-blank spare fields.
  const char* tipi[] = {"TEXT", "LINE", "POLY", "CIRCLE"};
  // Vertex counts for the four kinds above, in the same order; the text object has none.
  const int vertici[] = {0, 2, 3, 1};
  Redim(p->OggettiDisegno, 4);
  for (int i = 1; i <= 4; ++i) {
    RecordOggettoDisegno& r = p->OggettiDisegno[static_cast<std::size_t>(i)];
    r.ClassType = tipi[i - 1];
    r.Fontname = "Arial";
    r.DrawWidth = i;
    r.vCount = vertici[i - 1];
    Redim(r.Vertici, r.vCount);
    for (int k = 1; k <= r.vCount; ++k) {
      RecordVerticeOggetto& v = r.Vertici[static_cast<std::size_t>(k)];
      v.Testo.Imposta("ab" + std::to_string(k));
      v.x = 1.25 * k;
      v.y = -0.5 * k;
      // Each vertex gets its own filler, 0x41 for the first up to 0x43 for the third, so bytes
      // that are blanked or moved to another vertex show up in the comparison.
      v.Riservato1.fill(static_cast<uint8_t>(0x40 + k));
    }
  }
  // Saving stamps this text anyway. Without it here, the first file, written from plain ByteDi,
  // would differ from the second in the version item alone.
  p->DatiProgetto.IntestazioneFile = IntestazioneProgramma();
  const std::string primo = cartella / "primo.sta";
  ScriviTutto(primo, ByteDi(*p));

  Progetto caricato;
  AzzeraProgetto(caricato);
  ASSERT_TRUE(CaricaProgetto(caricato, primo));
  ASSERT_EQ(caricato.CollezioneOggetti.Count(), 4);
  const std::string secondo = cartella / "secondo.sta";
  ASSERT_TRUE(SalvaProgetto(caricato, secondo));
  // The stored records pass through live drawing objects and back, so equal files mean that the
  // objects carry the vertex text and the spare bytes along.
  EXPECT_EQ(LeggiTutto(secondo), LeggiTutto(primo));

  // Objects stored selected come back unselected.
  for (std::size_t i = 1; i <= 4; ++i) p->OggettiDisegno[i].Selected = kVero;
  ScriviTutto(primo, ByteDi(*p));
  ASSERT_TRUE(CaricaProgetto(caricato, primo));
  for (long i = 1; i <= 4; ++i) EXPECT_EQ(caricato.CollezioneOggetti.Item(i)->Selected, 0) << i;
  EXPECT_TRUE(porta.messaggi.empty());
}

// Regression: a file whose soil-grid texts were blank beside stored numbers opened in the soil
// editor with empty cells, and OK wrote the blanks back as zeros.
TEST(ProjectFile, BlankSoilGridTextsBesideStoredNumbersAreRebuiltOnLoading) {
  CartellaTemporanea cartella;
  Progetto p;
  Redim(p.StratiTerreno, 2);
  // Layer 2 has no text entry at all. It has to get one on the way, with the text for its
  // AngoloPicco of 30 built from the number.
  Redim(p.TestiStrati, 1);  // fewer texts than layers
  RecordStrato& s = p.StratiTerreno[1];
  s.PesoUnita = 1.8f;
  s.PesoSaturo = 2.05f;
  s.Coesione = 0.35f;
  s.AngoloPicco = 28.5f;
  s.AngoloResiduo = 24.0f;
  s.Permeabilita = 1e-5f;
  // This text does not match the stored 0.35 and must win, because only blank cells are rebuilt.
  p.TestiStrati[1].Testi[2] = "0,35-0,5";  // what the user typed stays
  // A single space counts as blank, so this cell is rebuilt as "28.5".
  p.TestiStrati[1].Testi[4] = " ";
  p.StratiTerreno[2].AngoloPicco = 30.0f;
  const std::string file = cartella / "senza_testi.sta";
  ASSERT_TRUE(SalvaProgetto(p, file));
  Progetto letto;
  ASSERT_TRUE(CaricaProgetto(letto, file));
  ASSERT_EQ(UBound(letto.TestiStrati), 2);
  const auto& t = letto.TestiStrati[1].Testi;
  // The two weights are written with two decimals, the angles and the permeability as short as
  // they go: 1.8 becomes "1.80", but 24 stays "24" and 0.00001 becomes "1e-05". A stored 0 gives
  // no text, as cell 3 shows.
  EXPECT_EQ(t[0], "1.80");
  EXPECT_EQ(t[1], "2.05");
  EXPECT_EQ(t[2], "0,35-0,5");
  EXPECT_EQ(t[3], "");  // no number, no text
  EXPECT_EQ(t[4], "28.5");
  EXPECT_EQ(t[5], "24");
  EXPECT_EQ(t[7], "1e-05");
  EXPECT_EQ(letto.TestiStrati[2].Testi[4], "30");
  EXPECT_EQ(letto.TestiStrati[2].Testi[0], "");
}

}  // namespace
}  // namespace vardo

namespace vardo {
namespace {

// Regression: a slope type other than 0 or 1 (only from a foreign file) was rock to the layer
// editor and the data check but soil to the engine.
TEST(ProjectFile, AnUnknownSlopeTypeIsReadAsRock) {
  CartellaTemporanea cartella;
  // 0 and 1 are the known types; 2 and 255, the largest value a byte holds, must both come back as
  // 1.
  for (const int tipo : {0, 1, 2, 255}) {
    auto campione = Campione();
    campione->ModelloSezione.TipoTerreno = static_cast<uint8_t>(tipo);
    Progetto p;
    ASSERT_TRUE(Carica(ByteDi(*campione), p, cartella / "tipo.sta").caricato) << tipo;
    EXPECT_EQ(p.ModelloSezione.TipoTerreno, tipo == 0 ? 0 : 1) << tipo;
  }
}

}  // namespace
}  // namespace vardo

namespace vardo {
namespace {

// The type records and the strength block keep the file layout their fields had before they got
// names.
TEST(ProjectFile, TypeRecordsAndTheStrengthBlockKeepTheirBytes) {
  Progetto p;
  AzzeraProgetto(p);
  RecordTipoMuro m;
  m.Descrizione = "M1";
  m.Tipo = 1;
  m.NumeroGradoni = 3;
  m.Hm = 3;
  m.Bv = 0.5f;
  m.Bm = 1;
  m.St = -0.2f;
  m.Sb = 0.5f;
  m.Sf = 0.6f;
  m.PesoSpecifico = 2.5f;
  m.TensioneTangenziale = 40;
  m.Colore = 0x00C0FF;
  // The types count from 1, so a blank element 0 goes in front. The expected bytes below begin
  // each of these arrays with that blank record.
  p.Opere.TipiMuro = {{}, m};
  RecordTipoPalo pa;
  pa.MomentoRotturaPalo = 250;
  pa.MetodoPalo = 1;
  pa.DescrizionePalo = "P";
  pa.InterassePali = 1.5f;
  pa.DiametroPalo = 0.6f;
  pa.ResistenzaTaglioPalo = 900;
  pa.LunghezzaPalo = 12;
  pa.InclinazionePalo = 80;
  p.Opere.TipiPalo = {{}, pa};
  RecordTipoTirante t;
  t.DescrizioneTirante = "T";
  t.InterasseTiranti = 2;
  t.TiroTirante = 30;
  t.InclinazioneTirante = 15;
  t.LunghezzaTotaleTirante = 10;
  t.LunghezzaLiberaTirante = 6;
  t.LunghezzaBulboTirante = 4;
  t.DiametroBulboTirante = 0.3f;
  t.DiametroPerforazioneTirante = 0.12f;
  t.ColoreTirante = 65535;
  t.RiservatoTirante1 = {1, 2, 3, 4};
  t.TipologiaTirante = 2;
  t.SerieTiranti = "3/2";
  t.DiametroBarreTirante = 32;
  t.RiservatoTirante2 = {5, 6, 7, 8, 9, 10, 11, 12};
  p.Opere.TipiTirante = {{}, t};
  float valori[17];
  // The values run from 1.5 to 25.5 in steps of 1.5. All differ and are exact as floats, so two
  // swapped fields cannot go unnoticed.
  for (int i = 0; i < 17; ++i) valori[i] = 1.5f * static_cast<float>(i + 1);
  RecordDatiCalcoloResistenza& r = p.DatiCalcoloResistenza;
  // The order of these pointers is the order expected in the file: entry i must be written as the
  // i-th float of the block.
  float* campi[17] = {&r.StressReduction,
                      &r.YieldStress,
                      &r.DiameterBar,
                      &r.Ta1,
                      &r.DeformedBars,
                      &r.CubeStrength,
                      &r.FactorSafety,
                      &r.GroutLength,
                      &r.Ta2,
                      &r.DiameterDrill,
                      &r.InclinationAngle,
                      &r.EffectiveCohesion,
                      &r.Coefficientlateralpressure,
                      &r.Verticalstress,
                      &r.Frictionangle,
                      &r.ta4,
                      &r.TBQlimite};
  for (int i = 0; i < 17; ++i) *campi[i] = valori[i];

  std::vector<std::size_t> inizi;
  const std::string b = ByteDi(p, &inizi);

  Byte e;
  e.Vettore(1).Zeri(44);  // reserved array 0
  e.Vettore(2).Zeri(44);
  // The stored widths do not always follow the look of the value: Tipo is written as a float,
  // while NumeroGradoni takes two bytes. Without the two letters of the name the record is 44
  // bytes, the size of the blank one before it.
  e.Testo("M1")
      .F32(1)
      .I16(3)
      .F32(3)
      .F32(0.5f)
      .F32(1)
      .F32(-0.2f)
      .F32(0.5f)
      .F32(0.6f)
      .F32(2.5f)
      .F32(40)
      .I32(0x00C0FF);
  e.Vettore(2).Zeri(28);
  // The breaking moment is a 32-bit integer here, unlike the float lengths and angle that follow
  // the name.
  e.I32(250).I16(1).Testo("P").F32(1.5f).F32(0.6f).F32(900).F32(12).F32(80);
  e.Vettore(2).Zeri(58);
  e.Testo("T").F32(2).F32(30).F32(15).F32(10).F32(6).F32(4).F32(0.3f).F32(0.12f).I32(65535);
  // The escapes are octal, so \10 to \14 are the bytes 8 to 12 of the second reserved field.
  e.Raw("\1\2\3\4", 4).I16(2).Testo("3/2").F32(32).Raw("\5\6\7\10\11\12\13\14", 8);
  for (int n : {16, 16, 24, 44}) e.Vettore(1).Zeri(static_cast<std::size_t>(n));
  EXPECT_EQ(b.substr(inizi[4], inizi[5] - inizi[4]), e.b);

  Byte blocco;
  for (float v : valori) blocco.F32(v);
  // Item 43 must be exactly these 17 floats, 68 bytes, with no descriptor or padding around them.
  EXPECT_EQ(b.substr(inizi[42], inizi[43] - inizi[42]), blocco.b);
}

}  // namespace
}  // namespace vardo
