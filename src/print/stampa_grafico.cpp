/*
 * Captures a chart once and sends that same image to the clipboard and then to the process-wide
 * printer. StampaGrafico borrows the shared printer state: it copies it, changes orientation and
 * quality, builds the QPrinter from the result and puts the copy back on success and on failure
 * alike.
 */
#include "print/stampa_grafico.h"

#include <memory>
#include <string>

#include <QApplication>
#include <QPrinter>

#include "model/lingua.h"
#include "model/porta_utente.h"
#include "platform/chart.h"
#include "platform/utilita_qt.h"
#include "print/stampante_corrente.h"

namespace vardo {

namespace {

constexpr int kOrizzontale = 2;
constexpr int kQualitaAlta = -4;

void Avviso(const std::string& testo) {
  MostraMessaggio(testo, TitoloProgramma(), TipoMessaggio::Avviso);
}

}  // namespace

QImage CopiaGrafico(Chart& grafico) {
  const QImage immagine = grafico.Cattura();
  std::string errore;
  if (!Chart::CopiaAppunti(immagine, errore)) Avviso(errore);
  return immagine;
}

bool StampaGrafico(Chart& grafico, QWidget* parent) {
  const QImage immagine = CopiaGrafico(grafico);
  StampanteCorrente& st = stampanteCorrente();
  // Landscape and the best quality are for this page only.
  const StampanteCorrente::Stato prima = st.Istantanea();
  // A refusal is ignored: a printer without landscape, or with no listed resolutions, keeps its
  // setting and the page is printed with that.
  st.ImpostaOrientamento(kOrizzontale);
  st.ImpostaQualita(kQualitaAlta);
  std::unique_ptr<QPrinter> stampante = st.CreaQPrinter(parent);
  bool stampato = false;
  if (!stampante) {
    // A cancelled file choice prints nothing and says nothing.
    if (!st.EPdf())
      Avviso(TestoLingua(kTestoStampanteAssente, "The printer is no longer available."));
  } else {
    std::string errore;
    stampato = Chart::StampaImmagine(*stampante, immagine, errore);
    if (!stampato) Avviso(errore);
  }
  st.Ripristina(prima);
  QApplication::processEvents();
  return stampato;
}

}  // namespace vardo
