#include "editor/dati_default.h"

#include "model/array_util.h"
#include "model/numeri.h"
#include "model/unita.h"

namespace vardo {
namespace {

// A default given in internal units, in the display unit and rounded to the display decimals,
// so that the field shows it whole (4 m in feet is 13.12, not 13.12336). A factor of 0 (units
// never set) would turn every default into infinity.
float InUnita(float valore, float fattore) {
  const float v = fattore != 0.0f ? valore / fattore : valore;
  return static_cast<float>(ArrotondaPari(v, kDecimaliVisualizzazione));
}

std::string TestoCella(float v) { return FormattaDecimali(v, 2, true); }

}  // namespace

void ImpostaDatiDefault(Progetto& p) {
  RecordModelloSezione& m = p.ModelloSezione;

  Redim(p.StratiTerreno, 1);
  Redim(p.TestiStrati, 1);

  p.DatiAccelerogramma.NumeroCampioni = 0;
  p.DatiAccelerogramma.IntensitaArias = 0.0f;
  p.DatiAccelerogramma.DurataTrifunac = 0.0f;
  p.DatiAccelerogramma.IntensitaIncroci = 0.0f;

  m.ProfonditaBedrock = InUnita(4.0f, FattoreLunghezze());
  m.OpzioniVincolo.LarghezzaMinimaSuperficie = InUnita(4.0f, FattoreLunghezze());

  m.FunzioneInterconcioMP = 0;
  m.FattoreCorrezioneJanbu = 1.0f;
  m.Riservato16d = 0;
  m.Riservato16e = 0;
  m.CoefficienteSismicoKh = 0.0f;

  m.NumeroRaggi = 10;
  m.NumeroConci = 10;
  DatiMaglia& g = m.DatiMaglia;
  g.MagliaXMin = 0.0f;
  g.MagliaYMin = 0.0f;
  g.MagliaXMax = 0.0f;
  g.MagliaYMax = 0.0f;
  g.MagliaNumX = 10;
  g.MagliaNumY = 10;
  m.VistaRisultati = kVistaSuperfici;
  p.MagliaCentri.Redim(10, 10);
  p.MagliaCentriSfalsata.Redim(g.MagliaNumX, g.MagliaNumY);

  RecordStrato& s = p.StratiTerreno[1];
  s.PesoUnita = InUnita(1.8f, FattorePesi());
  s.PesoSaturo = InUnita(2.1f, FattorePesi());
  s.Coesione = InUnita(2.0f, FattorePressioni());
  s.AngoloAttrito = 36.0f;
  s.Permeabilita = 4.0f;
  // A layer with a permeability carries pore pressure, as the soil editor would mark it.
  s.Attivo = kVero;
  s.Colore = 0x80FFFF;
  s.AngoloPicco = s.AngoloAttrito;

  auto& t = p.TestiStrati[1].Testi;
  t[0] = TestoCella(s.PesoUnita);
  t[1] = TestoCella(s.PesoSaturo);
  t[2] = TestoCella(s.Coesione);
  t[4] = TestoCella(s.AngoloPicco);
  t[6] = TestoCella(s.AngoloAttrito);

  m.SceltaAngoloAttrito = 1;
  m.ColoriOpere.ColoreMuri = 0xC0C000;
  m.ColoriOpere.ColorePali = 0xC0C000;

  Redim(p.StatoSuperfici.ElencoSuperfici, 1);
  Redim(p.StatoSuperfici.ElencoSuperfici[1].Conci, 0);
}

}  // namespace vardo
