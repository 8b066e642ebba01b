/*
 * Builds ready-made slope models from a few dimensions, and the excavation outline cut at the
 * ground line. The dimensions travel to and from a small binary file as single-precision values in
 * a fixed order. The template generator lays out a ground profile, clears the walls, piles and
 * anchors the project had, lets the chosen kind adjust the vertices and add its works and search
 * data, then stores the profile; only the anchors wait for that. Vertex arrays count from 1 with a
 * filler at 0, so their size is one more than the vertex count.
 */
#include "model/generatori.h"

#include <sys/stat.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "model/array_util.h"
#include "model/file_atomico.h"
#include "model/geometria.h"
#include "model/linee_sezione.h"
#include "model/numeri.h"

namespace vardo {
namespace {

// Shifting puts the low byte first on any machine: 1.0f is 0x3F800000 and goes out as 00 00 80 3F.
void ScriviSingolo(std::string& byte, float v) {
  const uint32_t b = std::bit_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) byte.push_back(static_cast<char>((b >> (8 * i)) & 0xFFu));
}

// The caller guarantees four bytes from posizione on. The step through unsigned char keeps a byte
// of 0x80 or more from being sign-extended over the higher bits.
float LeggiSingolo(std::string_view byte, std::size_t posizione) {
  uint32_t b = 0;
  for (int i = 0; i < 4; ++i)
    b |= static_cast<uint32_t>(
             static_cast<unsigned char>(byte[posizione + static_cast<std::size_t>(i)]))
         << (8 * i);
  return std::bit_cast<float>(b);
}

// The order here is the file order for writer and reader alike; changing it makes existing files
// load into the wrong fields. The pointers lead into d, which must outlive them.
std::array<float*, 9> Campi(DatiTemplate& d) {
  return {&d.H, &d.Alfa, &d.Alfa1, &d.S, &d.B1, &d.B2, &d.H1, &d.X1, &d.X2};
}

// A point as the midpoint helper takes it.
struct PuntoXY {
  float x = 0.0f;
  float y = 0.0f;
};

RecordVertice Medio(const RecordVertice& a, const RecordVertice& b) {
  const PuntoXY m = PuntoMedio(PuntoXY{a.X, a.Y}, PuntoXY{b.X, b.Y});
  return {m.x, m.y, kFalso};
}

// Needs v[1] to v[4] in their final place. For vertices (10,10), (30,10), (40,20), (60,20) and h =
// 10 the grid spans X 20 to 50 and Y 22 to 30.
void CentriMaglia(DatiMaglia& m, const std::vector<RecordVertice>& v, float h) {
  m.MagliaXMin = (v[1].X + v[2].X) / 2;
  m.MagliaYMin = v[3].Y + 2;
  m.MagliaXMax = (v[3].X + v[4].X) / 2;
  m.MagliaYMax = v[3].Y + h;
  m.MagliaNumX = 10;
  m.MagliaNumY = 10;
}

void TemplateMuro(Progetto& p, const DatiTemplate& d, const RecordVertice& piede,
                  float fattorePesi) {
  RecordTipoMuro t;
  t.Descrizione = "M " + TestoSingolo(d.H);
  t.Tipo = 1.0f;
  t.NumeroGradoni = 1;
  t.Hm = d.H;
  t.Bv = d.B1;
  t.Bm = d.B2;
  t.St = d.S;
  t.Sb = d.S;
  t.Sf = d.S;
  // A zero factor leaves 2.4 as it is instead of dividing by it; a factor of 0.1 gives 24.
  t.PesoSpecifico = fattorePesi != 0.0f ? 2.4f / fattorePesi : 2.4f;
  t.TensioneTangenziale = 0.0f;
  t.Colore = 0;
  p.Opere.TipiMuro.push_back(t);
  RecordMuro m;
  // GeneraTemplate has just reset the lists, so the type pushed above is the first one.
  m.IndiceTipo = 1;
  m.Attivo = kVero;
  m.Posizione = {piede.X, piede.Y};
  p.Opere.MuriSezione.push_back(m);
  RecordModelloSezione& s = p.ModelloSezione;
  s.TipoRicerca = kRicercaPunto;
  s.VincoliRicerca.PuntoVincoloX = piede.X - d.B1;
  s.VincoliRicerca.PuntoVincoloY = piede.Y - 2 * d.S;
}

void TemplatePalo(Progetto& p, const DatiTemplate& d, const std::vector<RecordVertice>& v,
                  float fattorePressioni) {
  RecordTipoPalo t;
  t.DescrizionePalo = "P " + TestoSingolo(d.H);
  t.MetodoPalo = 1;
  // The head stands at crest level, so H + H1 reaches H1 below the toe. With H = 10, H1 = 5 and
  // the toe at Y 10, the head is at 20, the tip at 5 and the search point below at 4.5.
  t.LunghezzaPalo = d.H + d.H1;
  t.DiametroPalo = 0.0f;
  t.InterassePali = 1.0f;
  t.InclinazionePalo = 0.0f;
  t.ResistenzaTaglioPalo = fattorePressioni != 0.0f ? 200.0f / fattorePressioni : 200.0f;
  t.MomentoRotturaPalo = 0;
  p.Opere.TipiPalo.push_back(t);
  RecordPalo palo;
  palo.IndiceTipo = 1;
  palo.Attivo = kVero;
  palo.Testa = {v[2].X, v[3].Y};
  p.Opere.PaliSezione.push_back(palo);
  RecordModelloSezione& s = p.ModelloSezione;
  s.TipoRicerca = kRicercaPunto;
  s.VincoliRicerca.PuntoVincoloX = v[2].X + 0.5f * d.S;
  s.VincoliRicerca.PuntoVincoloY = v[2].Y - d.H1 - 0.5f;
}

void TemplateTiranti(Progetto& p, const DatiTemplate& d, const std::vector<RecordVertice>& v) {
  RecordTipoTirante t;
  t.DescrizioneTirante = "SN1";
  t.SerieTiranti = "4";
  t.DiametroPerforazioneTirante = 0.2f;
  t.DiametroBulboTirante = 0.2f;
  t.DiametroBarreTirante = 0.0f;
  t.LunghezzaLiberaTirante = 5.0f;
  t.LunghezzaBulboTirante = 5.0f;
  t.InclinazioneTirante = d.Alfa1;
  t.InterasseTiranti = 1.0f;
  t.TipologiaTirante = 2;
  t.TiroTirante = 0.0f;
  t.ColoreTirante = 65535;
  p.Opere.TipiTirante.push_back(t);
  // Without a positive spacing every anchor of the row would stand on the toe.
  if (!(d.S > 0.0f)) return;
  auto& tiranti = p.Opere.TirantiSezione;
  // Y is raised before each attempt, so the first anchor stands one spacing above the toe: toe at
  // 10 and S = 2 try 12, 14, 16 and so on, until one finds no place or the limit is reached.
  float y = v[2].Y;
  for (int i = 0; i < kMassimoTirantiTemplate; ++i) {
    RecordTirante a;
    a.IndiceTipo = 1;
    // Pushed before it is placed, because the placing call takes the anchor's index in the list; a
    // refused one is popped again and ends the row.
    tiranti.push_back(a);
    y += d.S;
    const auto k = static_cast<int16_t>(UBound(tiranti));
    if (PosizionaTiranteSuProfilo(p, v, k, v[2].X, y) != kVero) {
      tiranti.pop_back();
      return;
    }
    tiranti.back().Attivo = kVero;
    tiranti.back().IndiceMuro = 0;
  }
}

}  // namespace

std::string ByteDatiTemplate(const DatiTemplate& d) {
  std::string byte;
  byte.reserve(kByteDatiTemplate);
  // Campi hands out writable pointers, so it cannot take the const argument.
  DatiTemplate copia = d;
  for (float* campo : Campi(copia)) ScriviSingolo(byte, *campo);
  for (uint8_t b : d.Riservato) byte.push_back(static_cast<char>(b));
  return byte;
}

bool LeggiByteDatiTemplate(std::string_view byte, DatiTemplate& d) {
  // The only failure, tested before d is touched; bytes beyond the fixed length are ignored.
  if (byte.size() < kByteDatiTemplate) return false;
  DatiTemplate letto;
  std::size_t posizione = 0;
  for (float* campo : Campi(letto)) {
    *campo = LeggiSingolo(byte, posizione);
    posizione += 4;
  }
  for (uint8_t& b : letto.Riservato) b = static_cast<uint8_t>(byte[posizione++]);
  d = letto;
  return true;
}

std::string PercorsoTemplate(const std::string& cartella) {
  if (cartella.empty()) return "template.000";
  return cartella.back() == '/' ? cartella + "template.000" : cartella + "/template.000";
}

LetturaTemplate LeggiFileTemplate(const std::string& percorso, DatiTemplate& d) {
  if (EsisteFile(percorso) != kVero) return LetturaTemplate::Mancante;
  std::ifstream f(percorso, std::ios::binary);
  if (!f) return LetturaTemplate::Illeggibile;
  std::string byte(kByteDatiTemplate, '\0');
  f.read(byte.data(), static_cast<std::streamsize>(kByteDatiTemplate));
  // A short file does not set badbit: it passes here, is cut to the bytes really read and is then
  // refused for its length.
  if (f.bad()) return LetturaTemplate::Illeggibile;
  byte.resize(static_cast<std::size_t>(f.gcount()));
  return LeggiByteDatiTemplate(byte, d) ? LetturaTemplate::Letto : LetturaTemplate::Illeggibile;
}

bool ScriviFileTemplate(const std::string& percorso, const DatiTemplate& d, std::string& errore) {
  return ScriviFileInCartella(percorso, ByteDatiTemplate(d), errore);
}

bool GeneraTemplate(Progetto& p, int16_t tipo, const DatiTemplate& d, float fattorePesi,
                    float fattorePressioni) {
  const float h = d.H;
  // Written as a negation so that NaN is refused too, while p is still unchanged.
  if (!(h > 0.0f)) return false;
  double corsa = 0.0;
  if (d.Alfa > 0.0f && d.Alfa <= 90.0f)
    corsa = h / std::tan(static_cast<double>(GradiInRadianti(d.Alfa)));

  RecordModelloSezione& m = p.ModelloSezione;
  // With h = 10 and Alfa = 45 the run is 10 and the vertices are (10,10), (30,10), (40,20),
  // (60,20). An Alfa outside the accepted range leaves the run at 0, a vertical face.
  std::vector<RecordVertice> v(5);
  v[1] = {h, h, kFalso};
  v[2] = {v[1].X + 2 * h, v[1].Y, kFalso};
  v[3] = {static_cast<float>(v[2].X + corsa), v[2].Y + h, kFalso};
  v[4] = {v[3].X + 2 * h, v[2].Y + h, kFalso};

  RecordOpere& o = p.Opere;
  // Reset for every kind, so works of an earlier model never stay beside the new profile.
  o.MuriSezione = VettoreBase<RecordMuro>();
  o.TipiMuro = VettoreBase<RecordTipoMuro>();
  o.PaliSezione = VettoreBase<RecordPalo>();
  o.TipiPalo = VettoreBase<RecordTipoPalo>();
  o.TirantiSezione = VettoreBase<RecordTirante>();
  o.TipiTirante = VettoreBase<RecordTipoTirante>();

  switch (tipo) {
    case 1:
      m.TipoSuperficie = kSuperficiCircolari;
      CentriMaglia(m.DatiMaglia, v, h);
      break;
    case 2: {
      m.TipoSuperficie = kSuperficiQualsiasi;
      // The crest is shortened before the surface is derived from it. With h = 10, Alfa = 45 and S
      // = 4, v[4] is (44,20) and the surface runs (29.999,10.001), (37,15), (43.9,20.1), its ends
      // just above the ground.
      v[4].X = v[3].X + d.S;
      RecordSuperficieQualsiasi s;
      s.NumeroVertici = 3;
      s.Vertici = {RecordVertice{},
                   {v[2].X - 0.001f, v[2].Y + 0.001f, kFalso},
                   Medio(v[2], v[4]),
                   {v[4].X - 0.1f, v[4].Y + 0.1f, kFalso}};
      m.SuperficiQualsiasi = {RecordSuperficieQualsiasi{}, s};
      break;
    }
    case 3:
      // Makes the face vertical whatever Alfa says. It must precede CentriMaglia, which reads
      // v[3]; v[4] keeps its place.
      v[3].X = v[2].X;
      m.TipoSuperficie = kSuperficiCircolari;
      CentriMaglia(m.DatiMaglia, v, h);
      TemplateMuro(p, d, v[2], fattorePesi);
      break;
    case 4:
      v[3].X = v[2].X;
      m.TipoSuperficie = kSuperficiCircolari;
      CentriMaglia(m.DatiMaglia, v, h);
      TemplatePalo(p, d, v, fattorePressioni);
      break;
    case 6: {
      // Three vertices remain, so v[4] no longer exists and CentriMaglia cannot be used for this
      // kind.
      v.resize(4);
      float x3 = 0.0f, y3 = 0.0f;
      PuntoPolare(v[1].X, v[1].Y, GradiInRadianti(d.Alfa), 2 * h, x3, y3);
      v[3] = {x3, y3, kFalso};
      v[2] = Medio(v[1], v[3]);
      p.GradonaturaXInizio = v[1].X + 0.5f;
      p.GradonaturaXFine = v[3].X - 0.5f;
      p.GradonaturaDislivello = d.H1;
      p.GradonaturaPasso = h;
      break;
    }
    // Kind 5 passes through here too and gets its anchors below; an unknown number yields the
    // plain slope and still returns true.
    default:
      break;
  }

  RecordLineaSezione profilo;
  profilo.Vertici = v;
  profilo.NumeroVertici = static_cast<int16_t>(UBound(v));
  m.LineeSezione = {profilo};
  // The anchor row is placed on the profile just stored.
  if (tipo == 5) {
    m.TipoSuperficie = kSuperficiCircolari;
    CentriMaglia(m.DatiMaglia, v, h);
    TemplateTiranti(p, d, v);
  }
  m.ProfiloTerreno = v;
  return true;
}

void CalcolaProfiloScavo(const std::vector<RecordVertice>& profilo, float x, float y,
                         float lunghezza, float alfa1, float h1, float alfa2,
                         std::vector<RecordVertice>& outline) {
  // The filler alone means no excavation, and is what remains when a zero angle would make the
  // divisions below impossible.
  outline.assign(1, RecordVertice{});
  if (alfa1 == 0.0f || alfa2 == 0.0f) return;
  const double t1 = std::tan(static_cast<double>(GradiInRadianti(alfa1)));
  const double t2 = std::tan(static_cast<double>(GradiInRadianti(alfa2)));
  RecordVertice p1{x, y, kFalso};
  RecordVertice p2{p1.X + lunghezza, p1.Y, kFalso};
  RecordVertice p3{static_cast<float>(p2.X + h1 / t1), p2.Y + h1, kFalso};
  RecordVertice p4{static_cast<float>(p3.X + kAltezzaFacciaScavo / t2),
                   static_cast<float>(p3.Y + kAltezzaFacciaScavo), kFalso};
  const std::vector<RecordVertice> terreno = profilo;
  int16_t segmento = 0;
  const RisultatoIntersezione r = IntersezionePolilinea(terreno, p3.X, p3.Y, p4.X, p4.Y, segmento);
  // The face stops where it meets the ground, and the third field marks that; without a crossing
  // it keeps its full height and kFalso.
  if (r.Trovato == kVero) p4 = {r.X, r.Y, kVero};
  outline = {RecordVertice{}, p1, p2, p3, p4};
}

void GeneraScavo(Progetto& p) {
  const RecordDatiScavo& d = p.DatiScavo;
  const auto& linee = p.ModelloSezione.LineeSezione;
  // Stands in for the ground when there is no section line: just the filler, no vertices.
  const std::vector<RecordVertice> vuoto(1);
  const std::vector<RecordVertice>& profilo = linee.empty() ? vuoto : linee[0].Vertici;
  std::vector<RecordVertice> outline;
  CalcolaProfiloScavo(profilo, d.X, d.Y, d.Lunghezza, d.Alfa1, d.H1, d.Alfa2, outline);
  p.DatiScavo.ProfiloScavo = std::move(outline);
  // Must follow the store above, since the flag is derived from the outline held in the project.
  ScavoPresenteDaProfilo(p);
}

void ScavoPresenteDaProfilo(Progetto& p) {
  // The filler alone gives 0 and a full outline 4, so at least two real vertices are needed.
  p.ScavoPresente = UBound(p.DatiScavo.ProfiloScavo) > 1 ? kVero : kFalso;
}

}  // namespace vardo
