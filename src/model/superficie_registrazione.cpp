/*
 * Draws nothing: each primitive that reaches the surface is appended to registro as one Primitiva,
 * in call order, so the drawing can be read back as data. The base class has already resolved pen,
 * fill and font, and the records hold those values together with points in user units. A later
 * change of scale or state leaves earlier records as they were. Text is measured by a fixed
 * formula, so positions that depend on it do not vary with the installed fonts.
 */
#include "model/superficie_registrazione.h"

#include <algorithm>

namespace vardo {

SuperficieRegistrazione::SuperficieRegistrazione(int larghezzaPixel, int altezzaPixel) {
  // The mode is still Utente here, so this call only stores the size; the next one derives the
  // extents from it. A surface of 200 x 100 starts with ScaleWidth 200 and ScaleHeight 100.
  ImpostaDimensioniPixel(larghezzaPixel, altezzaPixel);
  SetScaleMode(UnitaScala::Pixel);
}

void SuperficieRegistrazione::DLinea(PuntoUtente a, PuntoUtente b, const Penna& p) {
  Primitiva r;
  r.tipo = Tipo::Linea;
  r.punti = {a, b};
  r.penna = p;
  registro.push_back(std::move(r));
}

void SuperficieRegistrazione::DRiquadro(PuntoUtente a, PuntoUtente b, const Penna& p,
                                        const Riempimento& f) {
  Primitiva r;
  r.tipo = Tipo::Riquadro;
  r.punti = {a, b};
  r.penna = p;
  r.riempimento = f;
  registro.push_back(std::move(r));
}

void SuperficieRegistrazione::DPunto(PuntoUtente a, const Penna& p) {
  Primitiva r;
  r.tipo = Tipo::Punto;
  r.punti = {a};
  r.penna = p;
  registro.push_back(std::move(r));
}

void SuperficieRegistrazione::DCerchio(PuntoUtente c, double raggio, std::optional<double> inizio,
                                       std::optional<double> fine, const Penna& p,
                                       const Riempimento& f) {
  Primitiva r;
  r.tipo = Tipo::Cerchio;
  r.punti = {c};
  r.raggio = raggio;
  // Both stay empty for a full circle, and negative angles keep their sign, which asks for the
  // radius to that end.
  r.inizio = inizio;
  r.fine = fine;
  r.penna = p;
  r.riempimento = f;
  registro.push_back(std::move(r));
}

void SuperficieRegistrazione::DTesto(PuntoUtente angolo, const std::string& testo,
                                     const Carattere& c, Colore colore) {
  Primitiva r;
  r.tipo = Tipo::Testo;
  // Here angolo is the corner point of the text, while in DTestoRuotato it is the rotation in
  // degrees.
  r.punti = {angolo};
  r.testo = testo;
  r.carattere = c;
  r.coloreTesto = colore;
  registro.push_back(std::move(r));
}

PuntoUtente SuperficieRegistrazione::DMisuraTesto(const std::string& testo,
                                                  const Carattere& c) const {
  const double pixelPerPunto = PuntiPerPollice() / 72.0;
  // One character per byte that does not continue a UTF-8 sequence.
  const auto caratteri = std::count_if(testo.begin(), testo.end(), [](char ch) {
    // Continuation bytes have the form 10xxxxxx. An accented letter stored as C3 A8 counts once,
    // because A8 masked with C0 gives 80.
    return (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
  });
  // At 96 dpi a 10-point font gives 8 pixels per character and a height of 16, so "abc" measures
  // 24 x 16. Font name and bold play no part.
  return {0.6 * c.punti * pixelPerPunto * static_cast<double>(caratteri),
          1.2 * c.punti * pixelPerPunto};
}

void SuperficieRegistrazione::DImmagine(const vardo::Immagine& immagine, PuntoUtente a,
                                        PuntoUtente b, const Sorgente& sorgente) {
  Primitiva r;
  r.tipo = Tipo::Immagine;
  // Four entries in fixed order: the two target corners in user units, then the source origin and
  // source size in picture pixels.
  r.punti = {a,
             b,
             {static_cast<double>(sorgente.x), static_cast<double>(sorgente.y)},
             {static_cast<double>(sorgente.larghezza), static_cast<double>(sorgente.altezza)}};
  // Only the picture's size is kept, as in "16x16"; its pixels are not recorded.
  r.testo = std::to_string(immagine.Larghezza) + "x" + std::to_string(immagine.Altezza);
  registro.push_back(std::move(r));
}

void SuperficieRegistrazione::DPoligono(const std::vector<PuntoUtente>& vertici,
                                        std::optional<Colore> bordo, const Penna& pennaCorrente,
                                        const Pennello& pennello, const Riempimento& corrente,
                                        bool maschera) {
  Primitiva r;
  r.tipo = Tipo::Poligono;
  r.punti = vertici;
  r.bordo = bordo;
  r.penna = pennaCorrente;
  r.pennello = pennello;
  // The picture is not owned and need only live during the call, so a kept pointer could dangle in
  // the record.
  r.pennello.pattern = nullptr;
  r.riempimento = corrente;
  r.maschera = maschera;
  registro.push_back(std::move(r));
}

void SuperficieRegistrazione::DClip(const std::vector<PuntoUtente>* vertici) {
  Primitiva r;
  // An empty polygon is still recorded as Clip, with no points; only a null pointer gives
  // FineClip.
  r.tipo = vertici ? Tipo::Clip : Tipo::FineClip;
  if (vertici) r.punti = *vertici;
  registro.push_back(std::move(r));
}

void SuperficieRegistrazione::DTestoRuotato(int angolo, PuntoUtente punto, const std::string& testo,
                                            const Carattere& c, Colore colore, int allineamento) {
  Primitiva r;
  r.tipo = Tipo::TestoRuotato;
  r.punti = {punto};
  r.testo = testo;
  r.carattere = c;
  r.coloreTesto = colore;
  r.angolo = angolo;
  r.allineamento = allineamento;
  registro.push_back(std::move(r));
}

void SuperficieRegistrazione::DTestoACapo(PuntoUtente a, PuntoUtente b, const std::string& testo,
                                          AllineamentoTesto allineamento, const Carattere& c,
                                          Colore colore) {
  Primitiva r;
  r.tipo = Tipo::TestoACapo;
  r.punti = {a, b};
  r.testo = testo;
  r.carattere = c;
  r.coloreTesto = colore;
  // Stored as 0 left, 1 centre, 2 right. DTestoRuotato puts its own codes in the same field, so
  // read it together with tipo.
  r.allineamento = static_cast<int>(allineamento);
  registro.push_back(std::move(r));
}

}  // namespace vardo
