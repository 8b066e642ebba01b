/*
 * Builds the panel of tabs, picture thumbnails and a scrollable colour chart, and turns what the
 * user drags from it into a change on a grid row. A tab change runs LoadRetini, which finds the
 * folder and its name list and adds an item per readable picture through AddImg. Thumbnails and
 * chart both pack their drags into one MIME format as lines of text. On the receiving side
 * FiltraTrascinamento and RilasciaSuGriglia unpack it through the same LeggiCarico, so a change to
 * the text layout must be made in the two writers and that reader together.
 */
#include "soils/pannello_retini.h"

#include <algorithm>
#include <filesystem>

#include <QCoreApplication>
#include <QDrag>
#include <QDropEvent>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QUrl>
#include <QVBoxLayout>

#include "model/archivio_impostazioni.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "platform/flex_grid.h"
#include "platform/immagine_file.h"
#include "platform/indirizzo_web.h"
#include "soils/retini.h"

namespace vardo {
namespace {

constexpr const char* kTipoMime = "application/x-vardo-retino";
constexpr const char* kMarcaColore = "*COLOR";
constexpr int kLatoMiniatura = 50;

QString T(int32_t id, const char* predefinito) {
  return QString::fromStdString(TestoLingua(id, predefinito));
}

// Red sits in the lowest byte: red 255, green 128, blue 0 gives 255 + 256 * 128 = 33023. DaRgb
// undoes it with shifts and masks, so a colour survives the trip through the drag text.
int32_t ARgb(const QColor& c) { return c.red() + 256 * c.green() + 65536 * c.blue(); }
QColor DaRgb(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// A twip is 1/1440 inch, so the result follows the screen's resolution: at 96 dpi 1455 twips
// become 97 pixels and 255 become 17. Adding 0.5 before the cast rounds to the nearest pixel for
// the positive sizes used here.
int Twips(const QWidget* w, int twips) {
  return static_cast<int>(twips * w->logicalDpiX() / 1440.0 + 0.5);
}

// Changes the ASCII letters alone, so the result does not depend on the locale and bytes of
// accented characters pass through untouched.
std::string Maiuscolo(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

std::string Rifila(const std::string& s) {
  const auto a = s.find_first_not_of(" \t");
  // Text of nothing but blanks has no first character to keep; returning here keeps npos out of
  // the substr arithmetic.
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

}  // namespace

QStringList ListaRetini::mimeTypes() const { return {QString::fromLatin1(kTipoMime)}; }

QMimeData* ListaRetini::mimeData(const QList<QListWidgetItem*>& items) const {
  // A null result tells Qt that there is nothing to drag, and no drag starts.
  if (items.isEmpty()) return nullptr;
  // Taking the first item is enough because the list is set to single selection. The path comes
  // from the UserRole data that AddImg stores, the caption from the visible text.
  return PannelloRetini::DatiTrascinamentoRetino(items.first()->data(Qt::UserRole).toString(),
                                                 items.first()->text());
}

// carta_ is filled in the initializer list because the body copies it into the chart label. The
// child widgets must all exist before the first LoadRetini near the end, which touches the list
// and the folders button.
PannelloRetini::PannelloRetini(const OpzioniPannelloRetini& opzioni, QWidget* parent)
    : QWidget(parent), opzioni_(opzioni), carta_(CartaColori()) {
  TBS = new QTabBar(this);
  TBS->setExpanding(false);
  TBS->setUsesScrollButtons(false);
  TBS->setDrawBase(true);
  for (const CartellaRetiniTab& t : kCartelleRetini) {
    const int i = TBS->addTab(T(t.IdTesto, t.Chiave));
    // The tab shows a translated label, but LoadRetini looks folders up by the untranslated key,
    // so the key travels as tab data.
    TBS->setTabData(i, QString::fromLatin1(t.Chiave));
  }

  LV = new ListaRetini(this);
  LV->setViewMode(QListView::IconMode);
  LV->setIconSize(QSize(kLatoMiniatura, kLatoMiniatura));
  LV->setResizeMode(QListView::Adjust);
  LV->setMovement(QListView::Static);
  LV->setWordWrap(true);
  // Each cell is 90 pixels wide and leaves room under the 50 pixel icon for two lines of wrapped
  // caption.
  LV->setGridSize(QSize(kLatoMiniatura + 40, kLatoMiniatura + 2 * fontMetrics().lineSpacing() + 8));
  LV->setSelectionMode(QAbstractItemView::SingleSelection);
  LV->setDragEnabled(true);
  LV->setDragDropMode(QAbstractItemView::DragOnly);
  // Three thumbnails side by side.
  LV->setMinimumWidth(3 * LV->gridSize().width() +
                      LV->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8);

  BarColor = new QWidget(this);
  // This widget is a window onto the chart: the label inside it is larger and gets clipped, and
  // SpostaCarta slides it about.
  BarColor->setFixedSize(Twips(this, 1455), Twips(this, 1215));
  Piccolors = new QLabel(BarColor);
  Piccolors->setPixmap(QPixmap::fromImage(carta_));
  Piccolors->setFixedSize(carta_.size());
  // Without tracking, move events would arrive only while a button is held, and the swatch could
  // not follow the free pointer.
  Piccolors->setMouseTracking(true);
  Piccolors->installEventFilter(this);
  PicColSel = new QLabel(BarColor);
  PicColSel->setFixedSize(Twips(this, 255), Twips(this, 255));
  PicColSel->setFrameShape(QFrame::Box);
  // The swatch shows its colour through the palette's Window role, which is painted only when the
  // background is filled automatically.
  PicColSel->setAutoFillBackground(true);
  PicColSel->move(0, 0);
  PicColSel->raise();

  HCS = new QScrollBar(Qt::Horizontal, this);
  HCS->setRange(0, kMassimoHCS);
  VCS = new QScrollBar(Qt::Vertical, this);
  VCS->setRange(0, kMassimoVCS);
  VCS->setSingleStep(2);
  connect(HCS, &QScrollBar::valueChanged, this, [this] { SpostaCarta(); });
  connect(VCS, &QScrollBar::valueChanged, this, [this] { SpostaCarta(); });

  auto* carta = new QGridLayout;
  carta->setSpacing(0);
  carta->addWidget(BarColor, 0, 0);
  carta->addWidget(VCS, 0, 1);
  carta->addWidget(HCS, 1, 0);
  auto* sotto = new QHBoxLayout;
  sotto->addLayout(carta);
  sotto->addStretch(1);

  PushButtonDownloadTextures = new QPushButton(T(98709, "Retini..."), this);
  PushButtonDownloadTextures->setObjectName(QStringLiteral("PushButtonDownloadTextures"));
  // Stays hidden until LoadRetini meets a missing or empty folder with PulsanteCartelle set.
  PushButtonDownloadTextures->hide();
  connect(PushButtonDownloadTextures, &QPushButton::clicked, this,
          [this] { PushButtonDownloadTextures_Click(); });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(TBS);
  layout->addWidget(LV, 1);
  layout->addWidget(PushButtonDownloadTextures);
  layout->addLayout(sotto);

  // Connected after the tabs are added, since adding the first tab to an empty bar already changes
  // the current index and would start a load too early.
  connect(TBS, &QTabBar::currentChanged, this,
          [this](int i) { LoadRetini(TBS->tabData(i).toString()); });
  // The option counts tabs from 1 and the bar from 0: 3 selects index 2, while 0 or a negative
  // value selects the first tab and a value too large the last.
  const int iniziale = std::clamp(opzioni_.SchedaIniziale, 1, TBS->count()) - 1;
  // Setting the index that is already current emits no signal, so that case has to load its folder
  // directly; the other case loads through the connection above.
  if (TBS->currentIndex() == iniziale)
    LoadRetini(TBS->tabData(iniziale).toString());
  else
    TBS->setCurrentIndex(iniziale);
  SpostaCarta();
  setMinimumWidth(std::max(TBS->sizeHint().width(), LV->minimumWidth()));
}

// Each column has one hue, x / 422, so column 211 is cyan. The last column stays below hue 1,
// which would repeat the red of column 0.
QImage PannelloRetini::CartaColori() {
  QImage img(kLarghezzaCarta, kAltezzaCarta, QImage::Format_RGB32);
  // With 224 rows the middle is 111.5, between two rows, so both formulas only come close to the
  // pure colour: in the red column row 111 is (255, 1, 1) and row 112 is (254, 0, 0). Row 0 is
  // exactly white and row 223 exactly black.
  const double mezzo = (kAltezzaCarta - 1) / 2.0;
  for (int x = 0; x < kLarghezzaCarta; ++x) {
    const QColor pieno = QColor::fromHsvF(static_cast<float>(x) / kLarghezzaCarta, 1.0f, 1.0f);
    for (int y = 0; y < kAltezzaCarta; ++y) {
      double r, g, b;
      if (y <= mezzo) {
        const double t = y / mezzo;  // white to the full colour
        r = 1.0 + (pieno.redF() - 1.0) * t;
        g = 1.0 + (pieno.greenF() - 1.0) * t;
        b = 1.0 + (pieno.blueF() - 1.0) * t;
      } else {
        const double t = (y - mezzo) / mezzo;  // the full colour to black
        r = pieno.redF() * (1.0 - t);
        g = pieno.greenF() * (1.0 - t);
        b = pieno.blueF() * (1.0 - t);
      }
      img.setPixel(x, y, qRgb(qRound(r * 255), qRound(g * 255), qRound(b * 255)));
    }
  }
  return img;
}

// The text is the colour marker, a line end and the packed number in decimal; pure red gives 255
// on the second line. The caller receives a new object and must hand it on to an owner, as
// Piccolors_MouseMove does with its QDrag.
QMimeData* PannelloRetini::DatiTrascinamentoColore(const QColor& colore) {
  auto* m = new QMimeData;
  m->setData(kTipoMime,
             (QString::fromLatin1(kMarcaColore) + '\n' + QString::number(ARgb(colore))).toUtf8());
  return m;
}

// The path goes first because LeggiCarico cuts at the first line end: whatever follows, further
// line ends included, belongs to the caption.
QMimeData* PannelloRetini::DatiTrascinamentoRetino(const QString& percorso,
                                                   const QString& didascalia) {
  auto* m = new QMimeData;
  m->setData(kTipoMime, (percorso + '\n' + didascalia).toUtf8());
  return m;
}

// Gives no value for a null pointer, another format, an empty first line or a bad colour number. A
// text without a line end counts as a path with an empty caption.
std::optional<CaricoRetino> PannelloRetini::LeggiCarico(const QMimeData* dati) {
  if (!dati || !dati->hasFormat(kTipoMime)) return std::nullopt;
  const QString testo = QString::fromUtf8(dati->data(kTipoMime));
  const qsizetype a = testo.indexOf('\n');
  const QString primo = a < 0 ? testo : testo.left(a);
  const QString resto = a < 0 ? QString() : testo.mid(a + 1);
  CaricoRetino c;
  if (primo == QLatin1String(kMarcaColore)) {
    bool ok = false;
    const qlonglong v = resto.trimmed().toLongLong(&ok);
    // Three bytes are the limit: 16777215 is white and 16777216 is refused. The marker with no
    // number after it fails the conversion and is refused too.
    if (!ok || v < 0 || v > 0xFFFFFF) return std::nullopt;
    c.Colore = true;
    c.Rgb = static_cast<int32_t>(v);
    return c;
  }
  if (primo.isEmpty()) return std::nullopt;
  c.Percorso = primo;
  c.Didascalia = resto;
  return c;
}

// Runs the full parse, so a malformed load is already turned down while it hovers over the grid.
bool PannelloRetini::AccettaCarico(const QMimeData* dati) { return LeggiCarico(dati).has_value(); }

// Works in the order language, folder, name list, pictures. The list and IMG are cleared together,
// because IMG is keyed by bare file name and pictures of two folders may share one.
void PannelloRetini::LoadRetini(const QString& chiave) {
  ArchivioImpostazioni& archivio = archivioImpostazioni();
  // The setting is used only when it is a language code, never as part of a path otherwise.
  const std::string impostata =
      archivio.Leggi(kNomeApplicazione, kSezioneImpostazioni, "language", "");
  const std::string codice = Maiuscolo(Rifila(impostata));
  // The check uses the trimmed, upper-case form, so " de " is tested as "DE". A valid setting also
  // replaces the program's current language code; otherwise that current code picks the name list.
  if (CodiceLinguaValido(codice)) ImpostaCodiceLingua(Rifila(impostata));
  const std::string lingua = CodiceLinguaValido(codice) ? codice : Maiuscolo(CodiceLingua());

  const std::filesystem::path dati =
      CartellaDati(QCoreApplication::applicationDirPath().toStdString());
  const std::filesystem::path cartella = CartellaRetini(chiave.toStdString(), archivio, dati);
  std::map<int, std::string> nomi;
  if (!cartella.empty())
    if (const auto file = FileNomiRetini(cartella, lingua, opzioni_.RipiegaInglese))
      nomi = LeggiFileNomiRetini(*file);

  std::error_code e;
  // The error_code overload makes an unreadable path count as a missing folder instead of
  // throwing. An unknown key arrives here as an empty path.
  if (cartella.empty() || !std::filesystem::is_directory(cartella, e)) {
    if (opzioni_.PulsanteCartelle) PushButtonDownloadTextures->show();
    if (opzioni_.SvuotaCartellaMancante) {
      LV->clear();
      IMG.clear();
    }
    // Leaving without clearing keeps the previous tab's pictures on view unless
    // SvuotaCartellaMancante is set.
    return;
  }
  LV->clear();
  IMG.clear();
  // Hidden while it fills. A folder without pictures returns before the show() below, so the list
  // stays hidden until a later load finds some.
  LV->hide();
  LV->setIconSize(QSize(kLatoMiniatura, kLatoMiniatura));
  const std::vector<FileRetino> elenco = ElencaRetini(cartella);
  if (elenco.empty()) {
    if (opzioni_.PulsanteCartelle) PushButtonDownloadTextures->show();
    if (opzioni_.AvvisaCartellaVuota)
      MostraMessaggio(TestoLingua(2054, "Nessun retino nella cartella."), kNomeApplicazione);
    return;
  }
  for (const FileRetino& f : elenco)
    AddImg(QString::fromStdString(f.Percorso.string()),
           QString::fromStdString(DescrizioneRetino(f, nomi)));
  LV->show();
}

std::string PannelloRetini::MessaggioCartelleRetini() {
  // The folders are resolved just as LoadRetini resolves them, so a folder changed in the settings
  // is the one named here.
  const std::filesystem::path dati =
      CartellaDati(QCoreApplication::applicationDirPath().toStdString());
  std::string t =
      TestoLingua(98710,
                  "I retini si trovano in queste cartelle (le immagini BMP e JPG che vi si pongono "
                  "compaiono nell'elenco):");
  for (const CartellaRetiniTab& c : kCartelleRetini)
    t += "\n" + TestoLingua(c.IdTesto, c.Chiave) + ": " +
         CartellaRetini(c.Chiave, archivioImpostazioni(), dati).string();
  return t;
}

std::string PannelloRetini::IndirizzoInstallatoreRetini() {
  QString base =
      QString::fromStdString(archivioImpostazioni().Leggi(kNomeApplicazione, kSezioneImpostazioni,
                                                          "IndirizzoDownload", ""))
          .trimmed();
  while (base.endsWith('/')) base.chop(1);
  // Strict parsing rejects a malformed address rather than repairing it. An unset setting gives an
  // empty host and ends in the empty result, which the button's handler tests for.
  const QUrl u(base, QUrl::StrictMode);
  const QString schema = u.scheme().toLower();
  if (!u.isValid() || u.host().isEmpty() || (schema != "http" && schema != "https")) return {};
  return (base + "/Software-WP-2017/TEXTURES_2017.exe").toStdString();
}

// The button shows the installer's address and the folders the pictures go to; the browser
// opens the address only when the user says so. Nothing is ever run from here.
void PannelloRetini::PushButtonDownloadTextures_Click() {
  const std::string indirizzo = IndirizzoInstallatoreRetini();
  if (indirizzo.empty()) {
    MostraMessaggio(
        TestoLingua(107011,
                    "L'indirizzo del programma di installazione dei retini non è impostato.") +
            "\n\n" + MessaggioCartelleRetini(),
        kNomeApplicazione);
    return;
  }
  const std::string testo =
      TestoLingua(107010, "Programma di installazione dei retini:") + "\n" + indirizzo + "\n\n" +
      MessaggioCartelleRetini() + "\n\n" +
      TestoLingua(
          107012,
          "Aprire l'indirizzo nel browser? Il file viene soltanto scaricato: Vardo non lo esegue.");
  if (ChiediSiNo(testo, kNomeApplicazione))
    ApriIndirizzoWeb(QUrl(QString::fromStdString(indirizzo)));
}

// A missing or unreadable picture adds no item. An empty description is replaced by the file name,
// so each item has a caption.
void PannelloRetini::AddImg(const QString& percorso, const QString& descrizione) {
  const std::string p = percorso.toStdString();
  if (EsisteFile(p) != kVero) return;
  const QString chiave = QString::fromStdString(ExtractFileFromString(p));
  if (!IMG.contains(chiave)) {
    const QImage figura = CaricaImmagineFile(p);
    if (figura.isNull()) return;
    // The aspect ratio is ignored to fill the square: a 100 by 50 picture becomes 50 by 50.
    IMG.insert(chiave,
               QPixmap::fromImage(figura.scaled(kLatoMiniatura, kLatoMiniatura,
                                                Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
  }
  auto* item =
      new QListWidgetItem(QIcon(IMG.value(chiave)), descrizione.isEmpty() ? chiave : descrizione);
  // This is the path that ListaRetini::mimeData puts into the drag.
  item->setData(Qt::UserRole, percorso);
  item->setToolTip(item->text());
  LV->addItem(item);
}

bool PannelloRetini::RilasciaSuGriglia(FlexGrid& g, int riga, const QMimeData& dati) const {
  if (riga < 1 || riga >= g.Rows()) return false;
  const std::optional<CaricoRetino> c = LeggiCarico(&dati);
  if (!c) return false;
  if (c->Colore) {
    // A swatch shows either a picture or a plain colour, so the old picture and its path go when a
    // colour arrives. The description stays as it was.
    g.SetCellPicture(riga, opzioni_.ColonnaCampione, QPixmap());
    g.SetCellBackColor(riga, opzioni_.ColonnaCampione, DaRgb(c->Rgb));
    g.SetTextMatrix(riga, opzioni_.ColonnaCampione, QString());
    g.SetTextMatrix(riga, opzioni_.ColonnaPercorso, QString());
    return true;
  }
  // Loads the file again at full size, since the drag carries just the path and the thumbnail is
  // reduced. If it cannot be read the swatch picture empties, but the description and path are
  // still written.
  const QImage figura = CaricaImmagineFile(c->Percorso.toStdString());
  g.SetCellPicture(riga, opzioni_.ColonnaCampione,
                   figura.isNull() ? QPixmap() : QPixmap::fromImage(figura));
  g.SetTextMatrix(riga, opzioni_.ColonnaCampione, QString());
  g.SetTextMatrix(riga, opzioni_.ColonnaDescrizione,
                  QString::fromStdString(DescrizioneDaDidascalia(c->Didascalia.toStdString())));
  g.SetTextMatrix(riga, opzioni_.ColonnaPercorso, c->Percorso);
  return true;
}

bool PannelloRetini::FiltraTrascinamento(
    QEvent* e, FlexGrid& griglia,
    const std::function<bool(int riga, const QMimeData& dati)>& rilascia) {
  switch (e->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      // Qt derives the enter and move events from QDropEvent, which makes this cast valid for
      // both.
      auto* d = static_cast<QDropEvent*>(e);
      if (!AccettaCarico(d->mimeData())) return false;
      d->acceptProposedAction();
      return true;
    }
    case QEvent::Drop: {
      auto* d = static_cast<QDropEvent*>(e);
      // rowAt counts data rows from 0 and gives -1 below the last one; the grid counts its header
      // as row 0, hence the + 1 in the call. The drop is consumed even when the row refuses it,
      // but the action is accepted only if `rilascia` reports a change.
      const int riga = griglia.rowAt(d->position().toPoint().y());
      if (riga >= 0 && d->mimeData() && rilascia(riga + 1, *d->mimeData()))
        d->acceptProposedAction();
      return true;
    }
    default:
      return false;
  }
}

void PannelloRetini::SpostaCarta() {
  // Scrolling moves the label the opposite way: values 100 and 40 put its corner at (-100, -40),
  // so chart pixel (100, 40) appears at the top left, under the swatch.
  Piccolors->move(-HCS->value(), -VCS->value());
  PicColSel->raise();
}

std::optional<QColor> PannelloRetini::ColoreInPunto(QPoint punto) const {
  // While a button is held the label keeps receiving moves from outside its area, so the point may
  // lie off the chart.
  if (!carta_.valid(punto)) return std::nullopt;
  return QColor(carta_.pixel(punto));
}

void PannelloRetini::Piccolors_MouseDown(Qt::MouseButton, QPoint punto) { posizione_ = punto; }

// The swatch is updated first, whatever the buttons. The right button then scrolls and returns, so
// with both buttons held no drag starts.
void PannelloRetini::Piccolors_MouseMove(Qt::MouseButtons pulsanti, QPoint punto) {
  const std::optional<QColor> colore = ColoreInPunto(punto);
  if (colore) {
    QPalette tavolozza = PicColSel->palette();
    tavolozza.setColor(QPalette::Window, *colore);
    PicColSel->setPalette(tavolozza);
  }
  if (pulsanti & Qt::RightButton) {
    // Scrolls by one unit per move event whatever the distance: a jump from x 100 to 107 raises
    // HCS by 1. Updating posizione_ each time makes the next step relative to this event.
    auto passo = [](int d) { return d > 0 ? 1 : (d < 0 ? -1 : 0); };
    const int h = HCS->value() + passo(punto.x() - posizione_.x());
    const int v = VCS->value() + passo(punto.y() - posizione_.y());
    if (h >= 0 && h <= HCS->maximum()) HCS->setValue(h);
    if (v >= 0 && v <= VCS->maximum()) VCS->setValue(v);
    posizione_ = punto;
    return;
  }
  if ((pulsanti & Qt::LeftButton) && colore) {
    // Allocated on the heap because Qt deletes the drag object itself; the drag in turn owns the
    // MIME data. exec returns when the drag has ended.
    auto* trascina = new QDrag(Piccolors);
    trascina->setMimeData(DatiTrascinamentoColore(*colore));
    QPixmap sagoma(20, 20);
    sagoma.fill(*colore);
    trascina->setPixmap(sagoma);
    // A negative hot spot places the coloured square 4 pixels right of and below the pointer,
    // leaving the target row visible.
    trascina->setHotSpot(QPoint(-4, -4));
    trascina->exec(Qt::CopyAction);
  }
}

// Positions relative to the label are chart pixels, since the label has the chart's exact size.
// Returning true keeps presses and moves from the label; its other events take the normal route.
bool PannelloRetini::eventFilter(QObject* o, QEvent* e) {
  if (o == Piccolors) {
    if (e->type() == QEvent::MouseButtonPress) {
      auto* m = static_cast<QMouseEvent*>(e);
      Piccolors_MouseDown(m->button(), m->position().toPoint());
      return true;
    }
    if (e->type() == QEvent::MouseMove) {
      auto* m = static_cast<QMouseEvent*>(e);
      Piccolors_MouseMove(m->buttons(), m->position().toPoint());
      return true;
    }
  }
  return QWidget::eventFilter(o, e);
}

}  // namespace vardo
