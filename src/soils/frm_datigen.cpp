/*
 * Builds and runs the modal dialog for a project's general data: description, soil, site, seismic
 * action and partial factors. The constructor creates and connects the widgets before loading, so
 * filling the fields already runs their handlers. Values travel as one CampiDatiGenerali:
 * Form_Load gets it from the project and Mostra displays it, then Campi reads the widgets back and
 * Conferma passes the result to the core, which accepts it or names the refused field. The seismic
 * and accelerogram buttons open further windows and copy their results into the fields. A loading
 * flag stops the selected standard from overwriting stored values.
 */
#include "soils/frm_datigen.h"

#include <cmath>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

#include "model/annulla.h"
#include "model/archivio_impostazioni.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "model/unita.h"
#include "platform/guida.h"
#include "platform/indirizzo_web.h"
#include "platform/traduzione.h"
#include "platform/utilita_qt.h"
#include "seismic/frm_arias.h"
#include "seismic/frm_maps.h"
#include "seismic/frm_parametrisismici.h"
#include "seismic/frm_parametrisismici_opcm.h"
#include "seismic/relazione_sismica.h"
#include "shell/stato_shell.h"
#include "soils/normative.h"

namespace vardo {
namespace {

// One help topic serves both the Help button and F1.
constexpr int kArgomentoGuida = 1130;
// The grey of an active window border: the look of accelerogram fields that do not apply.
const QColor kGrigioNonApplicabile(180, 180, 180);

// Shared by every instance of the form and empty until ImpostaIndicatoreSismico sets it, so
// Conferma tests it before calling.
std::function<void(const IndicatoreSismico&)> mostraIndicatore;

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// Day zero of the stored dates, which are day counts: 1 January 1900 is 2. Form_Load, Mostra and
// Campi must all count from this same day, or a date would shift each time the form is confirmed.
const QDate& DataZero() {
  static const QDate d(1899, 12, 30);
  return d;
}

// The default site of a double click.
constexpr const char* kLatitudinePredefinita = "39.331689";
constexpr const char* kLongitudinePredefinita = "16.181395";
// Divides an acceleration to give the amax/g ratio shown in TXTAmaxg.
constexpr double kGravitaAmax = 9.81;

// Holds the replaceable openers of the seismic windows, one set for the whole program. A member
// left empty makes the button handlers open the built-in window instead.
FRM_DATIGEN::FinestreSismiche& finestreSismiche() {
  static FRM_DATIGEN::FinestreSismiche f;
  return f;
}

QString Rifilato(const QLineEdit* e) { return e->text().trimmed(); }

// Makes a wrapping caption. A positive id is stored as a property for the translation; an id of 0
// marks fixed texts such as "Kh:" or "m/s", which carry no id.
QLabel* Etichetta(QWidget* genitore, int id, const char* testo) {
  auto* l = new QLabel(QString::fromUtf8(testo), genitore);
  if (id > 0) l->setProperty(kProprietaIdTesto, id);
  l->setWordWrap(true);
  // A grid row is as high as the label's hint, which counts the lines of another width: the
  // label asks for the height its lines take at the width it was given.
  l->installEventFilter(new FiltroEventi(l, [l](QObject*, QEvent* e) {
    if (e->type() == QEvent::Resize || e->type() == QEvent::FontChange) {
      // heightForWidth gives a negative value when the label has no such height, hence the test
      // for a positive one. Comparing with the present minimum avoids setting the same height
      // again on each resize that the change itself causes.
      const int alto = l->heightForWidth(l->width());
      if (alto > 0 && alto != l->minimumHeight()) l->setMinimumHeight(alto);
    }
    // Returning false lets the label handle the event as usual; the filter only watches.
    return false;
  }));
  return l;
}

QGroupBox* Gruppo(QWidget* genitore, int id) {
  auto* g = new QGroupBox(genitore);
  if (id > 0) g->setProperty(kProprietaIdTesto, id);
  return g;
}

}  // namespace

// Replaces the whole set at once: an opener that is empty in the new set goes back to the built-in
// window, even if an earlier call had supplied one.
void FRM_DATIGEN::ImpostaFinestreSismiche(FinestreSismiche f) { finestreSismiche() = std::move(f); }

void FRM_DATIGEN::ImpostaIndicatoreSismico(std::function<void(const IndicatoreSismico&)> mostra) {
  mostraIndicatore = std::move(mostra);
}

// Asked again at each use rather than kept in the form, so the numbers are written and read with
// the separator in force at that moment.
char FRM_DATIGEN::SeparatoreDecimale() { return SeparatoreDecimaleUtente(); }

// Uses the program's common undo list; the other constructor lets the caller supply its own.
FRM_DATIGEN::FRM_DATIGEN(Progetto& p, QWidget* parent) : FRM_DATIGEN(p, statiAnnulla(), parent) {}

FRM_DATIGEN::FRM_DATIGEN(Progetto& p, ElencoStatiAnnulla& annulla, QWidget* parent)
    : QDialog(parent), p_(p), annulla_(annulla) {
  setModal(true);
  setProperty(kProprietaIdTesto, 441);
  setWindowTitle(QStringLiteral("Imposta dati generali"));
  // Costruisci must come before Form_Load, which writes into the widgets and relies on their
  // signals being connected.
  Costruisci();
  Form_Load();
  resize(1040, 700);
}

// Fields are created as children of the dialog and move under their group box when its layout
// takes them. No tab order is set, so the Tab key follows the order of creation: moving a creation
// line changes the keyboard path. The connections come last, when all the widgets they touch
// exist.
void FRM_DATIGEN::Costruisci() {
  auto campo = [this](const char* nome) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(nome));
    return e;
  };
  // The button gets a text id but no caption of its own; the text comes with the translation in
  // Form_Load.
  auto pulsante = [this](const char* nome, int id) {
    auto* b = new QPushButton(this);
    b->setObjectName(QString::fromLatin1(nome));
    b->setProperty(kProprietaIdTesto, id);
    return b;
  };

  // Information band.
  auto* icona = new QLabel(this);
  icona->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
  TxtInfo = new QPlainTextEdit(this);
  TxtInfo->setObjectName(QStringLiteral("TxtInfo"));
  TxtInfo->setReadOnly(true);
  // The band's text follows the focus, so the band must not take the focus itself when it is
  // clicked.
  TxtInfo->setFocusPolicy(Qt::NoFocus);
  TxtInfo->setFixedHeight(TxtInfo->fontMetrics().lineSpacing() * 2 + 12);
  auto* banda = new QHBoxLayout;
  banda->addWidget(icona, 0, Qt::AlignTop);
  banda->addWidget(TxtInfo, 1);

  // Description.
  QGroupBox* descrizione = Gruppo(this, 944);
  TBIntestazioneProgetto = new QPlainTextEdit(this);
  TBIntestazioneProgetto->setObjectName(QStringLiteral("TBIntestazioneProgetto"));
  // Tab moves on to the next field instead of typing a tab character into the description.
  TBIntestazioneProgetto->setTabChangesFocus(true);
  TBIntestazioneProgetto->setFixedHeight(TBIntestazioneProgetto->fontMetrics().lineSpacing() * 3 +
                                         12);
  TBProgettista = campo("TBProgettista");
  DateTimePicker1 = new QDateEdit(this);
  DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
  DateTimePicker1->setCalendarPopup(true);
  // The date in the form of the session's language, whatever the system's language.
  const QLocale lingua(QString::fromStdString(CodiceLingua()).trimmed().toLower());
  DateTimePicker1->setLocale(lingua);
  QString formatoData = lingua.dateFormat(QLocale::ShortFormat);
  // Only a two-digit year is widened: "dd/MM/yy" becomes "dd/MM/yyyy". Without the test, a format
  // that already has "yyyy" would match twice and end up with eight letters.
  if (!formatoData.contains(QStringLiteral("yyyy")))
    formatoData.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
  DateTimePicker1->setDisplayFormat(formatoData);  // the short format, with the whole year
  auto* gd = new QGridLayout(descrizione);
  gd->addWidget(Etichetta(descrizione, 438, "Descrizione lavori"), 0, 0);
  gd->addWidget(TBIntestazioneProgetto, 0, 1);
  gd->addWidget(Etichetta(descrizione, 439, "Il Progettista"), 1, 0);
  gd->addWidget(TBProgettista, 1, 1);
  gd->addWidget(Etichetta(descrizione, 31029, "Data"), 2, 0);
  gd->addWidget(DateTimePicker1, 2, 1, Qt::AlignLeft);

  // General data.
  QGroupBox* generali = Gruppo(this, 442);
  lbltipomater = Etichetta(generali, 1061, "Litotipo");
  Cbmtipoter = new QComboBox(this);
  Cbmtipoter->setObjectName(QStringLiteral("Cbmtipoter"));
  CbmtipoSup = new QComboBox(this);
  CbmtipoSup->setObjectName(QStringLiteral("CbmtipoSup"));
  // The slots of Text2 are not in screen order: 1 shows FattoreSicurezza, 5 NumeroRaggi and 6
  // NumeroConci, while 3 and 4, created further down, show Kh and Kv.
  Text2[1] = campo("Text2_1");
  Text2[5] = campo("Text2_5");
  Text2[6] = campo("Text2_6");
  Lblprofbed = Etichetta(generali, 1042, "Profondità BedRock");
  TxtPrBed = campo("TxtPrBed");
  auto* gg = new QGridLayout(generali);
  gg->addWidget(lbltipomater, 0, 0);
  gg->addWidget(Cbmtipoter, 0, 1);
  gg->addWidget(Etichetta(generali, 31045, "Forma superficie"), 1, 0);
  gg->addWidget(CbmtipoSup, 1, 1);
  gg->addWidget(Etichetta(generali, 30930, "Grado di sicurezza ritenuto accettabile"), 2, 0);
  gg->addWidget(Text2[1], 2, 1);
  gg->addWidget(Etichetta(generali, 445, "Passo ricerca fattore di sicurezza (10)"), 3, 0);
  gg->addWidget(Text2[5], 3, 1);
  gg->addWidget(Etichetta(generali, 446, "Numero di conci [4-50]"), 4, 0);
  gg->addWidget(Text2[6], 4, 1);
  gg->addWidget(Lblprofbed, 5, 0);
  gg->addWidget(TxtPrBed, 5, 1);
  gg->setColumnStretch(0, 1);

  // Site (no caption).
  QGroupBox* sito = Gruppo(this, 0);
  TextZona = campo("TextZona");
  TextWGS84Lat = campo("TextWGS84Lat");
  TextWGS84Long = campo("TextWGS84Long");
  PushButtonIndividuaZona = pulsante("PushButtonIndividuaZona", 92102);
  auto* gs = new QGridLayout(sito);
  gs->addWidget(Etichetta(sito, 106063, "Zona"), 0, 0);
  gs->addWidget(TextZona, 0, 1, 1, 2);
  gs->addWidget(Etichetta(sito, 3033, "Lat./ Long. [WGS84]"), 1, 0);
  gs->addWidget(TextWGS84Lat, 1, 1);
  gs->addWidget(TextWGS84Long, 1, 2);
  gs->addWidget(PushButtonIndividuaZona, 2, 1, 1, 2, Qt::AlignRight);

  // Seismic action.
  QGroupBox* sisma = Gruppo(this, 30847);
  TXTDescrizioneCalcolo = campo("TXTDescrizioneCalcolo");
  CmbNormativaSismica = new QComboBox(this);
  CmbNormativaSismica->setObjectName(QStringLiteral("CmbNormativaSismica"));
  TXTAmaxg = campo("TXTAmaxg");
  PushButton1 = pulsante("PushButton1", 92100);
  PushButton1->setEnabled(false);  // only a chosen standard enables it
  Text2[3] = campo("Text2_3");
  Text2[4] = campo("Text2_4");
  ChkIncrementoPs = new QCheckBox(this);
  ChkIncrementoPs->setObjectName(QStringLiteral("ChkIncrementoPs"));
  ChkIncrementoPs->setProperty(kProprietaIdTesto, 1092);
  TBIa = campo("TBIa");
  TBIntensitaIncroci = campo("TBIntensitaIncroci");
  TbTd = campo("TbTd");
  PushButton2 = pulsante("PushButton2", 92101);
  auto* gz = new QGridLayout(sisma);
  // The row number advances only with the last item of each row, so a caption and its fields share
  // one row. An item added at the end of a row must take over the increment.
  int r = 0;
  gz->addWidget(Etichetta(sisma, 581, "Descrizione"), r, 0);
  gz->addWidget(TXTDescrizioneCalcolo, r++, 1, 1, 3);
  gz->addWidget(Etichetta(sisma, 2135, "Normativa sismica"), r, 0);
  gz->addWidget(CmbNormativaSismica, r++, 1, 1, 3);
  gz->addWidget(Etichetta(sisma, 30850, "Accelerazione massima (amax/g)"), r, 0);
  gz->addWidget(TXTAmaxg, r, 1);
  gz->addWidget(PushButton1, r++, 2, 1, 2);
  gz->addWidget(Etichetta(sisma, 31158, "Coefficiente di intensità sismico oriz."), r, 0);
  // Kh and Kv share one grid cell range through a layout of their own; adding that layout to the
  // grid also moves its fields under the group box.
  auto* khkv = new QHBoxLayout;
  khkv->addWidget(Etichetta(sisma, 0, "Kh:"));
  khkv->addWidget(Text2[3]);
  khkv->addWidget(Etichetta(sisma, 0, "Kv:"));
  khkv->addWidget(Text2[4]);
  gz->addLayout(khkv, r++, 1, 1, 3);
  gz->addWidget(ChkIncrementoPs, r++, 0, 1, 4);
  gz->addWidget(Etichetta(sisma, 30906, "Intensità di Arias [0.01-2.5]"), r, 0);
  gz->addWidget(TBIa, r, 1);
  gz->addWidget(Etichetta(sisma, 0, "m/s"), r++, 2);
  gz->addWidget(
      Etichetta(sisma, 30907, "Intensità degli incroci con l'asse dei tempi accelerogramma"), r, 0);
  gz->addWidget(TBIntensitaIncroci, r, 1);
  gz->addWidget(Etichetta(sisma, 0, "s^-1"), r++, 2);
  gz->addWidget(Etichetta(sisma, 30908, "Durata accelerogramma Trifunac e Brady (1975)"), r, 0);
  auto* td = new QHBoxLayout;
  td->addWidget(Etichetta(sisma, 0, "Td:"));
  td->addWidget(TbTd);
  gz->addLayout(td, r, 1);
  gz->addWidget(PushButton2, r++, 2, 1, 2);
  gz->setColumnStretch(0, 1);

  // Partial factors on actions.
  QGroupBox* azioni = Gruppo(this, 31159);
  TbAzioniSfavorevoliPermanenti = campo("TbAzioniSfavorevoliPermanenti");
  TbAzioniSfavorevoliVariabili = campo("TbAzioniSfavorevoliVariabili");
  TbAzioniFavorevoliPermanenti = campo("TbAzioniFavorevoliPermanenti");
  TbAzioniFavorevoliVariabili = campo("TbAzioniFavorevoliVariabili");
  auto* ga = new QGridLayout(azioni);
  ga->addWidget(Etichetta(azioni, 31160, "Sfavorevoli: Permanenti, variabili"), 0, 0);
  ga->addWidget(TbAzioniSfavorevoliPermanenti, 0, 1);
  ga->addWidget(TbAzioniSfavorevoliVariabili, 0, 2);
  ga->addWidget(Etichetta(azioni, 31161, "Favorevoli: Permanenti, variabili"), 1, 0);
  ga->addWidget(TbAzioniFavorevoliPermanenti, 1, 1);
  ga->addWidget(TbAzioniFavorevoliVariabili, 1, 2);
  ga->setColumnStretch(0, 1);

  // Partial factors on the soil parameters.
  QGroupBox* materiali = Gruppo(this, 30929);
  TSlufsfi = campo("TSlufsfi");
  TSlufsC = campo("TSlufsC");
  TSlufscu = campo("TSlufscu");
  ChkRiduzione = new QCheckBox(this);
  ChkRiduzione->setObjectName(QStringLiteral("ChkRiduzione"));
  ChkRiduzione->setProperty(kProprietaIdTesto, 1131);
  auto* gm = new QGridLayout(materiali);
  gm->addWidget(Etichetta(materiali, 1127, "Tangente angolo di resistenza al taglio "), 0, 0);
  gm->addWidget(TSlufsfi, 0, 1);
  gm->addWidget(Etichetta(materiali, 1128, "Coesione efficace"), 1, 0);
  gm->addWidget(TSlufsC, 1, 1);
  gm->addWidget(Etichetta(materiali, 1129, "Coesione non drenata "), 2, 0);
  gm->addWidget(TSlufscu, 2, 1);
  gm->addWidget(ChkRiduzione, 3, 0, 1, 2);
  gm->setColumnStretch(0, 1);

  // Partial factor of the safety check.
  QGroupBox* verifica = Gruppo(this, 30928);
  TSlufsR = campo("TSlufsR");
  auto* gr = new QGridLayout(verifica);
  gr->addWidget(Etichetta(verifica, 30928, "Coefficiente parziale resistenza"), 0, 0);
  gr->addWidget(TSlufsR, 0, 1);
  gr->setColumnStretch(0, 1);

  // The indices 3 and 4 are the codes that Command1_Click tests: 3 confirms and 4 cancels.
  Command1[3] = pulsante("Command1_3", 534);
  Command1[4] = pulsante("Command1_4", 533);
  // This button takes its translated caption here, with "Help" as the fallback, and so has no text
  // id property.
  Cmd_Help_Analisi = new QPushButton(QString::fromStdString(TestoLingua(319, "Help")), this);
  Cmd_Help_Analisi->setObjectName(QStringLiteral("Cmd_Help_Analisi"));
  // Enter pressed in a line field therefore confirms the form.
  Command1[3]->setDefault(true);
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addWidget(Cmd_Help_Analisi);
  pulsanti->addStretch(1);
  pulsanti->addWidget(Command1[3]);
  pulsanti->addWidget(Command1[4]);

  auto* sinistra = new QVBoxLayout;
  sinistra->addWidget(descrizione);
  sinistra->addWidget(generali);
  sinistra->addWidget(sito);
  sinistra->addStretch(1);
  auto* destra = new QVBoxLayout;
  destra->addWidget(sisma);
  destra->addWidget(azioni);
  destra->addWidget(materiali);
  destra->addWidget(verifica);
  destra->addStretch(1);
  auto* colonne = new QHBoxLayout;
  colonne->addLayout(sinistra, 1);
  colonne->addLayout(destra, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(banda);
  layout->addLayout(colonne, 1);
  layout->addLayout(pulsanti);

  connect(Command1[3], &QPushButton::clicked, this, [this] { Command1_Click(3); });
  connect(Command1[4], &QPushButton::clicked, this, [this] { Command1_Click(4); });
  connect(Cmd_Help_Analisi, &QPushButton::clicked, this,
          [this] { MostraGuida(this, kArgomentoGuida, {}); });
  ImpostaGuidaF1(this, kArgomentoGuida);
  // currentIndexChanged also fires for changes made by code, so loading a project sets the
  // enabling of the dependent fields without a separate call.
  connect(CbmtipoSup, &QComboBox::currentIndexChanged, this, [this] { CbmtipoSup_Click(); });
  connect(CmbNormativaSismica, &QComboBox::currentIndexChanged, this,
          [this] { CmbNormativaSismica_Click(); });
  // Programmatic changes count too: a chosen standard ticks or clears the box.
  connect(ChkRiduzione, &QCheckBox::toggled, this, [this] { ChkRiduzione_Click(); });
  // Only the user's click changes the enabling; the load sets the box without it.
  connect(ChkIncrementoPs, &QCheckBox::clicked, this, [this] { ChkIncrementoPs_Click(); });
  connect(Text2[3], &QLineEdit::textChanged, this, [this] { AbilitaDatiAccelerogramma(); });
  // Only the zone's name is followed letter by letter. The two coordinates are looked at again
  // when they lose the focus, through eventFilter.
  connect(TextZona, &QLineEdit::textChanged, this, [this] { abilitapulsantezona(); });
  connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Click(); });
  connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Click(); });
  connect(PushButtonIndividuaZona, &QPushButton::clicked, this,
          [this] { PushButtonIndividuaZona_Click(); });

  // Number fields keep a narrow width so that the labels beside them read on one or two lines.
  for (QLineEdit* e : {Text2[1], Text2[3], Text2[4], Text2[5], Text2[6], TxtPrBed, TXTAmaxg, TBIa,
                       TBIntensitaIncroci, TbTd, TbAzioniSfavorevoliPermanenti,
                       TbAzioniSfavorevoliVariabili, TbAzioniFavorevoliPermanenti,
                       TbAzioniFavorevoliVariabili, TSlufsfi, TSlufsC, TSlufscu, TSlufsR})
    e->setMaximumWidth(110);

  // These are the widgets whose focus changes matter to eventFilter. A widget tested there but
  // missing from this list would never reach those tests.
  for (QWidget* w : std::initializer_list<QWidget*>{
           Text2[3], Text2[4], TBIa, TBIntensitaIncroci, TbTd, TSlufsfi, TSlufsC, TSlufscu,
           ChkRiduzione, TXTAmaxg, TextZona, TextWGS84Lat, TextWGS84Long})
    w->installEventFilter(this);
}

// Runs once, from the constructor. The order matters: translation first, then the lists, then the
// stored values, and last the two refreshes that need all the values in place.
void FRM_DATIGEN::Form_Load() {
  const char sep = SeparatoreDecimale();
  // The two help texts are looked up once and kept, since eventFilter shows them at each focus
  // change.
  testoAccelerogramma_ = TestoLingua(30910, "");
  testoSismico_ = TestoLingua(1089, "");
  TraduciForm(this, true);
  Informazione(testoSismico_);

  CbmtipoSup->clear();
  CbmtipoSup->addItems({Q(TestoLingua(31046, "")), Q(TestoLingua(31047, ""))});
  // Filling an empty list selects its first entry. Going back to -1 makes the selection in Mostra
  // a real change even for index 0, so that CbmtipoSup_Click runs for the stored value.
  CbmtipoSup->setCurrentIndex(-1);

  // The core writes the defaults into the project; the list is filled and selected with the
  // loading flag up, so the form shows the stored values and not those of the set.
  const CampiDatiGenerali c = CaricaDatiGenerali(
      p_, static_cast<double>(DataZero().daysTo(QDate::currentDate())), FattoreLunghezze(), sep);
  // The flag has to be up before the first addItem, because that call already selects entry 0 and
  // runs the handler.
  CaricamentoNormativa = true;
  CmbNormativaSismica->clear();
  for (const std::string& voce : VociNormativa()) CmbNormativaSismica->addItem(Q(voce));
  CmbNormativaSismica->setCurrentIndex(-1);
  // Coming from -1, a stored index of 0 also counts as a change. The handler then sets the state
  // of PushButton1 and stops at the flag, before it writes any value.
  CmbNormativaSismica->setCurrentIndex(c.Normativa);
  CaricamentoNormativa = false;

  // Both captions are extended after TraduciForm, so the additions land on the translated texts. A
  // second run without a new translation would append them twice.
  lbltipomater->setText(lbltipomater->text() + QStringLiteral(" / ") + Q(TestoLingua(1057, "")));
  std::string unita = EtichettaLunghezze();
  Lblprofbed->setText(Lblprofbed->text() + QStringLiteral(" ") +
                      Q(RacchiudiInParentesi(unita, "(")));
  Cbmtipoter->clear();
  Cbmtipoter->addItems({Q(TestoLingua(1060, "")), Q(TestoLingua(1057, ""))});

  Mostra(c);
  // Needed although Mostra has already set off this refresh through Kh: at that point TXTAmaxg,
  // which decides the colour, had not been filled yet.
  AbilitaDatiAccelerogramma();
  // Setting the zone in Mostra ran this check while the coordinates were still the old ones, so it
  // is repeated with all three texts present.
  abilitapulsantezona();
}

// Counterpart of Campi: a field added to one must be added to the other, or its value is shown but
// not stored, or the reverse. The texts arrive already formatted, and no number is converted here.
void FRM_DATIGEN::Mostra(const CampiDatiGenerali& c) {
  CbmtipoSup->setCurrentIndex(c.TipoSuperficie);
  TBIntestazioneProgetto->setPlainText(Q(c.TitoloProgetto));
  TBProgettista->setText(Q(c.Progettista));
  // The cast drops any part of a day: 45000.75 becomes 45000, which is 15 March 2023. Campi gives
  // back whole days only.
  DateTimePicker1->setDate(DataZero().addDays(static_cast<qint64>(c.Data)));
  TXTDescrizioneCalcolo->setText(Q(c.DescrizioneCalcolo));
  Text2[1]->setText(Q(c.FattoreSicurezza));
  Text2[5]->setText(Q(c.NumeroRaggi));
  Text2[6]->setText(Q(c.NumeroConci));
  TxtPrBed->setText(Q(c.ProfonditaBedrock));
  Text2[3]->setText(Q(c.Kh));
  Text2[4]->setText(Q(c.Kv));
  TXTAmaxg->setText(Q(c.AmaxG));
  Cbmtipoter->setCurrentIndex(c.TipoTerreno);
  TSlufsfi->setText(Q(c.TanPhi));
  TSlufsC->setText(Q(c.Coesione));
  TSlufscu->setText(Q(c.CoesioneNonDrenata));
  TSlufsR->setText(Q(c.CoefficienteResistenza));
  // The box is only ticked here, never cleared. This works because the form is new, with the box
  // clear, and the loading flag has kept the selected standard from ticking it.
  if (c.Riduzione) {
    // Ticking the box must not touch the description just shown.
    const QSignalBlocker blocco(ChkRiduzione);
    ChkRiduzione->setChecked(true);
  }
  ChkIncrementoPs->setChecked(c.IncrementoPressioniNeutre);
  TBIa->setText(Q(c.Arias));
  TBIntensitaIncroci->setText(Q(c.Incroci));
  TbTd->setText(Q(c.Durata));
  TextZona->setText(Q(c.Zona));
  TextWGS84Lat->setText(Q(c.Latitudine));
  TextWGS84Long->setText(Q(c.Longitudine));
  TbAzioniSfavorevoliPermanenti->setText(Q(c.PermanentiSfavorevoli));
  TbAzioniSfavorevoliVariabili->setText(Q(c.VariabiliSfavorevoli));
  TbAzioniFavorevoliPermanenti->setText(Q(c.PermanentiFavorevoli));
  TbAzioniFavorevoliVariabili->setText(Q(c.VariabiliFavorevoli));
}

// Takes a snapshot of the widgets without touching the project. Number fields are passed on as
// typed, to be read with the separator that Conferma supplies; a list with nothing selected gives
// -1. Disabled fields are included as well.
CampiDatiGenerali FRM_DATIGEN::Campi() const {
  CampiDatiGenerali c;
  c.TitoloProgetto = S(TBIntestazioneProgetto->toPlainText());
  c.Progettista = S(TBProgettista->text());
  c.Data = static_cast<double>(DataZero().daysTo(DateTimePicker1->date()));
  c.DescrizioneCalcolo = S(TXTDescrizioneCalcolo->text());
  c.TipoTerreno = Cbmtipoter->currentIndex();
  c.TipoSuperficie = CbmtipoSup->currentIndex();
  c.FattoreSicurezza = S(Text2[1]->text());
  c.NumeroRaggi = S(Text2[5]->text());
  c.NumeroConci = S(Text2[6]->text());
  c.ProfonditaBedrock = S(TxtPrBed->text());
  c.Normativa = CmbNormativaSismica->currentIndex();
  c.AmaxG = S(TXTAmaxg->text());
  c.Kh = S(Text2[3]->text());
  c.Kv = S(Text2[4]->text());
  c.IncrementoPressioniNeutre = ChkIncrementoPs->isChecked();
  c.Arias = S(TBIa->text());
  c.Incroci = S(TBIntensitaIncroci->text());
  c.Durata = S(TbTd->text());
  c.Zona = S(TextZona->text());
  c.Latitudine = S(TextWGS84Lat->text());
  c.Longitudine = S(TextWGS84Long->text());
  c.PermanentiSfavorevoli = S(TbAzioniSfavorevoliPermanenti->text());
  c.VariabiliSfavorevoli = S(TbAzioniSfavorevoliVariabili->text());
  c.PermanentiFavorevoli = S(TbAzioniFavorevoliPermanenti->text());
  c.VariabiliFavorevoli = S(TbAzioniFavorevoliVariabili->text());
  c.TanPhi = S(TSlufsfi->text());
  c.Coesione = S(TSlufsC->text());
  c.CoesioneNonDrenata = S(TSlufscu->text());
  c.Riduzione = ChkRiduzione->isChecked();
  c.CoefficienteResistenza = S(TSlufsR->text());
  return c;
}

// Cancelling goes straight to reject without reading the fields; any index other than 3 and 4 does
// nothing.
void FRM_DATIGEN::Command1_Click(int indice) {
  if (indice == 4) {
    reject();
    return;
  }
  if (indice == 3) Conferma();
}

// Returns true only when the core has accepted the values and the dialog is closed. On a refusal
// it shows the core's message, selects the text to correct and leaves the form open, so a caller
// must stop on false.
bool FRM_DATIGEN::Conferma() {
  const EsitoConfermaDatiGenerali esito =
      ConfermaDatiGenerali(p_, Campi(), SeparatoreDecimale(), annulla_);
  if (!esito.accettata) {
    MostraMessaggio(esito.messaggio, kNomeApplicazione, TipoMessaggio::Avviso);
    // Text2[6] is the last choice, so it also receives any refusal other than the two tested. A
    // new CampoRifiutato value needs its own branch to put the cursor in the right field.
    QLineEdit* campo = esito.rifiutato == CampoRifiutato::NumeroRaggi        ? Text2[5]
                       : esito.rifiutato == CampoRifiutato::FattoreSicurezza ? Text2[1]
                                                                             : Text2[6];
    campo->setFocus();
    campo->selectAll();
    return false;
  }
  if (mostraIndicatore) mostraIndicatore(esito.indicatore);
  accept();
  return true;
}

void FRM_DATIGEN::PushButtonIndividuaZona_Click() {
  // The form is stored and closed whatever the map then shows.
  if (!Conferma()) return;
  // The form is already closed here: a missing address costs only the map, not the data just
  // confirmed.
  const std::string host = IndirizzoWebProduttore(statoShell().NomeAppRegistro);
  if (host.empty()) {
    MostraMessaggio(TestoLingua(kTestoIndirizzoMancante, "Nessun indirizzo web impostato."),
                    kNomeApplicazione, TipoMessaggio::Informazione);
    return;
  }
  // Built from the project's site record and not from the fields, which is why it has to come
  // after Conferma.
  const QUrl indirizzo = IndirizzoMappaSito(host, p_.ParametriSismiciSito);
  // The map gets the top window of this form's parent, or null without a parent. The dialog itself
  // would not do, since accept() has already closed it.
  FRM_MAPS& mappa =
      FRM_MAPS::Istanza(parentWidget() != nullptr ? parentWidget()->window() : nullptr);
  mappa.show();
  mappa.raise();
  // The encoded form keeps the address valid whatever the site is called; a space, for instance,
  // travels as %20.
  mappa.LocalizeArea(S(indirizzo.toString(QUrl::FullyEncoded)));
}

// The index of the chosen standard picks the window: 1, 2 to 6, or 8. Any other index opens none.
// The site texts go into the project before the window opens and do not wait for OK.
void FRM_DATIGEN::PushButton1_Click() {
  const char sep = SeparatoreDecimale();
  RecordParametriSismiciSito& sito = p_.ParametriSismiciSito;
  sito.DescrizioneSito = S(Rifilato(TextZona));
  // A text that is not a number leaves the stored coordinate as it was; the two coordinates are
  // judged separately.
  if (const auto v = NumeroLocale(S(Rifilato(TextWGS84Lat)), sep)) sito.LatitudineSito = *v;
  if (const auto v = NumeroLocale(S(Rifilato(TextWGS84Long)), sep)) sito.LongitudineSito = *v;
  const FinestreSismiche& f = finestreSismiche();
  const int normativa = CmbNormativaSismica->currentIndex();
  if (normativa == 1) {
    if (f.MetodoZone)
      f.MetodoZone(this);
    else
      MostraParametriSismiciOpcm(this);
    // Read after the window returns. There is no accepted or cancelled result here, so the fields
    // take whatever the record then holds, replacing what was typed.
    const RecordDatiSismiciZona& z = p_.DatiSismiciZona;
    Text2[3]->setText(Q(FormatoNumeroSismico(z.KhOpcm, sep)));
    Text2[4]->setText(Q(FormatoNumeroSismico(z.KvOpcm, sep)));
    TXTAmaxg->setText(Q(TestoNumero(z.AmaxOpcm, sep)));
  } else if (normativa >= 2 && normativa <= 6) {
    if (sito.TipoOperaSismica == 0) sito.TipoOperaSismica = 2;
    if (f.Parametri2008)
      f.Parametri2008(this);
    else
      MostraParametriSismici(this, true);
    // Without a limit state to hand over, Kh, Kv and amax keep their present texts; the site below
    // is refreshed in either case.
    if (const std::optional<int> r = StatoLimiteConsegnato(sito)) {
      const RecordStatoLimite& s = sito.StatiLimite[static_cast<std::size_t>(*r)];
      Text2[3]->setText(Q(FormatoNumeroSismico(s.StatiLimiteKh, sep)));
      Text2[4]->setText(Q(FormatoNumeroSismico(s.StatiLimiteKv, sep)));
      sito.AmaxRiferimento = s.StatiLimiteAmax;
      // The stored value stays unrounded; only the text is a ratio with three decimals. An amax of
      // 2.5 gives 2.5 / 9.81 = 0.25484, times 1000 is 254.84, rounded to 255, shown as 0.255.
      TXTAmaxg->setText(Q(TestoNumeroDoppio(
          std::round(sito.AmaxRiferimento / kGravitaAmax * 1000.0) / 1000.0, sep)));
    }
    // Shows the site as the project now holds it, so a coordinate that could not be read above
    // gives way to the stored number.
    MostraSito();
  } else if (normativa == 8) {
    // Only an accepted window with computed coefficients hands its texts back: a closed one,
    // or one left without an ag, would turn the fields into blanks and then into 0.
    const EsitoParametriSismiciRo e =
        f.MappaRomania ? f.MappaRomania(this) : MostraParametriSismiciRo(this);
    if (e.accettato && !e.kh.empty() && !e.kv.empty()) {
      Text2[3]->setText(Q(e.kh));
      Text2[4]->setText(Q(e.kv));
      TXTAmaxg->setText(Q(e.ag));
    }
  }
  // TXTAmaxg has no text signal connected, and Kh, which has one, is written before it. Without
  // this call the colours would reflect the previous amax.
  AbilitaDatiAccelerogramma();
}

// The three results come from the project once the window returns, and replace anything typed in
// the fields by hand.
void FRM_DATIGEN::PushButton2_Click() {
  const FinestreSismiche& f = finestreSismiche();
  if (f.Accelerogramma)
    f.Accelerogramma(this);
  else
    MostraAccelerogramma(this);
  const char sep = SeparatoreDecimale();
  const RecordDatiAccelerogramma& a = p_.DatiAccelerogramma;
  TBIa->setText(Q(TestoNumero(a.IntensitaArias, sep)));
  TBIntensitaIncroci->setText(Q(TestoNumero(a.IntensitaIncroci, sep)));
  TbTd->setText(Q(TestoNumero(a.DurataTrifunac, sep)));
}

void FRM_DATIGEN::MostraSito() {
  const char sep = SeparatoreDecimale();
  const RecordParametriSismiciSito& sito = p_.ParametriSismiciSito;
  TextZona->setText(Q(sito.DescrizioneSito));
  TextWGS84Lat->setText(Q(TestoNumeroDoppio(sito.LatitudineSito, sep)));
  TextWGS84Long->setText(Q(TestoNumeroDoppio(sito.LongitudineSito, sep)));
}

// Clearing the zone may run the button check while the old coordinates are still there, so the
// check is repeated at the end, once both defaults are written.
void FRM_DATIGEN::Form_DblClick() {
  TextZona->clear();
  TextWGS84Lat->setText(QString::fromLatin1(kLatitudinePredefinita));
  TextWGS84Long->setText(QString::fromLatin1(kLongitudinePredefinita));
  abilitapulsantezona();
}

// Receives only the double clicks that no child has accepted: one inside a line field selects a
// word there and does not reset the site.
void FRM_DATIGEN::mouseDoubleClickEvent(QMouseEvent* e) {
  QDialog::mouseDoubleClickEvent(e);
  Form_DblClick();
}

// Index 0 enables the two fields and 1 disables them. The -1 that passes by while the list is
// loaded changes nothing. Disabling does not empty the fields, and Campi still reads them.
void FRM_DATIGEN::CbmtipoSup_Click() {
  const int k = CbmtipoSup->currentIndex();
  if (k != 0 && k != 1) return;
  Text2[5]->setEnabled(k == 0);
  TxtPrBed->setEnabled(k == 0);
}

// Real enabling, unlike the grey of AbilitaDatiAccelerogramma, which is called afterwards because
// the colour depends on the same box.
void FRM_DATIGEN::ChkIncrementoPs_Click() {
  const bool attivo = ChkIncrementoPs->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{TBIa, TBIntensitaIncroci, TbTd, PushButton2})
    w->setEnabled(attivo);
  AbilitaDatiAccelerogramma();
}

// Changes only the background of the three fields, which remain as editable as before. The normal
// colour is taken from the application's palette at each call, not from the field, whose own
// palette may already hold the grey.
void FRM_DATIGEN::AbilitaDatiAccelerogramma() {
  if (!TXTAmaxg || !ChkIncrementoPs || !TBIa) return;
  const bool applica =
      DatiAccelerogrammaApplicabili(S(TXTAmaxg->text()), ChkIncrementoPs->isChecked());
  const QColor sfondo =
      applica ? QApplication::palette().color(QPalette::Base) : kGrigioNonApplicabile;
  for (QLineEdit* e : {TBIa, TBIntensitaIncroci, TbTd}) {
    QPalette pal = e->palette();
    pal.setColor(QPalette::Base, sfondo);
    e->setPalette(pal);
  }
}

// Runs when the zone's text changes, when one of the three site fields loses the focus, after
// loading and after a double click. All three texts are read each time, whichever one has changed.
void FRM_DATIGEN::abilitapulsantezona() {
  if (!TextZona || !TextWGS84Lat || !TextWGS84Long || !PushButtonIndividuaZona) return;
  PushButtonIndividuaZona->setEnabled(PulsanteZonaAbilitato(
      S(TextZona->text()), S(TextWGS84Lat->text()), S(TextWGS84Long->text())));
}

// Applies the set of values that belongs to the chosen standard. While the form is loading only
// the button is updated, so that the project's own values stay on show.
void FRM_DATIGEN::CmbNormativaSismica_Click() {
  // The button follows the standard shown, also when the form reopens with it.
  PushButton1->setEnabled(PulsanteSismicoAbilitato(CmbNormativaSismica->currentIndex()));
  if (CaricamentoNormativa) return;
  const int k = CmbNormativaSismica->currentIndex();
  const ValoriNormativa v = ValoriPerNormativa(k);
  const char sep = SeparatoreDecimale();
  // An absent value leaves the field as it is. The test is for presence and not for zero, so a
  // factor of 0 is still written.
  const auto scrivi = [sep](QLineEdit* e, const std::optional<float>& valore) {
    if (valore) e->setText(Q(TestoNumero(*valore, sep)));
  };
  // The description first: the reduction box's own handler then finds it already written.
  if (v.descrizioneDaLista) TXTDescrizioneCalcolo->setText(CmbNormativaSismica->currentText());
  scrivi(TSlufsR, v.coefficienteResistenza);
  scrivi(Text2[1], v.fattoreSicurezza);
  scrivi(TbAzioniSfavorevoliPermanenti, v.permanentiSfavorevoli);
  scrivi(TbAzioniSfavorevoliVariabili, v.variabiliSfavorevoli);
  scrivi(TbAzioniFavorevoliPermanenti, v.permanentiFavorevoli);
  scrivi(TbAzioniFavorevoliVariabili, v.variabiliFavorevoli);
  scrivi(TSlufsfi, v.tanPhi);
  scrivi(TSlufsC, v.coesione);
  scrivi(TSlufscu, v.coesioneNonDrenata);
  // Three cases: absent leaves the box alone, true ticks it and false clears it. A real change
  // runs ChkRiduzione_Click at once, within this call.
  if (v.riduzione) ChkRiduzione->setChecked(*v.riduzione);
  if (v.informazione) Informazione(*v.informazione);
  PushButton1->setEnabled(v.pulsanteSismico);
}

// Lets DescrizioneDopoRiduzione work out the description for the new state of the box, starting
// from the text now shown.
void FRM_DATIGEN::ChkRiduzione_Click() {
  const std::string prima = S(TXTDescrizioneCalcolo->text());
  const std::string dopo = DescrizioneDopoRiduzione(ChkRiduzione->isChecked(), prima);
  // Writing the same text again would still move the cursor to the end and drop the field's undo
  // history, so an unchanged description is left alone.
  if (dopo != prima) TXTDescrizioneCalcolo->setText(Q(dopo));
}

void FRM_DATIGEN::Informazione(const std::string& testo) {
  if (TxtInfo) TxtInfo->setPlainText(Q(testo));
}

// Watches the focus and never consumes the event, which goes on to the widget. Qt sends FocusOut
// to the old widget before FocusIn to the new one, so on leaving ChkRiduzione for Kh the band ends
// up with the text for Kh. Fields not tested here leave the band unchanged.
bool FRM_DATIGEN::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusIn) {
    if (o == Text2[3] || o == Text2[4])
      Informazione(testoSismico_);
    else if (o == TBIa || o == TBIntensitaIncroci || o == TbTd)
      Informazione(testoAccelerogramma_);
    else if (o == TSlufsfi || o == TSlufsC || o == TSlufscu || o == ChkRiduzione)
      Informazione(TestoLingua(1132, ""));
  } else if (e->type() == QEvent::FocusOut) {
    // Leaving a field is the moment when typed values take effect: an amax entered by hand
    // recolours the accelerogram fields only here, not while it is being typed.
    if (o == ChkRiduzione)
      Informazione(TestoLingua(1130, ""));
    else if (o == TXTAmaxg)
      AbilitaDatiAccelerogramma();
    else if (o == TextZona || o == TextWGS84Lat || o == TextWGS84Long)
      abilitapulsantezona();
  }
  return QDialog::eventFilter(o, e);
}

}  // namespace vardo
