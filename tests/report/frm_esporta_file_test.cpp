/*
 * Checks saving, opening and exporting a report from the window's ribbon commands, with no
 * document converter registered by the tests. The port installed by the fixture records messages,
 * and Rispondi makes the file dialog answer a fixed name while keeping each request it was shown.
 * A test runs commands by id and then compares the messages, the window's caption, the files on
 * disk and what the next dialog proposes. Both the port and the answering function point into the
 * fixture, so TearDown takes them out before it is destroyed.
 */
#include <optional>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "model/lingua.h"
#include "model/porta_utente.h"
#include "platform/dialoghi_file.h"
#include "platform/ribbon.h"
#include "report/frm_esporta.h"

namespace vardo {
namespace {

// Records the messages the window shows.
class PortaRegistra : public PortaUtente {
 public:
  std::vector<std::string> messaggi;
  void Messaggio(const std::string& t, const std::string&, TipoMessaggio) override {
    messaggi.push_back(t);
  }
  Risposta Domanda(const std::string&, const std::string&, bool) override { return Risposta::No; }
  void Progresso(long, long, const std::string&) override {}
  std::optional<std::string> Immissione(const std::string&, const std::string&,
                                        const std::string&) override {
    return std::nullopt;
  }
};

// A file that cannot be opened reads as empty, so a missing output fails the caller's check of the
// content.
QByteArray Leggi(const QString& percorso) {
  QFile f(percorso);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ReportFile : public ::testing::Test {
 protected:
  void SetUp() override {
    ImpostaCodiceLingua("EN");
    prima_ = InstallaPortaUtente(&porta_);
    f_ = FRM_ESPORTA::Istanza();
    f_->TXTextControl1.ImpostaTesto("");
    f_->TXTextControl1.InserisciTesto("Report body\r\n");
    f_->setWindowTitle("Report");
  }
  void TearDown() override {
    ImpostaRispostaDialogoFile({});
    InstallaPortaUtente(prima_);
    f_->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ImpostaCodiceLingua("IT");
  }
  // The dialogs answer `nome`; every request is kept.
  void Rispondi(const std::string& nome) {
    // nome is copied into the function, which outlives the caller's temporary string; an empty
    // name acts as a cancelled dialog.
    ImpostaRispostaDialogoFile([this, nome](const RichiestaDialogoFile& r) {
      richieste_.push_back(r);
      return nome;
    });
  }
  void Comando(int id) { f_->Execute(*f_->Ribbonbar()->FindControl(0, id)); }

  PortaRegistra porta_;
  PortaUtente* prima_ = nullptr;
  FRM_ESPORTA* f_ = nullptr;
  std::vector<RichiestaDialogoFile> richieste_;
  QTemporaryDir dir_;
};

TEST_F(ReportFile, SaveRefusesTheWorkingNameOthersDoNot) {
  const std::string rifiutato = dir_.filePath("RELAZIONE.RTF").toStdString();
  Rispondi(rifiutato);
  Comando(5);
  ASSERT_EQ(porta_.messaggi.size(), 1u);
  EXPECT_EQ(porta_.messaggi[0], "File name invalid");
  EXPECT_FALSE(QFile::exists(QString::fromStdString(rifiutato)));
  // Save as does not test the name: it tries to write it (no converter in this test: a message).
  porta_.messaggi.clear();
  // The dialog still answers with the name that Save has just refused.
  Comando(50);
  ASSERT_EQ(porta_.messaggi.size(), 1u);
  EXPECT_NE(porta_.messaggi[0], "File name invalid");
  EXPECT_EQ(f_->windowTitle(), "Report");
}

TEST_F(ReportFile, CaptionAndDialogStateFollowEachCommand) {
  const QString txt = dir_.filePath("out.txt");
  Rispondi(txt.toStdString());
  Comando(6);
  EXPECT_TRUE(porta_.messaggi.empty());
  // The body ends in a line break, so an empty paragraph follows it; both paragraphs are written
  // with their own CRLF, which gives two.
  EXPECT_EQ(Leggi(txt), "Report body\r\n\r\n");
  EXPECT_EQ(f_->windowTitle(), "Report");  // Save leaves the caption

  Comando(5);  // Save proposes what the previous dialog left
  ASSERT_EQ(richieste_.size(), 2u);
  EXPECT_EQ(richieste_[1].nomeFile, txt.toStdString());

  Comando(51);
  ASSERT_EQ(richieste_.size(), 3u);
  EXPECT_EQ(richieste_[2].titolo, "Save As");
  EXPECT_EQ(richieste_[2].voceFiltro, 2);
  EXPECT_EQ(richieste_[2].suffissoPredefinito, "doc");
  // This Save As starts with no name, although the two dialogs before it were answered with
  // out.txt.
  EXPECT_TRUE(richieste_[2].nomeFile.empty());
  EXPECT_EQ(f_->windowTitle(), txt);

  const QString pdf = dir_.filePath("out.pdf");
  Rispondi(pdf.toStdString());
  Comando(52);
  ASSERT_EQ(richieste_.back().titolo, "Export");
  EXPECT_EQ(richieste_.back().suffissoPredefinito, "pdf");
  EXPECT_TRUE(Leggi(pdf).startsWith("%PDF"));
  EXPECT_EQ(f_->windowTitle(), txt);  // Export leaves it

  // Save as TXM is refused with a message; the caption stays.
  Rispondi(dir_.filePath("a.txm").toStdString());
  Comando(50);
  ASSERT_FALSE(porta_.messaggi.empty());
  EXPECT_NE(porta_.messaggi.back().find("TXM"), std::string::npos);
  EXPECT_FALSE(QFile::exists(dir_.filePath("a.txm")));
  EXPECT_EQ(f_->windowTitle(), txt);
}

TEST_F(ReportFile, OpenChangesCaptionOnlyAfterALoad) {
  const QString txt = dir_.filePath("letto.txt");
  QFile f(txt);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("Loaded text\n");
  f.close();
  // The loading case has to stay last: it replaces the caption and text, which the failing cases
  // expect as SetUp left them. None of the other three names exists on disk.
  const struct {
    QString nome;
    bool caricato;
  } casi[] = {
      {dir_.filePath("missing.txt"), false},
      {dir_.filePath("a.pdf"), false},
      {dir_.filePath("a.txm"), false},
      {txt, true},
  };
  for (const auto& c : casi) {
    porta_.messaggi.clear();
    Rispondi(c.nome.toStdString());
    Comando(4);
    if (c.caricato) {
      EXPECT_TRUE(porta_.messaggi.empty());
      // Opening shows the bare file name, where Save as shows the whole path.
      EXPECT_EQ(f_->windowTitle(), "letto.txt");
      EXPECT_TRUE(f_->TXTextControl1.TestoSemplice().startsWith("Loaded text"));
    } else {
      EXPECT_EQ(porta_.messaggi.size(), 1u) << c.nome.toStdString();
      EXPECT_EQ(f_->windowTitle(), "Report");
      EXPECT_TRUE(f_->TXTextControl1.TestoSemplice().startsWith("Report body"));
    }
  }
  // A cancelled dialog says nothing and changes nothing.
  porta_.messaggi.clear();
  for (int id : {4, 5, 50, 52}) {
    Rispondi("");
    Comando(id);
  }
  EXPECT_TRUE(porta_.messaggi.empty());
}

}  // namespace
}  // namespace vardo
