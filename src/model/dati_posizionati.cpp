/*
 * Walks the project's positioned data and hands each one by reference to the operation, which
 * changes it in place. The call chosen tells the operation what kind of datum it holds, so the
 * walk itself knows nothing of moving or mirroring. A new field with a place in the section must
 * be added here, or it would stay behind when the rest moves.
 */
#include "model/dati_posizionati.h"

#include "model/cobj.h"

namespace vardo {
namespace {

// Pairs two parallel arrays from index 1 and stops at the end of the shorter.
void Punti(std::vector<float>& xs, std::vector<float>& ys, OperazionePosizione& op) {
  for (std::size_t i = 1; i < xs.size() && i < ys.size(); ++i) op.Punto(xs[i], ys[i]);
}

// Skips element 0, as these lists count from 1; an empty list runs nothing.
template <class T>
void DaUno(std::vector<T>& v, auto&& f) {
  for (std::size_t i = 1; i < v.size(); ++i) f(v[i]);
}

}  // namespace

void PercorriDatiPosizionati(Progetto& p, OperazionePosizione& op) {
  RecordModelloSezione& m = p.ModelloSezione;
  // Passed as a pair so that the operation can keep the lower bound first when a mirror reverses
  // them.
  op.IntervalloX(m.DatiMaglia.MagliaXMin, m.DatiMaglia.MagliaXMax);
  op.Quota(m.DatiMaglia.MagliaYMin);
  op.Quota(m.DatiMaglia.MagliaYMax);
  op.Linea(m.ProfiloTerreno);
  // This list is used from index 0, so DaUno would miss its first line.
  for (RecordLineaSezione& l : m.LineeSezione) op.Linea(l.Vertici);
  DaUno(p.Falde, [&](RecordFalda& f) { op.Linea(f.Vertici); });
  op.Linea(m.FaldaCorrente.Vertici);
  DaUno(m.LineePiezometriche, [&](RecordFalda& f) { op.Linea(f.Vertici); });
  DaUno(m.SuperficiQualsiasi, [&](RecordSuperficieQualsiasi& s) { op.Linea(s.Vertici); });
  DaUno(m.ProvePenetrometriche,
        [&](RecordProvaPenetrometrica& t) { op.Punto(t.Posizione.X, t.Posizione.Y); });
  DaUno(p.Piezometri, [&](RecordPiezometro& z) { op.Punto(z.X, z.Y); });

  RecordOpere& o = p.Opere;
  DaUno(o.MuriSezione, [&](RecordMuro& w) { op.Punto(w.Posizione.X, w.Posizione.Y); });
  DaUno(o.TirantiSezione, [&](RecordTirante& t) {
    op.Punto(t.Posizione.X, t.Posizione.Y);
    // An offset is relative: a shift leaves it alone, while a mirror turns its sign.
    op.Verso(t.ScostamentoX);
  });
  DaUno(o.PaliSezione, [&](RecordPalo& q) {
    op.Punto(q.Testa.X, q.Testa.Y);
    op.Verso(q.ScostamentoX);
  });
  DaUno(p.OpereTerraRinforzata, [&](RecordOperaTerraRinforzata& b) { op.Punto(b.X, b.Y); });
  DaUno(p.ElementiRinforzo, [&](RecordElementoRinforzo& r) { op.Punto(r.X, r.Y); });

  DaUno(p.CarichiConcentrati, [&](RecordCaricoConcentrato& c) {
    op.Punto(c.Punto.X, c.Punto.Y);
    op.Verso(c.Fx);
    op.Verso(c.M);
  });
  DaUno(p.CarichiDistribuiti, [&](RecordCaricoDistribuito& c) {
    op.Punto(c.Inizio.X, c.Inizio.Y);
    op.Punto(c.Fine.X, c.Fine.Y);
  });

  DaUno(p.ImmaginiRaster, [&](RecordImmagineRaster& r) { op.Immagine(r.Ancoraggio); });
  for (long i = 1; i <= p.CollezioneOggetti.Count(); ++i) {
    cObj& ob = *p.CollezioneOggetti.Item(i);
    for (int32_t v = 1; v <= ob.vCount(); ++v) {
      double x = 0, y = 0;
      ob.GetVert(v, x, y);
      op.Punto(x, y);
      // GetVert fills local copies, so the changed vertex has to be written back.
      ob.ChangeVert(v, x, y);
    }
    // A material polygon keeps its soil values in these two fields.
    const bool materiale = ob.ClassType == "POLY" && ob.Height == 1.0;
    // A text needs its width: mirrored about x = 0, a box from 10 to 14 has its left edge at -14,
    // not -10.
    if (ob.ClassType == "TEXT")
      op.Riquadro(ob.Xpos, ob.Ypos, ob.Width);
    else if (!materiale)
      op.Punto(ob.Xpos, ob.Ypos);
  }

  VincoliRicerca& v = m.VincoliRicerca;
  op.Punto(v.PuntoVincoloX, v.PuntoVincoloY);
  for (std::size_t i = 1; i < v.TrePuntiVincolo.size(); ++i)
    op.Punto(v.TrePuntiVincolo[i].X, v.TrePuntiVincolo[i].Y);
  for (std::size_t i = 1; i < v.RettaVincolo.size(); ++i)
    op.Punto(v.RettaVincolo[i].X, v.RettaVincolo[i].Y);
  for (std::size_t i = 1; i < v.DuePuntiVincolo.size(); ++i)
    op.Punto(v.DuePuntiVincolo[i].X, v.DuePuntiVincolo[i].Y);
  for (std::size_t i = 1; i < v.ZoneVincolo.size(); ++i)
    op.Punto(v.ZoneVincolo[i].X, v.ZoneVincolo[i].Y);
  // Unlike the constraint arrays above, this list is walked from element 0.
  for (RecordSerieVincolo& s : p.SerieVincoli) op.Linea(s.Punti);

  op.Riquadro(p.DatiScavo.X, p.DatiScavo.Y, p.DatiScavo.Lunghezza);
  op.Linea(p.DatiScavo.ProfiloScavo);
  op.IntervalloX(p.GradonaturaXInizio, p.GradonaturaXFine);
  Punti(p.OperaImportataX, p.OperaImportataY, op);
  Punti(p.PoligonoImportatoX, p.PoligonoImportatoY, op);
}

}  // namespace vardo
