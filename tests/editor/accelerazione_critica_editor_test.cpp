// Commands 31041 and 2001 with the engine replaced: what the message says for each outcome, the
// free-form prompt, the displacement program's argument through the launcher and one real
// detached start of a stub; and the Shift+H reader of QLN files.
#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include "../support/file_scambio.h"
#include "comandi_fixture.h"
#include "editor/frm_disegno.h"
#include "engine/accelerazione_critica.h"
#include "model/lingua.h"
#include "platform/dialoghi_file.h"
#include "platform/programma_esterno.h"

namespace vardo {
namespace {

// One start request as the replaced launcher received it.
struct Avvio {
  std::string programma;
  std::vector<std::string> argomenti;
};

// Runs the commands on the example section with a launcher that only records, so a test can read
// which program would start and with which argument. The engines are replaced by each test, either
// through Kc or with a lambda of its own.
class CriticalAccelerationEditor : public ComandiRibbon {
 protected:
  void SetUp() override {
    ComandiRibbon::SetUp();
    ASSERT_TRUE(dir_.isValid());
    cartella_ = dir_.path().toStdString();
    std::filesystem::create_directories(cartella_ + "/Fendra");
    // The file only has to exist here: the recording launcher never runs it. The test of the real
    // start overwrites it with a script.
    std::ofstream(cartella_ + "/Fendra/Fendra.exe") << "stub";
    ed_->CartellaProgrammaSpostamenti = cartella_;
    ImpostaLanciatoreStaccato(
        [this](const std::string& programma, const std::vector<std::string>& a) {
          avvii_.push_back({programma, a});
          return true;
        });
    // The language code outlives the fixture, so it is saved before it is changed and put back in
    // TearDown.
    codicePrima_ = CodiceLingua();
    ImpostaCodiceLingua("IT");
    SezioneEsempio(progetto());
    // This becomes the first field of the argument, "0.25". Without a reference state the next
    // three fields are 0.00.
    progetto().ModelloSezione.AccelerazioneMaxSuG = 0.25f;
    progetto().ParametriSismiciSito.StatoLimiteRiferimento = -1;  // no reference state
  }
  void TearDown() override {
    // The launcher lambda holds this and the dialog lambda holds locals of its test, so both must
    // be removed before those objects are used again. The locale is reset because one test changes
    // the default for the whole process.
    ImpostaLanciatoreStaccato({});
    ImpostaRispostaDialogoFile({});
    ImpostaCodiceLingua(codicePrima_);
    QLocale::setDefault(QLocale::c());
    ComandiRibbon::TearDown();
  }
  // Gives both engines the same fixed outcome, whatever surface number they are asked for. The
  // values are captured by copy, so a later call of Kc is needed to change them.
  void Kc(EsitoAccelerazione esito, float kc) {
    ed_->MotoreKcCerchio = [=](int16_t) { return AccelerazioneCriticaRisultato{esito, kc, 1}; };
    ed_->MotoreKcQualsiasi = ed_->MotoreKcCerchio;
  }
  std::string Nome() const { return TestoLingua(31041, ""); }

  QTemporaryDir dir_;
  std::string cartella_;
  std::string codicePrima_;
  std::vector<Avvio> avvii_;
};

TEST_F(CriticalAccelerationEditor, TheMessageForEachOutcomeAndWhatIsStarted) {
  const std::string n = TestoLingua(31041, "");
  // The second line of the message is Kc times 9.81, with at most three decimals and no trailing
  // zeros: 0.2 gives 1.962 and 0.501 gives 4.915. Two rows have Kc 0 and differ only in the
  // outcome: a real 0 is shown and passed on, while no value gives its own text and starts
  // nothing. Beyond the limit the program still starts, after an extra line in the message.
  const struct {
    const char* caso;
    EsitoAccelerazione esito;
    float kc;
    int comando;
    std::string messaggio;
    std::optional<std::string> argomento;  // of the one start, none when nothing starts
  } casi[] = {
      {"a value, 31041",
       EsitoAccelerazione::Valore,
       0.2f,
       kComandoAccelerazioneCritica,
       n + "/g Kc=0.2\n" + n + "=1.962 m/sec²",
       {}},
      {"a value, 2001", EsitoAccelerazione::Valore, 0.2f, kComandoSpostamenti,
       n + "/g Kc=0.2\n" + n + "=1.962 m/sec²", "0.25*0.00*0.00*0.00*0.200*IT"},
      {"a real 0 is shown", EsitoAccelerazione::Valore, 0.0f, kComandoSpostamenti,
       n + "/g Kc=0\n" + n + "=0 m/sec²", "0.25*0.00*0.00*0.00*0.000*IT"},
      {"no value",
       EsitoAccelerazione::NessunValore,
       0.0f,
       kComandoSpostamenti,
       TestoLingua(kTestoKcNessunValore, ""),
       {}},
      {"beyond the limit", EsitoAccelerazione::OltreLimite, 0.501f, kComandoSpostamenti,
       n + "/g Kc=0.501\n" + n + "=4.915 m/sec²\n" + TestoLingua(kTestoKcOltreLimite, ""),
       "0.25*0.00*0.00*0.00*0.501*IT"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.caso);
    risposte_.messaggi.clear();
    avvii_.clear();
    Kc(c.esito, c.kc);
    ASSERT_TRUE(tabellaComandi().Esegui(c.comando));
    ASSERT_EQ(risposte_.messaggi.size(), 1u);
    EXPECT_EQ(risposte_.messaggi[0], c.messaggio);
    if (c.argomento) {
      ASSERT_EQ(avvii_.size(), 1u);
      EXPECT_EQ(avvii_[0].programma, cartella_ + "/Fendra/Fendra.exe");
      EXPECT_EQ(avvii_[0].argomenti, std::vector<std::string>{*c.argomento});
    } else {
      EXPECT_TRUE(avvii_.empty());
    }
    // Whatever the outcome, no override cursor may remain once the command has ended.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  }
  // An empty text would let the comparisons above pass without telling the user anything, so both
  // texts must exist in the language in use.
  EXPECT_FALSE(TestoLingua(kTestoKcNessunValore, "").empty());
  EXPECT_FALSE(TestoLingua(kTestoKcOltreLimite, "").empty());
}

TEST_F(CriticalAccelerationEditor, FreeFormSurfaceIsAskedForAndAnUnusableAnswerEndsSilently) {
  Progetto& p = progetto();
  p.ModelloSezione.TipoSuperficie = kSuperficiQualsiasi;
  // Entry 0 is not a surface, so three entries give the range 1-2 shown in the prompt.
  p.ModelloSezione.SuperficiQualsiasi.assign(3, RecordSuperficieQualsiasi{});  // surfaces 1 and 2
  std::vector<int16_t> chieste;
  ed_->MotoreKcQualsiasi = [&](int16_t k) {
    chieste.push_back(k);
    return AccelerazioneCriticaRisultato{EsitoAccelerazione::Valore, 0.2f, 20};
  };
  // The answers are one below the range, one above it, a word, an empty text and a cancel. Each is
  // asked for once and then dropped before the engine runs, without a message.
  for (const std::optional<std::string>& risposta :
       {std::optional<std::string>("0"), std::optional<std::string>("3"),
        std::optional<std::string>("abc"), std::optional<std::string>(""),
        std::optional<std::string>(std::nullopt)}) {
    SCOPED_TRACE(risposta.value_or("<cancel>"));
    risposte_.messaggi.clear();
    risposte_.immissioni.clear();
    risposte_.RispondiImmissione(risposta);
    ASSERT_TRUE(tabellaComandi().Esegui(kComandoSpostamenti));
    ASSERT_EQ(risposte_.immissioni.size(), 1u);
    EXPECT_EQ(risposte_.immissioni[0], TestoLingua(2021, "") + " (1-2)");
    EXPECT_TRUE(risposte_.messaggi.empty());
    EXPECT_TRUE(avvii_.empty());
    EXPECT_TRUE(chieste.empty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  }
  // Blanks around the number are accepted, and the engine receives 2 itself, not an index shifted
  // by one.
  risposte_.RispondiImmissione(" 2 ");
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoSpostamenti));
  EXPECT_EQ(chieste, std::vector<int16_t>{2});
  EXPECT_EQ(risposte_.messaggi.size(), 1u);
  EXPECT_EQ(avvii_.size(), 1u);

  // No free-form surface at all: no prompt either.
  p.ModelloSezione.SuperficiQualsiasi.assign(1, RecordSuperficieQualsiasi{});
  risposte_.immissioni.clear();
  avvii_.clear();
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoSpostamenti));
  EXPECT_TRUE(risposte_.immissioni.empty());
  EXPECT_TRUE(avvii_.empty());
}

TEST_F(CriticalAccelerationEditor, TheArgumentFollowsLocaleReferenceStateAndLanguageSetting) {
  Progetto& p = progetto();
  RecordParametriSismiciSito& sito = p.ParametriSismiciSito;
  // The state with the 0-based reference 2 is stored at index 3. The SLV row therefore reads 2.40
  // and 0.30 from here, while reference 4 is past the last state and falls back to zeros.
  sito.StatiLimite[3].StatiLimiteF0 = 2.4;
  sito.StatiLimite[3].StatiLimiteTc = 0.3;
  Kc(EsitoAccelerazione::Valore, 0.123f);
  const struct {
    const char* caso;
    QLocale locale;
    int16_t riferimento;                // 0-based; -1 none
    // A stored code replaces the current one and is passed on in the case it was stored in. A
    // missing, empty or malformed setting leaves the current code, so codiceDopo equals
    // codicePrima in those rows.
    std::optional<std::string> lingua;  // the "language" setting; none: absent
    std::string codicePrima;
    std::string argomento;
    std::string codiceDopo;
  } casi[] = {
      {"point, no state", QLocale::c(), -1, std::nullopt, "IT", "0.25*0.00*0.00*0.00*0.123*IT",
       "IT"},
      {"comma, no state", QLocale(QLocale::Italian, QLocale::Italy), -1, std::nullopt, "IT",
       "0,25*0,00*0,00*0,00*0,123*IT", "IT"},
      {"SLV", QLocale::c(), 2, std::string("EN"), "IT", "0.25*2.40*0.30*1.00*0.123*EN", "EN"},
      {"a state beyond the four", QLocale::c(), 4, std::nullopt, "IT",
       "0.25*0.00*0.00*0.00*0.123*IT", "IT"},
      {"a setting that is no code", QLocale::c(), -1, std::string("x;rm -rf"), "IT",
       "0.25*0.00*0.00*0.00*0.123*IT", "IT"},
      {"an empty setting keeps the code", QLocale::c(), -1, std::string(""), "EN",
       "0.25*0.00*0.00*0.00*0.123*EN", "EN"},
      {"lower case as stored", QLocale::c(), -1, std::string("it"), "EN",
       "0.25*0.00*0.00*0.00*0.123*it", "it"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.caso);
    avvii_.clear();
    QLocale::setDefault(c.locale);
    sito.StatoLimiteRiferimento = c.riferimento;
    // The command may change the language code, so every row sets its starting code afresh.
    ImpostaCodiceLingua(c.codicePrima);
    // A row without a setting must delete the key, or it would read the value written by the row
    // before.
    if (c.lingua)
      archivioImpostazioni().Scrivi(statoShell().NomeAppRegistro, kSezioneImpostazioni, "language",
                                    *c.lingua);
    else
      archivioImpostazioni().Elimina(statoShell().NomeAppRegistro, kSezioneImpostazioni,
                                     "language");
    ASSERT_TRUE(tabellaComandi().Esegui(kComandoSpostamenti));
    ASSERT_EQ(avvii_.size(), 1u);
    EXPECT_EQ(avvii_[0].argomenti, std::vector<std::string>{c.argomento});
    EXPECT_EQ(CodiceLingua(), c.codiceDopo);
  }
}

TEST_F(CriticalAccelerationEditor, ARealDetachedStartOfTheStubAndAMissingProgram) {
  Kc(EsitoAccelerazione::Valore, 0.2f);
  // An empty function removes the recording launcher, so the next command starts a real process.
  ImpostaLanciatoreStaccato({});
  const std::string uscita = cartella_ + "/argomenti.txt";
  {
    // The inner block closes the stream before the script is run; until then its text may not be
    // fully written. The script prints one argument per line into a temporary file and renames it
    // at the end, so the awaited file appears only when complete.
    std::ofstream stub(cartella_ + "/Fendra/Fendra.exe");
    stub << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << uscita
         << ".tmp'\nmv '" << uscita << ".tmp' '" << uscita << "'\n";
  }
  // A file written through a stream is not executable, so the permission has to be added.
  std::filesystem::permissions(cartella_ + "/Fendra/Fendra.exe", std::filesystem::perms::owner_all);
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoSpostamenti));
  // A detached start does not wait for the program, so the test polls for the output file every 20
  // ms for up to 10 seconds.
  QElapsedTimer t;
  t.start();
  while (!std::filesystem::exists(uscita) && t.elapsed() < 10000) QThread::msleep(20);
  ASSERT_TRUE(std::filesystem::exists(uscita)) << "the stub did not run";
  std::ifstream letto(uscita);
  std::stringstream s;
  s << letto.rdbuf();
  EXPECT_EQ(s.str(), "0.25*0.00*0.00*0.00*0.200*IT\n") << "one argument, the joined values";
  ASSERT_EQ(risposte_.messaggi.size(), 1u) << "only the Kc message";

  // With the program gone the Kc message still comes first, and the failed start adds text 2022 as
  // a second message.
  std::filesystem::remove_all(cartella_ + "/Fendra");
  risposte_.messaggi.clear();
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoSpostamenti));
  ASSERT_EQ(risposte_.messaggi.size(), 2u);
  EXPECT_EQ(risposte_.messaggi[1], TestoLingua(2022, ""));
}

TEST_F(CriticalAccelerationEditor, ShiftHSetsTheQlnModeOnlyOnceAFileWasRead) {
  std::deque<std::string> scelte;
  std::vector<RichiestaDialogoFile> richieste;
  // Answers each file dialog with the next queued path; an empty queue answers with an empty path,
  // which counts as cancelling.
  ImpostaRispostaDialogoFile([&](const RichiestaDialogoFile& r) {
    richieste.push_back(r);
    std::string s = scelte.empty() ? std::string() : scelte.front();
    if (!scelte.empty()) scelte.pop_front();
    return s;
  });
  Progetto& p = progetto();
  p.ModoProgetto = kModoProfessionale;
  // With no unsaved changes the key leads straight to the file dialog, without the question about
  // saving.
  p.ProgettoModificato = kFalso;
  ed_->Canvas->setFocus();
  QTest::keyPress(ed_->Canvas, Qt::Key_H, Qt::ShiftModifier);
  ASSERT_EQ(richieste.size(), 1u);
  EXPECT_TRUE(richieste[0].filtro.empty());
  EXPECT_EQ(richieste[0].cartella,
            CartellaDati(QCoreApplication::applicationDirPath().toStdString()).string());
  EXPECT_EQ(progetto().ModoProgetto, 1) << "cancelled: the mode stays";

  // A file that cannot be read keeps the mode too.
  const std::string rotto = cartella_ + "/r.QLNTOVARDO";
  // The first 200 characters of a valid file make one that breaks off early. The temporary stream
  // is closed at the end of the statement, before the file is read.
  std::ofstream(rotto) << test::FileQLN().substr(0, 200);
  scelte.push_back(rotto);
  ed_->ApriFileQLN();
  EXPECT_EQ(progetto().ModoProgetto, 1);

  // Unsaved changes are offered for saving first; cancelling that reads nothing.
  const std::string buono = cartella_ + "/a.QLNTOVARDO";
  std::ofstream(buono) << test::FileQLN();
  p.ProgettoModificato = kVero;
  // The value 33 marks the current project: if it is still there after the cancel, nothing was
  // loaded over it.
  p.ModelloSezione.NumeroConci = 33;
  risposte_.Rispondi(Risposta::Annulla);
  scelte.push_back(buono);
  ed_->ApriFileQLN();
  ASSERT_EQ(risposte_.domande.size(), 1u);
  EXPECT_EQ(progetto().ModoProgetto, 1);
  EXPECT_EQ(progetto().ModelloSezione.NumeroConci, 33);

  progetto().ProgettoModificato = kFalso;
  // If the cancelled call never reached the dialog, its answer is still queued; both entries name
  // the same file, so the next choice is the same either way.
  scelte.push_back(buono);
  risposte_.messaggi.clear();
  ed_->ApriFileQLN();
  EXPECT_EQ(progetto().ModoProgetto, 4);
  EXPECT_TRUE(risposte_.messaggi.empty());
  EXPECT_GT(UBound(progetto().ModelloSezione.LineeSezione), -1);
}

}  // namespace
}  // namespace vardo
