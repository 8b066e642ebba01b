/*
 * Starts other programs through QProcess, either waiting for them and judging the result or
 * leaving them to run on their own. Both ways first turn the name into a full path with
 * TrovaProgramma, then pass the arguments as a list. The waiting run stops at the first failure it
 * meets, in the order lookup, start, timeout, exit code, expected file, and stores one state with
 * one sentence for the user. The detached start can be replaced as a whole by a launcher held in a
 * static function object.
 */
#include "platform/programma_esterno.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include "model/lingua.h"

namespace vardo {

namespace {

// Empty until ImpostaLanciatoreStaccato fills it; being a local static, it exists from its first
// use.
LanciatoreStaccato& Lanciatore() {
  static LanciatoreStaccato f;
  return f;
}

QStringList ListaQt(const std::vector<std::string>& v) {
  QStringList l;
  l.reserve(static_cast<qsizetype>(v.size()));
  for (const auto& s : v) l << QString::fromStdString(s);
  return l;
}

std::string ConErrore(const std::string& frase, const std::string& programma,
                      const std::string& errore) {
  std::string t = frase + " " + programma;
  if (!errore.empty()) {
    t += '\n';
    t += errore;
  }
  return t;
}

}  // namespace

std::string TrovaProgramma(const std::string& nome) {
  if (nome.empty()) return {};
  const QString n = QString::fromStdString(nome);
  if (n.contains('/')) {
    const QFileInfo fi(n);
    // A name with a slash is never searched on PATH. The absolute path matters because the program
    // may be given another working folder, where a relative one would point elsewhere.
    return fi.isFile() && fi.isExecutable() ? fi.absoluteFilePath().toStdString() : std::string();
  }
  return QStandardPaths::findExecutable(n).toStdString();
}

EsitoProgramma EseguiProgramma(const RichiestaProgramma& r) {
  EsitoProgramma e;
  const std::string percorso = TrovaProgramma(r.programma);
  if (percorso.empty()) {
    e.stato = StatoProgramma::NonTrovato;
    e.descrizione = ConErrore(TestoLingua(97900, "This program cannot be found:"), r.programma, {});
    return e;
  }
  QProcess p;
  p.setProgram(QString::fromStdString(percorso));
  p.setArguments(ListaQt(r.argomenti));
  if (!r.cartella.empty()) p.setWorkingDirectory(QString::fromStdString(r.cartella));
  // With the null device as input, a program that reads its standard input gets end of file
  // instead of waiting until the timeout.
  p.setStandardInputFile(QProcess::nullDevice());
  p.start();
  // The limit applies to the start and to the run separately, so 60000 ms can mean up to twice
  // that in all.
  if (!p.waitForStarted(r.attesaMassimaMs)) {
    e.stato = StatoProgramma::NonAvviato;
    e.descrizione = ConErrore(TestoLingua(97901, "This program could not be started:"), r.programma,
                              p.errorString().toStdString());
    return e;
  }
  if (!p.waitForFinished(r.attesaMassimaMs)) {
    p.kill();
    // kill() does not wait, so up to 5 more seconds are given for the process to end before p is
    // destroyed.
    p.waitForFinished(5000);
    e.stato = StatoProgramma::Scaduto;
    e.descrizione =
        ConErrore(TestoLingua(97902, "This program did not finish in time and was stopped:"),
                  r.programma, {});
    return e;
  }
  e.uscitaStandard = p.readAllStandardOutput().toStdString();
  e.erroreStandard = p.readAllStandardError().toStdString();
  e.codiceUscita = p.exitCode();
  // A crash is tested apart from the exit code, which means something only after a normal exit.
  if (p.exitStatus() != QProcess::NormalExit || e.codiceUscita != 0) {
    e.stato = StatoProgramma::Fallito;
    e.descrizione = ConErrore(TestoLingua(97903, "This program ended with an error:"), r.programma,
                              e.erroreStandard);
    return e;
  }
  if (!r.fileAtteso.empty()) {
    const QFileInfo fi(QString::fromStdString(r.fileAtteso));
    // Exit code 0 is not enough when a file is expected: a missing file and one of 0 bytes are
    // failures with states of their own.
    if (!fi.isFile()) {
      e.stato = StatoProgramma::SenzaUscita;
      e.descrizione = ConErrore(TestoLingua(97904, "This program wrote no result:"), r.programma,
                                e.erroreStandard);
    } else if (fi.size() == 0) {
      e.stato = StatoProgramma::UscitaVuota;
      e.descrizione = ConErrore(TestoLingua(97905, "This program wrote an empty result:"),
                                r.programma, e.erroreStandard);
    }
  }
  return e;
}

bool AvviaProgrammaStaccato(const std::string& programma, const std::vector<std::string>& argomenti,
                            std::string* errore) {
  // The replacement comes before the lookup, so it also receives names that do not exist on this
  // machine.
  if (Lanciatore()) return Lanciatore()(programma, argomenti);
  const std::string percorso = TrovaProgramma(programma);
  if (percorso.empty()) {
    if (errore)
      *errore = ConErrore(TestoLingua(97900, "This program cannot be found:"), programma, {});
    return false;
  }
  QProcess p;
  p.setProgram(QString::fromStdString(percorso));
  p.setArguments(ListaQt(argomenti));
  // The program may outlive this one, so none of its three standard streams is tied to ours.
  p.setStandardInputFile(QProcess::nullDevice());
  p.setStandardOutputFile(QProcess::nullDevice());
  p.setStandardErrorFile(QProcess::nullDevice());
  if (!p.startDetached()) {
    if (errore) {
      *errore = ConErrore(TestoLingua(97901, "This program could not be started:"), programma,
                          p.errorString().toStdString());
    }
    return false;
  }
  return true;
}

void ImpostaLanciatoreStaccato(LanciatoreStaccato f) { Lanciatore() = std::move(f); }

}  // namespace vardo
