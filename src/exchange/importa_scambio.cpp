#include "exchange/importa_scambio.h"

#include "model/array_util.h"
#include "model/lingua.h"

namespace vardo {

void RidimensionaStrati(Progetto& p, long n) {
  RedimPreserve(p.StratiTerreno, n);
  RedimPreserve(p.TestiStrati, n);
  RedimPreserve(p.ModelloSezione.PoligoniStrati, n);
  RedimPreserve(p.ModelloSezione.LineeSezione, n - 1);
}

void TestiStratoImportato(const RecordStrato& s, RecordTestiStrato& t) {
  t.Testi[0] = TestoDecimale(s.PesoUnita);
  t.Testi[1] = TestoDecimale(s.PesoSaturo);
  t.Testi[2] = TestoDecimale(s.Coesione);
  t.Testi[4] = TestoDecimale(s.AngoloPicco);
  t.Testi[6] = TestoDecimale(s.AngoloAttrito);
}

void RichiediProfilo(const Progetto& p, bool riga, long posizione) {
  const auto& linee = p.ModelloSezione.LineeSezione;
  if (linee.empty() || linee[0].NumeroVertici < 1)
    throw ErroreScambio(riga, posizione, TestoLingua(95010, "a ground profile with at least one vertex"));
}

void CopiaProfiloTerreno(Progetto& p) {
  RecordModelloSezione& m = p.ModelloSezione;
  m.ProfiloTerreno = m.LineeSezione[0].Vertici;
}

}  // namespace vardo
