/*
 * Holds the settings of the current printer and turns them into page measures and QPrinter
 * objects. A printer's data comes from the installed catalogue or from the built-in PDF
 * description; Adotta makes a complete state of it, and the setters then change single settings
 * after checking them against that data. The page measures and CreaQPrinter both go through
 * Impaginazione, so what is shown and what is printed share one layout. The catalogue and the
 * printer are statics built on first use, the printer reading the catalogue, so replacing the
 * catalogue must also initialize the printer again.
 */
#include "print/stampante_corrente.h"

#include <algorithm>

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include "model/lingua.h"
#include "platform/dialoghi_file.h"

namespace vardo {
namespace {

constexpr int kPrimoFormato = 1;
constexpr int kUltimoFormato = 41;
constexpr int kCopieMassimeSistema = 999;

class CatalogoQPrinterInfo : public CatalogoStampanti {
 public:
  std::vector<std::string> Nomi() const override {
    std::vector<std::string> nomi;
    for (const QString& n : QPrinterInfo::availablePrinterNames()) nomi.push_back(n.toStdString());
    return nomi;
  }
  std::string Predefinita() const override {
    return QPrinterInfo::defaultPrinterName().toStdString();
  }
  std::optional<DatiStampante> Dati(const std::string& nome) const override {
    const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(nome));
    if (info.isNull()) return std::nullopt;
    DatiStampante d;
    d.nome = nome;
    for (const QPageSize& ps : info.supportedPageSizes()) {
      const int codice = ps.windowsId();
      // windowsId is 0 for a size with no Windows code, so such sizes drop out here, as do codes
      // above 41, for which DimensioniFormato has no measures.
      if (codice >= kPrimoFormato && codice <= kUltimoFormato) d.formati.push_back(codice);
    }
    if (info.supportsCustomPageSizes()) d.formati.push_back(kFormatoCartaUtente);
    for (int r : info.supportedResolutions()) d.risoluzioni.push_back(r);
    d.copieMassime = kCopieMassimeSistema;
    const int predefinito = info.defaultPageSize().windowsId();
    d.formatoPredefinito =
        predefinito >= kPrimoFormato && predefinito <= kUltimoFormato ? predefinito : kFormatoA4;
    // QPrinterInfo does not give margins, resolution or orientation, so a temporary QPrinter is
    // made to read its defaults. DatiStampante has one border for all sides, hence the largest:
    // margins of 3, 3, 5 and 12 mm give 12.
    QPrinter stampante(info, QPrinter::HighResolution);
    const QMarginsF margini = stampante.pageLayout().margins(QPageLayout::Millimeter);
    d.margineMm = std::max({margini.left(), margini.top(), margini.right(), margini.bottom()});
    d.risoluzionePredefinita = stampante.resolution();
    d.orizzontalePredefinito = stampante.pageLayout().orientation() == QPageLayout::Landscape;
    return d;
  }
};

std::unique_ptr<CatalogoStampanti>& catalogoInstallato() {
  // Callers get a reference to the owning pointer, so an installation replaces the catalogue in
  // place and destroys the old one. A reference taken from catalogoStampanti() must not be kept
  // across it.
  static std::unique_ptr<CatalogoStampanti> c = CatalogoSistema();
  return c;
}

bool Contiene(const std::vector<int>& v, int x) {
  return std::find(v.begin(), v.end(), x) != v.end();
}

}  // namespace

std::unique_ptr<CatalogoStampanti> CatalogoSistema() {
  return std::make_unique<CatalogoQPrinterInfo>();
}

DatiStampante StampantePdf() {
  DatiStampante d;
  d.nome = TestoLingua(kTestoStampantePdf, "PDF file");
  for (int c = kPrimoFormato; c <= kUltimoFormato; ++c) {
    // Only codes with known measures are listed, since ImpostaFormatoCarta needs the measures to
    // accept a code.
    if (DimensioniFormato(c)) d.formati.push_back(c);
  }
  d.formati.push_back(kFormatoCartaUtente);
  d.risoluzioni = {1200, 600, 300, 150};
  d.copieMassime = kCopieMassimeSistema;
  d.formatoPredefinito = kFormatoA4;
  d.risoluzionePredefinita = 600;
  d.margineMm = 10.0;
  d.pdf = true;
  return d;
}

std::optional<DimensioniCarta> DimensioniFormato(int codice) {
  if (codice < kPrimoFormato || codice > kUltimoFormato) return std::nullopt;
  const QPageSize::PageSizeId id = QPageSize::id(codice);
  // QPageSize::id answers Custom for a Windows code it does not know.
  if (id == QPageSize::Custom) return std::nullopt;
  const QSizeF mm = QPageSize(id).size(QPageSize::Millimeter);
  return DimensioniCarta{mm.width(), mm.height()};
}

std::optional<int> RisoluzioneQualita(const std::vector<int>& risoluzioni, int codice) {
  if (codice < -4 || codice > -1) return std::nullopt;
  std::vector<int> r = risoluzioni;
  // Sorted from the highest down without duplicates, so that codes -4 to -1 become indexes 0 to 3.
  // For 300, 1200, 600, 300 the list is 1200, 600, 300: code -4 gives 1200, -2 gives 300 and -1
  // gives nothing.
  std::sort(r.begin(), r.end(), std::greater<>());
  r.erase(std::unique(r.begin(), r.end()), r.end());
  const auto indice = static_cast<std::size_t>(codice + 4);
  if (indice >= r.size()) return std::nullopt;
  return r[indice];
}

// Replaces the whole state, so copies, paper and quality chosen for the previous printer are lost.
void StampanteCorrente::Adotta(const DatiStampante& d) {
  Stato s;
  s.dati = d;
  s.orientamento = d.orizzontalePredefinito && d.orizzontale ? 2 : 1;
  s.copie = 1;
  s.formato = static_cast<int16_t>(d.formatoPredefinito);
  s.carta = DimensioniFormato(d.formatoPredefinito).value_or(DimensioniCarta{210.0, 297.0});
  s.qualita = 0;
  // Looks for the code whose resolution is the printer's default: the PDF printer, with 600 among
  // 1200, 600, 300 and 150, gets -3. A default that is not among the four highest leaves 0, and
  // then Risoluzione gives 0 and CreaQPrinter does not set a resolution.
  for (int codice = -4; codice <= -1; ++codice) {
    const auto r = RisoluzioneQualita(d.risoluzioni, codice);
    if (r && *r == d.risoluzionePredefinita) s.qualita = static_cast<int16_t>(codice);
  }
  stato_ = s;
}

void StampanteCorrente::Inizializza(const CatalogoStampanti& catalogo) {
  const std::vector<std::string> nomi = catalogo.Nomi();
  std::string nome = catalogo.Predefinita();
  if (nome.empty() && !nomi.empty()) nome = nomi.front();
  if (!nome.empty()) {
    // A printer that is named but that the catalogue cannot describe falls through to the PDF
    // printer too.
    if (const auto d = catalogo.Dati(nome)) {
      Adotta(*d);
      return;
    }
  }
  Adotta(StampantePdf());
}

int StampanteCorrente::Risoluzione() const {
  return RisoluzioneQualita(stato_.dati.risoluzioni, stato_.qualita).value_or(0);
}

bool StampanteCorrente::ImpostaOrientamento(int orientamento) {
  if (orientamento == 1 && stato_.dati.verticale) {
    stato_.orientamento = 1;
    return true;
  }
  if (orientamento == 2 && stato_.dati.orizzontale) {
    stato_.orientamento = 2;
    return true;
  }
  return false;
}

bool StampanteCorrente::ImpostaCopie(int copie) {
  if (copie < 1 || copie > stato_.dati.copieMassime) return false;
  stato_.copie = static_cast<int16_t>(copie);
  return true;
}

bool StampanteCorrente::ImpostaFormatoCarta(int codice) {
  // Both checks come before the first write, so a refused code leaves paper and format agreeing
  // with each other.
  if (!Contiene(stato_.dati.formati, codice)) return false;
  if (codice != kFormatoCartaUtente) {
    const auto dimensioni = DimensioniFormato(codice);
    if (!dimensioni) return false;
    stato_.carta = *dimensioni;
  }
  // A user-defined size keeps the sheet's measures.
  stato_.formato = static_cast<int16_t>(codice);
  return true;
}

bool StampanteCorrente::ImpostaQualita(int codice) {
  if (!RisoluzioneQualita(stato_.dati.risoluzioni, codice)) return false;
  stato_.qualita = static_cast<int16_t>(codice);
  return true;
}

bool StampanteCorrente::Seleziona(const CatalogoStampanti& catalogo, const std::string& nome) {
  const auto d = catalogo.Dati(nome);
  if (!d) return false;
  Adotta(*d);
  return true;
}

namespace {

QPageLayout Impaginazione(const StampanteCorrente::Stato& s) {
  // The paper is kept in portrait and QPageLayout swaps the sides for landscape: A4 with 10 mm
  // margins has 277 by 190 mm to print on. ExactMatch stops Qt from replacing a custom size with a
  // standard one that is merely close.
  const QPageSize pagina(QSizeF(s.carta.larghezzaMm, s.carta.altezzaMm), QPageSize::Millimeter,
                         QString(), QPageSize::ExactMatch);
  const double m = s.dati.margineMm;
  return QPageLayout(pagina, s.orientamento == 2 ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(m, m, m, m), QPageLayout::Millimeter);
}

}  // namespace

double StampanteCorrente::LarghezzaStampabileCm() const {
  return Impaginazione(stato_).paintRect(QPageLayout::Millimeter).width() / 10.0;
}

double StampanteCorrente::AltezzaStampabileCm() const {
  return Impaginazione(stato_).paintRect(QPageLayout::Millimeter).height() / 10.0;
}

QPageLayout StampanteCorrente::Pagina() const { return Impaginazione(stato_); }

std::unique_ptr<QPrinter> StampanteCorrente::CreaQPrinter(QWidget* parent) const {
  std::unique_ptr<QPrinter> p;
  if (stato_.dati.pdf) {
    RichiestaDialogoFile r;
    r.salva = true;
    r.titolo = TestoLingua(kTestoTitoloFilePdf, "Print to a PDF file");
    r.filtro = "PDF (*.pdf)|*.pdf";
    const std::string file = SalvaFileDialogo(parent, r);
    if (file.empty()) return nullptr;
    p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setOutputFileName(QString::fromStdString(file));
  } else {
    // The printer is looked up again by name for each job, because it may have been removed since
    // it was chosen; the caller gets null in that case.
    const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(stato_.dati.nome));
    if (info.isNull()) return nullptr;
    p = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
  }
  if (const int dpi = Risoluzione(); dpi > 0) p->setResolution(dpi);
  // Without full page the painter's origin and size are those of the area inside the margins, the
  // one LarghezzaStampabileCm and AltezzaStampabileCm measure.
  p->setFullPage(false);
  p->setPageLayout(Impaginazione(stato_));
  p->setCopyCount(stato_.copie);
  return p;
}

StampanteCorrente& stampanteCorrente() {
  static StampanteCorrente s = [] {
    StampanteCorrente iniziale;
    iniziale.Inizializza(*catalogoInstallato());
    return iniziale;
  }();
  return s;
}

const CatalogoStampanti& catalogoStampanti() { return *catalogoInstallato(); }

void InstallaCatalogoStampanti(std::unique_ptr<CatalogoStampanti> catalogo) {
  // The catalogue is replaced first because the printer is then initialized from it; the printer
  // chosen until now and its settings are dropped.
  catalogoInstallato() = catalogo ? std::move(catalogo) : CatalogoSistema();
  stampanteCorrente().Inizializza(*catalogoInstallato());
}

}  // namespace vardo
