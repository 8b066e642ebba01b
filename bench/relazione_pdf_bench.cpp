// Exporting a results report of 200 surfaces to PDF through the page painter: a heading, a
// line of figures and a 20-slice table of 10 columns for each surface, under a header and a
// page-numbered footer. Target: under 5 s on one core (Release).
#include <string>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "platform/disegna_pagina_relazione.h"
#include "platform/salva_relazione.h"
#include "platform/text_control.h"

namespace {

void Relazione(vardo::TextControl& t) {
  using namespace vardo;
  t.ImpostaModoAggiornamento(kModoMassivo);
  t.AbilitaIntestazioni(5);
  t.SelezionaParte(ParteDocumento::Intestazione);
  t.InserisciTesto("Slope stability report");
  t.SelezionaParte(ParteDocumento::PiePagina);
  t.InserisciTesto("Pag ");
  t.InserisciCampo("");
  t.ImpostaTipoCampo(TipoCampo::NumeroPagina);
  t.SelezionaParte(ParteDocumento::Corpo);
  t.ImpostaCarattere("Times New Roman");
  for (int s = 1; s <= 200; ++s) {
    t.CursoreAllaFine();
    t.ImpostaGrassetto(true);
    t.ImpostaDimensione(12);
    t.InserisciTesto("Surface " + std::to_string(s) + "\r\n");
    t.ImpostaGrassetto(false);
    t.ImpostaDimensione(8);
    t.InserisciTesto("Xc = 12.50\tYc = 30.25\tR = 18.40\tFs = 1.352\r\n");
    const int tab = t.InserisciTabella(21, 10, false);
    for (int c = 1; c <= 10; ++c) t.ImpostaTestoCella(tab, 1, c, "Col " + std::to_string(c));
    for (int r = 2; r <= 21; ++r)
      for (int c = 1; c <= 10; ++c)
        t.ImpostaTestoCella(tab, r, c, std::to_string(r * 10 + c) + ".25");
    t.ImpostaAttributoCella(tab, 0, 0, AttributoCella::Bordo, 1);
    t.ImpostaAttributoCella(tab, 1, 0, AttributoCella::Sfondo, 0xC0C0C0);
  }
  t.ImpostaModoAggiornamento(kModoNormale);
}

void BM_EsportaPdf200Superfici(benchmark::State& state) {
  vardo::TextControl t;
  Relazione(t);
  QTemporaryDir dir;
  const std::string pdf = dir.filePath("report.pdf").toStdString();
  state.counters["pages"] = t.NumeroPagine();
  for (auto _ : state) {
    const vardo::EsitoSalvataggio e = vardo::SalvaRelazione(t, pdf);
    if (!e.riuscito) state.SkipWithError(e.errore.c_str());
  }
  state.counters["MB"] = QFile(QString::fromStdString(pdf)).size() / 1e6;
}
BENCHMARK(BM_EsportaPdf200Superfici)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

namespace {

// One page painted on a picture: where the export's time goes (Qt's table painting, most of it
// for the cell borders).
void BM_PaginaSingola(benchmark::State& state) {
  static vardo::TextControl* t = [] {
    auto* x = new vardo::TextControl;
    Relazione(*x);
    x->NumeroPagine();
    return x;
  }();
  QImage img(800, 1130, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter p(&img);
    vardo::DisegnaPaginaRelazione(*t, static_cast<int>(state.range(0)), p, 1.0);
  }
}
BENCHMARK(BM_PaginaSingola)->Arg(1)->Arg(50)->Unit(benchmark::kMillisecond);
}  // namespace
