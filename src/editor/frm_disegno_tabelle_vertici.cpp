// The vertex tables of the ground profile and of a boundary line, and the shift of the boundary
// lines' interior vertices.

#include <cmath>
#include <optional>
#include <string>

#include <QString>

#include "editor/comandi_linee.h"
#include "editor/frm_coordinate.h"
#include "editor/frm_disegno.h"
#include "model/array_util.h"
#include "model/gestione_modello.h"
#include "model/linee_sezione.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "model/progetto.h"
#include "platform/ribbon.h"
#include "platform/utilita_qt.h"
#include "shell/mdiform1.h"
#include "shell/tabella_comandi.h"

namespace vardo {
namespace {

// A whole number typed into an input box (rounded half to even); nothing for a cancelled box or
// a text that is not a number.
std::optional<long> InteroImmesso(const std::optional<std::string>& risposta) {
  if (!risposta) return std::nullopt;
  bool ok = false;
  // A decimal comma is read as a point, so "12,5" gives 12.5; "1.234,5" becomes "1.234.5" and is
  // refused.
  const double v = QString::fromStdString(*risposta).trimmed().replace(',', '.').toDouble(&ok);
  if (!ok || !std::isfinite(v) || std::fabs(v) > 1e9) return std::nullopt;
  // With the default rounding mode 2.5 gives 2 and 3.5 gives 4.
  return static_cast<long>(std::nearbyint(v));
}

}  // namespace

// Copies the ground profile into the line buffer, draws it, and leaves the editing to the table.
// The second redraw shows the result at the refitted scale.
void FRM_Disegno::Mnu_Profilonum() {
  Progetto& p = progetto();
  Svuota();
  const std::vector<RecordVertice>& profilo = p.ModelloSezione.ProfiloTerreno;
  // The buffer's count is an int16_t, hence the ceiling of 32767.
  const long n = std::min(std::max(0L, UBound(profilo)), 32767L);
  // Vertices run from 1 and slot 0 stays unused: three vertices need four elements.
  p.VerticiLineaX.assign(static_cast<std::size_t>(n) + 1, 0.0f);
  p.VerticiLineaY.assign(static_cast<std::size_t>(n) + 1, 0.0f);
  for (long i = 1; i <= n; ++i) {
    p.VerticiLineaX[static_cast<std::size_t>(i)] = profilo[static_cast<std::size_t>(i)].X;
    p.VerticiLineaY[static_cast<std::size_t>(i)] = profilo[static_cast<std::size_t>(i)].Y;
  }
  p.NumeroVerticiLinea = static_cast<int16_t>(n);
  Canvas_Paint_redraw();
  TabellaProfiloEAdatta();
  Canvas_Paint_redraw();
}

void FRM_Disegno::TabellaProfiloEAdatta() {
  Progetto& p = progetto();
  FRM_COORDINATE tabella(p, TipoLineaTabella::Profilo, 0,
                         principale_ ? static_cast<QWidget*>(principale_) : this);
  tabella.Mostra();
  // The table may have moved the outermost vertices, so the extent is worked out again before the
  // scale is fitted to it.
  EstensioneModello(p, p.FinestraXMax, p.FinestraYMax, p.FinestraXMin, p.FinestraYMin);
  // Saved before the zoom is reset, or the previous view would be lost.
  p.ZoomVistaPrecedente = p.ZoomVista;
  p.ZoomVista = 0;
  AdattaScalaCanvas();
}

void FRM_Disegno::MnuVerticiStrati() {
  Progetto& p = progetto();
  const int16_t k = principale_ && principale_->ComboSelezionaStrato
                        ? static_cast<int16_t>(principale_->ComboSelezionaStrato->ListIndex())
                        : int16_t{0};
  const auto& linee = p.ModelloSezione.LineeSezione;
  // Checked before Svuota, so a command without a valid line leaves the buffer untouched.
  if (k <= 0 || k > UBound(linee)) return;
  Svuota();
  CaricaLineaInBuffer(p, k, linee[static_cast<std::size_t>(k)].NumeroVertici, p.NumeroVerticiLinea,
                      p.VerticiLineaX, p.VerticiLineaY, 1);
  FRM_COORDINATE tabella(p, TipoLineaTabella::Strato, k,
                         principale_ ? static_cast<QWidget*>(principale_) : this);
  tabella.Mostra();
  // The extent follows the edited line, but unlike the ground profile's table this one keeps the
  // current zoom.
  EstensioneModello(p, p.FinestraXMax, p.FinestraYMax, p.FinestraXMin, p.FinestraYMin);
  Canvas_Paint_redraw();
}

// Shifts one boundary line, or all of them for -1, by the same dx and dy. First and last vertices
// stay put, so the line keeps its ends. It works directly on the model, not through the line
// buffer.
void FRM_Disegno::StratoTraslaXY() {
  PortaUtente& porta = portaUtente();
  const std::string titolo = TitoloProgramma();
  const std::optional<long> k =
      InteroImmesso(porta.Immissione("Number layer to translate. -1 ALL", titolo, "0"));
  if (!k || *k == 0) return;
  const float dx = static_cast<float>(
      ValoreNumerico(porta.Immissione("Translation in X", titolo, "0").value_or("")));
  const float dy = static_cast<float>(
      ValoreNumerico(porta.Immissione("Translation in Y", titolo, "0").value_or("")));
  if (dx == 0.0f && dy == 0.0f) return;
  Progetto& p = progetto();
  auto& linee = p.ModelloSezione.LineeSezione;
  const long ultima = UBound(linee);
  const long da = *k == -1 ? 1 : *k;
  const long a = *k == -1 ? ultima : *k;
  bool mosso = false;
  for (long j = std::max(1L, da); j <= std::min(a, ultima); ++j) {
    RecordLineaSezione& linea = linee[static_cast<std::size_t>(j)];
    const long n = VerticiUsati(linea);
    // Of five vertices, 2, 3 and 4 move. A line of two has no interior vertex, and the loop does
    // not run.
    for (long i = 2; i <= n - 1; ++i) {
      linea.Vertici[static_cast<std::size_t>(i)].X += dx;
      linea.Vertici[static_cast<std::size_t>(i)].Y += dy;
      mosso = true;
    }
  }
  // Only a real move marks the project as changed and its analysis as no longer done.
  if (mosso) {
    p.ProgettoModificato = kVero;
    p.ModelloSezione.AnalisiEseguita = 0;
  }
  Canvas_Paint_redraw();
}

void RegistraComandiTabelleVertici(FRM_Disegno& editor) {
  FRM_Disegno* e = &editor;
  TabellaComandi& t = tabellaComandi();
  t.Registra(kComandoTabellaProfilo, [e] {
    // Ends any drawing tool still active before the profile replaces the buffer's contents.
    e->ModoComando = kModoNessuno;
    e->Mnu_Profilonum();
  });
  t.Registra(kComandoTabellaStrato, [e] { e->MnuVerticiStrati(); });
}

}  // namespace vardo
