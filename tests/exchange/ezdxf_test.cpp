// Our files read by ezdxf, ezdxf's files read by us, and our writer read back by our reader.
#include <QJsonArray>

#include "aiuto_dxf.h"
#include "exchange/cdxf.h"
#include "model/porta_utente.h"

namespace vardo {
namespace {

using test::CartellaDxf;

// Checks the DXF writer and reader against ezdxf and against each other. ScriviTutto writes one
// fixed drawing, which ezdxf reads in one test and our own LoadDXF in another; a third test loads
// files that ezdxf generates. The expected positions follow the order of the calls in ScriviTutto,
// so a call added, dropped or moved there shifts the indices in both tests that use it. ezdxf's
// findings come back as JSON counted from 0, while our reader counts entities from 1 until Tutte
// copies them into a vector.
class IndependentDxfReader : public CartellaDxf {
 protected:
  RisponditoreTest risponditore_;
};

// Every operation of the writer, as the drawing and the exports use it.
void ScriviTutto(cDxf& w) {
  w.Linea("1", 0, 0, 10, 2.5f, 0);
  w.Arco("1", 5, 5, 2, 0, 90, 5);
  // No colour is passed here: ezdxf then finds no colour on the circle, and our reader reports 30
  // for it.
  w.Cerchio("C", 1, 1, 0.5f);
  // The line break inside the text comes back as a space from both readers, and the non-ASCII
  // letters must survive.
  w.ExpTesto("1", "σ = 12 kPa, è\nfine", 0.6f, 2, 3, 30, 0, 0);
  w.ExpTesto("1", "centro", 0.5f, 4, 4, 0, 1, 8);
  w.Box("B", 0, 0, 2, 1, 34);
  float tick = 0.2f;
  uint8_t o1 = 1, o2 = 2;
  w.EportaQuotaDXF("Q", 0.4f, 0, 0, 10, 0, 1, tick, "10.00", o1, 0);
  w.EportaQuotaDXF("Q", 0.4f, 0, 0, 0, 5, 1, tick, "5.00", o2, 0);
  // Slot 0 of the coordinates is unused: the 3 counts the points (0,10), (5,12) and (9,11).
  VerticiPpoly xy{std::vector<float>{3}, {0, 0, 5, 9}, {0, 10, 12, 11}};
  std::string liv = "P";
  w.Ppoly(xy, liv);
}

TEST_F(IndependentDxfReader, EzdxfReadsWhatWeWrite) {
  cDxf w;
  const std::string f = Percorso("tutto.dxf");
  ASSERT_TRUE(w.Apri(f));
  ScriviTutto(w);
  ASSERT_TRUE(w.Chiudi());
  const QJsonObject letto = test::LettoDaEzdxf(f);
  EXPECT_TRUE(letto["errors"].toArray().isEmpty())
      << QJsonDocument(letto["errors"].toArray()).toJson().toStdString();
  const QJsonArray e = letto["entities"].toArray();
  // line, arc, circle, 2 texts, 4 box lines, 2 x (9 lines + text), polyline
  ASSERT_EQ(e.size(), 1 + 1 + 1 + 2 + 4 + 20 + 1);
  // QJson gives an empty string or 0 for a missing key or index instead of failing, so these
  // helpers rely on the count asserted above.
  auto tipo = [&](int i) { return e[i].toObject()["type"].toString().toStdString(); };
  auto layer = [&](int i) { return e[i].toObject()["layer"].toString().toStdString(); };
  // Both indices start at 0, so punto(0, 1) is the end of the first line.
  auto punto = [&](int i, int k) {
    const QJsonArray p = e[i].toObject()["p"].toArray()[k].toArray();
    return std::make_pair(p[0].toDouble(), p[1].toDouble());
  };
  EXPECT_EQ(tipo(0), "LINE");
  EXPECT_EQ(punto(0, 1), std::make_pair(10.0, 2.5));
  EXPECT_EQ(e[0].toObject()["color"].toInt(), 0);
  EXPECT_EQ(tipo(1), "ARC");
  EXPECT_EQ(e[1].toObject()["color"].toInt(), 5);
  EXPECT_DOUBLE_EQ(e[1].toObject()["a"].toArray()[1].toDouble(), 90.0);
  EXPECT_EQ(tipo(2), "CIRCLE");
  EXPECT_EQ(layer(2), "C");
  EXPECT_DOUBLE_EQ(e[2].toObject()["r"].toDouble(), 0.5);
  // An absent colour would also read as 0 through toInt, hence the test for the key itself.
  EXPECT_FALSE(e[2].toObject().contains("color"));
  EXPECT_EQ(tipo(3), "TEXT");
  EXPECT_EQ(e[3].toObject()["text"].toString().toStdString(), "σ = 12 kPa, è fine");
  // 0.6f is not exactly 0.6, so this needs a tolerance; 0.5 and 2.5 are exact in binary.
  EXPECT_NEAR(e[3].toObject()["h"].toDouble(), 0.6, 1e-6);
  EXPECT_DOUBLE_EQ(e[3].toObject()["rot"].toDouble(), 30.0);
  EXPECT_EQ(e[3].toObject()["halign"].toInt(), 0);
  EXPECT_EQ(e[4].toObject()["halign"].toInt(), 1);
  EXPECT_EQ(e[4].toObject()["color"].toInt(), 8);
  EXPECT_EQ(tipo(5), "LINE");
  EXPECT_EQ(layer(5), "B");
  EXPECT_EQ(e[5].toObject()["color"].toInt(), 34);
  // The third side of the box starts at the corner opposite (0,0).
  EXPECT_EQ(punto(7, 0), std::make_pair(2.0, 1.0));
  EXPECT_EQ(tipo(9), "LINE");
  EXPECT_EQ(layer(9), "Q");
  // A dimension writes its nine lines first and its text last: 9 + 9 = 18, and 19 + 9 = 28 for the
  // second.
  EXPECT_EQ(tipo(18), "TEXT");
  EXPECT_EQ(e[18].toObject()["text"].toString().toStdString(), "10.00");
  EXPECT_EQ(tipo(28), "TEXT");
  EXPECT_DOUBLE_EQ(e[28].toObject()["rot"].toDouble(), 90.0);
  EXPECT_EQ(tipo(29), "POLYLINE");
  EXPECT_EQ(layer(29), "P");
  const QJsonArray v = e[29].toObject()["p"].toArray();
  ASSERT_EQ(v.size(), 3);
  EXPECT_EQ(punto(29, 2), std::make_pair(9.0, 11.0));
}

struct Entita {
  int16_t tipo;
  std::string layer;
  // The vertex count for a polyline; for a line, the point index the reader stopped at.
  int32_t numero;
  int32_t colore;
  std::string testo;
};

std::vector<Entita> Tutte(const cDxf& d) {
  std::vector<Entita> r;
  // Entita(i) runs from 1 to DXFCount() inclusive, so element 3 of the result is Entita(4).
  for (int i = 1; i <= d.DXFCount(); ++i) {
    const RecordEntitaDxf* e = d.Entita(i);
    r.push_back({e->tipo, e->layer, e->numero, e->colore, e->testo});
  }
  return r;
}

TEST_F(IndependentDxfReader, WeReadWhatEzdxfWrites) {
  struct Caso {
    const char* tipo;
    // The expected types in file order; in the R12 file the line comes before the polyline.
    std::vector<int16_t> tipi;
    const char* testo;
  };
  const std::vector<Caso> casi = {
      {"r12", {kDxfLinea, kDxfPolilinea, kDxfTesto}, "quota è"},
      {"R2000", {kDxfPolilinea, kDxfLinea, kDxfTesto}, "σ è"},
      {"R2013", {kDxfPolilinea, kDxfLinea, kDxfTesto}, "σ è"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.tipo);
    const std::string f = Percorso(std::string(c.tipo) + ".dxf");
    test::GeneraConEzdxf(c.tipo, f);
    cDxf d;
    ASSERT_TRUE(d.LoadDXF(f)) << (risponditore_.messaggi.empty() ? "" : risponditore_.messaggi[0]);
    const std::vector<Entita> e = Tutte(d);
    ASSERT_EQ(e.size(), c.tipi.size());
    for (std::size_t i = 0; i < e.size(); ++i) EXPECT_EQ(e[i].tipo, c.tipi[i]) << i;
    for (const Entita& x : e) {
      if (x.tipo == kDxfPolilinea) {
        EXPECT_EQ(x.layer, "PROFILO");
        EXPECT_EQ(x.numero, 3);
      } else if (x.tipo == kDxfLinea) {
        EXPECT_EQ(x.layer, "Blu");
        // The line has a colour of its own: 255 is red with red in the low byte, although its
        // layer Blu is 16711680.
        EXPECT_EQ(x.colore, 255);
        // In the R12 file the base points of the two block headers before it carry their
        // point index into the first LINE, which no keyword of a block resets.
        EXPECT_EQ(x.numero, std::string(c.tipo) == "r12" ? 3 : 1);
      } else {
        EXPECT_EQ(x.layer, "Strato_è");
        EXPECT_EQ(x.testo, c.testo);
      }
    }
    // Converts the polyline's place in the expected list to the reader's index from 1.
    const int poli = c.tipi[0] == kDxfPolilinea ? 1 : 2;
    double x, y;
    ASSERT_TRUE(d.GetVertex(poli, 1, x, y));
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(0.0, 10.0));
    ASSERT_TRUE(d.GetVertex(poli, 3, x, y));
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(9.0, 11.0));
    // The layer table, colours through the palette.
    std::map<std::string, int32_t> layer;
    for (int i = 1; i <= d.LayerCount(); ++i) {
      std::string nome;
      int32_t colore;
      int16_t visibile;
      d.GetLayerProperties(i, nome, colore, visibile);
      // A layer missing from the table would be looked up as 0 below and fail the comparison.
      layer[nome] = colore;
    }
    EXPECT_EQ(layer["PROFILO"], 255);
    EXPECT_EQ(layer["Strato_è"], 65280);
    EXPECT_EQ(layer["Blu"], 16711680);
  }
}

TEST_F(IndependentDxfReader, OurReaderReadsOurWriter) {
  cDxf w;
  const std::string f = Percorso("giro.dxf");
  ASSERT_TRUE(w.Apri(f));
  ScriviTutto(w);
  ASSERT_TRUE(w.Chiudi());
  cDxf d;
  ASSERT_TRUE(d.LoadDXF(f));
  const std::vector<Entita> e = Tutte(d);
  ASSERT_EQ(e.size(), 30u);
  EXPECT_EQ(e[0].tipo, kDxfLinea);
  EXPECT_EQ(e[0].numero, 1);
  EXPECT_EQ(e[0].colore, 0);
  EXPECT_EQ(e[1].tipo, kDxfArco);
  EXPECT_EQ(e[1].colore, 16711680);  // DXF 5, blue
  EXPECT_EQ(e[2].tipo, kDxfCerchio);
  EXPECT_EQ(e[2].colore, 30);
  EXPECT_EQ(e[3].tipo, kDxfTesto);
  EXPECT_EQ(e[3].testo, "σ = 12 kPa, è fine");
  EXPECT_EQ(e[4].testo, "centro");
  EXPECT_EQ(e[5].layer, "B");
  EXPECT_EQ(e[29].tipo, kDxfPolilinea);
  // ezdxf reports P for this same polyline.
  EXPECT_EQ(e[29].layer, "0");  // from its vertices
  EXPECT_EQ(e[29].numero, 3);
  double x, y;
  // Point 1 of a line is its end, whereas the points of the polyline run from 1 to 3.
  d.GetVertex(1, 1, x, y);
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(10.0, 2.5));
  d.GetVertex(30, 3, x, y);
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(9.0, 11.0));
  EXPECT_EQ(d.Entita(4)->altezza, 0.6f);
  EXPECT_EQ(d.Entita(4)->angolo, 30.0f);
}

}  // namespace
}  // namespace vardo
