/*
 * Runs real shell scripts through EseguiProgramma and AvviaProgrammaStaccato to check arguments,
 * failures, the timeout and detached starts. A script is written to a temporary folder and is
 * handed the files it has to write as arguments, so the files left behind show what ran. A waited
 * run answers with a state, an exit code and a description, while a detached one can only be
 * watched from outside by polling for its file.
 */
#include "platform/programma_esterno.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace vardo {
namespace {

// A shell script in dir, executable; $ARGS names the file that gets one argument a line.
QString Script(const QTemporaryDir& dir, const QString& nome, const QByteArray& corpo) {
  const QString percorso = dir.filePath(nome);
  QFile f(percorso);
  // EXPECT, because ASSERT cannot be used in a function that returns a value.
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("#!/bin/sh\n" + corpo + "\n");
  // Closed before it is run: buffered text has to reach the file, and Linux refuses to execute a
  // file still open for writing.
  f.close();
  f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return percorso;
}

QByteArray Leggi(const QString& percorso) {
  QFile f(percorso);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(ExternalProgram, ArgumentsReachTheProgramUntouched) {
  QTemporaryDir dir;
  const QString argomenti = dir.filePath("args.txt");
  const QString uscita = dir.filePath("out.txt");
  RichiestaProgramma r;
  r.programma = Script(dir, "echo.sh",
                       "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$1\"\n"
                       "printf x > \"$2\"")
                    .toStdString();
  // Words a shell would split or act on must arrive as they stand.
  r.argomenti = {argomenti.toStdString(), uscita.toStdString(), "a b", "$(touch boom); rm -rf x",
                 "*"};
  r.fileAtteso = uscita.toStdString();
  const EsitoProgramma e = EseguiProgramma(r);
  ASSERT_TRUE(e.Riuscito()) << e.descrizione;
  // The script prints all it was given, so the two paths head the list.
  EXPECT_EQ(Leggi(argomenti),
            (argomenti + "\n" + uscita + "\na b\n$(touch boom); rm -rf x\n*\n").toUtf8());
  EXPECT_FALSE(QFile::exists(dir.filePath("boom")));
}

TEST(ExternalProgram, FailuresAreToldWithTheirReason) {
  QTemporaryDir dir;
  const QString uscita = dir.filePath("out.txt");
  // Exit code 3 means failed; code 0 without the expected file and code 0 with a file of zero
  // length are two states of their own.
  const struct {
    const char* nome;
    QByteArray corpo;
    StatoProgramma atteso;
    const char* nellaDescrizione;
  } casi[] = {
      {"fails.sh", "echo 'bad input' >&2; exit 3", StatoProgramma::Fallito, "bad input"},
      {"nothing.sh", "echo 'no filter' >&2; exit 0", StatoProgramma::SenzaUscita, "no filter"},
      {"empty.sh", ": > \"$1\"", StatoProgramma::UscitaVuota, "empty.sh"},
  };
  for (const auto& c : casi) {
    // A file left by an earlier row would hide a missing output.
    QFile::remove(uscita);
    RichiestaProgramma r;
    r.programma = Script(dir, c.nome, c.corpo).toStdString();
    r.argomenti = {uscita.toStdString()};
    r.fileAtteso = uscita.toStdString();
    const EsitoProgramma e = EseguiProgramma(r);
    EXPECT_EQ(e.stato, c.atteso) << c.nome;
    EXPECT_NE(e.descrizione.find(c.nellaDescrizione), std::string::npos) << e.descrizione;
  }

  RichiestaProgramma r;
  r.programma = Script(dir, "fails.sh", "exit 3").toStdString();
  EXPECT_EQ(EseguiProgramma(r).codiceUscita, 3);
  r.programma = dir.filePath("missing.sh").toStdString();
  EXPECT_EQ(EseguiProgramma(r).stato, StatoProgramma::NonTrovato);
  // A bare name is searched for on the PATH, unlike the full path above.
  r.programma = "vardo-no-such-program-on-path";
  EXPECT_EQ(EseguiProgramma(r).stato, StatoProgramma::NonTrovato);
}

TEST(ExternalProgram, AHangIsKilledAtTheTimeout) {
  QTemporaryDir dir;
  const QString segno = dir.filePath("late.txt");
  RichiestaProgramma r;
  r.programma = Script(dir, "hang.sh", "sleep 30\nprintf x > \"$1\"").toStdString();
  r.argomenti = {segno.toStdString()};
  r.attesaMassimaMs = 300;
  QElapsedTimer t;
  t.start();
  const EsitoProgramma e = EseguiProgramma(r);
  EXPECT_EQ(e.stato, StatoProgramma::Scaduto);
  // Far below the 30 seconds of the script, yet roomy enough for a slow machine.
  EXPECT_LT(t.elapsed(), 10000);
  EXPECT_FALSE(QFile::exists(segno));
}

TEST(ExternalProgram, DetachedStartRunsOrGoesToTheHook) {
  QTemporaryDir dir;
  const QString argomenti = dir.filePath("args.txt");
  // The list is written under another name and then renamed, so the polling below cannot catch it
  // half written.
  const QString stub =
      Script(dir, "stub.sh", "printf '%s\\n' \"$@\" > \"$1.tmp\" && mv \"$1.tmp\" \"$1\"");
  ASSERT_TRUE(AvviaProgrammaStaccato(stub.toStdString(), {argomenti.toStdString(), "x y"}));
  QDeadlineTimer fine(10000);
  while (!QFile::exists(argomenti) && !fine.hasExpired()) QThread::msleep(20);
  EXPECT_EQ(Leggi(argomenti), (argomenti + "\nx y\n").toUtf8());

  std::string errore;
  EXPECT_FALSE(AvviaProgrammaStaccato(dir.filePath("missing").toStdString(), {}, &errore));
  EXPECT_NE(errore.find("missing"), std::string::npos);

  std::vector<std::string> visti;
  ImpostaLanciatoreStaccato([&](const std::string& p, const std::vector<std::string>& a) {
    visti = a;
    visti.insert(visti.begin(), p);
    return true;
  });
  EXPECT_TRUE(AvviaProgrammaStaccato("displacement", {"-f", "a b"}));
  // The hook writes into visti, a local, so it is removed before the test ends.
  ImpostaLanciatoreStaccato({});
  EXPECT_EQ(visti, (std::vector<std::string>{"displacement", "-f", "a b"}));
}

}  // namespace
}  // namespace vardo
