/*
 * Checks the text, the bold heading, the tab stops and the tables that the zone and N.T.C. seismic
 * writers put into a TextControl, and then the general-data chapter that picks between them by the
 * index of the standard. Zona and Sito build the input records, RigheDi cuts the written text into
 * lines, and TabellaN and Cella read the tables back from the Qt document. Several values in Sito
 * grow with the limit state, so an expected cell can be traced to one record. The chapter fixture
 * replaces global writers for a test and puts the earlier ones back afterwards.
 */
#include "seismic/relazione_sismica.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextTable>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "model/progetto.h"
#include "platform/disegna_pagina_relazione.h"
#include "platform/text_control.h"
#include "report/class_indice.h"
#include "report/relazione_dati_generali.h"

namespace vardo {
namespace {

using Righe = std::vector<std::string>;

// Splits at line feeds. A text that starts with a line break yields a leading "", while the break
// that ends the last line adds no extra entry, so "\na\n" gives {"", "a"}. An empty text gives an
// empty vector.
Righe RigheDi(const std::string& testo) {
  Righe r;
  std::istringstream in(testo);
  for (std::string l; std::getline(in, l);) r.push_back(l);
  return r;
}

// The rule under a heading is compared character by character: 54 signs for the zone section, 72
// for the N.T.C. one.
const std::string k54(54, '=');
const std::string k72(72, '=');

RecordDatiSismiciZona Zona(int16_t zona, int16_t categoria, float st, float amax) {
  RecordDatiSismiciZona z;
  z.ZonaSismicaOpcm = zona;
  z.CategoriaSuoloOpcm = categoria;
  z.FattoreTopograficoOpcm = st;
  z.AmaxOpcm = amax;
  return z;
}

TEST(ZoneSeismicReport, WritesTheZoneMethodSection) {
  struct Caso {
    const char* nome;
    RecordDatiSismiciZona z;
    Righe righe;
  };
  const std::string titolo = "Coefficienti sismici OPCM 3274";
  // Zones 1 to 4 get the full section, 5 stops after the rule, 6 to 8 switch to the DM 88 heading
  // with a single line, and 9 returns to the OPCM heading, also with one line. Category 2 prints C
  // and 5 prints S1; the unknown 9 keeps its label and tab with nothing behind them. A topographic
  // factor of 0 drops its line, while 1.0 prints as "1".
  const Caso casi[] = {
      {"zone 2",
       Zona(2, 2, 1.2f, 0.25f),
       {"", titolo, k54, "Zona sismica\t2", "Accelerazione massima / g \t0.25",
        "Categoria profilo stratigrafico\tC", "Coefficiente di amplificazione topografica\t1.2"}},
      {"ST 0 has no topography line",
       Zona(1, 5, 0.0f, 0.35f),
       {"", titolo, k54, "Zona sismica\t1", "Accelerazione massima / g \t0.35",
        "Categoria profilo stratigrafico\tS1"}},
      {"a category outside the list",
       Zona(4, 9, 1.0f, 0.05f),
       {"", titolo, k54, "Zona sismica\t4", "Accelerazione massima / g \t0.05",
        "Categoria profilo stratigrafico\t", "Coefficiente di amplificazione topografica\t1"}},
      {"the divider row", Zona(5, 2, 1.2f, 0.1f), {"", titolo, k54}},
      {"degree I",
       Zona(6, 2, 1.2f, 0.1f),
       {"", "Coefficienti sismici DM 88", k54, "Zona sismica\tI  (S=12)"}},
      {"degree II",
       Zona(7, 2, 1.2f, 0.07f),
       {"", "Coefficienti sismici DM 88", k54, "Zona sismica\tII  (S=9)"}},
      {"degree III",
       Zona(8, 2, 1.2f, 0.04f),
       {"", "Coefficienti sismici DM 88", k54, "Zona sismica\tIII (S=6)"}},
      {"zone 4 of the later standards",
       Zona(9, 2, 1.2f, 0.03f),
       {"", titolo, k54, "Zona sismica\tIII (S=5)-NTC Zona 4"}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    TextControl d;
    EXPECT_TRUE(RelazioneSismicaOPCM(d, c.z, '.'));
    EXPECT_EQ(RigheDi(d.Testo()), c.righe);
    // The heading alone is bold.
    for (QTextBlock b = d.Documento().begin(); b.isValid(); b = b.next()) {
      // An empty block has no fragment, so begin() would have no character format to read.
      if (b.text().isEmpty()) continue;
      // Compares both ways: a heading that is not bold fails, and so does a bold data line. The
      // last letter of the prefix matters, because the topography line starts with "Coefficiente"
      // and must not count as a heading. The weight is taken from the first fragment of the block.
      EXPECT_EQ(b.begin().fragment().charFormat().fontWeight() >= QFont::Bold,
                b.text().startsWith("Coefficienti"))
          << b.text().toStdString();
    }
  }
}

TEST(ZoneSeismicReport, EmptyDataWriteNothing) {
  // Each record breaks one condition and leaves the rest usable: acceleration 0, zone 0, zone -1.
  // One of these is enough for the writer to return false and leave the control untouched.
  for (const RecordDatiSismiciZona& z :
       {Zona(2, 2, 1.2f, 0.0f), Zona(0, 2, 1.2f, 0.25f), Zona(-1, 2, 1.2f, 0.25f)}) {
    TextControl d;
    EXPECT_FALSE(RelazioneSismicaOPCM(d, z, '.'));
    EXPECT_TRUE(d.Testo().empty());
  }
}

TEST(ZoneSeismicReport, NumbersUseTheReportSeparator) {
  TextControl d;
  RelazioneSismicaOPCM(d, Zona(3, 0, 1.4f, 0.15f), ',');
  const Righe r = RigheDi(d.Testo());
  // Seven lines are the blank one, title, rule, zone, acceleration, category and topography. The
  // assertion has to stop the test here, because the indexes 4 and 6 below would otherwise run
  // past the vector.
  ASSERT_EQ(r.size(), 7u);
  EXPECT_EQ(r[4], "Accelerazione massima / g \t0,15");
  EXPECT_EQ(r[6], "Coefficiente di amplificazione topografica\t1,4");
  // This format keeps at least one decimal and at most four: 3 becomes "3.0" and 0.187549 is cut
  // to 0,1875. The zone section follows another rule, as it prints a factor of 1 without decimals.
  EXPECT_EQ(FormatoNumeroSismico(3, '.'), "3.0");
  EXPECT_EQ(FormatoNumeroSismico(0.187549, ','), "0,1875");
}

RecordParametriSismiciSito Sito() {
  RecordParametriSismiciSito s;
  s.TipoCostruzione = 2;
  s.ClasseUso = 2;
  s.VitaNominale = 50;
  s.VitaRiferimento = 50;
  s.CategoriaSottosuolo = "C";
  s.CategoriaTopografica = "T1";
  s.TipoOperaSismica = 2;
  const double tr[] = {30, 50, 475, 975};
  // Limit states occupy the indexes 1 to 4, matching the table rows below the header, so tr is
  // read at i - 1. Index 0 keeps its defaults here; the sheet-wall case uses it for alpha.
  for (int i = 1; i <= 4; ++i) {
    RecordStatoLimite& sl = s.StatiLimite[static_cast<std::size_t>(i)];
    sl.StatiLimiteTR = tr[i - 1];
    sl.StatiLimiteAg = 0.4 * i;
    sl.StatiLimiteF0 = 2.5;
    sl.StatiLimiteTc = 0.25 + 0.01 * i;
    sl.StatiLimiteAmax = 0.6 * i;
    sl.StatiLimiteBeta = 0.24;
    sl.StatiLimiteKh = 0.0147 * i;
    sl.StatiLimiteKv = 0.00735 * i;
  }
  return s;
}

// Counts from 1 and looks at direct children of the root frame, skipping frames that are not
// tables; a table nested in a cell is not found. Returns nullptr when there are fewer than n. The
// document owns the table, so the pointer is good only while d lives.
const QTextTable* TabellaN(TextControl& d, int n) {
  int k = 0;
  for (QTextFrame* f : d.Documento().rootFrame()->childFrames())
    if (auto* t = qobject_cast<QTextTable*>(f))
      if (++k == n) return t;
  return nullptr;
}

// Selects from the first to the last position in the cell. Qt returns paragraph breaks as U+2029,
// which become '|' here, so a header cell of two paragraphs reads "S.L.|Stato limite".
std::string Cella(const QTextTable* t, int r, int c) {
  QTextCursor a = t->cellAt(r, c).firstCursorPosition();
  a.setPosition(t->cellAt(r, c).lastCursorPosition().position(), QTextCursor::KeepAnchor);
  return a.selectedText().replace(QChar::ParagraphSeparator, '|').toStdString();
}

TEST(NtcSeismicReport, WritesTheTextsTabStopsAndTwoTables) {
  TextControl d;
  const RecordParametriSismiciSito s = Sito();
  ASSERT_TRUE(RelazioneSismicaNTC(d, s, true, '.'));
  const Righe r = RigheDi(d.Testo());
  const Righe inizio = {"",
                        "Coefficienti sismici [N.T.C.]",
                        k72,
                        "Dati generali",
                        "\tTipo opera:\t2 - Opere ordinarie",
                        "\tClasse d'uso:\tClasse II",
                        "\tVita nominale:\t50.0\t[anni]",
                        "\tVita di riferimento:\t50.0\t[anni]",
                        "",
                        "Parametri sismici su sito di riferimento",
                        "\tCategoria sottosuolo:\tC",
                        "\tCategoria topografica:\tT1",
                        ""};
  // Guards the range below, which would read past the end if the section came out shorter than the
  // expected opening.
  ASSERT_GE(r.size(), inizio.size());
  EXPECT_EQ(Righe(r.begin(), r.begin() + static_cast<long>(inizio.size())), inizio);
  // Looks for a whole line, tabs included; part of a line does not match.
  auto contiene = [&r](const std::string& riga) {
    return std::find(r.begin(), r.end(), riga) != r.end();
  };
  EXPECT_TRUE(contiene("Coefficienti sismici orizzontali e verticali"));
  EXPECT_TRUE(contiene("\tOpera:\tStabilit\xC3\xA0 dei pendii e Fondazioni"));
  // The wall height belongs to kind 3, so kind 2 must not print it even as a zero.
  EXPECT_FALSE(contiene("\tAltezza paratia:\t0\t[m]"));

  EXPECT_EQ(d.PosizioneTabulazione(1), 567.0);
  EXPECT_EQ(d.PosizioneTabulazione(2), 5670.0);
  // The third stop lies 56.7 beyond the second, 5670 + 56.7 = 5726.7, and is compared with a
  // tolerance because it is not a whole number. The fourth reads 0.
  EXPECT_NEAR(d.PosizioneTabulazione(3), 5726.7, 0.5);
  EXPECT_EQ(d.PosizioneTabulazione(4), 0.0);

  const QTextTable* t1 = TabellaN(d, 1);
  const QTextTable* t2 = TabellaN(d, 2);
  // Stops before the null pointers that TabellaN returns for an absent table are dereferenced.
  ASSERT_TRUE(t1 && t2);
  for (const QTextTable* t : {t1, t2}) {
    // Five rows are the header plus four limit states; five columns are the state's name plus four
    // values.
    EXPECT_EQ(t->rows(), 5);
    EXPECT_EQ(t->columns(), 5);
    EXPECT_EQ(t->cellAt(0, 3).format().background().color(), QColor(Qt::white));
    EXPECT_EQ(Cella(t, 0, 0), "S.L.|Stato limite");
    EXPECT_EQ(Cella(t, 4, 0), "S.L.C.");
  }
  const std::vector<std::string> intestazioni1 = {"TR|Tempo ritorno|[anni]", "ag|[m/s\xC2\xB2]",
                                                  "F0|[-]", "TC*|[sec]"};
  const std::vector<std::string> intestazioni2 = {"amax|[m/s\xC2\xB2]", "beta|[-]", "kh|[-]",
                                                  "kv|[-]"};
  for (int c = 1; c <= 4; ++c) {
    EXPECT_EQ(Cella(t1, 0, c), intestazioni1[static_cast<std::size_t>(c - 1)]);
    EXPECT_EQ(Cella(t2, 0, c), intestazioni2[static_cast<std::size_t>(c - 1)]);
  }
  // Row r shows StatiLimite[r]. Row 3 gives 475 and 0.4 * 3 = 1.2, row 1 gives 0.25 + 0.01 = 0.26.
  // In the second table row 2 gives 0.6 * 2 = 1.2, and row 4 gives 0.0147 * 4 = 0.0588 and 0.00735
  // * 4 = 0.0294.
  EXPECT_EQ(Cella(t1, 3, 1), "475.0");
  EXPECT_EQ(Cella(t1, 3, 2), "1.2");
  EXPECT_EQ(Cella(t1, 1, 4), "0.26");
  EXPECT_EQ(Cella(t2, 2, 1), "1.2");
  EXPECT_EQ(Cella(t2, 4, 3), "0.0588");
  EXPECT_EQ(Cella(t2, 4, 4), "0.0294");
}

TEST(NtcSeismicReport, KindsClassesAndEmptyData) {
  // A use class 0 leaves the line empty after its tab; kind 3 adds H, us and alpha as plain text.
  {
    RecordParametriSismiciSito s = Sito();
    s.ClasseUso = 0;
    s.TipoOperaSismica = 3;
    s.AltezzaParatia = 6.5;
    s.SpostamentoAmmissibile = 0.03;
    // Alpha is read from index 0, not from a limit state, and must come out with its fifteen
    // decimals instead of the four that FormatoNumeroSismico leaves.
    s.StatiLimite[0].StatiLimiteAlfa = 0.855555555555556;
    TextControl d;
    RelazioneSismicaNTC(d, s, false, '.');
    const Righe r = RigheDi(d.Testo());
    EXPECT_EQ(r[2], "") << "without the flag a bare line break follows the heading";
    EXPECT_EQ(r[5], "\tClasse d'uso:\t");
    auto dopo = std::find(r.begin(), r.end(), "\tOpera:\tParatia");
    // Needed before dopo is used as the start of a range; an end iterator would make the
    // comparison below invalid.
    ASSERT_NE(dopo, r.end());
    const Righe paratia = {"\tOpera:\tParatia",
                           "\tAltezza paratia:\t6.5\t[m]",
                           "\tUs [Spost. ammissibile]:\t0.03\t[m]",
                           "Coefficiente di deformabilit\xC3\xA0 alfa (funzione di altezza e "
                           "categoria suolo)\t0.855555555555556",
                           "",
                           ""};
    ASSERT_GE(r.end() - dopo, static_cast<long>(paratia.size()));
    EXPECT_EQ(Righe(dopo, dopo + static_cast<long>(paratia.size())), paratia);
  }
  {
    RecordParametriSismiciSito s = Sito();
    s.TipoOperaSismica = 0;
    // Neither 7 as building type nor 0 as kind of work has a text. The labels and their tabs must
    // still be written, with nothing after them.
    s.TipoCostruzione = 7;
    TextControl d;
    RelazioneSismicaNTC(d, s, true, '.');
    const Righe r = RigheDi(d.Testo());
    EXPECT_EQ(r[4], "\tTipo opera:\t");
    EXPECT_NE(std::find(r.begin(), r.end(), "\tOpera:\t"), r.end());
  }
  {
    RecordParametriSismiciSito s = Sito();
    // One limit state with an acceleration of practically zero makes the whole record count as
    // empty, although the other three are filled.
    s.StatiLimite[1].StatiLimiteAg = 1e-9;
    TextControl d;
    EXPECT_FALSE(RelazioneSismicaNTC(d, s, true, '.'));
    EXPECT_TRUE(d.Testo().empty());
  }
}

// The general-data chapter with the seismic writers installed.
class GeneralDataChapter : public ::testing::Test {
 protected:
  // The current writers must be saved before InstallaRelazioneSismica replaces them, or TearDown
  // would restore the wrong ones. The context holds the address of d_, which lives as long as the
  // fixture.
  void SetUp() override {
    salvati_ = scrittoriSismiciRelazione();
    InstallaRelazioneSismica();
    IndiceRelazione() = std::make_unique<ClassIndice>();
    c_.ControlloRelazione = &d_;
    p_.ModelloSezione.MetodoCalcolo = kMetodoBishop;
    p_.ModelloSezione.TipoSuperficie = kSuperficiQualsiasi;
    p_.DatiSismiciZona = Zona(2, 2, 1.2f, 0.25f);
    p_.ParametriSismiciSito = Sito();
  }
  void TearDown() override {
    scrittoriSismiciRelazione() = salvati_;
    IndiceRelazione().reset();
  }
  ScrittoriSismiciRelazione salvati_;
  TextControl d_;
  ContestoRelazione c_;
  Progetto p_;
};

TEST_F(GeneralDataChapter, CallsTheWriterOfTheStandard) {
  struct Caso {
    float indice;
    bool zona, ntc;
  };
  // Index 1 selects the zone writer, 2 and 6 the N.T.C. writer, and 8 neither, so there the
  // chapter's own title must appear.
  for (const Caso& c :
       {Caso{1, true, false}, Caso{2, false, true}, Caso{6, false, true}, Caso{8, false, false}}) {
    SCOPED_TRACE(c.indice);
    // The control is shared by the loop. Text left from the previous index would satisfy the
    // searches below.
    d_.ImpostaTesto("");
    p_.ModelloSezione.IndiceNormativa = c.indice;
    p_.ModelloSezione.CoefficienteSismicoKh = 0.1f;
    ReportGeneralData(p_, c_);
    const std::string t = d_.Testo();
    EXPECT_EQ(t.find("Coefficienti sismici OPCM 3274") != std::string::npos, c.zona);
    EXPECT_EQ(t.find("Coefficienti sismici [N.T.C.]") != std::string::npos, c.ntc);
    // A written section stands in for the chapter's own seismic title.
    EXPECT_EQ(t.find("\nSisma\n") == std::string::npos, c.zona || c.ntc);
  }
}

TEST_F(GeneralDataChapter, Screenshot) {
  p_.ModelloSezione.IndiceNormativa = 2;
  // Font and size are set before the chapter is written, so that the text is inserted with them.
  d_.ImpostaCarattere("Times New Roman");
  d_.ImpostaDimensione(10);
  ReportGeneralData(p_, c_);
  QImage im(static_cast<int>(DaTwipCm(d_.LarghezzaPagina())),
            static_cast<int>(DaTwipCm(d_.AltezzaPagina())), QImage::Format_RGB32);
  // A new QImage holds undefined pixels until it is filled.
  im.fill(Qt::white);
  {
    // The inner block destroys the painter, which ends painting before the image is saved.
    QPainter painter(&im);
    DisegnaPaginaRelazione(d_, 1, painter, 1.0);
  }
  EXPECT_FALSE(SalvaScreenshot(im, "seismic-report").isEmpty());
}

}  // namespace
}  // namespace vardo
