/*
 * Shows and edits the section data for a plastic moment, runs the calculation and displays the
 * result, also converted to the project's units. The constructor builds and connects the widgets
 * and then calls Form_Load, which fills the lists and shows the record. The calculate button
 * stores the boxes into the record, checks it, computes, and stores the moment beside its inputs.
 * The record uses metres while several boxes use millimetres or centimetres, so showing and
 * storing must apply opposite factors. Choosing a material overwrites the strength box next to it,
 * which makes the order of filling matter.
 */
#include "works/frm_momentoplasticizzazione.h"

#include <cmath>
#include <numbers>
#include <string>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include "model/archivio_impostazioni.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "model/unita.h"
#include "platform/guida.h"
#include "platform/traduzione.h"
#include "platform/utilita_qt.h"
#include "works/dati_momento.h"
#include "works/momento_plastico.h"

namespace vardo {
namespace {

// These codes select the kN and metre entries of the unit tables, from which MostraMyProgetto
// converts the moment.
constexpr int32_t kCodiceKN = 15;
constexpr int32_t kTestoDatiMancanti = 108113;
constexpr int32_t kCodiceMetri = 11;

constexpr int kArgomentoGuida = 52222;
constexpr int kLatoFigura = 220;

// Text goes out with the user's decimal separator, so a box looks the same whether a list choice,
// a stored value or a result filled it.
QString Formato(double v, const char* formato) {
  return QString::fromStdString(FormatoNumero(v, formato, SeparatoreDecimaleUtente()));
}
// Values are narrowed to single precision here because the record's fields hold floats.
float Letto(const QLineEdit* e) {
  return static_cast<float>(ValoreNumerico(e->text().toStdString()));
}

// The text id travels with the label as a property, as it does on the tabs and buttons, so most
// labels need no member of their own.
QLabel* Etichetta(int32_t id, const char* progetto, QWidget* genitore) {
  auto* l = new QLabel(QString::fromUtf8(progetto), genitore);
  l->setProperty(kProprietaIdTesto, id);
  return l;
}

// A dimension line between two points with arrow heads and its text beside the middle.
void Quota(QPainter& g, QPointF a, QPointF b, const QString& testo, QPointF scostamento) {
  g.drawLine(a, b);
  // The unit vector along the line, and below it the normal. The two points must differ, or this
  // divides by zero.
  const QPointF u = (b - a) / std::hypot(b.x() - a.x(), b.y() - a.y());
  const QPointF n(-u.y(), u.x());
  // Each tip sits on an end point and its base lies 7 pixels inward and 3 to either side, so both
  // heads point outward.
  for (const auto& [punta, verso] : {std::pair{a, u}, std::pair{b, -u}}) {
    QPainterPath freccia;
    freccia.moveTo(punta);
    freccia.lineTo(punta + 7 * verso + 3 * n);
    freccia.lineTo(punta + 7 * verso - 3 * n);
    freccia.closeSubpath();
    g.fillPath(freccia, g.pen().color());
  }
  const QPointF centro = (a + b) / 2 + scostamento;
  g.drawText(QRectF(centro.x() - 30, centro.y() - 10, 60, 20), Qt::AlignCenter, testo);
}

// The two section kinds as drawn beside the boxes, with the dimensions the boxes ask for.
QPixmap FiguraSezione(bool tubo) {
  // The drawing uses fixed pixel sizes and is made once for each section kind; it explains the
  // symbols and does not follow the entered dimensions.
  QPixmap figura(kLatoFigura, kLatoFigura);
  figura.fill(Qt::white);
  QPainter g(&figura);
  g.setRenderHint(QPainter::Antialiasing);
  const QPointF c(kLatoFigura / 2.0, kLatoFigura / 2.0 - 6);
  const QColor calcestruzzo(0xD8, 0xD8, 0xD0), acciaio(0x50, 0x58, 0x68), quote(0x20, 0x40, 0xA0);
  g.setPen(QPen(Qt::black, 1.5));
  if (!tubo) {
    const double R = 80, r = 64;
    g.setBrush(calcestruzzo);
    g.drawEllipse(c, R, R);
    g.setPen(QPen(Qt::gray, 1, Qt::DashLine));
    g.setBrush(Qt::NoBrush);
    g.drawEllipse(c, r, r);
    g.setPen(Qt::NoPen);
    g.setBrush(acciaio);
    // Ten bars, 36 degrees apart, whatever number is entered. The sine is negated because y grows
    // downward in the pixmap.
    for (int k = 0; k < 10; ++k) {
      const double a = 2 * std::numbers::pi * k / 10;
      g.drawEllipse(c + QPointF(r * std::cos(a), -r * std::sin(a)), 5, 5);
    }
    g.setPen(QPen(quote, 1));
    Quota(g, c + QPointF(-R, R + 12), c + QPointF(R, R + 12), QStringLiteral("D"), QPointF(0, 10));
    Quota(g, c + QPointF(r - 5, 0), c + QPointF(R, 0), QStringLiteral("c"), QPointF(0, -11));
    // The angle 0.63 is close to 2 pi / 10, so the leader starts at the second bar drawn, k = 1.
    g.drawLine(c + QPointF(r * std::cos(0.63), -r * std::sin(0.63)), c + QPointF(22, -26));
    g.drawText(QRectF(c.x() - 4, c.y() - 42, 50, 20), Qt::AlignCenter, QStringLiteral("Ø b"));
  } else {
    // The circles are painted from the largest to the smallest, each covering the middle of the
    // one before. Concrete at 84, steel at 54 and concrete again at 44 leave a steel ring 10
    // pixels thick; another order would hide it.
    const double Rc = 84, Ro = 54, Ri = 44;
    g.setBrush(calcestruzzo);
    g.drawEllipse(c, Rc, Rc);
    g.setBrush(acciaio);
    g.drawEllipse(c, Ro, Ro);
    g.setBrush(calcestruzzo);
    g.drawEllipse(c, Ri, Ri);
    g.setPen(QPen(quote, 1));
    Quota(g, c + QPointF(-Rc, Rc + 10), c + QPointF(Rc, Rc + 10), QStringLiteral("Dc"),
          QPointF(0, 10));
    Quota(g, c + QPointF(-Ro, 0), c + QPointF(Ro, 0), QStringLiteral("Do"), QPointF(0, -11));
    g.drawLine(c + QPointF(0, -Ri), c + QPointF(0, -Ro));
    // The leader starts halfway through the tube wall, at (44 + 54) / 2 = 49 pixels above the
    // centre.
    g.drawLine(c + QPointF(0, -(Ri + Ro) / 2), c + QPointF(26, -Rc + 6));
    g.drawText(QRectF(c.x() + 22, c.y() - Rc - 6, 30, 18), Qt::AlignCenter, QStringLiteral("t"));
  }
  return figura;
}

}  // namespace

// The widgets are created first, then laid out and connected, and the data is loaded last. The
// boxes start as children of the window and pass to a tab page when they are added to its grid.
FRM_MomentoPlasticizzazione::FRM_MomentoPlasticizzazione(RecordDatiMomentoPlastico& dati,
                                                         QWidget* parent)
    : QDialog(parent), d_(dati) {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setProperty(kProprietaIdTesto, 30868);
  auto casella = [this](const char* nome) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(nome));
    e->setAlignment(Qt::AlignRight);
    e->setFixedWidth(100);
    return e;
  };
  auto lista = [this](const char* nome) {
    auto* c = new QComboBox(this);
    c->setObjectName(QString::fromLatin1(nome));
    c->setFixedWidth(100);
    return c;
  };
  auto unita = [this](const char* testo) { return new QLabel(QString::fromUtf8(testo), this); };

  Picture1 = new QLabel(this);
  Picture1->setPixmap(FiguraSezione(false));
  Picture2 = new QLabel(this);
  Picture2->setPixmap(FiguraSezione(true));
  Picture1->setFrameShape(QFrame::Box);
  Picture2->setFrameShape(QFrame::Box);
  lbl_SforzoNormale = Etichetta(30869, "Sforzo normale", this);
  lbl_My = Etichetta(30868, "Momento plasticizzazione", this);
  txt_SforzoNormale = casella("txt_SforzoNormale");
  txt_My = casella("txt_My");

  tbc_DatiSezione = new QTabWidget(this);
  auto* sezioneCA = new QWidget(tbc_DatiSezione);
  sezioneCA->setProperty(kProprietaIdTesto, 30871);
  auto* sezioneTubo = new QWidget(tbc_DatiSezione);
  sezioneTubo->setProperty(kProprietaIdTesto, 30870);
  tbc_DatiSezione->addTab(sezioneCA, QStringLiteral("Sezione C.A."));
  tbc_DatiSezione->addTab(sezioneTubo, QStringLiteral("Sezione Tubolare"));

  txt_DiametroSezione = casella("txt_DiametroSezione");
  txt_NumeroBarre = casella("txt_NumeroBarre");
  txt_DiametroBarre = casella("txt_DiametroBarre");
  txt_Copriferro = casella("txt_Copriferro");
  cmb_Calcestruzzo = lista("cmb_Calcestruzzo");
  cmb_Acciaio = lista("cmb_Acciaio");
  txt_fcd = casella("txt_fcd");
  txt_fyd = casella("txt_fyd");
  txt_DiametroSezioneCLSTubolare = casella("txt_DiametroSezioneCLSTubolare");
  txt_DiametroEsternoTubolare = casella("txt_DiametroEsternoTubolare");
  txt_SpessoreTubolare = casella("txt_SpessoreTubolare");
  cmb_CalcestruzzoTubolare = lista("cmb_CalcestruzzoTubolare");
  cmb_AcciaioTubolare = lista("cmb_AcciaioTubolare");
  cmb_AcciaioTubolare->setToolTip(QStringLiteral("UNI EN 10210-1 - Serie H"));
  txt_fcd_Tubolare = casella("txt_fcd_Tubolare");
  txt_fyd_Tubolare = casella("txt_fyd_Tubolare");
  chk_ConsideraContributoCalcestruzzo =
      new QCheckBox(QStringLiteral("Considera contributo calcestruzzo"), this);
  chk_ConsideraContributoCalcestruzzo->setProperty(kProprietaIdTesto, 30867);

  // One row of a tab: label id, design text, input widget and unit. A null unit leaves the third
  // column empty, as for the material lists.
  struct Riga {
    int32_t id;
    const char* progetto;
    QWidget* campo;
    const char* unita;
  };
  // Builds the grid of a page in the order of the rows given and returns it, so that the tube page
  // can receive one more widget afterwards.
  auto scheda = [&](QWidget* pagina, std::initializer_list<Riga> righe) {
    auto* griglia = new QGridLayout(pagina);
    int r = 0;
    for (const Riga& x : righe) {
      griglia->addWidget(Etichetta(x.id, x.progetto, pagina), r, 0);
      griglia->addWidget(x.campo, r, 1);
      if (x.unita) griglia->addWidget(unita(x.unita), r, 2);
      ++r;
    }
    // The stretch goes to the row after the next free one. For the seven tube rows r ends at 7, so
    // row 8 takes the spare height and row 7 stays free.
    griglia->setRowStretch(r + 1, 1);
    griglia->setColumnStretch(0, 1);
    return griglia;
  };
  scheda(sezioneCA, {{30852, "Diametro", txt_DiametroSezione, "[m]"},
                     {30853, "Numero barre", txt_NumeroBarre, "[-]"},
                     {30854, "Diametro barre", txt_DiametroBarre, "[mm]"},
                     {30855, "Copriferro", txt_Copriferro, "[cm]"},
                     {30856, "Calcestruzzo", cmb_Calcestruzzo, nullptr},
                     {30857, "Acciaio", cmb_Acciaio, nullptr},
                     {30858, "Tensione di calcolo calcestruzzo ", txt_fcd, "[kN/m²]"},
                     {30859, "Tensione di calcolo acciaio", txt_fyd, "[kN/m²]"}});
  QGridLayout* tubo = scheda(
      sezioneTubo, {{30860, "Diametro sezione", txt_DiametroSezioneCLSTubolare, "[mm]"},
                    {30861, "Diametro esterno tubo", txt_DiametroEsternoTubolare, "[mm]"},
                    {30862, "Spessore tubolare", txt_SpessoreTubolare, "[mm]"},
                    {30856, "Calcestruzzo", cmb_CalcestruzzoTubolare, nullptr},
                    {30857, "Acciaio", cmb_AcciaioTubolare, nullptr},
                    {30858, "Tensione di calcolo calcestruzzo ", txt_fcd_Tubolare, "[kN/m²]"},
                    {30859, "Tensione di calcolo acciaio", txt_fyd_Tubolare, "[kN/m²]"}});
  chk_ConsideraContributoCalcestruzzo->setParent(sezioneTubo);
  // Row 7 is the free row left below the seven tube rows. Adding a row to the list above means
  // moving this number as well, or the two will share a cell.
  tubo->addWidget(chk_ConsideraContributoCalcestruzzo, 7, 0, 1, 3);

  PushCalcola = new QPushButton(QStringLiteral("&Calcola"), this);
  PushCalcola->setProperty(kProprietaIdTesto, 30872);
  PushCalcola->setIcon(QIcon::fromTheme(QStringLiteral("accessories-calculator"),
                                        style()->standardIcon(QStyle::SP_DialogApplyButton)));
  // As the default button it is also triggered by Enter in the dialog.
  PushCalcola->setDefault(true);
  PushAnnulla = new QPushButton(QStringLiteral("&Chiudi"), this);
  PushAnnulla->setProperty(kProprietaIdTesto, 536);
  PushAnnulla->setIcon(QIcon::fromTheme(QStringLiteral("window-close"),
                                        style()->standardIcon(QStyle::SP_DialogCloseButton)));
  Cmd_Help_Analisi = new QPushButton(QStringLiteral("&Help"), this);
  Cmd_Help_Analisi->setIcon(QIcon::fromTheme(QStringLiteral("help-contents"),
                                             style()->standardIcon(QStyle::SP_DialogHelpButton)));

  auto* sinistra = new QGridLayout;
  // Both pictures occupy the same cell, and CambioScheda keeps just one of them visible.
  sinistra->addWidget(Picture1, 0, 0, 1, 3, Qt::AlignCenter);
  sinistra->addWidget(Picture2, 0, 0, 1, 3, Qt::AlignCenter);
  sinistra->addWidget(lbl_SforzoNormale, 1, 0);
  sinistra->addWidget(txt_SforzoNormale, 1, 1);
  sinistra->addWidget(unita("[kN]"), 1, 2);
  sinistra->addWidget(lbl_My, 2, 0);
  sinistra->addWidget(txt_My, 2, 1);
  sinistra->addWidget(unita("[kN m]"), 2, 2);
  lbl_MyProgetto = new QLabel(this);
  lbl_MyProgetto->setObjectName(QStringLiteral("lbl_MyProgetto"));
  sinistra->addWidget(lbl_MyProgetto, 3, 1, 1, 2);
  auto* sopra = new QHBoxLayout;
  sopra->addLayout(sinistra);
  sopra->addWidget(tbc_DatiSezione, 1);
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch(1);
  pulsanti->addWidget(PushCalcola);
  pulsanti->addWidget(PushAnnulla);
  pulsanti->addWidget(Cmd_Help_Analisi);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(sopra);
  layout->addLayout(pulsanti);

  connect(tbc_DatiSezione, &QTabWidget::currentChanged, this,
          &FRM_MomentoPlasticizzazione::CambioScheda);
  connect(PushCalcola, &QPushButton::clicked, this,
          &FRM_MomentoPlasticizzazione::PushCalcola_Click);
  // Closing does not go through MemorizzaDatiMomento, so edits made after the last calculation are
  // not stored.
  connect(PushAnnulla, &QPushButton::clicked, this, &QDialog::reject);
  connect(Cmd_Help_Analisi, &QPushButton::clicked, this,
          [this] { MostraGuida(this, kArgomentoGuida, {}); });
  ImpostaGuidaF1(this, kArgomentoGuida);
  // A choice in a list puts its strength into the box beside it.
  auto resistenza = [this](QComboBox* elenco, QLineEdit* forza, bool calcestruzzo) {
    connect(elenco, &QComboBox::currentIndexChanged, this,
            [elenco, forza, calcestruzzo](int indice) {
              // An emptied list reports index -1, which has no text to read a strength from.
              if (indice < 0) return;
              const std::string voce = elenco->itemText(indice).toStdString();
              // Both branches end in kN/m2. FcdDaClasse already returns that unit, while
              // FydDaClasse returns N/mm2 and is multiplied by 1000: S355 gives about 308.70 and
              // then about 308696.
              forza->setText(
                  Formato(calcestruzzo ? FcdDaClasse(voce) : FydDaClasse(voce) * 1000.0, "0.00"));
            });
  };
  resistenza(cmb_Calcestruzzo, txt_fcd, true);
  resistenza(cmb_Acciaio, txt_fyd, false);
  resistenza(cmb_CalcestruzzoTubolare, txt_fcd_Tubolare, true);
  resistenza(cmb_AcciaioTubolare, txt_fyd_Tubolare, false);
  // Must stay last: it fills widgets created above and relies on the list connections already
  // being in place.
  Form_Load();
}

void FRM_MomentoPlasticizzazione::Form_Load() {
  TraduciForm(this, true);
  // The value -1 marks a record that was never filled. The defaults set the field to 1, so they
  // are not applied again at the next opening and do not overwrite the user's data. They go into
  // the record at once, even if no calculation follows.
  if (d_.EscludiContributoCalcestruzzo == -1.0f) DatiMomentoPredefiniti(d_);
  tbc_DatiSezione->setCurrentIndex(0);
  // Filling a list selects its first entry and so writes that entry's strength into the box beside
  // it. MostraDatiMomento replaces this provisional value later.
  auto riempi = [](QComboBox* lista, const std::vector<std::string>& voci) {
    lista->clear();
    for (const std::string& v : voci) lista->addItem(QString::fromStdString(v));
    lista->setCurrentIndex(0);
  };
  riempi(cmb_Calcestruzzo, ClassiCalcestruzzo());
  riempi(cmb_Acciaio, AcciaiBarre());
  riempi(cmb_CalcestruzzoTubolare, ClassiCalcestruzzo());
  riempi(cmb_AcciaioTubolare, AcciaiTubolari());
  // Called directly because selecting tab 0 sends no signal when it is already the current tab,
  // and both pictures would then stay visible.
  CambioScheda(0);
  // Comes after the lists are filled, since a stored index is accepted only if it is below the
  // list's count.
  MostraDatiMomento();
  resize(sizeHint());
}

// Follows the same split as the check of the data: tab 0 is reinforced concrete and any other is
// the tube.
void FRM_MomentoPlasticizzazione::CambioScheda(int scheda) {
  Picture1->setVisible(scheda == 0);
  Picture2->setVisible(scheda != 0);
}

void FRM_MomentoPlasticizzazione::MostraDatiMomento() {
  // A list index from a damaged file leaves the list where it is.
  auto indice = [](QComboBox* lista, float v) {
    // The comparison is made on the float before the cast, so a NaN or a huge value is rejected
    // without an invalid conversion to int. The accepted values run from 0 to count - 1.
    if (v >= 0 && v < static_cast<float>(lista->count()))
      lista->setCurrentIndex(static_cast<int>(v));
  };
  // The lists are set before the strength boxes on purpose. A changed selection writes the class
  // strength into its box, and the stored strengths written below then replace it; in the opposite
  // order, a strength typed by hand would be lost at every opening.
  indice(cmb_Calcestruzzo, d_.Calcestruzzo);
  indice(cmb_Acciaio, d_.Acciaio);
  indice(cmb_CalcestruzzoTubolare, d_.CalcestruzzoTubolare);
  indice(cmb_AcciaioTubolare, d_.AcciaioTubolare);
  txt_SforzoNormale->setText(Formato(d_.SforzoNormale, "0.00"));
  txt_My->setText(Formato(d_.My, "0.00"));
  // Reads txt_My, so it has to follow the line that fills it.
  MostraMyProgetto();
  txt_DiametroSezione->setText(Formato(d_.DiametroSezione, "0.00"));
  txt_NumeroBarre->setText(Formato(d_.NumeroBarre, "0"));
  // Metres become the unit printed beside the box: 0.016 shows as 16.00 mm, and below it a cover
  // of 0.05 shows as 5.00 cm. The concrete section's diameter stays in metres.
  txt_DiametroBarre->setText(Formato(d_.DiametroBarre * 1000.0, "0.00"));
  txt_Copriferro->setText(Formato(d_.Copriferro * 100.0, "0.00"));
  txt_fcd->setText(Formato(d_.fcd, "0.00"));
  txt_fyd->setText(Formato(d_.fyd, "0.00"));
  txt_DiametroSezioneCLSTubolare->setText(Formato(d_.DiametroSezioneCLSTubolare * 1000.0, "0.00"));
  txt_DiametroEsternoTubolare->setText(Formato(d_.DiametroEsternoTubolare * 1000.0, "0.00"));
  txt_SpessoreTubolare->setText(Formato(d_.SpessoreTubolare * 1000.0, "0.00"));
  txt_fcd_Tubolare->setText(Formato(d_.fcd_Tubolare, "0.00"));
  txt_fyd_Tubolare->setText(Formato(d_.fyd_Tubolare, "0.00"));
  // A strength never given takes the one of the class shown beside it, as a choice would.
  const auto daClasse = [](QLineEdit* forza, const QComboBox* elenco, bool calcestruzzo) {
    // The test reads the box and not the record, so a strength too small to show in two decimals
    // also counts as never given. With no class selected there is nothing to derive it from, and
    // the box stays as it is.
    if (Letto(forza) != 0.0f || elenco->currentIndex() < 0) return;
    const std::string voce = elenco->currentText().toStdString();
    forza->setText(Formato(calcestruzzo ? FcdDaClasse(voce) : FydDaClasse(voce) * 1000.0, "0.00"));
  };
  daClasse(txt_fcd, cmb_Calcestruzzo, true);
  daClasse(txt_fyd, cmb_Acciaio, false);
  daClasse(txt_fcd_Tubolare, cmb_CalcestruzzoTubolare, true);
  daClasse(txt_fyd_Tubolare, cmb_AcciaioTubolare, false);
  // The box asks whether to include the concrete and the record says whether to exclude it, so the
  // sense is inverted. Exactly 0 ticks it and any other value leaves it clear.
  chk_ConsideraContributoCalcestruzzo->setChecked(d_.EscludiContributoCalcestruzzo == 0.0f);
}

// The inverse of MostraDatiMomento: each factor here must undo the one used there, or a value
// would drift at every calculation. 16 mm in the box is stored as 0.016.
void FRM_MomentoPlasticizzazione::MemorizzaDatiMomento() {
  d_.SforzoNormale = Letto(txt_SforzoNormale);
  d_.My = Letto(txt_My);
  d_.DiametroSezione = Letto(txt_DiametroSezione);
  d_.NumeroBarre = Letto(txt_NumeroBarre);
  d_.DiametroBarre = Letto(txt_DiametroBarre) / 1000;
  d_.Copriferro = Letto(txt_Copriferro) / 100;
  // Only the position in the list is stored. The strength has its own field, so a typed value can
  // differ from the one of the class.
  d_.Calcestruzzo = static_cast<float>(cmb_Calcestruzzo->currentIndex());
  d_.Acciaio = static_cast<float>(cmb_Acciaio->currentIndex());
  d_.fcd = Letto(txt_fcd);
  d_.fyd = Letto(txt_fyd);
  d_.DiametroSezioneCLSTubolare = Letto(txt_DiametroSezioneCLSTubolare) / 1000;
  d_.DiametroEsternoTubolare = Letto(txt_DiametroEsternoTubolare) / 1000;
  d_.SpessoreTubolare = Letto(txt_SpessoreTubolare) / 1000;
  d_.CalcestruzzoTubolare = static_cast<float>(cmb_CalcestruzzoTubolare->currentIndex());
  d_.AcciaioTubolare = static_cast<float>(cmb_AcciaioTubolare->currentIndex());
  d_.fcd_Tubolare = Letto(txt_fcd_Tubolare);
  d_.fyd_Tubolare = Letto(txt_fyd_Tubolare);
  // Inverted again, so a ticked box stores 0. It never writes the -1 that marks an unfilled
  // record.
  d_.EscludiContributoCalcestruzzo = chk_ConsideraContributoCalcestruzzo->isChecked() ? 0.0f : 1.0f;
}

void FRM_MomentoPlasticizzazione::PushCalcola_Click() {
  // Storing comes first because the check and the calculation both read the record, not the boxes.
  // The inputs therefore stay stored even when the check then refuses them.
  MemorizzaDatiMomento();
  const int scheda = tbc_DatiSezione->currentIndex();
  // Only the fields of the visible tab are checked, so incomplete data on the other tab does not
  // block the calculation.
  const std::string mancanti = ControllaDatiMomento(d_, scheda);
  if (!mancanti.empty()) {
    // The message says what is wrong before it lists the fields.
    MostraMessaggio(TestoLingua(kTestoDatiMancanti, "Mancano o sono nulli:") + "\n" + mancanti,
                    kNomeApplicazione, TipoMessaggio::Informazione);
    // The dashes stand for no result, and MostraMyProgetto looks for exactly this text, so the two
    // must change together.
    txt_My->setText(QStringLiteral("--"));
  } else {
    const RisultatoMomento r = CalcolaMomento(scheda, d_);
    // A calculation that reports an error shows the same dashes as missing data, but without a
    // message.
    txt_My->setText(r.Errore ? QStringLiteral("--") : Formato(r.My, "0.00"));
  }
  // The record holds the inputs and the result of the same computation.
  d_.My = Letto(txt_My);
  // Comes after the new text is in txt_My, on both the successful and the refused path, so an old
  // converted moment does not remain on screen.
  MostraMyProgetto();
}

// Shows the moment in the project's units beside the fixed kN m. The moment is multiplied by the
// kN and metre factors and divided by the display ones: with force in kN and a length factor one
// hundredth of the metre's, 50.00 becomes 5000.00.
void FRM_MomentoPlasticizzazione::MostraMyProgetto() {
  const VoceUnita* kN = VoceUnitaForze(kCodiceKN);
  const VoceUnita* metri = VoceUnitaLunghezze(kCodiceMetri);
  const float ff = FattoreForze(), fl = FattoreLunghezze();
  // The label stays empty when it would only repeat the box, that is when both factors equal those
  // of kN and metre, and when no conversion is possible. The null tests come first because the
  // last comparison dereferences both entries, and the negated comparisons also reject a NaN
  // factor before it is used as a divisor.
  const bool si = kN == nullptr || metri == nullptr || !(ff > 0.0f) || !(fl > 0.0f) ||
                  (ff == kN->fattore && fl == metri->fattore);
  if (si || txt_My->text() == QStringLiteral("--")) {
    lbl_MyProgetto->clear();
    return;
  }
  // kN·m to the internal t·m, then to the display force times the display length.
  const double v = Letto(txt_My) * kN->fattore * metri->fattore / (static_cast<double>(ff) * fl);
  // The unit labels are read together with the value, so the text names the same units that the
  // factors belong to.
  lbl_MyProgetto->setText(QStringLiteral("= ") + Formato(v, "0.00") +
                          QString::fromStdString(EtichettaForze() + " ·" + EtichettaLunghezze()));
}

}  // namespace vardo
