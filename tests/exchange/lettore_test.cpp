// The reader on small hand-made files: the slot rule, layers, colours, blocks, keywords, the
// header's extents and texts, and every way a file can be broken.
#include "aiuto_dxf.h"
#include "exchange/cdxf.h"
#include "model/porta_utente.h"

namespace vardo {
namespace {

using Coppie = std::vector<std::pair<int, std::string>>;

// The pairs as file text, lines ended by LF or by CR LF.
std::string Testo(const Coppie& c, bool crlf = false) {
  std::string s;
  const char* fine = crlf ? "\r\n" : "\n";
  for (const auto& [codice, valore] : c) s += std::to_string(codice) + fine + valore + fine;
  return s;
}

// Closes the body with ENDSEC and EOF. The four added pairs are eight lines, which matters
// wherever a test expects a line number in a message.
Coppie Entita(Coppie corpo) {
  Coppie c = {{0, "SECTION"}, {2, "ENTITIES"}};
  c.insert(c.end(), corpo.begin(), corpo.end());
  c.push_back({0, "ENDSEC"});
  c.push_back({0, "EOF"});
  return c;
}

// Colours are packed with red in the low byte and blue in the high one, so 255 is red and 0xFF0000
// is blue.
const int32_t kRosso = 255;
const int32_t kBianco = 0xFFFFFF;

class DxfReader : public test::CartellaDxf {
 protected:
  bool Carica(const std::string& testo, cDxf& d) {
    const std::string f = Percorso("t.dxf");
    test::ScriviByte(f, testo);
    return d.LoadDXF(f);
  }
  // Reads slots 0 to numero inclusive, so an entity with numero 3 gives four points. idx counts
  // from 1 and must name a loaded entity, because the record pointer is used directly.
  std::vector<std::pair<double, double>> Punti(const cDxf& d, int idx) {
    std::vector<std::pair<double, double>> r;
    const RecordEntitaDxf* e = d.Entita(idx);
    for (int i = 0; i <= e->numero; ++i) {
      double x, y;
      EXPECT_TRUE(d.GetVertex(idx, i, x, y));
      r.push_back({x, y});
    }
    return r;
  }
  RisponditoreTest risponditore_;
};

TEST_F(DxfReader, PolylinesOfBothKindsFillSlotsOneToN) {
  cDxf d;
  ASSERT_TRUE(Carica(
      Testo(Entita({{0, "LWPOLYLINE"},
                    {8, "A"},
                    {90, "3"},
                    {70, "1"},
                    {10, "1"},
                    {20, "2"},
                    {10, "3"},
                    {20, "4"},
                    {10, "5"},
                    {20, "6"},
                    // The header's layer and point are passed over: the vertices give the layer.
                    {0, "POLYLINE"},
                    {8, "HEADER"},
                    {66, "1"},
                    {10, "0"},
                    {20, "0"},
                    {70, "1"},
                    {0, "VERTEX"},
                    {8, "B"},
                    {10, "1"},
                    {20, "2"},
                    {0, "VERTEX"},
                    {8, "B"},
                    {10, "3"},
                    {20, "4"},
                    {0, "VERTEX"},
                    {8, "B"},
                    {10, "5"},
                    {20, "6"},
                    {0, "SEQEND"},
                    {8, "0"}}),
            true),
      d));
  ASSERT_EQ(d.DXFCount(), 2);
  // In a polyline slot 0 stays at the origin and the vertices take slots 1 to 3, so numero is both
  // the vertex count and the last slot.
  const std::vector<std::pair<double, double>> attesi = {{0, 0}, {1, 2}, {3, 4}, {5, 6}};
  for (int i = 1; i <= 2; ++i) {
    int16_t tipo;
    std::string layer, testo;
    int32_t numero, colore, flag;
    double altezza;
    float angolo;
    ASSERT_TRUE(d.GetRecord(i, tipo, layer, numero, colore, testo, altezza, angolo, flag));
    EXPECT_EQ(tipo, kDxfPolilinea);
    EXPECT_EQ(numero, 3);
    EXPECT_EQ(Punti(d, i), attesi);
    EXPECT_EQ(layer, i == 1 ? "A" : "B");
    EXPECT_EQ(flag, i == 1 ? 0 : 1);  // an LWPOLYLINE keeps flags 0
  }
}

TEST_F(DxfReader, ColoursAndTheLayerTable) {
  cDxf d;
  ASSERT_TRUE(
      Carica(Testo({{0, "SECTION"},  {2, "TABLES"},  {0, "TABLE"},  {2, "LAYER"},   {0, "LAYER"},
                    {2, "0"},        {70, "0"},      {62, "7"},     {0, "LAYER"},   {2, "Profilo"},
                    {62, "1"},       {0, "ENDTAB"},  {0, "TABLE"},  {2, "STYLE"},   {0, "STYLE"},
                    {2, "Standard"}, {0, "ENDTAB"},  {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"},
                    {0, "LINE"},     {8, "profilo"}, {10, "0"},     {20, "0"},      {11, "1"},
                    {21, "1"},       {0, "LINE"},    {8, "0"},      {62, "1"},      {10, "0"},
                    {20, "0"},       {11, "1"},      {21, "1"},     {0, "LINE"},    {8, "0"},
                    {62, "256"},     {10, "0"},      {20, "0"},     {11, "1"},      {21, "1"},
                    {0, "ENDSEC"},   {0, "EOF"}}),
             d));
  ASSERT_EQ(d.DXFCount(), 3);
  // The first line has no code 62 and gets 30, not the red of its layer Profilo. The second names
  // colour 1 and becomes 255. The third names 256, for which ConvColor gives index 0, and ends as
  // 0.
  EXPECT_EQ(d.Entita(1)->colore, 30);
  EXPECT_EQ(d.Entita(2)->colore, kRosso);
  EXPECT_EQ(d.Entita(3)->colore, 0);
  // Table names of the file land in the list as the state lasts; the usual ones are refused.
  ASSERT_EQ(d.LayerCount(), 3);
  // Colour 7 goes through palette index 15 to white, colour 1 through 12 to red. Standard is the
  // name of a STYLE entry without code 62, so its colour stays 0. The lower-case profilo of the
  // first line adds no fourth entry.
  const std::vector<std::pair<std::string, int32_t>> attesi = {
      {"0", kBianco}, {"Profilo", kRosso}, {"Standard", 0}};
  for (int i = 1; i <= 3; ++i) {
    std::string nome;
    int32_t colore;
    int16_t visibile;
    ASSERT_TRUE(d.GetLayerProperties(i, nome, colore, visibile));
    EXPECT_EQ(std::make_pair(nome, colore), attesi[i - 1]);
    EXPECT_EQ(visibile, -1);
  }
  d.LayerVisible(2, 0);
  std::string nome;
  int32_t colore;
  int16_t visibile;
  d.GetLayerProperties(2, nome, colore, visibile);
  EXPECT_EQ(visibile, 0);

  // A second load keeps the layers; a layer named again only changes its colour.
  ASSERT_TRUE(Carica(Testo({{0, "LAYER"},
                            {2, "PROFILO"},
                            {62, "5"},
                            {0, "LAYER"},
                            {2, "Nuovo"},
                            {0, "ENDTAB"},
                            {0, "EOF"}}),
                     d));
  // Three layers from the first load plus Nuovo. PROFILO matches Profilo without regard to case,
  // so entry 2 keeps its first spelling and turns from red to blue. These LAYER records are read
  // with no SECTION or TABLE before them.
  ASSERT_EQ(d.LayerCount(), 4);
  d.GetLayerProperties(2, nome, colore, visibile);
  EXPECT_EQ(nome, "Profilo");
  EXPECT_EQ(colore, 0xFF0000);
  d.GetLayerProperties(4, nome, colore, visibile);
  EXPECT_EQ(nome, "Nuovo");
}

// A colour is converted in two steps: ConvColor maps the DXF number to an index from 0 to 15, then
// ColorePalette gives the packed value. Colour 1 becomes index 12 and then 255.
TEST_F(DxfReader, PaletteOfTheDxfColours) {
  // Several pairs sit at the edge of a range: 39 still gives 12 and 40 already gives 14, while 249
  // gives 13 and 250 falls to 0. Numbers outside the DXF range, 256 and -1, give 0 as well.
  const std::vector<std::pair<int32_t, int16_t>> casi = {
      {10, 12}, {39, 12}, {40, 14}, {70, 10}, {120, 9}, {150, 11}, {200, 13}, {249, 13}, {1, 12},
      {2, 14},  {3, 10},  {4, 11},  {5, 9},   {6, 13},  {7, 15},   {255, 15}, {8, 8},    {253, 8},
      {254, 8}, {9, 7},   {251, 7}, {252, 7}, {0, 0},   {250, 0},  {256, 0},  {-1, 0}};
  for (const auto& [dxf, indice] : casi) EXPECT_EQ(cDxf::ConvColor(dxf), indice) << dxf;
  EXPECT_EQ(cDxf::ColorePalette(12), 255);
  EXPECT_EQ(cDxf::ColorePalette(10), 65280);
  EXPECT_EQ(cDxf::ColorePalette(9), 16711680);
  EXPECT_EQ(cDxf::ColorePalette(7), 192 + 256 * 192 + 65536 * 192);
}

// Keywords in lower or mixed case, such as circle, line and Text, have to be read like upper-case
// ones. What stands between BLOCK and ENDBLK goes to the block list, so the circle is not among
// the four entities.
TEST_F(DxfReader, BlocksKeywordsAndTheFirstLineOfAHeaderlessFile) {
  cDxf d;
  ASSERT_TRUE(
      Carica(Testo({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"},  {2, "B1"},      {10, "0"},
                    {20, "0"},      {0, "circle"}, {8, "X"},      {10, "1"},      {20, "1"},
                    {40, "2"},      {0, "ENDBLK"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"},
                    {0, "line"},    {8, "L"},      {10, "1"},     {20, "2"},      {11, "3"},
                    {21, "4"},      {0, "Text"},   {8, "T"},      {10, "5"},      {20, "6"},
                    {40, "0.5"},    {1, "abc"},    {50, "30"},    {0, "INSERT"},  {2, "B1"},
                    {8, "I"},       {10, "7"},     {20, "8"},     {50, "45"},     {0, "ARC"},
                    {8, "A"},       {10, "1"},     {20, "1"},     {40, "3"},      {50, "10"},
                    {51, "80"},     {0, "ENDSEC"}, {0, "EOF"}}),
             d));
  EXPECT_EQ(d.BLKCount(), 1);
  EXPECT_EQ(d.Blocco(1)->nomeBlocco, "B1");
  EXPECT_EQ(d.Blocco(1)->tipo, kDxfCerchio);
  ASSERT_EQ(d.DXFCount(), 4);
  EXPECT_EQ(d.Entita(1)->tipo, kDxfLinea);
  // A line starts at slot 0, unlike a polyline: its two points fill slots 0 and 1, so numero is 1.
  EXPECT_EQ(d.Entita(1)->numero, 1);
  EXPECT_EQ(Punti(d, 1), (std::vector<std::pair<double, double>>{{1, 2}, {3, 4}}));
  EXPECT_EQ(d.Entita(2)->tipo, kDxfTesto);
  EXPECT_EQ(d.Entita(2)->testo, "abc");
  EXPECT_FLOAT_EQ(d.Entita(2)->altezza, 0.5f);
  EXPECT_FLOAT_EQ(d.Entita(2)->angolo, 30.0f);
  EXPECT_EQ(d.Entita(3)->tipo, kDxfInserto);
  // Code 2 of an INSERT names the block it places and goes to nomeInserto. nomeBlocco is for the
  // block an entity lies in, so the arc, which comes after ENDBLK, must have it empty.
  EXPECT_EQ(d.Entita(3)->nomeInserto, "B1");
  EXPECT_EQ(d.Entita(4)->tipo, kDxfArco);
  EXPECT_FLOAT_EQ(d.Entita(4)->angoloFine, 80.0f);
  EXPECT_EQ(d.Entita(4)->nomeBlocco, "");
}

TEST_F(DxfReader, HeaderExtentsAndTexts) {
  cDxf d;
  // No EOF follows the section, and the load still succeeds. Codes 10 and 20 belong to the corner
  // named just before them, and a number may have an exponent: 2.5e1 is read as 25.
  const Coppie testa = {{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1009"},
                        {9, "$EXTMIN"}, {10, "-1.5"},  {20, "2"},       {30, "0"},
                        {9, "$EXTMAX"}, {10, "100"},   {20, "2.5e1"},   {30, "0"},
                        {0, "ENDSEC"}};
  ASSERT_TRUE(Carica(Testo(testa), d));
  EXPECT_EQ(d.DXFCount(), 0);
  EXPECT_TRUE(d.Estensione().valide);
  EXPECT_DOUBLE_EQ(d.Estensione().xMin, -1.5);
  EXPECT_DOUBLE_EQ(d.Estensione().yMax, 25.0);

  // A header cut between the two corners stores nothing and has no extents.
  ASSERT_TRUE(Carica(Testo({{0, "SECTION"},
                            {2, "HEADER"},
                            {9, "$EXTMIN"},
                            {10, "0"},
                            {20, "0"},
                            {0, "ENDSEC"},
                            {0, "EOF"}}),
                     d));
  EXPECT_EQ(d.DXFCount(), 0);
  // The same object had valid extents from the load before; they must be dropped when a file gives
  // $EXTMIN without $EXTMAX.
  EXPECT_FALSE(d.Estensione().valide);

  // Texts: Windows-1252 in an old file, UTF-8 in a new one, escapes in both.
  Coppie vecchio = {{9, "$ACADVER"}, {1, "AC1009"}, {0, "ENDSEC"},        {0, "TEXT"}, {8, "\xE8"},
                    {10, "0"},       {20, "0"},     {1, "\\U+03C3 \xE8"}, {0, "EOF"}};
  ASSERT_TRUE(Carica(Testo(vecchio), d));
  ASSERT_EQ(d.DXFCount(), 1);
  EXPECT_EQ(d.Entita(1)->testo, "σ è");
  EXPECT_EQ(d.Entita(1)->layer, "è");
  Coppie nuovo = {{9, "$ACADVER"}, {1, "AC1027"}, {0, "ENDSEC"}, {0, "TEXT"}, {8, "è"},
                  {10, "0"},       {20, "0"},     {1, "σ è"},    {0, "EOF"}};
  // The version is taken from each file anew. Were AC1009 remembered from the load before, the two
  // UTF-8 bytes of è would be decoded as two Windows-1252 characters.
  ASSERT_TRUE(Carica(Testo(nuovo), d));
  EXPECT_EQ(d.Entita(1)->testo, "σ è");
}

TEST_F(DxfReader, ScalesStartAtOneAndRefuseZero) {
  cDxf d;
  ASSERT_TRUE(Carica(Testo(Entita({{0, "LINE"},
                                   {8, "L"},
                                   {10, "10"},
                                   {20, "20"},
                                   {11, "30"},
                                   {21, "40"},
                                   {0, "CIRCLE"},
                                   {10, "5"},
                                   {20, "5"},
                                   {40, "1"}})),
                     d));
  double x, y;
  ASSERT_TRUE(d.GetVertex(1, 1, x, y));
  EXPECT_EQ(x, 30.0);
  // The scale divides when a vertex is read: 30 / 10 gives 3. Zero and NaN are refused and leave
  // 10 in force, otherwise the coordinates would become infinite or not a number.
  d.ScalaLunghezze(10);
  d.ScalaLunghezze(0);
  d.ScalaLunghezze(std::nan(""));
  d.GetVertex(1, 1, x, y);
  EXPECT_EQ(x, 3.0);
  EXPECT_FALSE(d.GetVertex(1, 2, x, y));
  EXPECT_FALSE(d.GetVertex(3, 0, x, y));

  // Shift moves lines, not circles, and moves the window's corner.
  d.ScalaLunghezze(1);
  d.xyScale(0);
  EXPECT_EQ(d.xyScale(), 1.0);
  float xMin = 0, yMin = 0;
  // The line's start (10, 20) becomes (20, 25). The corner is passed by reference and goes from
  // (0, 0) to (10, 5).
  d.Shift(10, 5, xMin, yMin);
  d.GetVertex(1, 0, x, y);
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(20.0, 25.0));
  d.GetVertex(2, 0, x, y);
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(5.0, 5.0));
  EXPECT_EQ(std::make_pair(xMin, yMin), std::make_pair(10.0f, 5.0f));
}

TEST_F(DxfReader, BrokenFilesGiveOneMessageAndNoEntities) {
  const std::string buono =
      Testo(Entita({{0, "LINE"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"}}));
  struct Caso {
    const char* nome;
    std::string testo;
    const char* riga;  // expected in the message
  };
  // The explicit length 22 keeps the NUL byte at the end of the binary signature, where a plain C
  // string would stop. An empty riga is found in any message, so that case checks no line number.
  const std::vector<Caso> casi = {
      {"ends inside a pair", buono + "0\nLINE\n8\n", "Line 21"},
      {"ends inside a POLYLINE header", buono + "0\nPOLYLINE\n8\nP\n66\n1\n", "Line 24"},
      {"binary", std::string("AutoCAD Binary DXF\r\n\x1a\0", 22) + "xxxx", ""},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    cDxf d;
    // A good file goes in first, so the count falling from 1 to 0 shows that a failed load also
    // discards the entities of the previous one.
    ASSERT_TRUE(Carica(buono, d));
    ASSERT_EQ(d.DXFCount(), 1);
    risponditore_.messaggi.clear();
    EXPECT_FALSE(Carica(c.testo, d));
    EXPECT_EQ(d.DXFCount(), 0);
    ASSERT_EQ(risponditore_.messaggi.size(), 1u);
    EXPECT_NE(risponditore_.messaggi[0].find(Percorso("t.dxf")), std::string::npos);
    EXPECT_NE(risponditore_.messaggi[0].find(c.riga), std::string::npos)
        << risponditore_.messaggi[0];
    EXPECT_FALSE(d.InLettura());
  }
  cDxf d;
  risponditore_.messaggi.clear();
  EXPECT_FALSE(d.LoadDXF(Percorso("manca.dxf")));
  EXPECT_EQ(risponditore_.messaggi.size(), 1u);
}

// Reports progress and, meanwhile, tries to start a second load on the same object.
class SecondoCaricamento : public RisponditoreTest {
 public:
  void Progresso(long fatto, long totale, const std::string& testo) override {
    RisponditoreTest::Progresso(fatto, totale, testo);
    // The last report, where fatto reaches totale, makes no attempt. Once secondoRiuscito is true
    // it stays so, and || then stops further attempts.
    if (lettore && fatto < totale) secondoRiuscito = secondoRiuscito || lettore->LoadDXF(file);
  }
  cDxf* lettore = nullptr;
  std::string file;
  bool secondoRiuscito = false;
};

TEST_F(DxfReader, ALongPolylineLoadsWithProgressAndNoSecondLoadMeanwhile) {
  Coppie c = {{0, "SECTION"}, {2, "ENTITIES"}, {0, "POLYLINE"}, {8, "P"}, {66, "1"}};
  // Vertex i is (i, -i), so a vertex in the wrong slot can be told by its value and swapped axes
  // show in the sign.
  for (int i = 1; i <= 3000; ++i) {
    c.push_back({0, "VERTEX"});
    c.push_back({8, "P"});
    c.push_back({10, std::to_string(i)});
    c.push_back({20, std::to_string(-i)});
  }
  c.push_back({0, "SEQEND"});
  for (int i = 0; i < 10000; ++i) {
    for (const auto& p : Coppie{{0, "LINE"}, {8, "L"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"}})
      c.push_back(p);
  }
  c.push_back({0, "ENDSEC"});
  c.push_back({0, "EOF"});
  const std::string f = Percorso("lungo.dxf");
  test::ScriviByte(f, Testo(c, true));
  cDxf d;
  SecondoCaricamento porta;
  porta.lettore = &d;
  porta.file = f;
  ASSERT_TRUE(d.LoadDXF(f));
  EXPECT_FALSE(porta.secondoRiuscito);
  // With no progress reported, no second load would have been tried and the check above would
  // prove nothing.
  EXPECT_FALSE(porta.progressi.empty());
  // One polyline and 10,000 lines. The count also shows that the refused attempts did not disturb
  // the load under way.
  ASSERT_EQ(d.DXFCount(), 10001);
  EXPECT_EQ(d.Entita(1)->numero, 3000);
  double x, y;
  d.GetVertex(1, 3000, x, y);
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(3000.0, -3000.0));
}

}  // namespace
}  // namespace vardo
