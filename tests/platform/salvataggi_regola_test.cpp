// Every kind of output the program writes shares one rule: on a full disk it is refused with a
// message and the old file stays whole; a read-only target is refused; a link is followed and
// what it points to is replaced; the old file's mode is kept.
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "../support/disco_pieno.h"
#include "../support/relazione_prova.h"
#include "model/porta_utente.h"
#include "platform/convertitore_libreoffice.h"
#include "platform/dialoghi_file.h"
#include "platform/foglio_calcolo.h"
#include "platform/salva_relazione.h"
#include "platform/text_control.h"
#include "platform/utilita_qt.h"

namespace vardo {
namespace {

namespace fs = std::filesystem;

struct Esito {
  bool riuscito = false;
  std::string errore;
};

// One output kind: the file ending and how the program writes it.
struct Tipo {
  const char* nome;
  std::function<Esito(const std::string&)> scrivi;
};

std::vector<Tipo> Tipi(TextControl& t) {
  auto relazione = [&t](const std::string& p) {
    const EsitoSalvataggio e = SalvaRelazione(t, p);
    return Esito{e.riuscito, e.errore};
  };
  auto foglio = [](const std::string& p) {
    Esito e;
    e.riuscito = FoglioCalcolo::Scrivi(p, "Foglio", {{"x", "y"}, {"1", "2"}}, 1, '.', e.errore);
    return e;
  };
  auto immagine = [](const std::string& p) {
    ImpostaRispostaDialogoFile([p](const RichiestaDialogoFile&) { return p; });
    RisponditoreTest porta;
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::red);
    Esito e;
    e.riuscito = SalvaImmagineBmp(img, "immagine.bmp", nullptr);
    if (!porta.messaggi.empty()) e.errore = porta.messaggi.front();
    ImpostaRispostaDialogoFile(nullptr);
    return e;
  };
  return {{"report.txt", relazione}, {"report.htm", relazione}, {"report.xml", relazione},
          {"report.css", relazione}, {"report.pdf", relazione}, {"report.docx", relazione},
          {"report.rtf", relazione}, {"report.doc", relazione}, {"griglia.xlsx", foglio},
          {"immagine.bmp", immagine}};
}

void Fissaggio(TextControl& t) {
  t.ImpostaPagina(kLarghezzaA4, kAltezzaA4, {1134, 1134, 1134, 1134});
  for (int i = 0; i < 200; ++i)
    t.InserisciTesto("A line of the report that takes some room on the disk.\r\n");
}

class SaveRule : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("FAKE_SOFFICE_MODE", "ok");
    ImpostaConvertitoreDocumenti(&finto_);
    Fissaggio(t_);
  }
  void TearDown() override {
    ImpostaConvertitoreDocumenti(nullptr);
    qunsetenv("FAKE_SOFFICE_MODE");
  }
  // The fake converter copies its input in place of a conversion: what is checked here is what
  // happens to the converted bytes.
  ConvertitoreLibreOffice finto_{std::string(VARDO_TEST_DATA) + "/fake_soffice"};
  TextControl t_;
};

unsigned Modo(const std::string& p) {
  struct stat st {};
  ::stat(p.c_str(), &st);
  return st.st_mode & 07777;
}

TEST_F(SaveRule, EveryKindOnAFullDiskIsRefusedAndKeepsTheOldFile) {
  test::DiscoPieno disco;
  if (!disco.Pronto()) GTEST_SKIP() << disco.Motivo();
  const std::vector<Tipo> tipi = Tipi(t_);
  for (const Tipo& k : tipi) disco.Scrivi(k.nome, "old");
  disco.Riempi();
  for (const Tipo& k : tipi) {
    SCOPED_TRACE(k.nome);
    const Esito e = k.scrivi(disco.Percorso(k.nome));
    EXPECT_FALSE(e.riuscito);
    EXPECT_FALSE(e.errore.empty());
    EXPECT_EQ(disco.Leggi(k.nome), "old");
  }
  EXPECT_EQ(disco.Temporanei(), 0);
}

TEST_F(SaveRule, ReadOnlyRefusedLinkFollowedModeKeptForEveryKind) {
  for (const Tipo& k : Tipi(t_)) {
    SCOPED_TRACE(k.nome);
    QTemporaryDir dir;
    const std::string cartella = dir.path().toStdString();
    const std::string sola = cartella + "/sola-" + k.nome;
    {
      QFile f(QString::fromStdString(sola));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("old");
    }
    ::chmod(sola.c_str(), 0444);
    const Esito ro = k.scrivi(sola);
    EXPECT_FALSE(ro.riuscito);
    EXPECT_NE(ro.errore.find("read-only"), std::string::npos) << ro.errore;
    QFile vecchio(QString::fromStdString(sola));
    ASSERT_TRUE(vecchio.open(QIODevice::ReadOnly));
    EXPECT_EQ(vecchio.readAll(), "old");

    fs::create_directory(cartella + "/altrove");
    const std::string vero = cartella + "/altrove/" + k.nome;
    {
      QFile f(QString::fromStdString(vero));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("old");
    }
    ::chmod(vero.c_str(), 0640);
    const std::string link = cartella + "/" + k.nome;
    fs::create_symlink(vero, link);
    const Esito e = k.scrivi(link);
    ASSERT_TRUE(e.riuscito) << e.errore;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_GT(fs::file_size(vero), 3u);
    EXPECT_EQ(Modo(vero), 0640u);
    // Neither a temporary nor the old spreadsheet's part file is left.
    for (const auto& v : fs::directory_iterator(cartella + "/altrove"))
      EXPECT_EQ(v.path().filename().string(), k.nome);
  }
}

// A name of 250 bytes leaves no room for a longer temporary name beside it.
TEST_F(SaveRule, AWorkbookWithALongNameIsWritten) {
  QTemporaryDir dir;
  const std::string nome = std::string(245, 'n') + ".xlsx";
  std::string errore;
  ASSERT_TRUE(FoglioCalcolo::Scrivi(dir.path().toStdString() + "/" + nome, "Foglio", {{"a"}, {"1"}},
                                    0, '.', errore))
      << errore;
  EXPECT_TRUE(fs::exists(dir.path().toStdString() + "/" + nome));
}

}  // namespace
}  // namespace vardo
