/*
 * Builds the options panel, a tree beside a set of pages of which one is shown at a time, and
 * keeps its colours, captions and fields. Costruisci creates the pages once, in the order of
 * kChiaviPagine; each showing runs Prep_User, which refills the tree, the colour list and the
 * captions and opens the start page through NodoCliccato. Controls carry object names such as
 * Text1(6), by which captions are set and rows hidden. Colour choices end in sfondo_, primario_,
 * secondario_ and linee_, which the preview reads as it paints. Nothing here writes preferences: a
 * host hands values in before showing the panel and reads them back.
 */
#include "prefs/frm_userpref.h"

#include <cmath>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "model/numeri.h"
#include "model/porta_utente.h"
#include "platform/dialoghi_file.h"
#include "platform/indirizzo_web.h"
#include "platform/scelta_colore.h"
#include "platform/utilita_qt.h"
#include "prefs/pagine_opzioni.h"

namespace vardo {
namespace {

// 1/1440 inch to pixels at 96 dpi.
int P(int twip) { return static_cast<int>(std::lround(twip / 15.0)); }

// Page keys, compared in NodoCliccato with the key stored in each tree node. The position of a key
// is also the index of its page in pagine and of its size in kLatiPagine, so the three must be
// changed together.
const char* const kChiaviPagine[] = {"colori", "retini",      "grafica", "dxf", "relazione",
                                     "misura", "Datisocieta", "Salva",   "www"};
// Width and height of each page in twips: the first, 6135 by 3300, becomes 409 by 220 pixels.
constexpr int kLatiPagine[][2] = {{6135, 3300}, {6200, 3675}, {6200, 2400},
                                  {6200, 2850}, {5940, 3570}, {6200, 1260},
                                  {6200, 4335}, {6200, 1155}, {6195, 1470}};

QColor Qc(Colore c) {
  const ComponentiColore k = Componenti(c);
  return QColor(k.r, k.g, k.b);
}

// The colour is the widget's own style sheet as well as its palette: a look applied to the
// whole form afterwards (the interface skin, the desktop's style) resets palettes, and then the
// headings turned light grey under white text and the swatches empty.
void Colora(QWidget* w, Colore c, const QColor& testo = QColor()) {
  // Without this flag a plain widget does not paint its palette's Window colour as background.
  w->setAutoFillBackground(true);
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, Qc(c));
  if (testo.isValid()) pal.setColor(QPalette::WindowText, testo);
  w->setPalette(pal);
  QString foglio = QStringLiteral("background-color:%1;").arg(Qc(c).name());
  if (testo.isValid()) foglio += QStringLiteral("color:%1;").arg(testo.name());
  // Only a widget framed as a Box, such as a swatch, gets a border in its sheet. The shape is read
  // here, so setFrameShape has to come before Colora.
  if (auto* f = qobject_cast<QFrame*>(w); f != nullptr && f->frameShape() == QFrame::Box)
    foglio += QStringLiteral("border:1px solid %1;").arg(w->palette().color(QPalette::Dark).name());
  w->setStyleSheet(foglio);
}

// A label that reports clicks (swatches and the download link).
class Cliccabile : public QLabel {
 public:
  // A plain callback instead of a signal, so the class needs no Q_OBJECT. While it is empty,
  // clicks do nothing.
  std::function<void()> click;
  using QLabel::QLabel;

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton && click) click();
  }
};

// The open-file dialog's answer goes into the field as it is: a cancel empties it.
void FileInCampo(QWidget* genitore, QLineEdit* campo, const char* filtro) {
  RichiestaDialogoFile rq;
  rq.filtro = filtro;
  campo->setText(QString::fromStdString(ApriFileDialogo(genitore, rq)));
}

// A caption from the window's caption table, named as the control.
QLabel* Etichetta(const char* nome, QWidget* genitore) {
  // Only the authorisation logo label stays out of the caption table.
  const std::string modulo = DidascaliaModulo(nome);
  auto* l = new QLabel(QString::fromStdString(modulo.empty() ? "Logo" : modulo), genitore);
  // Prep_User finds the label again by this name, through Controllo, to give it the caption of the
  // current language.
  l->setObjectName(nome);
  return l;
}

// The name is more than a label for debugging: FRM_Options looks a refused field up by it, so
// renaming a field breaks that jump.
QLineEdit* Campo(const char* nome, QWidget* genitore) {
  auto* e = new QLineEdit(genitore);
  e->setObjectName(nome);
  return e;
}

}  // namespace

// The colour-scheme preview: the window colour as background, a square marker in the line
// colour at the centre crossed by two lines five marker sizes long.
class AnteprimaColori : public QWidget {
 public:
  // Keeps a plain pointer to the panel, which is an ancestor of this widget and so outlives it.
  // The colours are read at each paint; whoever changes one has to call update().
  explicit AnteprimaColori(const UserPref* p, QWidget* genitore) : QWidget(genitore), p_(p) {}
  // Empty until Prep_SchemaColori centres it; all the drawing is measured from it.
  QRect marcatore;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter g(this);
    g.fillRect(rect(), Qc(p_->sfondo_));
    // Both markers lie at the same place: the one in front is drawn last.
    const bool avanti = p_->primarioDavanti_;
    // The two markers cover the same pixels, so the second one hides the first and only the front
    // colour is seen.
    g.setPen(QPen(Qc(avanti ? p_->secondario_ : p_->primario_), 1));
    g.drawRect(marcatore);
    g.setPen(QPen(Qc(avanti ? p_->primario_ : p_->secondario_), 1));
    g.drawRect(marcatore);
    g.setPen(QPen(Qc(p_->linee_), 1));
    const int l = marcatore.left(), t = marcatore.top(), w = marcatore.width(),
              h = marcatore.height();
    // With the 16 pixel marker at (72, 62) in the 160 by 140 preview, this line runs at x = 80
    // from y = 30 to 110 and the next at y = 70 from x = 40 to 120: 80 pixels each, crossing in
    // the marker's centre.
    g.drawLine(l + w / 2, t - 2 * h, l + w / 2, t + 3 * h);
    g.drawLine(l - 2 * w, t + h / 2, l + 3 * w, t + h / 2);
  }

 private:
  const UserPref* p_;
};

// The font is set ahead of Costruisci because the pages derive their bold heading and a field
// height from it. Prep_SchemaColori comes after, since it needs Picture1. The three flags are read
// only when the tree is filled at showing, so a host can still change them until then.
UserPref::UserPref(QWidget* parent) : QWidget(parent) {
  QFont f("Tahoma");
  f.setPointSizeF(8.25);
  setFont(f);
  Costruisci();
  Prep_SchemaColori();
  SchemaColoriVisibile = true;
  SchemaDXFVisibile = true;
  SchemaDatiSocieta = true;
}

void UserPref::Costruisci() {
  resize(P(9675), P(5235));
  TreeView1 = new QTreeWidget(this);
  TreeView1->setObjectName("TreeView1");
  TreeView1->setHeaderHidden(true);
  TreeView1->setIndentation(12);
  TreeView1->setGeometry(P(150), P(120), P(2565), P(4815));
  // itemClicked comes from the mouse only. Code that selects a node itself, as Trew and the
  // options dialog do, must call NodoCliccato as well.
  connect(TreeView1, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* n, int) { NodoCliccato(n); });

  Label44 = new QLabel(DidascaliaModulo("Label44").c_str(), this);
  Label44->setObjectName("Label44");
  Label44->setGeometry(P(2820), P(120), P(6630), P(285));
  QFont fi("Tahoma");
  fi.setPointSizeF(9.75);
  fi.setBold(true);
  Label44->setFont(fi);
  Colora(Label44, 0x00B8824D, Qc(static_cast<Colore>(0x8000000Eu)));

  auto* riga = new QFrame(this);
  riga->setFrameShape(QFrame::HLine);
  riga->setFrameShadow(QFrame::Sunken);
  riga->setGeometry(P(60), P(5040), P(9400) - P(60), 2);

  // The pages are children of the panel outside any layout. They stay hidden at no set place until
  // NodoCliccato moves one under the heading.
  for (size_t i = 0; i < std::size(kChiaviPagine); ++i) {
    auto* g = new QGroupBox(this);
    g->setObjectName(QString("pagina_") + kChiaviPagine[i]);
    g->resize(P(kLatiPagine[i][0]), P(kLatiPagine[i][1]));
    g->hide();
    pagine.push_back(g);
  }

  // The indices follow kChiaviPagine: pagine[3] is the page of the key dxf, so CostruisciDxf must
  // receive that one.
  CostruisciColori(pagine[0]);
  CostruisciTexture(pagine[1]);
  CostruisciGrafica(pagine[2]);
  CostruisciDxf(pagine[3]);
  CostruisciRelazione(pagine[4]);
  CostruisciUnita(pagine[5]);
  CostruisciSocieta(pagine[6]);
  CostruisciSalvataggio(pagine[7]);
  CostruisciWww(pagine[8]);
}

// Colours.
void UserPref::CostruisciColori(QGroupBox* g) {
  auto* v = new QVBoxLayout(g);
  QLabel* titolo = Etichetta("Label1(0)", g);
  titolo->setAlignment(Qt::AlignCenter);
  QFont fb = font();
  fb.setBold(true);
  titolo->setFont(fb);
  Colora(titolo, 0x00B8824D, Qc(static_cast<Colore>(0x8000000Eu)));
  v->addWidget(titolo);
  auto* h = new QHBoxLayout;
  auto* anteprima = new AnteprimaColori(this, g);
  anteprima->setObjectName("Picture1");
  anteprima->setFixedSize(P(2400), P(2100));
  Picture1 = anteprima;
  h->addWidget(anteprima);
  auto* frame3 = new QGroupBox(g);
  frame3->setObjectName("Frame3");
  auto* vf = new QVBoxLayout(frame3);
  Combo1 = new QComboBox(frame3);
  Combo1->setObjectName("Combo1");
  // A choice of the item already shown counts too: it gives the lines the marker's colour again.
  connect(Combo1, &QComboBox::currentIndexChanged, this, [this](int) { VoceColoreScelta(); });
  // Choosing a different item fires both signals and runs the handler twice. That is harmless, as
  // the second run sets the same values.
  connect(Combo1, &QComboBox::activated, this, [this](int) { VoceColoreScelta(); });
  vf->addWidget(Combo1);
  auto* tav = new QGridLayout;
  tav->setSpacing(4);
  const auto& t = TavolozzaOpzioni();
  for (size_t k = 0; k < t.size(); ++k) {
    auto* s = new Cliccabile(frame3);
    // The palette's own number, not the position k, names the swatch, indexes Picture2 and is
    // passed on at a click. It is copied into the callback because the loop variable is gone by
    // then.
    const int indice = t[k].indice;
    s->setObjectName(QString("Picture2(%1)").arg(indice));
    s->setFixedSize(P(330), P(330));
    s->setFrameShape(QFrame::Box);
    Colora(s, t[k].colore);
    s->click = [this, indice] { CampioneCliccato(indice); };
    Picture2[static_cast<size_t>(indice)] = s;
    // Six swatches to a row: k = 7 gives row 1, column 1.
    tav->addWidget(s, static_cast<int>(k / 6), static_cast<int>(k % 6));
  }
  vf->addLayout(tav);
  vf->addStretch();
  h->addWidget(frame3);
  v->addLayout(h);
  Command1 = new QPushButton(g);
  Command1->setObjectName("Command1");
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  v->addWidget(Command1, 0, Qt::AlignRight);
}

// Textures.
void UserPref::CostruisciTexture(QGroupBox* g) {
  auto* gl = new QGridLayout(g);
  const char* nomi[] = {"Label3(0)", "Label3(2)", "Label3(4)", "Label3(3)"};
  for (int i = 0; i < 4; ++i) {
    gl->addWidget(Etichetta(nomi[i], g), i, 0);
    // The temporary string behind qPrintable lives until the end of the whole statement, and Campo
    // has copied the name by then. Kept in a variable for later use, that pointer would dangle.
    TextPercorso[static_cast<size_t>(i)] = Campo(qPrintable(QString("Text1(%1)").arg(i)), g);
    gl->addWidget(TextPercorso[static_cast<size_t>(i)], i, 1);
    cPath[static_cast<size_t>(i)] = new QPushButton("...", g);
    cPath[static_cast<size_t>(i)]->setObjectName(QString("cPath(%1)").arg(i));
    cPath[static_cast<size_t>(i)]->setFixedWidth(P(400));
    connect(cPath[static_cast<size_t>(i)], &QPushButton::clicked, this,
            [this, i] { cPath_Click(i); });
    gl->addWidget(cPath[static_cast<size_t>(i)], i, 2);
  }
  // The texture-editor row is never shown; its property and button work all the same.
  QLabel* editor = new QLabel("Editor texture", g);
  editor->setObjectName("Label3(7)");
  editor->hide();
  TextEditorTexture = Campo("Text1(22)", g);
  TextEditorTexture->hide();
  cPath1 = new QPushButton("...", g);
  cPath1->setObjectName("cPath1");
  cPath1->hide();
  connect(cPath1, &QPushButton::clicked, this, [this] { cPath1_Click(); });
  auto* dl = new Cliccabile("Download textures", g);
  dl->setObjectName("LabelDownLoadTextures");
  // Only an https address is opened; with an empty link or another scheme the click does nothing.
  // The address is read at the click, so a link set after construction counts.
  dl->click = [this] {
    const QUrl u(QString::fromStdString(linkDownload_));
    if (u.scheme() == "https") ApriIndirizzoWeb(u);
  };
  dl->hide();
  LabelDownLoadTextures = dl;
  gl->addWidget(dl, 4, 1);
  gl->setRowStretch(5, 1);
}

// Graphics.
void UserPref::CostruisciGrafica(QGroupBox* g) {
  auto* fl = new QFormLayout(g);
  cmbspess = new QComboBox(g);
  cmbspess->setObjectName("cmbspess");
  // Editable, so a thickness outside the list can be typed; the options dialog reads
  // currentText(), not the index.
  cmbspess->setEditable(true);
  fl->addRow(Etichetta("Label13", g), cmbspess);
  TextTolleranza = Campo("Text1(11)", g);
  fl->addRow(Etichetta("Label1(7)", g), TextTolleranza);
  TextPasso = Campo("Text1(10)", g);
  fl->addRow(Etichetta("Label1(6)", g), TextPasso);
}

// DXF.
void UserPref::CostruisciDxf(QGroupBox* g) {
  auto* v = new QVBoxLayout(g);
  v->addWidget(Etichetta("Label6(0)", g));
  Textdxf_cartella = Campo("Textdxf_cartella", g);
  v->addWidget(Textdxf_cartella);
  v->addWidget(Etichetta("Label7(0)", g));
  Textdxf_testo = Campo("Textdxf_testo", g);
  v->addWidget(Textdxf_testo);
  // HideScaleDXF finds this label by its name in order to hide it with the field below.
  v->addWidget(Etichetta("Label8(0)", g));
  Textdxf_scala = Campo("Textdxf_scala", g);
  v->addWidget(Textdxf_scala);
  v->addStretch();
}

// Report.
void UserPref::CostruisciRelazione(QGroupBox* g) {
  auto* gl = new QGridLayout(g);
  gl->setContentsMargins(6, 4, 6, 4);
  gl->setVerticalSpacing(3);
  auto* margini = new QGroupBox(g);
  margini->setObjectName("Frame1(0)");
  auto* ml = new QGridLayout(margini);
  // The page's given height leaves no room for the style's default spacing.
  ml->setContentsMargins(6, 2, 6, 2);
  ml->setVerticalSpacing(1);
  // The rows run top, bottom, left, right and the fields are named Text1(4) to Text1(7).
  // Command3_Click and FRM_Options::Valori rely on this order of TextMargine.
  const char* nomi[] = {"Label1(1)", "Label1(2)", "Label1(3)", "Label1(4)"};
  for (int i = 0; i < 4; ++i) {
    ml->addWidget(Etichetta(nomi[i], margini), i, 0);
    TextMargine[static_cast<size_t>(i)] =
        Campo(qPrintable(QString("Text1(%1)").arg(i + 4)), margini);
    TextMargine[static_cast<size_t>(i)]->setFixedWidth(P(800));
    ml->addWidget(TextMargine[static_cast<size_t>(i)], i, 1);
    ml->addWidget(new QLabel("cm", margini), i, 2);
  }
  gl->addWidget(margini, 0, 0);
  auto* tabelle = new QGroupBox(g);
  tabelle->setObjectName("fraSample1");
  auto* tl = new QGridLayout(tabelle);
  tl->setContentsMargins(6, 2, 6, 2);
  tl->setVerticalSpacing(2);
  Check1 = new QCheckBox(QString::fromStdString(DidascaliaModulo("Check1")), tabelle);
  Check1->setObjectName("Check1");
  tl->addWidget(Check1, 0, 0, 1, 2);
  // Makes a swatch tied to one colour member through a pointer to member, so both table colours
  // share the code. The click reads the member when it happens and so starts the picker from the
  // present colour.
  auto swatch = [this, tabelle](const char* nome, Colore UserPref::*colore) {
    auto* s = new Cliccabile(tabelle);
    s->setObjectName(nome);
    s->setFixedSize(P(330), P(330));
    s->setFrameShape(QFrame::Box);
    s->click = [this, s, colore] {
      // A cancelled picker returns no value, and then both the member and the swatch keep their
      // colour.
      if (const auto c = SceltaColore(this, Qc(this->*colore))) {
        this->*colore = RGB(c->red(), c->green(), c->blue());
        Colora(s, this->*colore);
      }
    };
    return s;
  };
  tl->addWidget(Etichetta("Label3(5)", tabelle), 1, 0);
  PictTableI = swatch("PictTableI", &UserPref::intestazioneTabelle_);
  tl->addWidget(PictTableI, 1, 1);
  tl->addWidget(Etichetta("Label4(0)", tabelle), 2, 0);
  PictTableB = swatch("PictTableB", &UserPref::sfondoTabelle_);
  tl->addWidget(PictTableB, 2, 1);
  gl->addWidget(tabelle, 0, 1);
  Check2 = new QCheckBox(QString::fromStdString(DidascaliaModulo("Check2")), g);
  Check2->setObjectName("Check2");
  gl->addWidget(Check2, 1, 0, 1, 2);
  gl->addWidget(Etichetta("Label5(0)", g), 2, 0, 1, 2);
  TextIntestazione = Campo("Text1(8)", g);
  gl->addWidget(TextIntestazione, 3, 0, 1, 2);
  Command3 = new QPushButton(g);
  Command3->setObjectName("Command3");
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  gl->addWidget(Command3, 4, 1, Qt::AlignRight);
}

// Units.
void UserPref::CostruisciUnita(QGroupBox* g) {
  auto* v = new QVBoxLayout(g);
  // The index is the unit choice itself, 1 or 2, as kept in sceltaUnitaMisura_.
  for (int i = 1; i <= 2; ++i) {
    Option1[static_cast<size_t>(i)] = new QRadioButton(g);
    Option1[static_cast<size_t>(i)]->setObjectName(QString("Option1(%1)").arg(i));
    // clicked does not fire for setChecked, so when Prep_User ticks a button nothing is written
    // back.
    connect(Option1[static_cast<size_t>(i)], &QRadioButton::clicked, this,
            [this, i] { sceltaUnitaMisura_ = i; });
    v->addWidget(Option1[static_cast<size_t>(i)]);
  }
}

// Company data.
void UserPref::CostruisciSocieta(QGroupBox* g) {
  // Replaces the name pagina_Datisocieta given in Costruisci, so a lookup by name must use this
  // one. NodoCliccato goes by index and is not affected.
  g->setObjectName("framesocieta");
  auto* gl = new QGridLayout(g);
  gl->setVerticalSpacing(2);
  int r = 0;
  const char* righe[] = {"Label1(17)", "Label2", "Label4(1)"};
  for (int i = 1; i <= 3; ++i) {
    gl->addWidget(Etichetta(righe[i - 1], g), r, 0);
    TextDs[static_cast<size_t>(i)] = Campo(qPrintable(QString("TextDs(%1)").arg(i)), g);
    // The row advances only after the label and its field have both been placed on it.
    gl->addWidget(TextDs[static_cast<size_t>(i)], r++, 1, 1, 2);
  }
  gl->addWidget(Etichetta("Label4(2)", g), r, 0);
  Text_riga4 = Campo("Text_riga4", g);
  gl->addWidget(Text_riga4, r++, 1, 1, 2);
  // Adds one logo row: label, path field and browse button. The field and the button are passed as
  // references to the members, so the call assigns them, and r is captured by reference so that
  // the row count goes on.
  auto logoRiga = [&](const char* nomeEtichetta, QLineEdit*& campoLogo, const char* nomeCampo,
                      QPushButton*& bottone, const char* nomeBottone) {
    gl->addWidget(Etichetta(nomeEtichetta, g), r, 0);
    campoLogo = Campo(nomeCampo, g);
    gl->addWidget(campoLogo, r, 1);
    bottone = new QPushButton(g);
    bottone->setObjectName(nomeBottone);
    bottone->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    bottone->setToolTip("Apri Immagine Bitmap");
    // The pointer is copied for the callback: the parameter campoLogo no longer exists when the
    // button is clicked.
    QLineEdit* destinazione = campoLogo;
    connect(bottone, &QPushButton::clicked, this, [this, destinazione] {
      FileInCampo(this, destinazione, "Image(*.jpg,*.bmp,*.gif)|*.jpg;*.bmp;*.gif");
    });
    gl->addWidget(bottone, r++, 2);
  };
  logoRiga("Label9(1)", TextLogo, "TextLogo", cmdImage, "cmdImage");
  gl->addWidget(Etichetta("LabelAutorizzazione", g), r, 0);
  TextAutorizzazione = new QPlainTextEdit(g);
  TextAutorizzazione->setObjectName("TextAutorizzazione");
  // Room for about two lines of text: a line height of 13 gives 13 * 2 + 10 = 36 pixels.
  TextAutorizzazione->setFixedHeight(fontMetrics().height() * 2 + 10);
  gl->addWidget(TextAutorizzazione, r++, 1, 1, 2);
  logoRiga("Label19", TextLogoA, "TextLogoA", PushButton1, "PushButton1");
  gl->addWidget(Etichetta("LabelFirma1", g), r, 0);
  TextFirma1 = Campo("TextFirma1", g);
  gl->addWidget(TextFirma1, r++, 1, 1, 2);
  gl->addWidget(Etichetta("LabelFirma2", g), r, 0);
  TextFirma2 = Campo("TextFirma2", g);
  gl->addWidget(TextFirma2, r++, 1, 1, 2);
  // These fields and the labels below are created but hidden and left out of the layout, so the
  // TextDs pointers are valid and a lookup by name finds the controls.
  for (int i = 4; i <= 8; ++i) {
    TextDs[static_cast<size_t>(i)] = Campo(qPrintable(QString("TextDs(%1)").arg(i)), g);
    TextDs[static_cast<size_t>(i)]->hide();
  }
  for (const char* n : {"Label5(1)", "Label6(1)", "Label7(1)", "Label8(1)", "Label3(6)"})
    Etichetta(n, g)->hide();
  // r is 9 here, one past the last row used; the stretch takes the spare height and keeps the rows
  // together at the top.
  gl->setRowStretch(r, 1);
}

// Saving.
void UserPref::CostruisciSalvataggio(QGroupBox* g) {
  auto* h = new QHBoxLayout(g);
  ChkSave = new QCheckBox(QString::fromStdString(DidascaliaModulo("ChkSave")), g);
  ChkSave->setObjectName("ChkSave");
  h->addWidget(ChkSave);
  TextSave = Campo("TextSave", g);
  TextSave->setFixedWidth(P(700));
  h->addWidget(TextSave);
  h->addWidget(new QLabel("min.", g));
  h->addStretch();
}

// www.
void UserPref::CostruisciWww(QGroupBox* g) {
  auto* fl = new QFormLayout(g);
  FlatEditWWW = Campo("FlatEditWWW", g);
  fl->addRow(new QLabel("Path Maps", g), FlatEditWWW);
  auto* webStorage = new QLabel("Web Storage", g);
  webStorage->setObjectName("Label21");
  webStorage->hide();
  // Exists but is never placed in the layout or shown from here; code that reads or sets it still
  // has a valid pointer.
  FlatEditWebStorage = Campo("FlatEditWebStorage", g);
  FlatEditWebStorage->hide();
}

void UserPref::Prep_SchemaColori() {
  // The cast holds because CostruisciColori stores an AnteprimaColori in Picture1. The preview has
  // a fixed size, so its width and height are right even before it is shown.
  auto* a = static_cast<AnteprimaColori*>(Picture1);
  const int lato = P(240);
  a->marcatore = QRect((a->width() - lato) / 2, (a->height() - lato) / 2, lato, lato);
  primarioDavanti_ = true;
  a->update();
}

// Rebuilds the tree from the panel's flags and language and opens the start page. clear() deletes
// the old items, so no pointer to a node may be kept across this call.
void UserPref::Trew() {
  TreeView1->clear();
  CondizioniAlbero c;
  c.schemaColori = SchemaColoriVisibile;
  c.nascondiRetini = nascondiRetini_;
  c.schemaDXF = SchemaDXFVisibile;
  c.nascondiUnita = HideUnit;
  c.datiSocieta = SchemaDatiSocieta;
  const auto nodi = NodiAlbero(c, lingua_);
  std::vector<QTreeWidgetItem*> elementi;
  for (const NodoOpzioni& n : nodi) {
    QTreeWidgetItem* padre = nullptr;
    // elementi grows in step with nodi, so index i means the same node in both. Only nodes already
    // created are searched: a parent must come before its children in the list, otherwise the
    // child ends up at the top level.
    for (size_t i = 0; i < elementi.size(); ++i)
      if (nodi[i].chiave == n.padre) padre = elementi[i];
    auto* e = padre ? new QTreeWidgetItem(padre) : new QTreeWidgetItem(TreeView1);
    e->setText(0, QString::fromStdString(n.didascalia));
    e->setData(0, Qt::UserRole, QString::fromStdString(n.chiave));
    elementi.push_back(e);
  }
  if (elementi.empty()) return;
  TreeView1->expandAll();
  TreeView1->scrollToItem(elementi.back());
  // The position counts from 1 over the flat list, children included: 3 means elementi[2]. One
  // beyond the end leaves the tree filled but no page chosen.
  const int pos = PosizioneNodoIniziale(nodi, nodoselezionatokey);
  if (pos > static_cast<int>(elementi.size())) return;
  QTreeWidgetItem* scelto = elementi[static_cast<size_t>(pos - 1)];
  TreeView1->setCurrentItem(scelto);
  NodoCliccato(scelto);
}

// Needs a real node; a null one is not tested for. All pages are hidden first, so one at most is
// visible afterwards, and a node whose key has no page shows just its caption in the heading.
void UserPref::NodoCliccato(QTreeWidgetItem* nodo) {
  for (QGroupBox* p : pagine) p->hide();
  Label44->setText("  " + nodo->text(0));
  // 120 and 285 are the top and height given to Label44 in Costruisci, in twips; the result is in
  // twips as well and goes through P below. If the heading moves, both places have to change.
  const int y = TopPagina(120, 285);
  const std::string chiave = nodo->data(0, Qt::UserRole).toString().toStdString();
  for (size_t i = 0; i < std::size(kChiaviPagine); ++i) {
    if (chiave != kChiaviPagine[i]) continue;
    pagine[i]->move(Label44->x(), P(y));
    pagine[i]->show();
    pagine[i]->raise();
  }
}

// Searches all descendants and returns null when no control has the name. Prep_User copes with
// null, the Hide methods do not.
QWidget* UserPref::Controllo(const std::string& nome) const {
  return findChild<QWidget*>(QString::fromStdString(nome));
}

void UserPref::Prep_User() {
  // Each step that fails is told and the next one runs; a tree left half built stays so.
  const std::string titolo = TitoloProgramma();
  PassoRiportato([this] { Trew(); }, titolo);
  PassoRiportato(
      [this] {
        // Emptying the list would otherwise fire currentIndexChanged and run VoceColoreScelta in
        // the middle of the refill.
        const QSignalBlocker quieto(Combo1);
        Combo1->clear();
      },
      titolo);
  PassoRiportato(
      [this] {
        // Blocked for the same reason: the first item added becomes current by itself and would
        // signal before the list is complete.
        const QSignalBlocker quieto(Combo1);
        for (const std::string& v : VociColore(lingua_, nascondiSfondo_, colore2_))
          Combo1->addItem(QString::fromStdString(v));
        for (const std::string& nome : ControlliConDidascalia()) {
          const auto testo = DidascaliaControllo(nome, lingua_);
          // A control without a text in this language keeps the caption it has.
          if (!testo) continue;
          QWidget* w = Controllo(nome);
          const QString t = QString::fromStdString(*testo);
          // The three kinds set their caption by different methods. A cast from null gives null,
          // so a name without a control falls through all the branches.
          if (auto* l = qobject_cast<QLabel*>(w))
            l->setText(t);
          else if (auto* b = qobject_cast<QAbstractButton*>(w))
            b->setText(t);
          else if (auto* g = qobject_cast<QGroupBox*>(w))
            g->setTitle(t);
        }
      },
      titolo);
  PassoRiportato(
      [this] {
        if (Combo1->count() == 0) return;
        // The first item is usually current already, and then setCurrentIndex sends no signal.
        // Blocking it and calling the handler directly runs it once in either case.
        const QSignalBlocker quieto(Combo1);
        Combo1->setCurrentIndex(0);
        VoceColoreScelta();
      },
      titolo);
  PassoRiportato(
      [this] {
        // Any value other than 1 and 2 leaves both buttons as they are.
        if (sceltaUnitaMisura_ == 1) Option1[1]->setChecked(true);
        if (sceltaUnitaMisura_ == 2) Option1[2]->setChecked(true);
      },
      titolo);
  // The new captions change the buttons' widths: lay the pages out again at once.
  for (QGroupBox* g : pagine)
    if (g->layout()) g->layout()->activate();
}

// Runs at each show event, not just the first: the tree is rebuilt and returns to its start page.
// Flags and language have to be set before, and the captions set here come after those of
// FRM_Options::Carica.
void UserPref::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  Prep_User();
}

// The list varies with the language and with nascondiSfondo_, so the choice is recognised by its
// text among the items and not by its index. The return type bears the same name as the method
// below, which hides it inside the class; callers therefore take the result with auto.
VoceColoreScelta UserPref::VoceCorrente() const {
  std::vector<std::string> voci;
  for (int i = 0; i < Combo1->count(); ++i) voci.push_back(Combo1->itemText(i).toStdString());
  return VoceColoreDi(voci, Combo1->currentText().toStdString(), nascondiSfondo_);
}

// Choosing a marker brings it to the front and gives the lines its colour, even if they had
// another one. An entry for neither marker changes no colour.
void UserPref::VoceColoreScelta() {
  const auto v = VoceCorrente();
  if (v.primario) {
    primarioDavanti_ = true;
    linee_ = primario_;
  }
  if (v.secondario) {
    primarioDavanti_ = false;
    linee_ = secondario_;
  }
  Picture1->update();
}

// Applies the swatch to whatever the list has selected. The window entry changes only the
// background; a marker entry also brings that marker forward and recolours the lines. A number
// missing from the palette gives colour 0.
void UserPref::CampioneCliccato(int indice) {
  Colore colore = 0;
  for (const CampioneColore& c : TavolozzaOpzioni())
    if (c.indice == indice) colore = c.colore;
  const auto v = VoceCorrente();
  if (v.finestra) sfondo_ = colore;
  if (v.primario) {
    primarioDavanti_ = true;
    primario_ = linee_ = colore;
  }
  if (v.secondario) {
    primarioDavanti_ = false;
    secondario_ = linee_ = colore;
  }
  Picture1->update();
}

// Resets the background, the primary marker and the lines; the secondary colour and which marker
// lies in front stay as they were.
void UserPref::Command1_Click() {
  sfondo_ = kSfondoOriginale;
  primario_ = linee_ = kLineeOriginali;
  Picture1->update();
}

void UserPref::Command3_Click() {
  const char sep = SeparatoreDecimaleUtente();
  // Same order as TextMargine: top and bottom take the vertical default, left and right the
  // lateral one.
  const double valori[] = {kMargineVerticalePredefinito, kMargineVerticalePredefinito,
                           kMargineLateralePredefinito, kMargineLateralePredefinito};
  // Written with the user's decimal separator, like a value typed by hand.
  for (size_t i = 0; i < 4; ++i)
    TextMargine[i]->setText(QString::fromStdString(TestoValore(valori[i], sep)));
  Relaz_TablecolorHeading(kIntestazioneTabellePredefinita);
  Relaz_TablecolorBack(kSfondoTabellePredefinito);
  Check2->setChecked(true);
  Check1->setChecked(true);
}

void UserPref::cPath_Click(int i) {
  RichiestaDialogoFile r;
  r.cartella = TextPercorso[static_cast<size_t>(i)]->text().toStdString();
  const std::string scelta = ScegliCartellaDialogo(this, r);
  // A cancel gives an empty answer and keeps the old folder, unlike FileInCampo, which empties its
  // field.
  if (!scelta.empty())
    TextPercorso[static_cast<size_t>(i)]->setText(QString::fromStdString(scelta));
}

void UserPref::cPath1_Click() { FileInCampo(this, TextEditorTexture, "File EXE (*.exe)|*.exe"); }

// Hides the row whatever the argument. The field keeps its text, and FRM_Options::Valori still
// reads it and has it checked.
void UserPref::HideTolleranza(bool) {
  Controllo("Label1(7)")->hide();
  TextTolleranza->hide();
}

// The label is fetched by name without a null test, so the name given in CostruisciGrafica must
// stay the same.
void UserPref::HidePassoGriglia(bool) {
  Controllo("Label1(6)")->hide();
  TextPasso->hide();
}

// Works on the scale row of the DXF page alone; the folder and the text height stay visible.
void UserPref::HideScaleDXF(bool) {
  Textdxf_scala->hide();
  Controllo("Label8(0)")->hide();
}

void UserPref::ShowAbout() {
  const std::string titolo = TitoloProgramma();
  MostraMessaggio(titolo + " " + Version(), titolo, TipoMessaggio::Informazione);
}

}  // namespace vardo
