#pragma once
// Stored surfaces for the chart windows and the chart helpers of their tests.
#include <vector>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "model/unita.h"
#include "platform/chart.h"
#include "stampa_fixture.h"

namespace vardo {

// One slice of a stored table by the values the windows read.
struct Fetta {
  float x = 0, sigma = 0, tau = 0, tauf = 0, u = 0, du = 0, e = 0;
};

inline RecordSuperficie SuperficieDi(const std::vector<Fetta>& fette, float fs = 1.25f) {
  RecordSuperficie s;
  s.Fs = fs;
  s.Conci.assign(1, RecordConcio{});
  for (const Fetta& f : fette) {
    RecordConcio c;
    c.XMezzeria = f.x;
    c.TensioneNormale = f.sigma;
    c.TensioneTangenziale = f.tau;
    c.ResistenzaTaglio = f.tauf;
    c.PressioneNeutra = f.u;
    c.Sovrapressione = f.du;
    c.EDestro = f.e;
    s.Conci.push_back(c);
  }
  return s;
}

// The project holds these surfaces, the first current; display units the defaults.
inline void ProgettoConSuperfici(Progetto& p, std::vector<RecordSuperficie> superfici,
                                 int16_t metodo = 2) {
  p.StatoSuperfici.ElencoSuperfici.assign(1, RecordSuperficie{});
  for (RecordSuperficie& s : superfici) p.StatoSuperfici.ElencoSuperfici.push_back(std::move(s));
  p.StatoSuperfici.SuperficieCorrente = 1;
  p.ModelloSezione.MetodoCalcolo = metodo;
  p.ModelloSezione.NumeroConci = 20;
  ImpostaUnita(p);
}

// A left press on a point of the chart, as the user makes it.
inline void PremiPunto(Chart& c, int colonna, int riga) {
  const std::optional<QPoint> p = c.PosizionePunto(colonna, riga);
  ASSERT_TRUE(p.has_value()) << colonna << " " << riga;
  QWidget* sotto = c.childAt(*p);
  ASSERT_NE(sotto, nullptr);
  QTest::mouseClick(sotto, Qt::LeftButton, {}, sotto->mapFrom(&c, *p));
}

// An image shown in a label, so that the screenshot helper can save it.
inline void SalvaImmagine(const QImage& immagine, const QString& nome) {
  QLabel l;
  l.setPixmap(QPixmap::fromImage(immagine));
  l.resize(immagine.size());
  SalvaScreenshot(l, nome);
}

}  // namespace vardo
