/*
 * Builds the dialog for language and display units, fills it from the settings store and the
 * current project, and writes the choices back. The constructor lays out the widgets and ends with
 * Form_Load; a language pick takes effect and is stored at once through ScegliLingua, while unit
 * clicks only raise UnitaModificate. Every way of closing passes through done, which stores the
 * language again and, if the flag is raised, the units. MostraImpostazioniInternazionali reads the
 * same flag afterwards to decide whether the main window must close.
 */
#include "shell/frm_impostaz.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "model/archivio_impostazioni.h"
#include "model/lingua.h"
#include "model/passi_falliti.h"
#include "model/porta_utente.h"
#include "model/progetto.h"
#include "model/unita.h"
#include "shell/barra_stato.h"
#include "shell/stato_shell.h"
#include "shell/traduzioni_qt.h"

namespace vardo {
namespace {

// Must be set before the dialog is shown: each dialog copies it at construction, so a later change
// does not reach one already open.
std::filesystem::path cartellaDati;
std::function<void(FRM_Impostaz&)> rispostaTest;

// Each radio button carries its unit code under this property; Opzione and FIndIndex identify
// options by it, never by caption or position.
constexpr const char* kProprietaCodice = "codiceUnita";
constexpr int32_t kTestoCartellaLingueMancante = 91104;

std::string Leggi(const std::string& chiave) {
  return archivioImpostazioni().Leggi(statoShell().NomeAppRegistro, kSezioneImpostazioni, chiave,
                                      "");
}

// Failures are recorded and swallowed, so callers such as done can go on closing the dialog; they
// get no sign that a value was not stored.
void Scrivi(const std::string& chiave, const std::string& valore) {
  try {
    archivioImpostazioni().Scrivi(statoShell().NomeAppRegistro, kSezioneImpostazioni, chiave,
                                  valore);
  } catch (...) {
    // One setting that cannot be written does not keep the others from being written.
    RegistraPassoFallito("FRM_Impostaz: Scrivi " + chiave);
  }
}

// The margin of 2 keeps the pen's width inside the pixmap. For a side of 96 the circle is 92 wide,
// and the inner ellipse loses 24 on each side, leaving 44.
QPixmap Globo(int lato) {
  QPixmap p(lato, lato);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  const QRectF r(2, 2, lato - 4, lato - 4);
  g.setPen(QPen(QColor(43, 87, 154), 2));
  g.setBrush(QColor(220, 232, 248));
  g.drawEllipse(r);
  g.setBrush(Qt::NoBrush);
  g.drawEllipse(r.adjusted(lato * 0.25, 0, -lato * 0.25, 0));
  g.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
  g.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
  return p;
}

}  // namespace

void ImpostaCartellaDatiImpostaz(const std::filesystem::path& c) { cartellaDati = c; }
const std::filesystem::path& CartellaDatiImpostaz() { return cartellaDati; }
void ImpostaRispostaImpostaz(std::function<void(FRM_Impostaz&)> r) { rispostaTest = std::move(r); }

FRM_Impostaz::FRM_Impostaz(const std::filesystem::path& dati, QWidget* principale)
    : QDialog(principale), cartellaDati_(dati), principale_(principale) {
  setObjectName("FRM_Impostaz");
  setWindowTitle("International setup");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  // With no main window open, closing this dialog would otherwise count as closing the last window
  // and could end the application.
  setAttribute(Qt::WA_QuitOnClose, false);

  auto* sinistra = new QWidget(this);
  sinistra->setAutoFillBackground(true);
  QPalette bianco = sinistra->palette();
  bianco.setColor(QPalette::Window, Qt::white);
  sinistra->setPalette(bianco);
  auto* colSinistra = new QVBoxLayout(sinistra);
  LabelLingua = new QLabel("Language");
  colSinistra->addWidget(LabelLingua);
  ComboBox1 = new QComboBox;
  ComboBox1->setObjectName("ComboBox1");
  colSinistra->addWidget(ComboBox1);
  auto* figura = new QLabel;
  figura->setPixmap(Globo(96));
  figura->setAlignment(Qt::AlignCenter);
  colSinistra->addWidget(figura, 1);
  auto* nota = new QHBoxLayout;
  auto* icona = new QLabel;
  icona->setPixmap(IconaPane(2007));
  nota->addWidget(icona, 0, Qt::AlignTop);
  LabelNota = new QLabel("Contact the staff brennik to have further languages");
  LabelNota->setWordWrap(true);
  LabelNota->setMinimumWidth(160);
  nota->addWidget(LabelNota, 1);
  colSinistra->addLayout(nota);

  auto* destra = new QVBoxLayout;
  auto* righe = new QHBoxLayout;
  auto* col1 = new QVBoxLayout;
  auto* col2 = new QVBoxLayout;
  // The list order is the display order; the number is the code that gets stored. Codes are unique
  // only within a group: 5 is t/m3 among the weights and N/m2 among the pressures, so a code means
  // nothing without its group.
  Optl = Gruppo("Optl", "Lengths", {{11, "m"}, {13, "in"}, {12, "ft"}});
  OptW = Gruppo("OptW", "Weights",
                {{1, "Kg/m3"}, {5, "t/m3"}, {2, "kN/m3"}, {3, "lb/ft3"}, {4, "Kip/ft3"}});
  OptF = Gruppo("OptF", "Forces",
                {{16, "Kg"}, {18, "t"}, {14, "N"}, {15, "kN"}, {19, "lb"}, {17, "klb"}});
  OptP = Gruppo("OptP", "Pressures",
                {{8, "Kg/cm2"},
                 {7, "Kg/m2"},
                 {20, "t/m2"},
                 {5, "N/m2"},
                 {6, "kN/m2"},
                 {10, "lb/in2"},
                 {9, "Kip/ft2"}});
  col1->addWidget(Optl);
  col1->addWidget(OptW);
  col1->addStretch(1);
  col2->addWidget(OptP);
  col2->addWidget(OptF);
  col2->addStretch(1);
  righe->addLayout(col1);
  righe->addLayout(col2);
  destra->addLayout(righe);
  Commandg = new QPushButton("&OK");
  Commandg->setObjectName("Commandg");
  Commandg->setDefault(true);
  destra->addWidget(Commandg, 0, Qt::AlignRight);

  auto* tutto = new QHBoxLayout(this);
  tutto->addWidget(sinistra);
  tutto->addLayout(destra);
  // The window follows its layout's size hint, so it adapts when TraduciInLingua puts in longer or
  // shorter captions, and the user cannot resize it.
  tutto->setSizeConstraint(QLayout::SetFixedSize);

  connect(Commandg, &QPushButton::clicked, this, &QDialog::accept);
  // The activated signal comes from a user's pick only, so the setCurrentIndex calls in Form_Load
  // do not store a language.
  connect(ComboBox1, &QComboBox::activated, this, [this](int i) { ScegliLingua(i); });
  Form_Load();
}

// The button group makes the options exclusive and belongs to the group box, so it is destroyed
// with it. The returned box has no parent yet; the constructor's layouts give it one.
QGroupBox* FRM_Impostaz::Gruppo(const char* nome, const char* caption,
                                std::initializer_list<std::pair<int32_t, const char*>> opzioni) {
  auto* g = new QGroupBox(caption);
  g->setObjectName(nome);
  auto* col = new QVBoxLayout(g);
  auto* esclusivi = new QButtonGroup(g);
  for (const auto& [codice, testo] : opzioni) {
    auto* o = new QRadioButton(testo);
    o->setProperty(kProprietaCodice, codice);
    esclusivi->addButton(o, codice);
    col->addWidget(o);
    // Only a click of the user counts as a change; the selections of the load do not.
    connect(o, &QRadioButton::clicked, this, [this] { UnitaModificate = -1; });
  }
  return g;
}

QRadioButton* FRM_Impostaz::Opzione(const QGroupBox& gruppo, int32_t codice) const {
  for (QRadioButton* o : gruppo.findChildren<QRadioButton*>())
    if (o->property(kProprietaCodice).toInt() == codice) return o;
  return nullptr;
}

int32_t FRM_Impostaz::FIndIndex(const QGroupBox& gruppo) const {
  for (QRadioButton* o : gruppo.findChildren<QRadioButton*>())
    if (o->isChecked()) return o->property(kProprietaCodice).toInt();
  return 0;
}

// The order matters: the language is set before anything can throw, so it is valid even when the
// folder is missing. An exception ends the load with a message, and the dialog still opens.
void FRM_Impostaz::Form_Load() {
  try {
    // Only a code the language check accepts reaches the language in use.
    const std::string stored = Leggi("language");
    ImpostaCodiceLingua(CodiceLinguaValido(stored) ? stored : std::string("it"));

    const QDir cartella(QString::fromStdString((cartellaDati_ / "Language").string()));
    if (!cartella.exists())
      throw std::runtime_error(
          TestoLingua(kTestoCartellaLingueMancante, "Language folder not found:") + " " +
          (cartellaDati_ / "Language").string());
    for (const QString& nome : cartella.entryList(QDir::Files, QDir::Name)) {
      if (!nome.contains('_') || nome.size() < 4) continue;
      // Drops the last four characters as the extension and takes the two before it: "abc_en.csv"
      // gives "abc_en", then "EN". A name of exactly four characters leaves nothing and is skipped
      // below.
      const QString codice = nome.left(nome.size() - 4).right(2).toUpper();
      if (codice.trimmed().isEmpty() || !CodiceLinguaValido(codice.toStdString())) continue;
      ComboBox1->addItem(codice);
    }
    const QString attuale = QString::fromStdString(CodiceLingua());
    for (int i = 0; i < ComboBox1->count(); ++i) {
      if (ComboBox1->itemText(i).compare(attuale, Qt::CaseInsensitive) == 0) {
        ComboBox1->setCurrentIndex(i);
        break;
      }
    }
    // A combo box selects its first item by itself when filled. Without this reset, a language
    // with no table in the folder would appear as that first entry.
    if (ComboBox1->currentText().compare(attuale, Qt::CaseInsensitive) != 0)
      ComboBox1->setCurrentIndex(-1);
    // A language already chosen speaks its own; the first prompt stays English until a pick.
    if (CodiceLinguaValido(stored)) TraduciInLingua(stored);

    const Progetto& p = progetto();
    // A code of 0 means the project has no unit set, so the default is selected instead. A code
    // that no option carries leaves the group without a selection.
    const auto seleziona = [this](QGroupBox* g, int32_t codice, int32_t predefinito) {
      if (QRadioButton* o = Opzione(*g, codice ? codice : predefinito)) o->setChecked(true);
    };
    seleziona(Optl, p.UnitaLunghezze, kUnitaLunghezzePredefinita);
    seleziona(OptW, p.UnitaPesi, kUnitaPesiPredefinita);
    seleziona(OptP, p.UnitaPressioni, kUnitaPressioniPredefinita);
    seleziona(OptF, p.UnitaForze, kUnitaForzePredefinita);
  } catch (const std::exception& e) {
    MostraMessaggio(e.what());
  }
  UnitaModificate = 0;
}

void FRM_Impostaz::ScegliLingua(int indice) {
  if (indice < 0) return;
  // The code is set first because the two calls after it read it back through CodiceLingua.
  ImpostaCodiceLingua(ComboBox1->itemText(indice).toStdString());
  Scrivi("language", CodiceLingua());
  TraduciInLingua(CodiceLingua());
}

// Only this dialog's captions and Qt's own texts change here. The file name needs the code in
// capitals, which matters where file names are case-sensitive: "en" looks for a name ending in
// "_EN.csv". If the file cannot be opened the table stays empty and the English texts passed below
// are used.
void FRM_Impostaz::TraduciInLingua(const std::string& codice) {
  TabellaLingua tabella;
  std::string maiuscolo = codice;
  for (char& c : maiuscolo) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::ifstream in(
      cartellaDati_ / "Language" / (std::string(kNomeApplicazione) + "_" + maiuscolo + ".csv"),
      std::ios::binary);
  if (in) {
    const std::string contenuto((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
    tabella = LeggiTabellaLingua(contenuto, 3);
  }
  const auto t = [&tabella](int32_t id, const char* inglese) {
    return QString::fromStdString(tabella.Testo(id, inglese));
  };
  setWindowTitle(t(106040, "International setup"));
  LabelLingua->setText(t(106041, "Language"));
  LabelNota->setText(t(106042, "Contact the staff brennik to have further languages"));
  Optl->setTitle(t(106043, "Lengths"));
  OptW->setTitle(t(106044, "Weights"));
  OptP->setTitle(t(106045, "Pressures"));
  OptF->setTitle(t(106046, "Forces"));
  Commandg->setText(t(534, "&OK"));
  CaricaTraduzioniQt(codice);
}

// OK, Esc and the window's close button all arrive here, so none of them discards the choices. The
// guard makes the storing happen once even if done is called again.
void FRM_Impostaz::done(int r) {
  if (!chiuso_) {
    chiuso_ = true;
    Progetto& p = progetto();
    // Fills in only units still at 0. The options selected in the dialog are not copied into the
    // project, so the running program keeps its present units.
    if (!p.UnitaLunghezze) p.UnitaLunghezze = kUnitaLunghezzePredefinita;
    if (!p.UnitaPesi) p.UnitaPesi = kUnitaPesiPredefinita;
    if (!p.UnitaPressioni) p.UnitaPressioni = kUnitaPressioniPredefinita;
    if (!p.UnitaForze) p.UnitaForze = kUnitaForzePredefinita;
    Scrivi("language", CodiceLingua());
    // One click stores all four groups, including the untouched ones. Clicking only "in" writes 13
    // under Lunghezze and the current selections under the other three keys.
    if (UnitaModificate == -1) {
      Scrivi("Lunghezze", std::to_string(FIndIndex(*Optl)));
      Scrivi("PESI", std::to_string(FIndIndex(*OptW)));
      Scrivi("FORZE", std::to_string(FIndIndex(*OptF)));
      Scrivi("PRESSIONI", std::to_string(FIndIndex(*OptP)));
    }
  }
  QDialog::done(r);
}

namespace {
constexpr int32_t kTestoChiusuraUnita = 108007;
}  // namespace

// The dialog object outlives its closing, so its flag can still be read below. The test branch
// never shows the dialog, but accept runs done and stores the settings just as a real closing
// does.
void MostraImpostazioniInternazionali(QWidget* finestraPrincipale) {
  FRM_Impostaz dlg(cartellaDati, finestraPrincipale);
  if (rispostaTest) {
    rispostaTest(dlg);
    dlg.accept();
  } else {
    dlg.exec();
  }
  // At start-up there is no main window, so changed units are stored without a message and nothing
  // is closed.
  if (dlg.UnitaModificate == -1 && finestraPrincipale) {
    // Told before the save question of the closing, so that the exit is no surprise.
    MostraMessaggio(TestoLingua(kTestoChiusuraUnita,
                                "Il programma si chiude per applicare le nuove unità di "
                                "misura: avviarlo di nuovo per continuare."),
                    kNomeApplicazione, TipoMessaggio::Informazione);
    finestraPrincipale->close();
  }
}

}  // namespace vardo
