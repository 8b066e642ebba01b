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
    throw ErroreScambio(riga, posizione,
                        TestoLingua(95010, "a ground profile with at least one vertex"));
}

void CopiaProfiloTerreno(Progetto& p) {
  RecordModelloSezione& m = p.ModelloSezione;
  m.ProfiloTerreno = m.LineeSezione[0].Vertici;
}

void ImpostaTiranteImportato(Progetto& p, long i, const TiranteImportato& a,
                             const UnitaVisualizzazione& u) {
  const double fl = u.FattoreLunghezze;
  RecordTipoTirante& t = p.Opere.TipiTirante[static_cast<std::size_t>(i)];
  t.InclinazioneTirante = static_cast<float>(a.inclinazione);
  t.InterasseTiranti = a.interasse;
  t.LunghezzaLiberaTirante = static_cast<float>(a.libera / fl);
  t.LunghezzaBulboTirante = static_cast<float>(a.bulbo / fl);
  t.DiametroPerforazioneTirante = static_cast<float>(a.diametroLibero / fl);
  t.DiametroBulboTirante = static_cast<float>(a.diametroBulbo / fl);
  t.LunghezzaTotaleTirante = t.LunghezzaLiberaTirante + t.LunghezzaBulboTirante;
  // Kilograms become tonnes and then display units: 5000 kg gives 5 with a factor of 1.
  t.TiroTirante = static_cast<float>(a.tiro / 1000.0 / u.FattoreForze);
  RecordTirante& r = p.Opere.TirantiSezione[static_cast<std::size_t>(i)];
  r.IndiceTipo = static_cast<int16_t>(i);
  r.Posizione = {a.x, a.y};
  r.Attivo = -1;
  r.IndiceMuro = 1;
}

}  // namespace vardo
