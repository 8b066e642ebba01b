#pragma once
// A drawing surface that draws nothing and logs every primitive in user units, in drawing
// order, with the pen, fill and font it was drawn with; tests read layer order, gates and
// labels from the log without looking at pixels. Texts are measured with a fixed rule (a
// character is 0.6 of the font size wide, a line 1.2 of it high, at 96 dots per inch), so
// measures are the same on every machine.
#include <optional>
#include <string>
#include <vector>

#include "model/superficie_disegno.h"

namespace vardo {

class SuperficieRegistrazione : public SuperficieDisegno {
 public:
  enum class Tipo {
    Linea,
    Riquadro,
    Punto,
    Cerchio,
    Testo,
    Immagine,
    Poligono,
    Clip,
    FineClip,
    TestoRuotato,
    TestoACapo
  };
  struct Primitiva {
    Tipo tipo = Tipo::Linea;
    std::vector<PuntoUtente> punti;  // user units: ends, corners, centre, text corner, vertices
    double raggio = 0.0;             // circles, user units
    std::optional<double> inizio;    // arcs, radians
    std::optional<double> fine;
    Penna penna;                  // lines, boxes, dots, circles; the pen in use for polygons
    Riempimento riempimento;      // boxes and circles
    std::optional<Colore> bordo;  // polygons
    Pennello pennello;            // polygons (the pattern pointer is not kept)
    bool maschera = false;
    std::string testo;
    Carattere carattere;
    Colore coloreTesto = 0;
    int angolo = 0;
    int allineamento = 0;
  };

  // A surface of the given pixels; the user system starts as those pixels (y down).
  explicit SuperficieRegistrazione(int larghezzaPixel = 800, int altezzaPixel = 600);

  bool OperazioniRaster() const override { return true; }
  bool EStampante() const override { return stampante_; }
  void ImpostaStampante(bool s) { stampante_ = s; }
  void Ridimensiona(int larghezzaPixel, int altezzaPixel) {
    ImpostaDimensioniPixel(larghezzaPixel, altezzaPixel);
  }

  std::vector<Primitiva> registro;

 protected:
  void DLinea(PuntoUtente a, PuntoUtente b, const Penna& p) override;
  void DRiquadro(PuntoUtente a, PuntoUtente b, const Penna& p, const Riempimento& f) override;
  void DPunto(PuntoUtente a, const Penna& p) override;
  void DCerchio(PuntoUtente c, double r, std::optional<double> inizio, std::optional<double> fine,
                const Penna& p, const Riempimento& f) override;
  void DTesto(PuntoUtente angolo, const std::string& testo, const Carattere& c,
              Colore colore) override;
  PuntoUtente DMisuraTesto(const std::string& testo, const Carattere& c) const override;
  void DImmagine(const vardo::Immagine& immagine, PuntoUtente a, PuntoUtente b,
                 const Sorgente& sorgente) override;
  void DPoligono(const std::vector<PuntoUtente>& vertici, std::optional<Colore> bordo,
                 const Penna& pennaCorrente, const Pennello& pennello, const Riempimento& corrente,
                 bool maschera) override;
  void DClip(const std::vector<PuntoUtente>* vertici) override;
  void DTestoRuotato(int angolo, PuntoUtente punto, const std::string& testo, const Carattere& c,
                     Colore colore, int allineamento) override;
  void DTestoACapo(PuntoUtente a, PuntoUtente b, const std::string& testo,
                   AllineamentoTesto allineamento, const Carattere& c, Colore colore) override;

 private:
  bool stampante_ = false;
};

}  // namespace vardo
